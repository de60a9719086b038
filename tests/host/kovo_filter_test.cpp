// The simulated Kovo filter driver, reached through the library's channel on the simulated
// platform: what it keeps and answers back, its fixed answers, the blocks it refuses, the
// class-key values it stores by name, its log and its scripts.
#include "sim/kovo_filter.h"

#include <sys/mman.h>
#include <unistd.h>

#include "core/driver_channel.h"
#include "fixture.h"

namespace tacto_test {
namespace {

using sim::KovoFilter;

// Checks the simulated driver from two sides: send goes through the library's channel, which
// frames the block, while raw hands the device the bytes exactly as given, as malformed requests
// and the private code need. Replies land at the start of the fixture's one memory buffer, where
// replied compares them, so a check belongs right after its request. Tables feed the parameterized
// tests and the loops over accepted and refused blocks; later tests combine requests with the
// filter's log, scripts and paths. A test starts with a fresh filter, so a setting read before it
// is set shows its start value.
sim::Bytes Ramp(size_t count) {
    sim::Bytes bytes(count);
    for (size_t i = 0; i < count; ++i) bytes[i] = BYTE(i * 5 + 1);
    return bytes;
}

// A request carries an address as one 32-bit word, so the pointer has to fit in 32 bits for the
// driver to find the name.
DWORD Address(const void* pointer) { return DWORD(reinterpret_cast<uintptr_t>(pointer)); }

// The block of a class-key request: operation, key selector 3, 0, the name's address, value.
sim::Bytes ClassKeyBlock(DWORD operation, const char16_t* name, DWORD value, DWORD selector = 3) {
    // Five words make 20 bytes, 22 once framed. Operation 2 stores the value and operation 1 reads
    // it back. The block holds the name's address and not its text, so the name must stay alive
    // until the request has returned.
    return le32({operation, selector, 0, Address(name), value});
}

// One request through the library's channel, its reply into `output`.
DWORD Send(BYTE* output, DWORD function, const sim::Bytes& block, DWORD output_size) {
    // An empty block and an output size of 0 are turned into null pointers here, because data() of
    // an empty vector need not be null.
    return SendWrapperRequest(0, KovoControlCode(function), block.empty() ? nullptr : block.data(),
                              DWORD(block.size()), output_size ? output : nullptr, output_size);
}

// The base constructor plugs the recording device at the default path first; the filter member is
// built after it and takes over that path, still before SetUp loads the library. The requests of
// these tests therefore reach the filter and not the recorder.
class KovoFilterTest : public LibraryTest {
protected:
    // Shared with the machine, so a test can script the filter and read its log while the library
    // talks to it.
    std::shared_ptr<KovoFilter> filter = KovoFilter::plug(machine);
    // Must be larger than the longest reply, the 196624 bytes of Diagnostics, since replied also
    // looks at the byte after it. The 0xCC filling marks bytes that nothing has written yet.
    std::vector<BYTE> memory = std::vector<BYTE>(256 * 1024, 0xCC);

    // With the default output size of 0 the request has no output buffer and leaves memory as it
    // was. The buffer is not refilled between requests: after a reply of 16 bytes, a check for 4
    // would find an old byte at index 4 and fail, so replies in one test may grow but not shrink.
    DWORD send(DWORD function, const sim::Bytes& block, DWORD output_size = 0) {
        return Send(memory.data(), function, block, output_size);
    }

    // The reply bytes at the start of `memory`, and whether the byte after them is untouched.
    ::testing::AssertionResult replied(const sim::Bytes& expected) const {
        // Example: for an expected reply of 4 bytes, bytes 0 to 3 are compared and byte 4 must
        // still be 0xCC. The second check catches a driver that returns more than it should when
        // the caller offered a larger buffer.
        const auto reply =
            SameBytes(sim::Bytes(memory.begin(), memory.begin() + expected.size()), expected);
        if (!reply) return ::testing::AssertionFailure() << "the reply: " << reply.message();
        if (memory[expected.size()] != 0xCC) {
            return ::testing::AssertionFailure() << "more than " << expected.size() << " bytes";
        }
        return ::testing::AssertionSuccess();
    }

    // A request straight to the device, bypassing the library's framing.
    DWORD raw(DWORD code, const sim::Bytes& input, DWORD output_size, const char* path = kPdfiltr) {
        // Each request opens and closes a handle of its own, so the path is looked up anew and a
        // dropped one shows up as the open's error.
        HANDLE handle = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        // An open that fails returns here and leaves last_returned at the value of the request
        // before.
        if (handle == INVALID_HANDLE_VALUE) return GetLastError();
        DWORD returned = 0;
        // DeviceIoControl takes its input as a pointer to non-const data, hence the copy.
        sim::Bytes in = input;
        BOOL ok =
            DeviceIoControl(handle, code, in.empty() ? nullptr : in.data(), DWORD(in.size()),
                            output_size ? memory.data() : nullptr, output_size, &returned, nullptr);
        // The error is fetched before CloseHandle, which may change the thread's last error.
        DWORD error = ok ? DWORD(ERROR_SUCCESS) : GetLastError();
        CloseHandle(handle);
        last_returned = returned;
        return error;
    }

    // A private request is not framed: it starts with three words, 12 bytes, and any data follows
    // directly. What the two words after the command mean depends on the command, for example an
    // error and a count for KOVO_PRIVATE_FAIL.
    DWORD private_command(DWORD command, DWORD first = 0, DWORD second = 0,
                          const sim::Bytes& data = {}, DWORD output_size = 0) {
        return raw(KOVO_PRIVATE_CODE, le32({command, first, second}) + data, output_size);
    }

    // The byte count that DeviceIoControl reported for the latest request sent by raw; requests
    // sent through the library do not change it.
    DWORD last_returned = 0;
};

// ---- What it keeps and answers back ------------------------------------------------------

struct SetGetCase {
    const char* name;
    DWORD setter;
    // The block without the zero word in front, which the library adds.
    sim::Bytes set_block;
    DWORD getter;
    // Its contents can select what is read back, as with the second word of Speed; empty means
    // that the getter takes no block.
    sim::Bytes get_block;
    // The room offered, which may exceed the reply: SpRawAccOfTheSizeSet offers 64 bytes and
    // expects the 40 that were set.
    DWORD reply_size;
    sim::Bytes reply;
    // A setter sent before, whose block the model may keep next to the one read back.
    DWORD neighbour = 0;
    // Sent only when neighbour is not 0.
    sim::Bytes neighbour_block = {};
};

// GoogleTest finds this by argument lookup and prints the row's name when a test fails, instead of
// a dump of the struct's bytes.
void PrintTo(const SetGetCase& c, std::ostream* os) { *os << c.name; }

// Some rows do not read back the block as it was sent. Speed is kept per selector: after 42 is set
// for 3, asking for 4 gives the start value 5, and the 42 in that query is ignored. Tapping takes
// two bytes and answers four. PzWebAssistRect leaves out the first word set and answers 12 bytes
// although 16 are asked for. PzScrollRect also starts at the second word, so 8 bytes hold 10 and
// 11. Port answers with the value that was stored under 0x64.
const SetGetCase kSetGetCases[] = {
    {"Sensitivity", 0x90B, le16({0x1234}), 0x90A, {}, 4, le32({0x1234})},
    {"BallisticCurve", 0x909, le16({7}), 0x908, {}, 4, le32({7})},
    {"Speed", 0xA97, le32({0, 3, 42}), 0xA96, le32({0, 3, 0}), 4, le32({42})},
    {"SpeedOfAnotherSelector", 0xA97, le32({0, 3, 42}), 0xA96, le32({0, 4, 42}), 4, le32({5})},
    {"VariableAccTable", 0xA36, Ramp(198), 0xA37, zeros(198), 198, Ramp(198)},
    {"VariableAccTableIndex", 0xA38, le32({2}), 0xA39, {}, 4, le32({2})},
    {"SpRawAccOfTheSizeSet", 0xA30, Ramp(40), 0xAA3, {}, 64, Ramp(40)},
    {"TouchSensitivity", 0x976, le32({9}), 0x977, {}, 4, le32({9})},
    {"ZThresholdMode", 0x98C, le32({2}), 0x98D, {}, 4, le32({2})},
    {"DisableTracking", 0xA9D, le32({1}), 0xA9E, {}, 4, le32({1})},
    {"MuShortening", 0xA9F, le32({0x77}), 0xAA0, {}, 4, le32({0x77})},
    {"GlideExtendSetting", 0x99D, Ramp(32), 0x99E, {}, 32, Ramp(32)},
    {"MultiTouchParams", 0xA40, le16({664}) + Ramp(662), 0xA41, {}, 664, le16({664}) + Ramp(662)},
    {"TouchPadDisable", 0x99A, le32({1}), 0x99B, {}, 4, le32({1})},
    {"Tapping", 0x903, {0xFF, 0x00}, 0x916, {}, 4, le32({0xFF})},
    {"TappingBesideTapSettings", 0x903, {0x01, 0x00}, 0x916, {}, 4, le32({1}), 0x904, {0x22, 0x33}},
    {"CornerTapOffset", 0x914, le16({0x123, 0x456}), 0x915, le16({0}), 4, le16({0x123, 0x456})},
    {"ButtonLED", 0xAA1, le32({3}), 0xAA2, {}, 4, le32({3})},
    {"AreaSwitchRect", 0x996, le32({1, 2, 3, 4}), 0x997, le16({0}), 4, le32({1})},
    {"PzWebAssistRect", 0xA93, le32({0, 10, 11, 12}), 0xA92, le32({0, 0, 0, 16}), 16,
     le32({10, 11, 12})},
    {"PzScrollRect", 0xA95, le32({9, 10, 11, 12, 13, 14, 15}), 0xA94, le32({0, 0, 0, 0, 0, 0, 8}),
     8, le32({10, 11})},
    {"EdgeFilter", 0xAB1, le32({1, 2, 3, 4, 5, 6}), 0xABD, {}, 24, le32({1, 2, 3, 4, 5, 6})},
    {"ButtonEventMask", 0x920, le32({0x80000001}), 0x921, le32({0}), 4, le32({0x80000001})},
    {"Port", 0xAA4, le16({0x64, 0xAB}), 0xAA5, le16({0x64}), 4, le32({0xAB})},
    {"PacketFormat", 0xAB2, le16({1, 2}) + zeros(4), 0xAB3, le32({1}), 2, le16({2})},
};

class SetGetTest : public KovoFilterTest, public ::testing::WithParamInterface<SetGetCase> {};

// The setter goes out without an output buffer, so what replied finds in memory can only come from
// the getter.
TEST_P(SetGetTest, AnswersWhatItWasTold) {
    const SetGetCase& c = GetParam();
    // The neighbour goes first, so that the setter has to leave its own value intact beside it:
    // 0x904 stores 0x22 and 0x33, then 0x903 stores 1, and 0x916 must answer 1 with no trace of
    // the others.
    if (c.neighbour) {
        EXPECT_EQ(send(c.neighbour, c.neighbour_block), TACTO_STATUS_SUCCESS);
    }
    EXPECT_EQ(send(c.setter, c.set_block), TACTO_STATUS_SUCCESS);
    EXPECT_EQ(send(c.getter, c.get_block, c.reply_size), TACTO_STATUS_SUCCESS);
    EXPECT_TRUE(replied(c.reply));
}

// GoogleTest builds test names from these, so a row's name has to be unique in its table and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(KovoFilter, SetGetTest, ::testing::ValuesIn(kSetGetCases),
                         [](const auto& row) { return std::string(row.param.name); });

// ---- Fixed answers ------------------------------------------------------------------------

struct AnswerCase {
    std::string name;
    // Gets the start of the fixture's buffer, makes the request and returns the library's status.
    std::function<DWORD(BYTE* memory)> call;
    // The exact bytes expected; a call may offer more room than this, but the byte after them must
    // stay untouched.
    sim::Bytes reply;
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

// Instantiated twice, with the fixed answers and with the start values, so both tables go through
// the same check.
class AnswerTest : public KovoFilterTest, public ::testing::WithParamInterface<AnswerCase> {};

// The block is captured by value, since the returned function is stored in a table and runs long
// after this call has ended.
std::function<DWORD(BYTE*)> Query(DWORD function, sim::Bytes block, DWORD size) {
    return [=](BYTE* memory) { return Send(memory, function, block, size); };
}

// Has to stay above the table of answers, which copies it: objects of one source file are
// initialized in the order of their definitions.
const sim::Bytes kInitLog = [] {
    const char text[] =
        "Pdfiltr 8.2.1040: touchpad found on the PS/2 port\r\n"
        "Pdfiltr 8.2.1040: pointing stick found behind the touchpad\r\n"
        "Pdfiltr 8.2.1040: settings loaded from the class key\r\n";
    // sizeof counts the terminating zero, so the expected log ends with that byte too.
    return sim::Bytes(text, text + sizeof text);
}();

// clang-format off
const AnswerCase kAnswerCases[] = {
    // The identity queries, through the library's own operations.
    {"GetVersion", [](BYTE* m) { return IOCTL_GetVersion(0, m, 24); },
     le32({8, 2, 1040, 0})},
    {"GetVersionCutToTheCallersSize", [](BYTE* m) { return IOCTL_GetVersion(0, m, 6); },
     {8, 0, 0, 0, 2, 0}},
    {"GetDeviceType", [](BYTE* m) { return IOCTL_GetDeviceType(0, m, 16); }, le32({3, 1})},
    {"GetDeviceType2", [](BYTE* m) { return IOCTL_GetDeviceType2(0, m, 16); },
     le32({3, 0x0102})},
    {"GetTouchPadStatus",
     [](BYTE* m) { return IOCTL_GetTouchPadStatus(0, reinterpret_cast<LPDWORD>(m)); },
     le32({1})},
    {"GetDeviceStatus", [](BYTE* m) { return IOCTL_GetDeviceStatus(0, m, 32); },
     le32({1, 0, 0, 0})},
    {"GetDrvSettings", [](BYTE* m) { return IOCTL_GetDrvSettings(0, m, 32); },
     le32({1, 3, 0, 0})},
    {"GetDeviceID", [](BYTE* m) { return IOCTL_GetDeviceID(0, m, 32); },
     sim::Bytes{'K', 'O', 'V', '0', '4', '2', '0', 0} + le32({0x10000, 0})},
    {"SearchDevices", [](BYTE* m) { return IOCTL_SearchDevices(0, m, 32); }, le32({2, 3})},
    {"GetButtonCount",
     [](BYTE* m) { return IOCTL_GetButtonCount(0, 2, reinterpret_cast<LPDWORD>(m)); },
     le32({3})},
    {"MouseGetInitStatus",
     [](BYTE* m) { return IOCTL_MouseGetInitStatus(reinterpret_cast<LPDWORD>(m)); },
     le32({1})},
    {"GetDevCaps",
     [](BYTE* m) {
         *reinterpret_cast<DWORD*>(m) = TACTO_DEVCAPS_SIZE;
         // The size word has to be in place before the call, because the library checks it and the
         // buffer otherwise holds 0xCC bytes. The reply is nine words and 56 zeros, 36 + 56 = 92
         // bytes, the size announced.
         return IOCTL_GetDevCaps(reinterpret_cast<TactoDevCapsBlock*>(m));
     },
     le32({92, 0x1F, 1472, 5472, 1408, 4448, 255, 3, 5}) + zeros(56)},
    // The other queries.
    {"GetAbsData", Query(0x982, {}, 32), le32({3472, 2928, 0, 0})},
    {"GetInitLog", Query(0xA3D, {}, 4096), kInitLog},
    {"GetInitLogCut", Query(0xA3D, {}, 8), sim::Bytes(kInitLog.begin(), kInitLog.begin() + 8)},
    {"ReadPhysMemory", Query(0x983, le32({0xFE}), 4), {0xFE, 0xFF, 0x00, 0x01}},
    {"FindStrPhysMemory", Query(0x984, le32({0x1000, 0x2000}) + sim::Bytes{'a', 'b', 'c', 0}, 4),
     le32({0x1000})},
    {"FindStrPhysMemoryOfAnEmptyText", Query(0x984, le32({0x1000, 0x2000}) + zeros(1), 4),
     le32({0})},
    {"Diagnostics", Query(0xAB6, {}, 196624), le32({196624, 1, 8}) + zeros(196624 - 12)},
    {"ApcGetData", Query(0x9D2, {}, 1604), zeros(1604)},
    {"GetSrcInput", Query(0xAAF, {}, 29208), le32({29208, 0}) + zeros(29200)},
    {"GetSP_ButtonPresence", Query(0xAC3, {}, 4), le32({1})},
    {"GetArea", Query(0x917, {}, 64), le32({1472, 1408, 5472, 4448})},
    {"SetButtonMonitor", Query(0x91F, le32({1, 2}), 4), le32({1})},
    {"SendCommandSet", Query(0xA34, Ramp(340), 340), Ramp(340)},
    {"SendCommandSet_I2C", Query(0xAF4, le16({1096}) + Ramp(1094), 1096),
     le16({1096}) + Ramp(1094)},
};
// clang-format on

TEST_P(AnswerTest, RepliesItsFixedContents) {
    // The reply is the shorter of what the driver has and what the caller takes: GetVersion
    // offered 24 bytes gets 16, while offered 6 it gets the first word, 8, and the low half of the
    // second, 2.
    const AnswerCase& c = GetParam();
    EXPECT_EQ(c.call(memory.data()), TACTO_STATUS_SUCCESS);
    EXPECT_TRUE(replied(c.reply));
}

INSTANTIATE_TEST_SUITE_P(KovoFilter, AnswerTest, ::testing::ValuesIn(kAnswerCases),
                         [](const auto& row) { return row.param.name; });

// ---- Start values -------------------------------------------------------------------------

#define TACTO_START_VALUE_EXPORT(name) name
#include "common/start_values.h"
#undef TACTO_START_VALUE_EXPORT

// Turns the rows of the shared header into cases for AnswerTest. The macro is defined around the
// include so that it yields a name unchanged. The values hold because a test's filter is new and
// nothing has been set in it.
std::vector<AnswerCase> StartValueCases() {
    std::vector<AnswerCase> cases;
    for (const auto& value : tacto_start::StartValues()) {
        cases.push_back({value.name, value.call, value.reply});
    }
    return cases;
}

// The separate prefix keeps a name that occurs in both tables from clashing.
INSTANTIATE_TEST_SUITE_P(KovoFilterStart, AnswerTest, ::testing::ValuesIn(StartValueCases()),
                         [](const auto& row) { return row.param.name; });

// Every function of the library's operations takes its block with the output they name. The
// block is zeros but for a size word (which two blocks must carry), the sizes are the
// operations'; 0x978 has its own tests below.
struct Catalogue {
    WORD function;
    // Bytes of the block before framing; 0 sends no input.
    WORD input;
    // Bytes of room offered for the reply; 0 passes no output buffer.
    DWORD output;
};

// clang-format off
const Catalogue kCatalogue[] = {
    {0x901, 16, 16}, {0x902, 16, 8}, {0xAAB, 16, 8}, {0xA32, 0, 4}, {0x905, 16, 16},
    {0x906, 16, 16}, {0x91A, 16, 16}, {0x91B, 16, 8}, {0xA9B, 12, 4}, {0xAA6, 0, 4},
    {0xAAC, 0, 92}, {0xAB3, 4, 2},
    {0xA31, 0, 0}, {0x907, 4, 2}, {0x919, 2, 2}, {0x967, 4, 2}, {0x96E, 4, 2}, {0xA33, 4, 2},
    {0xAB2, 8, 0}, {0xC20, 4, 0}, {0xAA9, 4, 2}, {0xAA5, 2, 4}, {0xAA4, 4, 0}, {0xAA7, 4, 1},
    {0xA34, 340, 340}, {0xAF4, 1096, 1096}, {0x983, 4, 16}, {0x984, 12, 4}, {0x982, 0, 16},
    {0xA3D, 0, 64}, {0xAB6, 0, 196624},
    {0x90A, 0, 4}, {0x90B, 2, 2}, {0x908, 0, 4}, {0x909, 2, 2}, {0x90C, 2, 2}, {0xA96, 12, 4},
    {0xA97, 12, 0}, {0xA36, 198, 0}, {0xA37, 198, 198}, {0xA38, 4, 0}, {0xA39, 0, 4},
    {0xA30, 2050, 0}, {0xA30, 0, 0}, {0xAA3, 0, 100},
    {0x976, 4, 2}, {0x977, 0, 4}, {0x98C, 4, 2}, {0x98D, 0, 4}, {0x98E, 4, 2}, {0x990, 4, 2},
    {0x910, 2, 2}, {0xA42, 4, 2}, {0xA3F, 0, 0},
    {0x918, 4, 2}, {0x91C, 4, 2}, {0x968, 2, 2}, {0x999, 4, 2}, {0xA9D, 4, 2}, {0xA9E, 0, 4},
    {0xA9F, 4, 2}, {0xAA0, 0, 4}, {0x99D, 32, 0}, {0x99E, 0, 32},
    {0xA40, 664, 0}, {0xA41, 0, 664}, {0xA3E, 500, 0},
    {0x922, 4, 2}, {0x99A, 4, 2}, {0x99B, 0, 4}, {0xAA8, 12, 2},
    {0x903, 2, 2}, {0x916, 0, 4}, {0x904, 2, 2}, {0x913, 4, 2}, {0x964, 2, 2}, {0x914, 4, 2},
    {0x915, 2, 4}, {0xAB7, 4, 0}, {0xAB8, 4, 0}, {0xAB0, 4, 0},
    {0x90D, 2, 2}, {0x90E, 2, 2}, {0x911, 4, 2}, {0x912, 4, 2}, {0xA98, 264, 0},
    {0xA99, 264, 0}, {0xA9A, 264, 0}, {0xAA1, 4, 0}, {0xAA2, 0, 4}, {0xAB9, 4, 0},
    {0xABA, 4, 2}, {0xABB, 2, 0}, {0xABC, 4, 2},
    {0x96A, 2, 2}, {0x96B, 2, 2}, {0x99C, 2, 2}, {0xA35, 4, 2}, {0x99F, 4, 0}, {0xAAA, 4, 2},
    {0x917, 0, 16}, {0x996, 16, 2}, {0x997, 2, 4}, {0x998, 4, 2}, {0xA91, 28, 0},
    {0xA92, 16, 16}, {0xA93, 16, 0}, {0xA94, 28, 28}, {0xA95, 28, 0}, {0xAB1, 24, 2},
    {0xABD, 0, 24}, {0xAB4, 4, 0},
    {0x96D, 4, 2}, {0x96F, 4, 2}, {0x970, 4, 2}, {0x971, 4, 2}, {0x972, 4, 2}, {0x973, 4, 2},
    {0xA2E, 4, 2}, {0xAC2, 20, 0}, {0xAC3, 0, 4},
    {0x966, 12, 2}, {0x90F, 18, 2}, {0x969, 12, 2}, {0xA2F, 12, 2}, {0x91F, 8, 4},
    // The same five as the library replays them: no output.
    {0x966, 12, 0}, {0x90F, 18, 0}, {0x969, 12, 0}, {0xA2F, 12, 0}, {0x91F, 8, 0},
    {0x920, 4, 2}, {0x921, 4, 4}, {0x96C, 8, 2}, {0xA3A, 4, 0}, {0xA3B, 16, 0},
    {0x9D3, 0, 0}, {0x9D4, 0, 0}, {0x9D6, 4, 0}, {0x9D2, 0, 1604}, {0xAAD, 4, 0},
    {0xAAE, 0, 0}, {0xAAF, 0, 29208}, {0xA2D, 1284, 0}, {0xA9C, 1544, 0},
    {0x979, 24, 0}, {0x97A, 24, 0}, {0x923, 0, 0},
};
// clang-format on

TEST_F(KovoFilterTest, TakesTheBlockOfEveryOperation) {
    // The rows share one filter and run in table order, so a getter may answer what an earlier row
    // stored. That is why the status is checked here and the contents are not.
    for (const Catalogue& c : kCatalogue) {
        sim::Bytes block = zeros(c.input);
        // Writes the block's own length as a little-endian word: 664 is 0x0298, stored as 0x98,
        // 0x02, and 1096 is 0x0448, stored as 0x48, 0x04. The blocks without a size word get it as
        // well and must be accepted with it; a block of fewer than 2 bytes has no room for it.
        if (c.input >= 2) block[0] = BYTE(c.input), block[1] = BYTE(c.input >> 8);
        EXPECT_EQ(send(c.function, block, c.output), TACTO_STATUS_SUCCESS)
            << std::hex << "function 0x" << c.function << ": error " << std::dec << GetLastError();
    }
}

// ---- Refused requests ---------------------------------------------------------------------

TEST_F(KovoFilterTest, RefusesWhatIsNotItsRequestWithAStatus) {
    static const char16_t kName[] = u"EnableFB";
    // Filled to its last unit with no zero, so a search for the end of the name runs through all
    // KOVO_NAME_UNITS units without finding one.
    char16_t unterminated[KOVO_NAME_UNITS];
    std::fill(std::begin(unterminated), std::end(unterminated), u'x');
    static const char16_t kEmpty[] = u"";
    struct Case {
        const char* name;
        DWORD code;
        sim::Bytes input;  // as the device receives it
        DWORD output_size;
        // What GetLastError gives after the request and also what the log must hold as its status.
        DWORD error;
    };
    // Bits 2 to 13 of a control code are the function and the lowest two the method: 0xD8262404 is
    // function 0x901, and 0xD8262405 differs from it in the method alone. Most rows miss an
    // accepted request by a small step, such as 15 bytes for 16, 91 for 92 or 663 for 664. The
    // last row asks for a value never written, yet expects 87 and not 2, so the output size is
    // checked before the value is looked up.
    const Case cases[] = {
        {"an unknown function", KovoControlCode(0x900), {}, 0, KOVO_INVALID_FUNCTION},
        {"another device type", 0x00226404, framed(zeros(16)), 16, KOVO_INVALID_FUNCTION},
        {"another method", 0xD8262405, framed(zeros(16)), 16, KOVO_INVALID_FUNCTION},
        {"input without the zero word", 0xD8262404, sim::Bytes{1, 0} + zeros(16), 16, 87},
        {"a prefix whose second byte is not 0", 0xD8262404, sim::Bytes{0, 1} + zeros(16), 16, 87},
        {"a single input byte", 0xD8262404, {0}, 16, 87},
        {"a block one byte short", 0xD8262404, framed(zeros(15)), 16, 87},
        {"a block where none is taken", 0xD82628C8, framed(zeros(4)), 4, 87},
        {"no block where one is taken", 0xD826242C, {}, 2, 87},
        {"an output short of the reply", 0xD8262AB0, {}, 91, 87},
        {"a multi-touch size word of 663", 0xD8262900, framed(le16({663}) + zeros(662)), 0, 87},
        {"an I2C size word of 1095", 0xD8262BD0, framed(le16({1095}) + zeros(1094)), 1096, 87},
        {"a text without its zero", 0xD8262610, framed(le32({1, 2}) + sim::Bytes{'a'}), 4, 87},
        {"an input longer than the frame", 0xD82628C0, framed(zeros(2051)), 0, 87},
        {"an input larger than any request", 0xD8262404, zeros(KOVO_STAGING + 1), 16, 87},
        {"a class-key operation 3", 0xD82625E0, framed(ClassKeyBlock(3, kName, 0)), 4, 87},
        {"a class-key selector 4", 0xD82625E0, framed(ClassKeyBlock(1, kName, 0, 4)), 4, 87},
        {"a class-key name at 0", 0xD82625E0, framed(ClassKeyBlock(1, nullptr, 0)), 4, 998},
        {"a class-key name at an unmapped address", 0xD82625E0, framed(le32({1, 3, 0, 16, 0})), 4,
         998},
        {"a class-key name without its zero", 0xD82625E0, framed(ClassKeyBlock(2, unterminated, 1)),
         4, 87},
        {"an empty class-key name", 0xD82625E0, framed(ClassKeyBlock(2, kEmpty, 1)), 4, 87},
        {"a class-key value never written", 0xD82625E0, framed(ClassKeyBlock(1, kName, 5)), 4, 2},
        {"a class-key reply of 2 bytes", 0xD82625E0, framed(ClassKeyBlock(1, kName, 5)), 2, 87},
    };
    for (const Case& c : cases) {
        // Empties the log, so that the single entry expected below belongs to this row.
        filter->clear();
        EXPECT_EQ(raw(c.code, c.input, c.output_size), c.error) << c.name;
        // A refused request must not report any reply bytes.
        EXPECT_EQ(last_returned, 0u) << c.name;
        auto requests = filter->requests();
        // Refused requests are logged as well, once each; the assertion also guards the access to
        // the first entry.
        ASSERT_EQ(requests.size(), 1u) << c.name;
        EXPECT_EQ(requests[0].status, c.error) << c.name;
    }
}

// A refused request must not change a setting. 0xD826242C is function 0x90B, which would store the
// 9, but the prefix 1, 0 is not the zero word, so 0x90A still answers the start value 5.
TEST_F(KovoFilterTest, KeepsWhatARefusedRequestCarried) {
    ASSERT_EQ(raw(0xD826242C, sim::Bytes{1, 0} + le16({9}), 2), 87u);  // no zero word
    EXPECT_EQ(send(0x90A, {}, 4), TACTO_STATUS_SUCCESS);
    EXPECT_TRUE(replied(le32({5})));
}

// ---- Class-key values ---------------------------------------------------------------------

TEST_F(KovoFilterTest, StoresClassKeyValuesByName) {
    static const char16_t kEnableFB[] = u"EnableFB";
    static const char16_t kOtherCase[] = u"ENABLEFB";
    static const char16_t kTapping[] = u"Tapping";
    EXPECT_EQ(send(0x978, ClassKeyBlock(2, kEnableFB, 7), 4), TACTO_STATUS_SUCCESS);
    EXPECT_EQ(send(0x978, ClassKeyBlock(2, kTapping, 1), 4), TACTO_STATUS_SUCCESS);
    // Differs from the first name only in case, so it must replace the 7 and not add a second
    // value.
    EXPECT_EQ(send(0x978, ClassKeyBlock(2, kOtherCase, 8), 4), TACTO_STATUS_SUCCESS);

    EXPECT_EQ(send(0x978, ClassKeyBlock(1, kEnableFB, 0), 4), TACTO_STATUS_SUCCESS);
    EXPECT_TRUE(replied(le32({8})));  // one value, whatever the case of its name
    EXPECT_EQ(send(0x978, ClassKeyBlock(1, kTapping, 0), 4), TACTO_STATUS_SUCCESS);
    EXPECT_TRUE(replied(le32({1})));

    auto requests = filter->requests();
    ASSERT_EQ(requests.size(), 5u);
    // Matching ignores case, but the log keeps the spelling that each request carried.
    EXPECT_EQ(requests[2].name, u"ENABLEFB");
    EXPECT_EQ(requests[3].name, u"EnableFB");
}

// Puts a name right in front of a page that cannot be read, to show that the driver stops at the
// terminating zero and does not fetch a fixed number of units from the caller.
TEST_F(KovoFilterTest, ReadsANameThatEndsAtTheEndOfReadableMemory) {
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    void* pages =
        mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(pages, MAP_FAILED);
    // Only the second page loses its access rights; the first stays writable for the name.
    ASSERT_EQ(mprotect(static_cast<BYTE*>(pages) + page, page, PROT_NONE), 0);
    const std::u16string text = u"SnapTo";
    // Six letters and the zero are 7 units, so the name starts 14 bytes before the page border and
    // its zero fills the last two readable bytes.
    auto name = reinterpret_cast<char16_t*>(static_cast<BYTE*>(pages) + page) - (text.size() + 1);
    std::copy(text.begin(), text.end(), name);
    name[text.size()] = 0;

    EXPECT_EQ(send(0x978, ClassKeyBlock(2, name, 3), 4), TACTO_STATUS_SUCCESS);
    name[text.size()] = u'x';  // now the name runs into the page that cannot be read
    EXPECT_EQ(send(0x978, ClassKeyBlock(1, name, 0), 4), TACTO_STATUS_FAILURE);
    EXPECT_EQ(GetLastError(), DWORD(KOVO_NO_ACCESS));
    // The name's memory is gone before the log is looked at, so the comparison below also shows
    // that the log holds a copy of the text and not its address.
    munmap(pages, 2 * page);

    auto requests = filter->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].name, text);
}

// ---- Log, scripts, paths ------------------------------------------------------------------

TEST_F(KovoFilterTest, RecordsEveryRequestWithItsPathAndProcess) {
    BYTE reply[16];
    EXPECT_EQ(IOCTL_GetVersion(0, reply, sizeof reply), TACTO_STATUS_SUCCESS);
    const DWORD first = machine.current_process();
    machine.start_process();
    // Set before the library is loaded into the new process, whose request then arrives at the
    // other path, as the log shows.
    machine.registry.set_dword(HKEY_LOCAL_MACHINE, kPadrixKey, "KovoDeviceIFSupport", 1);
    machine.load_library();
    DWORD status = 0;
    EXPECT_EQ(IOCTL_MouseGetInitStatus(&status), TACTO_STATUS_SUCCESS);

    auto requests = filter->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, kPdfiltr);
    EXPECT_EQ(requests[0].code, 0xD8262404u);
    EXPECT_EQ(requests[0].input, framed(zeros(16)));
    EXPECT_EQ(requests[0].output_size, 16u);
    EXPECT_EQ(requests[0].process, first);
    EXPECT_EQ(requests[1].path, kPdhfiltr);
    EXPECT_EQ(requests[1].code, 0xD8262A98u);
    EXPECT_EQ(requests[1].input, sim::Bytes{});
    EXPECT_EQ(requests[1].process, machine.current_process());
    // Without this, the check above would also pass if the new process had been given the old
    // number.
    EXPECT_NE(requests[1].process, first);
}

TEST_F(KovoFilterTest, FailsTheScriptedRequestsAndKeepsNothingOfThem) {
    // Three failures and then a success: the library sleeps 200 ms after each bus reset and tries
    // again, so one call leaves four log entries, three of status 1111 and one of 0.
    filter->fail(ERROR_BUS_RESET, 3);
    BYTE type[8];
    EXPECT_EQ(IOCTL_GetDeviceType(0, type, sizeof type), TACTO_STATUS_SUCCESS);
    EXPECT_EQ(machine.sleeps(), (std::vector<DWORD>{200, 200, 200}));
    std::vector<DWORD> statuses;
    for (const auto& r : filter->requests()) statuses.push_back(r.status);
    EXPECT_EQ(statuses, (std::vector<DWORD>{1111, 1111, 1111, 0}));

    // One failure is enough here, since this error is not tried again: a second attempt would have
    // stored the 9. The getter still answers 5, so nothing of the failed setter was kept.
    filter->fail(ERROR_INVALID_PARAMETER);
    EXPECT_EQ(send(0x90B, le16({9})), TACTO_STATUS_FAILURE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(send(0x90A, {}, 4), TACTO_STATUS_SUCCESS);
    EXPECT_TRUE(replied(le32({5})));
}

TEST_F(KovoFilterTest, RepliesTheScriptedBytesOnce) {
    // Of the eight scripted bytes the caller takes six. The other two are dropped with the used-up
    // script and do not leak into the next reply, which is the ordinary version again.
    filter->reply(Ramp(8));
    EXPECT_EQ(IOCTL_GetVersion(0, memory.data(), 6), TACTO_STATUS_SUCCESS);
    EXPECT_TRUE(replied(Ramp(6)));
    EXPECT_EQ(IOCTL_GetVersion(0, memory.data(), 16), TACTO_STATUS_SUCCESS);
    EXPECT_TRUE(replied(le32({8, 2, 1040, 0})));
}

TEST_F(KovoFilterTest, CannotBeOpenedAtADroppedPath) {
    BYTE reply[16];
    filter->drop_link(kPdfiltr);
    EXPECT_EQ(IOCTL_GetVersion(0, reply, sizeof reply), TACTO_STATUS_FAILURE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    // Dropping one path leaves the other open to the same driver.
    EXPECT_EQ(raw(0xD8262A98, {}, 4, kPdhfiltr), DWORD(ERROR_SUCCESS));
    filter->restore_link(kPdfiltr);
    EXPECT_EQ(IOCTL_GetVersion(0, reply, sizeof reply), TACTO_STATUS_SUCCESS);
    // The failed open never became a request, so the log holds the one sent to the other path and
    // the one after the link was restored.
    EXPECT_EQ(filter->requests().size(), 2u);
}

// ---- The private control code -------------------------------------------------------------

TEST_F(KovoFilterTest, HandsItsLogOutInWholeRecords) {
    static const char16_t kName[] = u"Swap";
    BYTE reply[16];
    ASSERT_EQ(IOCTL_GetVersion(0, reply, sizeof reply), TACTO_STATUS_SUCCESS);
    // The value was never written, so the request fails; it is sent for its log record, which
    // carries a name and a status other than 0.
    ASSERT_EQ(send(0x978, ClassKeyBlock(1, kName, 4), 4), TACTO_STATUS_FAILURE);

    // Room for the header and the first record only: 32 bytes, then 18 bytes of input.
    ASSERT_EQ(private_command(KOVO_PRIVATE_READ_LOG, 0, 0, {}, 8 + 32 + 20 + 31), 0u);
    // The 18 bytes of input are padded to 20, so the first record takes 52 bytes. The 31 left over
    // cannot hold even the 32-byte head of another record, and no part of one is returned.
    EXPECT_EQ(last_returned, 8u + 32 + 20);
    sim::Bytes first(memory.begin(), memory.begin() + 8 + 32 + 18);
    // The first two words are the number of records handed out and the number lost. In the
    // record's head come its whole length, 52, the code, the process, the status 0, the 18 bytes
    // of input without padding, the output size 16 and a name of 0 units.
    EXPECT_EQ(first, le32({1, 0}) +
                         le32({52, 0, 0xD8262404, machine.current_process(), 0, 18, 16, 0}) +
                         framed(zeros(16)));

    ASSERT_EQ(private_command(KOVO_PRIVATE_READ_LOG, 0, 0, {}, 4096), 0u);
    sim::Bytes second(memory.begin(), memory.begin() + last_returned);
    // The first read took its record out of the log, so this one begins with the second. Its
    // length is 32 for the head, 24 for 22 bytes of input padded with two zeros, and 8 for the
    // four units of the name, 64 in all; its status is 2.
    EXPECT_EQ(second,
              le32({1, 0}) +
                  le32({32 + 24 + 8, 0, 0xD82625E0, machine.current_process(), 2, 22, 4, 4}) +
                  framed(ClassKeyBlock(1, kName, 4)) + zeros(2) + le16({'S', 'w', 'a', 'p'}));
    EXPECT_EQ(filter->requests().size(), 0u) << "requests left in the log after it was read";
}

TEST_F(KovoFilterTest, CountsTheRequestsAFullLogLost) {
    // Two requests more than the log can hold; they still succeed, and just their records are
    // lost.
    for (DWORD i = 0; i < KOVO_LOG_CAPACITY + 2; ++i) ASSERT_EQ(send(0xA31, {}), 0u);
    EXPECT_EQ(filter->requests().size(), size_t(KOVO_LOG_CAPACITY));
    ASSERT_EQ(private_command(KOVO_PRIVATE_READ_LOG, 0, 0, {}, 256 * 1024), 0u);
    // The count of lost requests is reported next to the number of records. Reading through
    // filter->requests() before has not emptied the log, or fewer records would be left here.
    EXPECT_EQ(sim::Bytes(memory.begin(), memory.begin() + 8), le32({KOVO_LOG_CAPACITY, 2}));
    // Reading through the private code made room, so recording goes on.
    ASSERT_EQ(send(0xA31, {}), 0u);
    EXPECT_EQ(filter->requests().size(), 1u);
}

TEST_F(KovoFilterTest, IsScriptedThroughItsPrivateCode) {
    BYTE reply[16];
    ASSERT_EQ(private_command(KOVO_PRIVATE_FAIL, ERROR_BUS_RESET, 1), 0u);
    // Scripted answers are used in the order they were queued: the first request gets the failure,
    // the second these four bytes. The word after the command is the length of the data.
    ASSERT_EQ(private_command(KOVO_PRIVATE_REPLY, 4, 0, le32({0x01020304})), 0u);
    // Unlike IOCTL_GetDeviceType, this call passes a bus reset on without trying again; a second
    // attempt would have used up the scripted reply.
    EXPECT_EQ(IOCTL_GetVersion(0, reply, sizeof reply), TACTO_STATUS_FAILURE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_BUS_RESET));
    EXPECT_EQ(IOCTL_GetVersion(0, memory.data(), 16), TACTO_STATUS_SUCCESS);
    EXPECT_TRUE(replied(le32({0x01020304})));

    ASSERT_EQ(private_command(KOVO_PRIVATE_DROP_LINK, KOVO_PDHFILTR), 0u);
    EXPECT_EQ(raw(0xD8262A98, {}, 4, kPdhfiltr), DWORD(ERROR_FILE_NOT_FOUND));
    ASSERT_EQ(send(0x90B, le16({9})), 0u);
    // The reset brings back both the dropped path and the start values, so the 9 just stored is
    // gone and 0x90A answers 5.
    ASSERT_EQ(private_command(KOVO_PRIVATE_RESET), 0u);
    EXPECT_EQ(raw(0xD8262A98, {}, 4, kPdhfiltr), DWORD(ERROR_SUCCESS));
    EXPECT_EQ(send(0x90A, {}, 4), TACTO_STATUS_SUCCESS);
    EXPECT_TRUE(replied(le32({5})));
}

TEST_F(KovoFilterTest, RefusesABadPrivateBlock) {
    // Two words, 8 bytes, are less than the three that a private request starts with.
    EXPECT_EQ(raw(KOVO_PRIVATE_CODE, le32({KOVO_PRIVATE_RESET, 0}), 0), 87u);
    EXPECT_EQ(private_command(99), 87u);
    // One byte less than the two words in front of the records.
    EXPECT_EQ(private_command(KOVO_PRIVATE_READ_LOG, 0, 0, {}, 7), 87u);
    // The length says 5, but 4 bytes of data follow.
    EXPECT_EQ(private_command(KOVO_PRIVATE_REPLY, 5, 0, le32({1})), 87u);
    EXPECT_EQ(
        private_command(KOVO_PRIVATE_REPLY, KOVO_SCRIPT_REPLY + 1, 0, zeros(KOVO_SCRIPT_REPLY + 1)),
        87u);
    // A failure needs an error, so the status 0 is refused.
    EXPECT_EQ(private_command(KOVO_PRIVATE_FAIL, 0, 1), 87u);
    EXPECT_EQ(private_command(KOVO_PRIVATE_DROP_LINK, KOVO_DEVICES), 87u);
    // Fills the queue of scripted answers to its limit. It also shows that the refused commands
    // above took no place in it, as one of these would then fail.
    for (DWORD i = 0; i < KOVO_SCRIPT_ANSWERS; ++i) {
        ASSERT_EQ(private_command(KOVO_PRIVATE_FAIL, 31, 1), 0u);
    }
    // A well-formed command that finds the queue full gets an error of its own, not 87.
    EXPECT_EQ(private_command(KOVO_PRIVATE_FAIL, 31, 1), DWORD(KOVO_NO_MEMORY));
    EXPECT_EQ(filter->requests().size(), 0u) << "its own requests are not recorded";
}

}  // namespace
}  // namespace tacto_test
