// The replayable registrations, the shared replay table and the session-relay window.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "fixture.h"

namespace tacto_test {
namespace {

// The class name is how these tests find the window, so it must match the library's name for it
// exactly.
constexpr char kRelayClass[] = "PDTACTOHIDDENWND";

// The slot table: where each operation keeps its request, and what the driver receives.
enum Slot { kPostMsgInfo, kCoordinateMode, kMouseMonitor, kPS2Device, kButtonMonitor };
// Indexed by Slot, like the reply sizes below: a new slot needs an entry in both, at the same
// position.
const DWORD kSlotCodes[] = {0xD8262598, 0xD826243C, 0xD82625A4, 0xD82628BC, 0xD826247C};
// Sizes for the operation's own request only; the replay asks for no reply. SetButtonMonitor takes
// 4 bytes because its result depends on the value that comes back.
const DWORD kSlotReplySizes[] = {2, 2, 2, 2, 4};

// The shared section: five slots of 32 bytes (input size, control code, active, 20 bytes of
// payload), then one 32-bit flag per slot.
constexpr size_t kSlotSize = 32;
// Three 32-bit fields come first, 3 * 4 = 12, which leaves 20 of the 32 bytes for the payload.
constexpr size_t kPayloadOffset = 12;
// 5 * 32 = 160: the flags follow the last slot directly, and the whole section is 160 + 20 = 180
// bytes.
constexpr size_t kFlagsOffset = 5 * kSlotSize;
constexpr size_t kSharedSize = kFlagsOffset + 5 * 4;

// A slot as an operation leaves it.
sim::Bytes stored(int slot, const sim::Bytes& block) {
    // An 8-byte block is followed by 32 - 12 - 8 = 12 zero bytes. The block must not exceed 20
    // bytes, or the unsigned subtraction wraps to a huge count; the longest one here has 18.
    return le32({DWORD(block.size()), kSlotCodes[slot], 1}) + block +
           zeros(kSlotSize - kPayloadOffset - block.size());
}

struct ReplayCase {
    // Doubles as the test's name suffix, so it must be unique and hold only letters and digits.
    std::string name;
    std::function<DWORD()> call;
    // Index into kSlotCodes and kSlotReplySizes, and the position of the slot in the shared
    // section.
    int slot;
    sim::Bytes block;  // what the slot keeps and the driver receives behind the prefix
};

void PrintTo(const ReplayCase& c, std::ostream* os) { *os << c.name; }

// The order differs from the call's: SetCoordinateMode(7, 1, 2, 3, 4, 5, 9) puts arguments two to
// six first as 16-bit words, then 7 and 9 as 32-bit values. That is 5 * 2 + 2 * 4 = 18 bytes with
// no padding, so the value 7 starts at offset 10.
const sim::Bytes kCoordinateModeBlock = {0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04, 0x00, 0x05,
                                         0x00, 0x07, 0x00, 0x00, 0x00, 0x09, 0x00, 0x00, 0x00};
// Made from the call (0x11, 0x223, 0x3, 0x44): the outer two are 32-bit values and the inner two
// 16-bit words, so 0x223 appears as 23 02. Together that is 12 bytes.
const sim::Bytes kMouseMonitorBlock = {0x11, 0x00, 0x00, 0x00, 0x23, 0x02,
                                       0x03, 0x00, 0x44, 0x00, 0x00, 0x00};

// clang-format off
const ReplayCase kReplayCases[] = {
    {"SetPostMsgInfo", [] { return Vxd_SetPostMsgInfo(0x11223344, 0x55667788, 0x99AABBCC); },
     kPostMsgInfo, le32({0x11223344, 0x55667788, 0x99AABBCC})},
    {"SetCoordinateMode", [] { return IOCTL_SetCoordinateMode(7, 1, 2, 3, 4, 5, 9); },
     kCoordinateMode, kCoordinateModeBlock},
    {"SetCoordinateModeLowWords",
     [] {
         // The upper halves must vanish: 0xFFFF0001 becomes 1, 0x80000003 becomes 3 and 0x50005
         // becomes 5, so the block equals that of the plain call above.
         return Kovo_SetCoordinateMode(7, 0xFFFF0001, 0x10002, 0x80000003, 0xABCD0004, 0x50005, 9);
     },
     kCoordinateMode, kCoordinateModeBlock},
    {"SetMouseMonitor", [] { return IOCTL_SetMouseMonitor(0x11, 0x223, 0x3, 0x44); },
     kMouseMonitor, kMouseMonitorBlock},
    {"SetMouseMonitorLowWords", [] { return Vxd_SetMouseMonitor(0x11, 0xABC0223, 0xFFFF0003, 0x44); },
     kMouseMonitor, kMouseMonitorBlock},
    {"NotifyPluggedinPS2Device", [] { return Kovo_NotifyPluggedinPS2Device(1, 0x1FF, 3); },
     kPS2Device, {0x01, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00}},
    {"SetButtonMonitor", [] { return IOCTL_SetButtonMonitor(0xDDCCBBAA, 0x04030201); },
     kButtonMonitor, le32({0xDDCCBBAA, 0x04030201})},
};
// clang-format on

class ReplayTest : public LibraryTest {
protected:
    // Points into the live section, so a read sees what the library holds at that moment and a
    // write changes what the next replay finds.
    BYTE* shared() const { return machine.shared_data(); }
    // Returns a copy, which stays as it was when later calls change the section.
    sim::Bytes slot(int index) const {
        const BYTE* begin = shared() + index * kSlotSize;
        return sim::Bytes(begin, begin + kSlotSize);
    }
    // Bypasses the slot's flag, as a foreign process could. There is no bounds check: offset plus
    // length must stay within the 180 bytes.
    void write(size_t offset, const sim::Bytes& bytes) {
        memcpy(shared() + offset, bytes.data(), bytes.size());
    }
    // Zeroes the active field with the rest, so the replay passes the slot over. The slot's flag
    // lies outside the 32 bytes and is not touched.
    void clear_slot(int index) { write(index * kSlotSize, zeros(kSlotSize)); }
    LONG volatile& flag(int index) {
        // Flag 2, for example, is at 160 + 4 * 2 = 168. Zero means free and 1 means held.
        return *reinterpret_cast<LONG volatile*>(shared() + kFlagsOffset + 4 * index);
    }

    // The hidden window of the current process.
    HWND relay_window() const {
        for (const auto& w : machine.windows.windows()) {
            // The simulated machine lists the windows of every process, so the class name alone
            // could pick another process's window.
            if (w.class_name == kRelayClass && w.process == machine.current_process()) {
                return w.handle;
            }
        }
        return nullptr;
    }
    LRESULT notify(WPARAM event, UINT message = WM_WTSSESSION_CHANGE) {
        HWND window = relay_window();
        // Only records the failure, since a function that returns a value cannot use ASSERT; a
        // test that calls this must first make the window with SetPostMsgInfo.
        EXPECT_NE(window, nullptr);
        // SendMessage returns after the window procedure has run, so the replayed requests are
        // already recorded when the caller looks at them.
        return SendMessageA(window, message, event, 0);
    }

    // Every operation called once, the last slot first, so that the replay's order is the
    // slots' own.
    void store_all() {
        // Where several rows share a slot, the earliest one is called last, and its block is what
        // stays in the table.
        for (auto c = std::rbegin(kReplayCases); c != std::rend(kReplayCases); ++c) c->call();
    }

    // The replayed requests as (code, input); each must name no output.
    std::vector<std::pair<DWORD, sim::Bytes>> replayed() const {
        std::vector<std::pair<DWORD, sim::Bytes>> sent;
        for (const auto& r : device.requests()) {
            // Unlike the operation's own call, a replayed request has nobody waiting for its
            // reply.
            EXPECT_EQ(r.output_size, 0u);
            EXPECT_EQ(r.output_pointer, nullptr);
            sent.emplace_back(r.code, r.input);
        }
        return sent;
    }
    // The pair that replayed must contain for this slot: the operation's code, and the block
    // behind the usual prefix.
    static std::pair<DWORD, sim::Bytes> request(int slot, const sim::Bytes& block) {
        return {kSlotCodes[slot], framed(block)};
    }
};

class ReplayOperationTest : public ReplayTest, public ::testing::WithParamInterface<ReplayCase> {};

TEST_P(ReplayOperationTest, SendsItsBlockAndKeepsItInItsSlot) {
    const ReplayCase& c = GetParam();
    c.call();

    sim::DeviceRequest sent = only_request();
    EXPECT_EQ(sent.code, kSlotCodes[c.slot]);
    EXPECT_EQ(sent.input, framed(c.block));
    EXPECT_EQ(sent.output_size, kSlotReplySizes[c.slot]);
    // The operation has to supply reply memory of its own, as none of these calls takes a buffer
    // from its caller.
    EXPECT_NE(sent.output_pointer, nullptr);
    // Every slot is compared, so a write that lands in a neighbour or runs past its own slot fails
    // here.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(slot(i), i == c.slot ? stored(c.slot, c.block) : zeros(kSlotSize))
            << "slot " << i;
    }
}

// The slot is written before the request: while the driver serves it, the table holds it.
TEST_P(ReplayOperationTest, StoresItsSlotBeforeItSendsTheRequest) {
    const ReplayCase& c = GetParam();
    sim::Bytes seen;
    // The handler runs in the middle of the call, the only moment at which the order of storing
    // and sending can be seen; afterwards both are done either way.
    device.set_handler([&](const sim::DeviceRequest&, BYTE*, DWORD* returned) {
        seen = slot(c.slot);
        *returned = 0;
        // Accepted with no reply bytes. SetButtonMonitor reports that as 1, which does not matter
        // here since the result is not looked at.
        return DWORD(ERROR_SUCCESS);
    });
    c.call();
    EXPECT_EQ(seen, stored(c.slot, c.block)) << "the slot as the driver received the request";
}

// Only SetPostMsgInfo makes the hidden window; the other four leave the process without one.
TEST_P(ReplayOperationTest, MakesTheHiddenWindowOnlyForSetPostMsgInfo) {
    const ReplayCase& c = GetParam();
    c.call();
    // The same number is expected of windows, classes and registrations: setting up the window
    // takes one of each, and the other operations must take none.
    const int windows = c.slot == kPostMsgInfo ? 1 : 0;
    EXPECT_EQ(machine.windows.count_of_class(kRelayClass), windows) << "windows of the class";
    EXPECT_EQ(machine.windows.classes().size(), size_t(windows)) << "window classes registered";
    EXPECT_EQ(machine.session_registrations().size(), size_t(windows))
        << "registrations for session notifications";
}

TEST_P(ReplayOperationTest, KeepsItsSlotWhenTheRequestFails) {
    const ReplayCase& c = GetParam();
    // The request cannot reach the driver at all, yet the block has to stay in the table so that a
    // later console connect can deliver it.
    machine.devices.unplug(kPdfiltr);
    EXPECT_NE(c.call(), TACTO_STATUS_SUCCESS);
    EXPECT_EQ(slot(c.slot), stored(c.slot, c.block));
}

TEST_P(ReplayOperationTest, IsSentAgainOnConsoleConnect) {
    const ReplayCase& c = GetParam();
    IOCTL_SetPostMsgInfo(1, 2, 3);  // the window
    // Emptied again so that the row's own slot is the only active one. The SetPostMsgInfo row
    // fills it anew with its own values.
    clear_slot(kPostMsgInfo);
    c.call();
    // Drops the requests recorded so far, leaving only the replayed ones to compare.
    device.clear();

    notify(WTS_CONSOLE_CONNECT);
    EXPECT_EQ(replayed(), (std::vector<std::pair<DWORD, sim::Bytes>>{request(c.slot, c.block)}));
}

INSTANTIATE_TEST_SUITE_P(Replay, ReplayOperationTest, ::testing::ValuesIn(kReplayCases),
                         [](const ::testing::TestParamInfo<ReplayCase>& row) {
                             return row.param.name;
                         });

// ---- SetButtonMonitor's result ------------------------------------------------------------

struct ButtonMonitorCase {
    std::string name;
    std::function<void(sim::Machine&, sim::RecordingDevice&)> arrange;
    // 0 when the driver accepted the request and its reply is not zero, otherwise 1. A reply of
    // the single byte 7 counts as not zero, and so does 0x1000000, whose low three bytes are zero.
    // A refused request gives 1 even when it replied 5.
    DWORD result;
};

void PrintTo(const ButtonMonitorCase& c, std::ostream* os) { *os << c.name; }

// clang-format off
const ButtonMonitorCase kButtonMonitorCases[] = {
    {"RepliesFive", [](sim::Machine&, sim::RecordingDevice& d) { d.reply(le32({5})); }, 0},
    {"RepliesHighByte", [](sim::Machine&, sim::RecordingDevice& d) { d.reply(le32({0x1000000})); },
     0},
    {"RepliesOneByte", [](sim::Machine&, sim::RecordingDevice& d) { d.reply({7}); }, 0},
    {"RepliesZero", [](sim::Machine&, sim::RecordingDevice& d) { d.reply(le32({0})); }, 1},
    {"RepliesNothing", [](sim::Machine&, sim::RecordingDevice& d) { d.reply({}); }, 1},
    {"Fails", [](sim::Machine&, sim::RecordingDevice& d) { d.fail(ERROR_GEN_FAILURE); }, 1},
    {"FailsAfterReplying",
     [](sim::Machine&, sim::RecordingDevice& d) { d.answer({ERROR_GEN_FAILURE, le32({5})}); }, 1},
    {"CannotOpen", [](sim::Machine& m, sim::RecordingDevice&) { m.devices.unplug(kPdfiltr); }, 1},
};
// clang-format on

class ButtonMonitorTest : public ReplayTest,
                          public ::testing::WithParamInterface<ButtonMonitorCase> {};

TEST_P(ButtonMonitorTest, GivesZeroOnlyForAnAcceptedNonZeroReply) {
    GetParam().arrange(machine, device);
    EXPECT_EQ(Kovo_SetButtonMonitor(0x10, 0x20), GetParam().result);
    // Holds in every row, failures included: the driver's answer has no effect on what is kept.
    EXPECT_EQ(slot(kButtonMonitor), stored(kButtonMonitor, le32({0x10, 0x20})));
}

INSTANTIATE_TEST_SUITE_P(Replay, ButtonMonitorTest, ::testing::ValuesIn(kButtonMonitorCases),
                         [](const ::testing::TestParamInfo<ButtonMonitorCase>& row) {
                             return row.param.name;
                         });

// ---- The replay on a console connect -------------------------------------------------------

TEST_F(ReplayTest, ConsoleConnectSendsEveryActiveSlotInSlotOrder) {
    store_all();
    device.clear();
    // A value that only the default procedure gives back, so seeing it shows that the message was
    // passed on after the replay and its result returned.
    machine.windows.set_default_result(0x1234);

    EXPECT_EQ(notify(WTS_CONSOLE_CONNECT), 0x1234);

    // store_all calls the rows backwards: each slot keeps the block of its first row.
    std::vector<std::pair<DWORD, sim::Bytes>> expected;
    for (int i = 0; i < 5; ++i) {
        // Takes the first row of each slot: for the coordinate mode that is the plain call, not
        // the one with large arguments.
        auto row = std::find_if(std::begin(kReplayCases), std::end(kReplayCases),
                                [i](const ReplayCase& c) { return c.slot == i; });
        expected.push_back(request(i, row->block));
    }
    EXPECT_EQ(replayed(), expected);
    EXPECT_EQ(machine.windows.default_procedure_calls(), 1);
    // The replay must close whatever device handles it opened.
    EXPECT_EQ(machine.devices.open_handles(), 0);
}

TEST_F(ReplayTest, ConsoleConnectSendsOnlyTheActiveSlots) {
    IOCTL_SetPostMsgInfo(1, 2, 3);
    clear_slot(kPostMsgInfo);  // as though only other processes had stored anything
    // This call and the next fill slots 1 and 4, with gaps around them: the replay must skip an
    // empty slot and carry on, not stop at it.
    IOCTL_SetCoordinateMode(7, 1, 2, 3, 4, 5, 9);
    IOCTL_SetButtonMonitor(8, 9);
    device.clear();

    notify(WTS_CONSOLE_CONNECT);
    EXPECT_EQ(replayed(), (std::vector<std::pair<DWORD, sim::Bytes>>{
                              request(kCoordinateMode, kCoordinateModeBlock),
                              request(kButtonMonitor, le32({8, 9}))}));

    device.clear();
    // With no active slot the message sends nothing, though the window is still there to receive
    // it.
    for (int i = 0; i < 5; ++i) clear_slot(i);
    notify(WTS_CONSOLE_CONNECT);
    EXPECT_EQ(Codes(device.requests()), std::vector<DWORD>{});
}

TEST_F(ReplayTest, AFailedSlotDoesNotStopTheOthers) {
    store_all();
    device.clear();
    device.fail(ERROR_GEN_FAILURE, 2);
    notify(WTS_CONSOLE_CONNECT);
    // Counts attempts, not successes: each slot is sent whatever became of the one before.
    EXPECT_EQ(device.requests().size(), 5u);
}

TEST_F(ReplayTest, OtherMessagesSendNothing) {
    store_all();
    device.clear();
    machine.windows.set_default_result(77);
    // The first five are session messages with another event. 0x10001 has WTS_CONSOLE_CONNECT,
    // which is 1, in its low word, so a comparison of 16 bits would wrongly accept it. The last
    // two carry the right event under another message.
    const std::pair<UINT, WPARAM> messages[] = {
        {WM_WTSSESSION_CHANGE, WTS_CONSOLE_DISCONNECT},
        {WM_WTSSESSION_CHANGE, WTS_SESSION_LOGON},
        {WM_WTSSESSION_CHANGE, 0},
        {WM_WTSSESSION_CHANGE, 3},
        {WM_WTSSESSION_CHANGE, 0x10001},
        {WM_NULL, WTS_CONSOLE_CONNECT},
        {WM_USER, WTS_CONSOLE_CONNECT},
    };
    for (const auto& [message, event] : messages) {
        EXPECT_EQ(notify(event, message), 77) << message << " " << event;
    }
    EXPECT_EQ(Codes(device.requests()), std::vector<DWORD>{});
    // Each message is handed to the default procedure exactly once.
    EXPECT_EQ(machine.windows.default_procedure_calls(), int(std::size(messages)));
}

// Any process that loads the library can write the shared section: a slot with a foreign
// control code and input size still replays its operation's own code, and no more than its
// operation's input size.
TEST_F(ReplayTest, TamperedSlotsReplayTheirOperationsCodeAndSize) {
    store_all();
    device.clear();
    sim::Bytes payload;
    // Fills the whole payload with 0xA0 to 0xB3, so that bytes sent beyond the operation's input
    // size would be seen.
    for (int i = 0; i < 20; ++i) payload.push_back(BYTE(0xA0 + i));
    // Sizes above, equal to and below what the payload can hold. None may have an effect: slot 2
    // claims 0 bytes and still sends its 12.
    const DWORD sizes[] = {0xFFFFFFFF, 20, 0, 2050, 0x80000000};
    for (int i = 0; i < 5; ++i) {
        // The active field is 0xCCCCCCCC rather than 1, yet the slots are still replayed: a value
        // other than zero counts as active.
        write(i * kSlotSize, le32({sizes[i], 0xD8262404 + 4 * DWORD(i), 0xCCCCCCCC}) + payload);
    }

    notify(WTS_CONSOLE_CONNECT);

    // The length of each operation's own block, in slot order: the replay must take it from the
    // library and not from the shared section.
    const size_t inputSizes[] = {12, 18, 12, 12, 8};
    std::vector<std::pair<DWORD, sim::Bytes>> expected;
    for (int i = 0; i < 5; ++i) {
        expected.push_back(
            request(i, sim::Bytes(payload.begin(), payload.begin() + ptrdiff_t(inputSizes[i]))));
    }
    EXPECT_EQ(replayed(), expected);
}

TEST_F(ReplayTest, HoldsOnlyTheTableAndItsFlags) {
    // The exact size also guards the layout, since processes that share the section must agree on
    // where each slot and flag lies.
    EXPECT_EQ(machine.shared_data_size(), kSharedSize);
    store_all();
    // Each operation must have freed the flag it took, or the next writer and the replay would
    // wait for it.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(flag(i), 0) << "slot " << i;
}

// A flag that stays held (its writer ended in the middle of the copy, or a process scribbled
// it): the replay waits for it, then leaves that slot out rather than send what may be half
// written; the next writer waits for it as long, then takes the flag over and frees it. Both wait
// in sleeps of 1 ms, 200 at most, after spinning.
TEST_F(ReplayTest, AHeldFlagIsSkippedByTheReplayAndTakenOverByTheNextWriter) {
    store_all();
    device.clear();
    // Set by hand, with no writer behind it, so that nobody will ever free it.
    flag(kMouseMonitor) = 1;
    // What a full wait leaves in the sleep record: 200 entries of 1 ms each.
    const std::vector<DWORD> kWaitForAHeldFlag(200, 1);
    // Returns the sleeps recorded from position first on, so that each wait is judged apart from
    // those before it.
    const auto sleeps_since = [this](size_t first) {
        const std::vector<DWORD> sleeps = machine.sleeps();
        return std::vector<DWORD>(sleeps.begin() + first, sleeps.end());
    };

    notify(WTS_CONSOLE_CONNECT);
    std::vector<DWORD> codes;
    for (const auto& [code, input] : replayed()) codes.push_back(code);
    // Slot 2 is missing and the order of the others is unchanged. The held flag costs one full
    // wait and must not hold back slots 3 and 4.
    EXPECT_EQ(codes,
              (std::vector<DWORD>{kSlotCodes[0], kSlotCodes[1], kSlotCodes[3], kSlotCodes[4]}));
    EXPECT_EQ(sleeps_since(0), kWaitForAHeldFlag) << "the replay's wait for the held flag";

    // Marks where the replay's sleeps end, so that only the writer's are counted below.
    const size_t slept = machine.sleeps().size();
    EXPECT_EQ(IOCTL_SetMouseMonitor(0x99, 0x88, 0x77, 0x66), TACTO_STATUS_SUCCESS);
    EXPECT_EQ(sleeps_since(slept), kWaitForAHeldFlag)
        << "the writer's wait for the held flag: it writes the slot only once it has the flag";
    // The flag was held when the writer came, so this 0 shows that the writer freed it after
    // taking it over.
    EXPECT_EQ(flag(kMouseMonitor), 0);
    // 4 + 2 + 2 + 4 = 12 bytes, in the same layout as kMouseMonitorBlock.
    const sim::Bytes block = le32({0x99}) + le16({0x88, 0x77}) + le32({0x66});
    EXPECT_EQ(slot(kMouseMonitor), stored(kMouseMonitor, block));

    device.clear();
    notify(WTS_CONSOLE_CONNECT);
    // Position 2 is the mouse monitor only because all five slots are active and sent in slot
    // order; with the slot skipped as before, another request would stand there.
    EXPECT_EQ(replayed().at(2), request(kMouseMonitor, block));
}

// ---- The session-relay window --------------------------------------------------------------

TEST_F(ReplayTest, FirstSetPostMsgInfoCreatesTheHiddenWindow) {
    EXPECT_EQ(IOCTL_SetPostMsgInfo(1, 2, 3), TACTO_STATUS_SUCCESS);

    auto classes = machine.windows.classes();
    ASSERT_EQ(classes.size(), 1u);
    const sim::WindowClassInfo& c = classes[0];
    EXPECT_EQ(c.name, kRelayClass);
    // The size of WNDCLASSEXA with 32-bit pointers.
    EXPECT_EQ(c.size, 48u);
    EXPECT_EQ(c.style, 0u);
    EXPECT_NE(c.procedure, nullptr);
    EXPECT_EQ(c.class_extra, 0);
    EXPECT_EQ(c.window_extra, 0);
    // The class must belong to the library's module and not to the program's, since its window
    // procedure lies in the library.
    EXPECT_EQ(c.module, machine.library_module());
    EXPECT_FALSE(c.icon || c.cursor || c.background || c.menu || c.small_icon)
        << "the hidden window's class has an icon, cursor, background or menu";

    auto windows = machine.windows.windows();
    ASSERT_EQ(windows.size(), 1u);
    const sim::WindowInfo& w = windows[0];
    EXPECT_EQ(w.class_name, kRelayClass);
    EXPECT_EQ(w.title, "");
    EXPECT_EQ(w.ex_style, 0u);
    EXPECT_EQ(w.style, 0u);
    EXPECT_EQ(std::vector<int>({w.x, w.y, w.width, w.height}), std::vector<int>(4, 0));
    // An ordinary top-level window without a parent, not a message-only one, which FindWindowA
    // would not find below.
    EXPECT_EQ(w.parent, nullptr);
    EXPECT_EQ(w.menu, nullptr);
    EXPECT_EQ(w.module, machine.library_module());
    EXPECT_EQ(w.param, nullptr);
    EXPECT_FALSE(w.visible) << "the hidden window is visible";
    EXPECT_EQ(FindWindowA(kRelayClass, nullptr), w.handle);

    EXPECT_EQ(machine.session_registrations(),
              (std::vector<std::pair<HWND, DWORD>>{{w.handle, NOTIFY_FOR_THIS_SESSION}}));
    // The library needed for the session registration must be released again once the registration
    // is done.
    EXPECT_EQ(machine.loaded_system_libraries(), 0);
    // The window procedure is the library's: the library stays loaded for it.
    EXPECT_TRUE(machine.library_pinned()) << "the library can be unloaded under its window";
    // An attempt to unload that must have no effect: with the code gone, the next message to the
    // window would call into freed memory.
    machine.unload_library();
    EXPECT_TRUE(machine.library_loaded()) << "the library was unloaded under its window";
    EXPECT_EQ(only_request().code, kSlotCodes[kPostMsgInfo]);
}

TEST_F(ReplayTest, ASecondSetPostMsgInfoCreatesNoSecondWindow) {
    IOCTL_SetPostMsgInfo(1, 2, 3);
    HWND first = relay_window();
    Kovo_SetPostMsgInfo(4, 5, 6);
    EXPECT_EQ(relay_window(), first);
    EXPECT_EQ(machine.windows.count_of_class(kRelayClass), 1);
    // The class is not even offered for registration a second time, so the second call cannot
    // depend on that failing.
    EXPECT_EQ(machine.faults.calls("RegisterClassExA"), 1);
    EXPECT_EQ(machine.session_registrations().size(), 1u);
    EXPECT_EQ(device.requests().size(), 2u);
    // The second call still does its real work: the new values replace the old ones in the slot.
    EXPECT_EQ(slot(kPostMsgInfo), stored(kPostMsgInfo, le32({4, 5, 6})));
}

// Each process has its own window, and each replays what any process stored last.
TEST_F(ReplayTest, EveryProcessWithAWindowReplaysTheSharedTable) {
    const DWORD first = machine.current_process();
    IOCTL_SetPostMsgInfo(1, 2, 3);
    const DWORD second = machine.start_process();
    // The library is loaded anew in the second process, which has no window yet although the
    // shared section already holds the first one's slot.
    machine.load_library();
    IOCTL_SetPostMsgInfo(4, 5, 6);
    // Stored by the second process alone, so the first can replay it only by reading the shared
    // table.
    IOCTL_SetMouseMonitor(0x11, 0x223, 0x3, 0x44);
    EXPECT_EQ(machine.windows.count_of_class(kRelayClass), 2);
    EXPECT_EQ(machine.session_registrations().size(), 2u);

    const std::vector<std::pair<DWORD, sim::Bytes>> expected = {
        request(kPostMsgInfo, le32({4, 5, 6})), request(kMouseMonitor, kMouseMonitorBlock)};
    for (DWORD process : {first, second}) {
        machine.switch_process(process);
        device.clear();
        notify(WTS_CONSOLE_CONNECT);
        EXPECT_EQ(replayed(), expected) << "process " << process;
        // Each window has to send from its own process, not through the process that stored the
        // block.
        for (const auto& r : device.requests()) EXPECT_EQ(r.process, process);
    }
}

struct WindowSetupCase {
    std::string name;
    std::function<void(sim::Machine&)> arrange;
    // Whether the window should exist in spite of the failure.
    bool window;
};

void PrintTo(const WindowSetupCase& c, std::ostream* os) { *os << c.name; }

// The first two rows fail before there is a window. In the other three the window is made but the
// registration for session notifications cannot be, and the window stays.
const WindowSetupCase kWindowSetupCases[] = {
    {"ClassRefused", [](sim::Machine& m) { m.faults.arm("RegisterClassExA", ERROR_ACCESS_DENIED); },
     false},
    {"WindowRefused",
     [](sim::Machine& m) { m.faults.arm("CreateWindowExA", ERROR_NOT_ENOUGH_MEMORY); }, false},
    {"NoTerminalServices", [](sim::Machine& m) { m.remove_system_library("wtsapi32.dll"); }, true},
    {"NoRegistrationFunction",
     [](sim::Machine& m) { m.faults.arm("GetProcAddress", ERROR_PROC_NOT_FOUND); }, true},
    {"RegistrationRefused",
     [](sim::Machine& m) { m.faults.arm("WTSRegisterSessionNotification", ERROR_ACCESS_DENIED); },
     true},
};

class WindowSetupTest : public ReplayTest, public ::testing::WithParamInterface<WindowSetupCase> {};

TEST_P(WindowSetupTest, FailsSilently) {
    const WindowSetupCase& c = GetParam();
    c.arrange(machine);
    // The caller is not told about the failed set-up: the request is sent and the slot kept as
    // usual.
    EXPECT_EQ(IOCTL_SetPostMsgInfo(1, 2, 3), TACTO_STATUS_SUCCESS);
    EXPECT_EQ(only_request().code, kSlotCodes[kPostMsgInfo]);
    EXPECT_EQ(slot(kPostMsgInfo), stored(kPostMsgInfo, le32({1, 2, 3})));
    EXPECT_EQ(relay_window() != nullptr, c.window);
    // The library is held in memory only while there is a window that needs its procedure; if none
    // was made, it must remain free to unload.
    EXPECT_EQ(machine.library_pinned(), c.window);
    // Empty in every row, also where the window exists.
    EXPECT_EQ(machine.session_registrations(), (std::vector<std::pair<HWND, DWORD>>{}));
    // A system library loaded for the registration is released on the failing paths too.
    EXPECT_EQ(machine.loaded_system_libraries(), 0);
}

INSTANTIATE_TEST_SUITE_P(Replay, WindowSetupTest, ::testing::ValuesIn(kWindowSetupCases),
                         [](const ::testing::TestParamInfo<WindowSetupCase>& row) {
                             return row.param.name;
                         });

}  // namespace
}  // namespace tacto_test
