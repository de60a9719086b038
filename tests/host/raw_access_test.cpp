// Raw device access and diagnostics.
#include <cstring>
#include <string>

#include "fixture.h"
#include "wire.h"

namespace tacto_test {
namespace {

// Bytes that differ from their neighbours, for blocks that must pass through unchanged.
sim::Bytes pattern(size_t count) {
    sim::Bytes bytes(count);
    // The values run 3, 8, 13 and wrap past 255: i = 50 gives 253 and i = 51 gives 2. Because 5 is
    // odd, a value comes back only after 256 bytes, so a shifted or swapped stretch of the block
    // shows up in the comparison.
    for (size_t i = 0; i < count; ++i) bytes[i] = BYTE(i * 5 + 3);
    return bytes;
}

// Copies without a bounds check: the caller's memory must be at least as long as the block.
void put(BYTE* buffer, const sim::Bytes& bytes) { std::memcpy(buffer, bytes.data(), bytes.size()); }

// The same bytes serve twice: a row puts them in the caller's memory before the call and expects
// them, framed, as the driver's input.
const sim::Bytes kCommandSet = pattern(TACTO_COMMAND_SET_SIZE);
// The size field is the low word; the next two bytes belong to the block, not to the size.
const sim::Bytes kI2CCommandSet =
    le16({TACTO_I2C_COMMAND_SET_SIZE}) + pattern(TACTO_I2C_COMMAND_SET_SIZE - 2);
// Exactly at the limit, so it is the longest text still accepted; RefusesATextTooLongForTheChannel
// starts one character above it.
const std::string kLongestText(TACTO_FIND_TEXT_MAX_LENGTH, 'x');
// Used bare rather than through framed, for the requests that must carry no input bytes.
const sim::Bytes kNoInput;

// The text search block as the driver must find it: two values, the text, a zero byte.
sim::Bytes TextSearchBlock(DWORD first, DWORD second, const std::string& text) {
    // The length is 8 + text + 1: "abc" gives 12 bytes, and an empty text still gives 9 because
    // the closing zero byte is sent.
    return le32({first, second}) + sim::Bytes(text.begin(), text.end()) + sim::Bytes{0};
}
// The result is a single DWORD, so the start of the wire buffer stands in for the caller's
// variable.
DWORD FindStr(DWORD first, DWORD second, const std::string& text, BYTE* result) {
    return IOCTL_FindStrPhysMemory(first, second, text.c_str(), reinterpret_cast<LPDWORD>(result));
}

TactoI2CCommandSetBlock* AsI2CCommandSet(BYTE* b) {
    return reinterpret_cast<TactoI2CCommandSetBlock*>(b);
}
TactoDiagnosticsBlock* AsDiagnostics(BYTE* b) {
    return reinterpret_cast<TactoDiagnosticsBlock*>(b);
}
// Only the size word is set, as that is what the call checks before it sends anything; the rest of
// the block keeps whatever the buffer held.
void PrepareDiagnostics(BYTE* b) { AsDiagnostics(b)->Size = TACTO_DIAGNOSTICS_SIZE; }

// A row gives the call, the control code, the input the driver must receive, where the reply goes
// and its size, and where needed a step that fills the caller's memory first. Numbers are expected
// low byte first: the address 0x100 in the ReadPhysMemory row becomes 00 01 00 00. The three name
// prefixes are spread over the rows, so keep that mix when adding one.
const WireCase kRawAccessCases[] = {
    {"SendCommandSet",
     [](BYTE* b) { return Vxd_SendCommandSet(reinterpret_cast<TactoCommandSetBlock*>(b)); },
     0xD82628D0, framed(kCommandSet), Output::Caller, 340, [](BYTE* b) { put(b, kCommandSet); }},
    {"SendCommandSet_I2C", [](BYTE* b) { return Kovo_SendCommandSet_I2C(AsI2CCommandSet(b)); },
     0xD8262BD0, framed(kI2CCommandSet), Output::Caller, 1096,
     [](BYTE* b) { put(b, kI2CCommandSet); }},
    {"ReadPhysMemory", [](BYTE* b) { return IOCTL_ReadPhysMemory(0x100, b, 16); }, 0xD826260C,
     framed({0x00, 0x01, 0x00, 0x00}), Output::Caller, 16},
    {"FindStrPhysMemory", [](BYTE* b) { return FindStr(0x1000, 0x2000, "abc", b); }, 0xD8262610,
     framed({0x00, 0x10, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 'a', 'b', 'c', 0x00}), Output::Caller,
     4},
    {"FindStrPhysMemoryEmptyText",
     [](BYTE* b) { return Vxd_FindStrPhysMemory(1, 2, "", reinterpret_cast<LPDWORD>(b)); },
     0xD8262610, framed(TextSearchBlock(1, 2, "")), Output::Caller, 4},
    {"FindStrPhysMemoryNullTextIsEmpty",
     [](BYTE* b) { return Kovo_FindStrPhysMemory(1, 2, nullptr, reinterpret_cast<LPDWORD>(b)); },
     0xD8262610, framed(TextSearchBlock(1, 2, "")), Output::Caller, 4},
    {"FindStrPhysMemoryLongestText", [](BYTE* b) { return FindStr(1, 2, kLongestText, b); },
     0xD8262610, framed(TextSearchBlock(1, 2, kLongestText)), Output::Caller, 4},
    {"GetAbsData", [](BYTE* b) { return Kovo_GetAbsData(b, 48); }, 0xD8262608, kNoInput,
     Output::Caller, 48},
    {"GetAbsDataWithoutReply", [](BYTE*) { return IOCTL_GetAbsData(nullptr, 0); }, 0xD8262608,
     kNoInput, Output::None, 0},
    {"GetInitLog", [](BYTE* b) { return Kovo_GetInitLog(b, 512); }, 0xD82628F4, kNoInput,
     Output::Caller, 512},
    {"GetInitLogWithoutReply", [](BYTE*) { return Kovo_GetInitLog(nullptr, 0); }, 0xD82628F4,
     kNoInput, Output::None, 0},
    {"Diagnostics", [](BYTE* b) { return Kovo_Diagnostics(AsDiagnostics(b)); }, 0xD8262AD8,
     kNoInput, Output::Caller, 196624, PrepareDiagnostics},
};
TACTO_WIRE_TESTS(RawAccess, kRawAccessCases);

// The two operations that check the size word of the caller's block (that check and its box:
// size_word_test.cpp), with a block that passes it and a driver that refuses the request:
// Diagnostics shows the warning box again when the driver refuses the block with 87.
struct DriverRefusalCase {
    // Also becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters and digits.
    std::string name;
    std::function<void(BYTE*)> prepare;  // the caller's block as the call finds it
    std::function<DWORD(BYTE*)> call;
    DWORD driver_error;  // the device refuses the request with it
    // The number at the end of each box's text, in the order the boxes appear; empty means that no
    // box may appear.
    std::vector<int> box_codes;
};

// GoogleTest finds this by argument lookup and prints the row's name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const DriverRefusalCase& c, std::ostream* os) { *os << c.name; }

void PrepareI2C(BYTE* b) { put(b, kI2CCommandSet); }
DWORD I2C(BYTE* b) { return IOCTL_SendCommandSet_I2C(AsI2CCommandSet(b)); }
DWORD Diagnostics(BYTE* b) { return IOCTL_Diagnostics(AsDiagnostics(b)); }

// The first two rows give both operations the same error, and only Diagnostics answers with a box.
// The last two give Diagnostics other errors, which must reach the caller without one.
const DriverRefusalCase kDriverRefusalCases[] = {
    {"I2CRefusedByTheDriver", PrepareI2C, I2C, ERROR_INVALID_PARAMETER, {}},
    {"DiagnosticsRefusedByTheDriver",
     PrepareDiagnostics,
     Diagnostics,
     ERROR_INVALID_PARAMETER,
     {436}},
    {"DiagnosticsFailedOtherwise", PrepareDiagnostics, Diagnostics, ERROR_GEN_FAILURE, {}},
    {"DiagnosticsBusy", PrepareDiagnostics, Diagnostics, ERROR_BUS_RESET, {}},
};

class DriverRefusalTest : public LibraryTest,
                          public ::testing::WithParamInterface<DriverRefusalCase> {
protected:
    // Filled with 0xCC so that whatever prepare leaves alone is not zero by accident.
    std::vector<BYTE> memory = std::vector<BYTE>(kWireBufferSize, 0xCC);
};

TEST_P(DriverRefusalTest, ShowsTheBoxOnlyWhereItShould) {
    const DriverRefusalCase& c = GetParam();
    c.prepare(memory.data());
    device.fail(c.driver_error);
    // A value that no row uses as its error, so the later check proves that the call itself set
    // the last error.
    SetLastError(1234);

    EXPECT_EQ(c.call(memory.data()), TACTO_STATUS_FAILURE);

    EXPECT_EQ(GetLastError(), c.driver_error) << "the box keeps the driver's error";
    // One request shows that the block passed the size check, and that the call does not try again
    // after the refusal or the box.
    EXPECT_EQ(device.requests().size(), 1u);
    std::vector<std::string> texts;
    for (const auto& box : machine.message_boxes()) {
        EXPECT_EQ(box.caption, "WARNING");
        texts.push_back(box.text);
    }
    std::vector<std::string> expected;
    for (int code : c.box_codes) {
        // The code 436 gives "KOVO driver has found IOCTL-error : 436". Comparing whole lists
        // checks the number of boxes along with their texts.
        expected.push_back("KOVO driver has found IOCTL-error : " + std::to_string(code));
    }
    EXPECT_EQ(texts, expected);
}

INSTANTIATE_TEST_SUITE_P(RawAccess, DriverRefusalTest, ::testing::ValuesIn(kDriverRefusalCases),
                         [](const ::testing::TestParamInfo<DriverRefusalCase>& row) {
                             return row.param.name;
                         });

// FindStrPhysMemory builds its block in memory of its own, which must never outlive the call.
class FindStrTest : public LibraryTest {
protected:
    // A marker that the tests compare afterwards to show that a call which sent nothing left the
    // caller's variable alone.
    DWORD found = 0xCCCCCCCC;
    DWORD find(LPCSTR text) { return IOCTL_FindStrPhysMemory(0x1000, 0x2000, text, &found); }
};

TEST_F(FindStrTest, ReturnsTheAllocationsErrorWithoutARequest) {
    // Two different errors, so that a fixed return value could not pass for the allocation's own
    // error.
    for (DWORD error : {DWORD(ERROR_NOT_ENOUGH_MEMORY), DWORD(ERROR_NOACCESS)}) {
        machine.faults.arm("GlobalAlloc", error);
        SetLastError(0);
        EXPECT_EQ(find("abc"), error);
    }
    EXPECT_EQ(machine.heap.allocations(), 0);
    EXPECT_EQ(machine.heap.outstanding(), 0);
    // The device is not even opened, so the block has to be allocated before the device is.
    EXPECT_EQ(Paths(machine.devices.opens()), std::vector<std::string>{});
    EXPECT_EQ(found, 0xCCCCCCCCu);
}

TEST_F(FindStrTest, FreesItsBlockWhateverTheRequestGives) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        DWORD result;
        // An accepted request keeps the 1234 set before the call; the other two replace it with
        // their own error.
        DWORD last_error;
    };
    // The order matters: the unplugged device comes last because nothing in the loop plugs it in
    // again.
    const Case cases[] = {
        {"accepted", [] {}, TACTO_STATUS_SUCCESS, 1234},
        {"refused", [this] { device.fail(ERROR_GEN_FAILURE); }, TACTO_STATUS_FAILURE,
         ERROR_GEN_FAILURE},
        {"no device", [this] { machine.devices.unplug(kPdfiltr); }, TACTO_STATUS_FAILURE,
         ERROR_FILE_NOT_FOUND},
    };
    for (const Case& c : cases) {
        c.arrange();
        SetLastError(1234);
        EXPECT_EQ(find("abc"), c.result) << c.name;
        EXPECT_EQ(GetLastError(), c.last_error) << c.name;
        EXPECT_EQ(machine.heap.outstanding(), 0) << c.name;
    }
    // One block per call, of 4 + 4 + 3 + 1 = 12 bytes: two values, "abc" and the zero byte.
    EXPECT_EQ(machine.heap.sizes(), (std::vector<SIZE_T>{12, 12, 12}));
}

TEST_F(FindStrTest, RefusesATextTooLongForTheChannel) {
    // One length just past the limit and one far past it.
    for (size_t length : {size_t(TACTO_FIND_TEXT_MAX_LENGTH + 1), size_t(100000)}) {
        const std::string text(length, 'x');
        SetLastError(1234);
        EXPECT_EQ(find(text.c_str()), TACTO_ERROR_INVALID_PARAMETER) << length;
        // The error is only returned: the last error stays as the caller had it, unlike in a
        // request that the driver refuses.
        EXPECT_EQ(GetLastError(), 1234u);
    }
    // The length is checked before any memory is allocated or the device is opened.
    EXPECT_EQ(machine.faults.calls("GlobalAlloc"), 0);
    EXPECT_EQ(Paths(machine.devices.opens()), std::vector<std::string>{});
    EXPECT_EQ(found, 0xCCCCCCCCu);
}

}  // namespace
}  // namespace tacto_test
