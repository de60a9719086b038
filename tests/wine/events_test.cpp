// Event delivery in the shipped DLL: the replay table in the shared section, seen by other
// processes; the hidden session-relay window; the refusals of GetSrcInput; every operation
// without a driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "box_watcher.h"
#include "common/same_bytes.h"
#include "dll.h"
#include "peer.h"
#include "peers/shared_section.h"

namespace tacto_wine {
namespace {

constexpr char kRelayClass[] = "PDTACTOHIDDENWND";
constexpr DWORD kPeerTimeout = 10000;  // ms

// A slot as an operation leaves it, in hex: input size, control code, active, payload.
std::string StoredSlot(DWORD code, const std::vector<BYTE>& block) {
    // Three little-endian words come first, 12 bytes in all, then the block. An 18-byte block with
    // code 0xD826243C starts 12 00 00 00, 3C 24 26 D8, 01 00 00 00.
    std::vector<BYTE> slot;
    for (DWORD word : {DWORD(block.size()), code, DWORD(1)}) {
        for (int i = 0; i < 4; ++i) slot.push_back(BYTE(word >> (8 * i)));
    }
    slot.insert(slot.end(), block.begin(), block.end());
    // Zeros fill the slot to its fixed size, so a comparison also catches bytes left behind the
    // payload.
    slot.resize(kReplaySlotSize, 0);
    return Hex(slot.data(), slot.size());
}

std::string SlotOf(const std::string& tableHex, int slot) {
    // Each byte is two hex digits, hence the factor 2 on both the start and the length. If the
    // text ends before the slot starts, substr throws.
    return tableHex.substr(slot * kReplaySlotSize * 2, kReplaySlotSize * 2);
}

// Passed by address through the LPARAM of EnumWindows; it can live on the caller's stack because
// the enumeration calls back only before it returns.
struct WindowSearch {
    DWORD process;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectRelayWindow(HWND window, LPARAM parameter) {
    auto search = reinterpret_cast<WindowSearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // Starts empty, so a window whose class name can't be read simply doesn't match.
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    if (owner == search->process && strcmp(name, kRelayClass) == 0) search->found.push_back(window);
    // TRUE keeps the enumeration going after a match, which lets the tests count windows and
    // notice a second one.
    return TRUE;
}

// The hidden windows of one process.
std::vector<HWND> RelayWindowsOf(DWORD process) {
    WindowSearch search{process, {}};
    // EnumWindows visits top-level windows, hidden ones included; a message-only window would not
    // be found this way.
    EnumWindows(CollectRelayWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// ---- The shared section --------------------------------------------------------------------

TEST(ReplayTable, LivesAloneInASharedWritableSection) {
    const IMAGE_SECTION_HEADER* header = SharedSectionHeader(Dll());
    ASSERT_NE(header, nullptr) << "no .SHARED section";
    const DWORD flags = IMAGE_SCN_MEM_SHARED | IMAGE_SCN_MEM_READ | IMAGE_SCN_MEM_WRITE;
    EXPECT_EQ(header->Characteristics & flags, flags);
    EXPECT_TRUE(header->Characteristics & IMAGE_SCN_CNT_INITIALIZED_DATA)
        << "the section holds no initialised data: the table would not be shared";
    // The table and its flags, and nothing else: the assembler pads the section to 32 bytes.
    EXPECT_GE(header->Misc.VirtualSize, kSharedSectionSize);
    EXPECT_LT(header->Misc.VirtualSize, kSharedSectionSize + 32);

    // Cleared so that the error checked below must come from this call. Without a driver the call
    // fails, yet its slot must still be filled.
    SetLastError(0);
    EXPECT_EQ(TACTO_DLL_EXPORT(Kovo_SetCoordinateMode)(7, 1, 2, 3, 4, 5, 9), TACTO_STATUS_FAILURE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    // The five coordinates go in as 16-bit values first; the leading argument 7 and the last one,
    // 9, follow as 32-bit words, 5 * 2 + 2 * 4 = 18 bytes.
    EXPECT_EQ(SlotOf(ReplayTableHex(Dll()), 1),
              StoredSlot(0xD826243C, {0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04, 0x00, 0x05, 0x00,
                                      0x07, 0x00, 0x00, 0x00, 0x09, 0x00, 0x00, 0x00}));
}

TEST(ReplayTable, IsSharedWithEveryProcessThatLoadsTheDll) {
    // Both slots are filled before the peer starts, so finding them in the peer's output shows
    // that it did not get a fresh copy of the table.
    TACTO_DLL_EXPORT(IOCTL_SetMouseMonitor)(0x11, 0x223, 0x3, 0x44);
    TACTO_DLL_EXPORT(Vxd_NotifyPluggedinPS2Device)(1, 0x1FF, 3);

    // The peer sees what this process stored, and this process what the peer stores.
    Peer peer("replay_peer", "button 0x10 0x20");
    ASSERT_TRUE(peer.started()) << "replay_peer";
    EXPECT_EQ(peer.finish(kPeerTimeout), 0u);
    // The peer has already ended, so its line is there to read without waiting.
    const std::string seen = peer.read_line(0);
    EXPECT_EQ(SlotOf(seen, 2), StoredSlot(0xD82625A4, {0x11, 0x00, 0x00, 0x00, 0x23, 0x02, 0x03,
                                                       0x00, 0x44, 0x00, 0x00, 0x00}));
    // The second argument keeps only its low byte: 0x1FF is stored as FF 00 00 00.
    EXPECT_EQ(SlotOf(seen, 3), StoredSlot(0xD82628BC, {0x01, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00,
                                                       0x00, 0x03, 0x00, 0x00, 0x00}));
    // This test does not register a button monitor itself, so the values in slot 4 come from the
    // peer's arguments.
    EXPECT_EQ(SlotOf(ReplayTableHex(Dll()), 4),
              StoredSlot(0xD826247C, {0x10, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 0x00}));
    // The whole tables must match, which needs the peer to print its view after its own store and
    // nobody to write in between.
    EXPECT_EQ(seen, ReplayTableHex(Dll()));
}

// ---- The session-relay window --------------------------------------------------------------

TEST(RelayWindow, IsCreatedOnceByTheFirstSetPostMsgInfo) {
    // The other four registrations store their slots and make no window.
    TACTO_DLL_EXPORT(IOCTL_SetCoordinateMode)(7, 1, 2, 3, 4, 5, 9);
    TACTO_DLL_EXPORT(Kovo_SetMouseMonitor)(0x11, 0x223, 0x3, 0x44);
    TACTO_DLL_EXPORT(Vxd_NotifyPluggedinPS2Device)(1, 0x1FF, 3);
    TACTO_DLL_EXPORT(IOCTL_SetButtonMonitor)(0x10, 0x20);
    // Holds only while nothing in this process has called SetPostMsgInfo yet. The Events test
    // below does, so within one process it has to run after this one.
    EXPECT_EQ(RelayWindowsOf(GetCurrentProcessId()).size(), 0u)
        << "a registration other than SetPostMsgInfo made the hidden window";

    auto setPostMsgInfo = TACTO_DLL_EXPORT(IOCTL_SetPostMsgInfo);
    // Both calls fail for want of a driver, and the window must exist all the same. The second
    // call uses other arguments, and the count of one below shows that it made no further window.
    EXPECT_EQ(setPostMsgInfo(1, 2, 3), TACTO_STATUS_FAILURE);
    EXPECT_EQ(setPostMsgInfo(4, 5, 6), TACTO_STATUS_FAILURE);

    std::vector<HWND> windows = RelayWindowsOf(GetCurrentProcessId());
    ASSERT_EQ(windows.size(), 1u);
    HWND window = windows[0];
    EXPECT_FALSE(IsWindowVisible(window)) << "the hidden window is visible";
    EXPECT_EQ(GetParent(window), nullptr);
    // The window belongs to the thread that registered, so the SendMessageA calls below run its
    // procedure directly and need no message loop.
    EXPECT_EQ(GetWindowThreadProcessId(window, nullptr), GetCurrentThreadId());
    // The class must be registered under the DLL's module, not that of the test program.
    EXPECT_EQ(reinterpret_cast<HMODULE>(GetClassLongPtrA(window, GCLP_HMODULE)), Dll());
    EXPECT_EQ(SendMessageA(window, WM_WTSSESSION_CHANGE, WTS_CONSOLE_CONNECT, 0), 0);
    EXPECT_EQ(SendMessageA(window, WM_WTSSESSION_CHANGE, WTS_CONSOLE_DISCONNECT, 0), 0);
}

// The peer's window handles session notifications sent from this process, after the peer let
// go of its own reference to the DLL.
TEST(RelayWindow, HandlesAConsoleConnectFromAnotherProcess) {
    Peer peer("replay_peer", "relay");
    ASSERT_TRUE(peer.started()) << "replay_peer";
    HWND window = peer.window(kRelayClass, kPeerTimeout);
    ASSERT_NE(window, nullptr) << "peer ended with " << peer.finish(0);
    EXPECT_EQ(RelayWindowsOf(peer.id()).size(), 1u);

    // The second connect comes after a disconnect, so the window must still answer once it has
    // been through both.
    for (WPARAM event : {WPARAM(WTS_CONSOLE_CONNECT), WPARAM(WTS_CONSOLE_DISCONNECT),
                         WPARAM(WTS_CONSOLE_CONNECT)}) {
        // Starts nonzero so that the 0 expected below has to come from the window procedure.
        DWORD_PTR result = 0xFFFF;
        // The peer has to pump messages for this to return. A plain SendMessageA would block the
        // test for good on a hung peer; here a hang or 5 seconds without an answer gives 0 and
        // fails the check.
        EXPECT_NE(SendMessageTimeoutA(window, WM_WTSSESSION_CHANGE, event, 1, SMTO_ABORTIFHUNG,
                                      5000, &result),
                  0)
            << event;
        EXPECT_EQ(result, 0u);
    }
    // If the DLL had been unloaded with the peer's own reference, the window procedure's code
    // would be gone and the messages above would have brought the peer down.
    EXPECT_TRUE(peer.running()) << "the peer ended: " << peer.output();
    // WM_QUIT goes to the thread, not the window, and ends its message loop so that the peer can
    // exit with 0.
    PostThreadMessageA(peer.thread_id(), WM_QUIT, 0, 0);
    EXPECT_EQ(peer.finish(kPeerTimeout), 0u);
}

// ---- Without a driver ----------------------------------------------------------------------

TEST(SrcInput, RefusesANullBufferWithoutABox) {
    BoxWatcher boxes;
    // An arbitrary marker: the refusal must leave the caller's last error alone, whereas an
    // attempt to open the absent driver would replace it with ERROR_FILE_NOT_FOUND.
    SetLastError(1234);
    EXPECT_EQ(TACTO_DLL_EXPORT(Kovo_GetSrcInput)(nullptr), TACTO_ERROR_INVALID_PARAMETER);
    EXPECT_EQ(GetLastError(), 1234u);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{});
}

TEST(SrcInput, ShowsTheWarningBoxForAWrongSize) {
    BoxWatcher boxes;
    // Static storage keeps this large block off the stack and zeroes the fields that the test does
    // not set.
    static TactoSrcInputBuffer buffer;
    buffer.Size = 29207;
    SetLastError(1234);
    EXPECT_EQ(TACTO_DLL_EXPORT(IOCTL_GetSrcInput)(&buffer), TACTO_ERROR_INVALID_PARAMETER);
    EXPECT_EQ(GetLastError(), 1234u);
    // Exactly one box is expected; the null buffer in the test above gets the same result code but
    // no box.
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"KOVO driver has found IOCTL-error : 431"});
}

// The result is given per row because SetButtonMonitor is expected to return a plain 1 where the
// other rows expect TACTO_STATUS_FAILURE.
struct NoDriverCase {
    const char* name;
    std::function<DWORD(BYTE* memory)> call;
    DWORD result;
};

// Caller memory for the operations' buffers and blocks, big enough for the largest.
constexpr size_t kMemorySize = TACTO_SRCINPUT_SIZE;

TEST(Events, EveryOperationFailsWithFileNotFoundWithoutADriver) {
    const NoDriverCase cases[] = {
        {"SetPostMsgInfo", [](BYTE*) { return TACTO_DLL_EXPORT(Vxd_SetPostMsgInfo)(1, 2, 3); },
         TACTO_STATUS_FAILURE},
        {"SetMouseMonitor",
         [](BYTE*) { return TACTO_DLL_EXPORT(Kovo_SetMouseMonitor)(1, 2, 3, 4); },
         TACTO_STATUS_FAILURE},
        {"SetButtonMonitor", [](BYTE*) { return TACTO_DLL_EXPORT(Kovo_SetButtonMonitor)(1, 2); },
         1},
        {"SetButtonEventMask", [](BYTE*) { return TACTO_DLL_EXPORT(Vxd_SetButtonEventMask)(1); },
         TACTO_STATUS_FAILURE},
        {"GetButtonEventMask",
         [](BYTE* m) {
             return TACTO_DLL_EXPORT(IOCTL_GetButtonEventMask)(reinterpret_cast<LPDWORD>(m));
         },
         TACTO_STATUS_FAILURE},
        {"SetAPCParam", [](BYTE*) { return TACTO_DLL_EXPORT(Kovo_SetAPCParam)(1, 2); },
         TACTO_STATUS_FAILURE},
        {"SetWheelEvent", [](BYTE*) { return TACTO_DLL_EXPORT(IOCTL_SetWheelEvent)(1); },
         TACTO_STATUS_FAILURE},
        {"SetMouseEvent",
         [](BYTE* m) {
             return TACTO_DLL_EXPORT(Vxd_SetMouseEvent)(
                 reinterpret_cast<TactoMouseEventRecord*>(m));
         },
         TACTO_STATUS_FAILURE},
        {"ApcCreateEvent", [](BYTE*) { return TACTO_DLL_EXPORT(Kovo_ApcCreateEvent)(); },
         TACTO_STATUS_FAILURE},
        {"ApcDeleteEvent", [](BYTE*) { return TACTO_DLL_EXPORT(IOCTL_ApcDeleteEvent)(); },
         TACTO_STATUS_FAILURE},
        {"ApcSetUserModeEvent",
         [](BYTE*) { return TACTO_DLL_EXPORT(Vxd_ApcSetUserModeEvent)(0x1234); },
         TACTO_STATUS_FAILURE},
        {"ApcGetData",
         [](BYTE* m) {
             return TACTO_DLL_EXPORT(Kovo_ApcGetData)(reinterpret_cast<TactoApcData*>(m));
         },
         TACTO_STATUS_FAILURE},
        {"SetSrcIputEvent", [](BYTE*) { return TACTO_DLL_EXPORT(Kovo_SetSrcIputEvent)(0x1234); },
         TACTO_STATUS_FAILURE},
        {"DelSrcIputEvent", [](BYTE*) { return TACTO_DLL_EXPORT(IOCTL_DelSrcIputEvent)(); },
         TACTO_STATUS_FAILURE},
        {"GetSrcInput",
         [](BYTE* m) {
             // The size must be right here: a wrong one is refused earlier, with a box and without
             // the last error that every row expects.
             reinterpret_cast<TactoSrcInputBuffer*>(m)->Size = TACTO_SRCINPUT_SIZE;
             return TACTO_DLL_EXPORT(Kovo_GetSrcInput)(reinterpret_cast<TactoSrcInputBuffer*>(m));
         },
         TACTO_STATUS_FAILURE},
        {"Request_MultiUser",
         [](BYTE* m) {
             return TACTO_DLL_EXPORT(Vxd_Request_MultiUser)(
                 reinterpret_cast<TactoMultiUserBlock*>(m));
         },
         TACTO_STATUS_FAILURE},
        {"Request_MultiUserEx",
         [](BYTE* m) {
             return TACTO_DLL_EXPORT(Kovo_Request_MultiUserEx)(
                 7, reinterpret_cast<TactoMultiUserExBlock*>(m));
         },
         TACTO_STATUS_FAILURE},
    };
    // Watches across the whole loop, so the check at the end covers all rows: a missing driver
    // must not raise the warning box.
    BoxWatcher boxes;
    for (const auto& c : cases) {
        // Fresh for each row and filled with 0xCC, so that a write by one operation shows and
        // can't be blamed on another.
        std::vector<BYTE> memory(kMemorySize, 0xCC);
        // Without this reset, the error left by the previous row would satisfy the check even if
        // this call set none.
        SetLastError(0);
        EXPECT_EQ(c.call(memory.data()), c.result) << c.name;
        EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND)) << c.name;
        // Past the size word that GetSrcInput's row sets, the memory is as it was.
        EXPECT_TRUE(tacto_bytes::SameBytes(tacto_bytes::Bytes(memory.begin() + 4, memory.end()),
                                           tacto_bytes::Bytes(kMemorySize - 4, 0xCC)))
            << c.name << ": the caller's memory past the size word";
    }
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{});
}

}  // namespace
}  // namespace tacto_wine
