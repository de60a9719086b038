// The replay table and the session-relay window, end to end: each operation's request, and
// the replay of the shared table by the hidden windows of other processes on a console connect.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "peer.h"
#include "peers/shared_scribbler.h"
#include "peers/shared_section.h"
#include "rows.h"

namespace tacto_wine {
namespace {

const Bytes kCoordinateModeBlock = {0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04, 0x00, 0x05,
                                    0x00, 0x07, 0x00, 0x00, 0x00, 0x09, 0x00, 0x00, 0x00};
const Bytes kMouseMonitorBlock = {0x11, 0x00, 0x00, 0x00, 0x23, 0x02,
                                  0x03, 0x00, 0x44, 0x00, 0x00, 0x00};

// One row per slot, in slot order. SetPostMsgInfo creates this process's hidden window.
const E2eCase kReplayCases[] = {
    {"SetPostMsgInfo",
     [](BYTE*) { return TACTO_DLL_EXPORT(Vxd_SetPostMsgInfo)(0x11223344, 0x55667788, 0x99AABBCC); },
     0xD8262598, framed(le32({0x11223344, 0x55667788, 0x99AABBCC})), 2, kNoReply},
    {"SetCoordinateModeSendsLowWords",
     [](BYTE*) {
         return TACTO_DLL_EXPORT(Kovo_SetCoordinateMode)(7, 0xFFFF0001, 0x10002, 0x80000003,
                                                         0xABCD0004, 0x50005, 9);
     },
     0xD826243C, framed(kCoordinateModeBlock), 2, kNoReply},
    {"SetMouseMonitorSendsLowWords",
     [](BYTE*) {
         return TACTO_DLL_EXPORT(IOCTL_SetMouseMonitor)(0x11, 0xABC0223, 0xFFFF0003, 0x44);
     },
     0xD82625A4, framed(kMouseMonitorBlock), 2, kNoReply},
    {"NotifyPluggedinPS2DeviceSendsTheLowByte",
     [](BYTE*) { return TACTO_DLL_EXPORT(Kovo_NotifyPluggedinPS2Device)(1, 0x1FF, 3); }, 0xD82628BC,
     framed(le32({1, 0xFF, 3})), 2, kNoReply},
    // The driver replies 1, registered: the result is 0.
    {"SetButtonMonitor",
     [](BYTE*) { return TACTO_DLL_EXPORT(IOCTL_SetButtonMonitor)(0xDDCCBBAA, 0x04030201); },
     0xD826247C, framed(le32({0xDDCCBBAA, 0x04030201})), 4, kNoReply, nullptr, 0},
};
TACTO_E2E_TESTS(Replay, kReplayCases);

constexpr char kRelayClass[] = "PDTACTOHIDDENWND";
constexpr DWORD kPeerTimeout = 20000;  // ms
// What every relay peer stores in the first slot: SetPostMsgInfo(1, 2, 3).
const Bytes kRelayPostMsgInfo = framed(le32({1, 2, 3}));

class ReplayAcrossProcessesTest : public DriverTest {
protected:
    // The requests that the driver records until there are `count`, waited for at most the time.
    static std::vector<DriverRecord> RequestsUntil(size_t count) {
        std::vector<DriverRecord> records;
        const DWORD start = GetTickCount();
        while (records.size() < count && GetTickCount() - start < kPeerTimeout) {
            auto more = Driver().requests();
            records.insert(records.end(), more.begin(), more.end());
            if (records.size() < count) Sleep(10);
        }
        return records;
    }

    // What the driver saw while the window handled a console connect sent from this process.
    static std::vector<DriverRecord> ReplayOf(HWND window) {
        DWORD_PTR result = 1;
        EXPECT_NE(SendMessageTimeoutA(window, WM_WTSSESSION_CHANGE, WTS_CONSOLE_CONNECT, 0,
                                      SMTO_ABORTIFHUNG, 5000, &result),
                  0);
        EXPECT_EQ(result, 0u);
        return Driver().requests();
    }

    // Every slot once, in slot order, from the window's process, with no output.
    static void ExpectEverySlot(const std::vector<DriverRecord>& replay, DWORD process,
                                const char* when) {
        ASSERT_EQ(replay.size(), std::size(kReplayCases)) << when;
        for (size_t slot = 0; slot < replay.size(); ++slot) {
            const DriverRecord& r = replay[slot];
            EXPECT_EQ(r.process, process) << when << ", slot " << slot;
            EXPECT_EQ(r.code, kReplayCases[slot].code) << when << ", slot " << slot;
            EXPECT_EQ(r.input, slot == 0 ? kRelayPostMsgInfo : kReplayCases[slot].input)
                << when << ", slot " << slot;
            EXPECT_EQ(r.output_size, 0u) << when << ", slot " << slot;
            EXPECT_EQ(r.status, 0u) << when << ", slot " << slot;
        }
    }
};

// Two relay peers, each with its hidden window; this process writes the other slots, and a
// third process scribbles over the section.
TEST_F(ReplayAcrossProcessesTest, EveryWindowReplaysTheSharedSlotsWhateverTheSectionHolds) {
    Peer relays[2] = {{"replay_peer", "relay"}, {"replay_peer", "relay"}};
    HWND windows[2] = {};
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(relays[i].started()) << "relay " << i;
        windows[i] = relays[i].window(kRelayClass, kPeerTimeout);
        ASSERT_NE(windows[i], nullptr) << "relay " << i << " has no window";
    }
    // Each relay's SetPostMsgInfo, which may reach the driver just after its window appears.
    std::vector<DWORD> senders;
    for (const DriverRecord& r : RequestsUntil(2)) {
        EXPECT_EQ(r.code, kReplayCases[0].code);
        EXPECT_EQ(r.input, kRelayPostMsgInfo);
        EXPECT_EQ(r.output_size, 2u);
        senders.push_back(r.process);
    }
    std::sort(senders.begin(), senders.end());
    std::vector<DWORD> relayIds = {relays[0].id(), relays[1].id()};
    std::sort(relayIds.begin(), relayIds.end());
    EXPECT_EQ(senders, relayIds);

    // The other slots, the last first: the replay keeps the slots' order, not the writers'.
    for (size_t slot = std::size(kReplayCases) - 1; slot > 0; --slot) {
        EXPECT_EQ(kReplayCases[slot].call(nullptr), kReplayCases[slot].result) << slot;
    }
    EXPECT_EQ(Driver().requests().size(), std::size(kReplayCases) - 1);

    for (int i = 0; i < 2; ++i) ExpectEverySlot(ReplayOf(windows[i]), relays[i].id(), "stored");

    // Another process writes garbage over every slot's input size and control code; the replay
    // sends each slot's own request all the same.
    Peer scribbler("shared_scribbler", "");
    ASSERT_TRUE(scribbler.started()) << "shared_scribbler";
    EXPECT_EQ(scribbler.finish(kPeerTimeout), 0u);
    const BYTE* section = SharedSection(Dll());
    ASSERT_NE(section, nullptr);
    for (size_t slot = 0; slot < std::size(scribbler::kInputSizes); ++slot) {
        DWORD words[2];
        std::memcpy(words, section + slot * kReplaySlotSize, sizeof words);
        EXPECT_EQ(words[0], scribbler::kInputSizes[slot]) << "the garbage did not arrive";
        EXPECT_EQ(words[1], scribbler::kControlCodes[slot]) << "the garbage did not arrive";
    }
    for (int i = 0; i < 2; ++i) {
        ExpectEverySlot(ReplayOf(windows[i]), relays[i].id(), "over garbage");
    }

    for (int i = 0; i < 2; ++i) {
        PostThreadMessageA(GetWindowThreadProcessId(windows[i], nullptr), WM_QUIT, 0, 0);
        EXPECT_EQ(relays[i].finish(kPeerTimeout), 0u) << "relay " << i;
    }
}

}  // namespace
}  // namespace tacto_wine
