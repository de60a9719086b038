// The driver channel: framing, the device it opens and how, status results and last errors,
// the retry rule and the warning box.
#include "core/driver_channel.h"
#include "fixture.h"
#include "settings/setting_routes.h"

namespace tacto_test {
namespace {

// Sends requests through SendDriverRequest and the exported IOCTL functions to a simulated device,
// then checks what arrived there, what was opened and closed, and which status and last error came
// back. ChannelTest has a short helper for raw blocks. BusyRetryTest instead runs rows of scripted
// device answers through the two device type calls. A test sets up the device's answers or faults
// before it sends, since a request is answered within the call. Requests, opens and sleeps add up
// in the simulated machine, so tests that send repeatedly clear them or compare with an earlier
// count.
class ChannelTest : public LibraryTest {
protected:
    static constexpr DWORD kCode = 0xD8262404;
    DWORD send(LPCVOID input, DWORD size, LPVOID output = nullptr, DWORD output_size = 0) {
        return SendDriverRequest(
            0, MakeDriverRequest(nullptr, kCode, input, size, output, output_size));
    }
};

// The device receives two zero bytes and then the block, so a block of 16 arrives as 18. The
// largest block must still go through whole, which makes the frame two bytes larger than
// kMaxInputBlockSize.
TEST_F(ChannelTest, FramesTheInputBehindAZeroWord) {
    struct Case {
        DWORD size;
        size_t received;
    };
    BYTE block[kMaxInputBlockSize];
    // The bytes run 1, 4, 7 and so on. The first is not zero, so a missing prefix or a block
    // shifted by one byte shows up in the comparisons.
    for (DWORD i = 0; i < sizeof block; ++i) block[i] = BYTE(i * 3 + 1);
    for (Case c : {Case{1, 3}, Case{16, 18}, Case{kMaxInputBlockSize, kMaxInputBlockSize + 2}}) {
        device.clear();
        EXPECT_EQ(send(block, c.size), TACTO_STATUS_SUCCESS);
        sim::DeviceRequest request = only_request();
        ASSERT_EQ(request.input.size(), c.received);
        EXPECT_EQ(request.input[0], 0);
        EXPECT_EQ(request.input[1], 0);
        EXPECT_TRUE(SameBytes(sim::Bytes(request.input.begin() + 2, request.input.end()),
                              sim::Bytes(block, block + c.size)))
            << c.size;
        EXPECT_NE(request.input_pointer, block) << "sent from a copy";
    }
}

// Size 0 sends 0 bytes and not a bare prefix of 2. With nothing to frame no copy is made, so the
// caller's own pointer reaches the device call.
TEST_F(ChannelTest, SendsNoPrefixWhenThereIsNoInput) {
    BYTE block[4] = {1, 2, 3, 4};
    EXPECT_EQ(send(block, 0), TACTO_STATUS_SUCCESS);
    sim::DeviceRequest request = only_request();
    EXPECT_EQ(request.input, sim::Bytes{});
    EXPECT_EQ(request.input_pointer, block) << "the record's pointer goes to the call unchanged";
}

TEST_F(ChannelTest, RefusesABlockLargerThanTheFrameBeforeOpening) {
    std::vector<BYTE> block(kMaxInputBlockSize + 1, 0xAB);
    SetLastError(0);
    EXPECT_EQ(send(block.data(), DWORD(block.size())), TACTO_STATUS_FAILURE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(Paths(machine.devices.opens()), std::vector<std::string>{});
    // The size is compared before anything is added to it: 0xFFFFFFFF + 2 wraps to 1 in 32 bits
    // and would seem to fit. The refusal must also come before the block is read, as it has far
    // fewer bytes than the size claims.
    EXPECT_EQ(send(block.data(), 0xFFFFFFFF), TACTO_STATUS_FAILURE);
    EXPECT_EQ(Paths(machine.devices.opens()), std::vector<std::string>{});
}

// A null block is an error only together with a size; other tests here send null with size 0 and
// succeed.
TEST_F(ChannelTest, RefusesANullBlockWithASizeBeforeOpening) {
    SetLastError(0);
    EXPECT_EQ(send(nullptr, 24), TACTO_STATUS_FAILURE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(Paths(machine.devices.opens()), std::vector<std::string>{});
}

// Share mode 0 makes the open exclusive, and flags without FILE_FLAG_OVERLAPPED make it
// synchronous, although the request still carries an OVERLAPPED record. Each request opens its own
// handle and must close it, or the next exclusive open would be refused.
TEST_F(ChannelTest, OpensTheDeviceSynchronouslyAndExclusivelyAndClosesIt) {
    EXPECT_EQ(send(nullptr, 0), TACTO_STATUS_SUCCESS);
    ASSERT_EQ(machine.devices.opens().size(), 1u);
    const sim::DeviceOpen how = machine.devices.opens()[0];
    EXPECT_EQ(how.path, kPdfiltr);
    EXPECT_EQ(how.access, GENERIC_READ | GENERIC_WRITE);
    EXPECT_EQ(how.share, 0u);
    EXPECT_FALSE(how.security) << "security attributes given";
    EXPECT_EQ(how.disposition, DWORD(OPEN_EXISTING));
    EXPECT_EQ(how.flags, DWORD(FILE_ATTRIBUTE_NORMAL));
    EXPECT_FALSE(how.template_file) << "a template file given";
    EXPECT_TRUE(only_request().overlapped) << "no OVERLAPPED record given";
    EXPECT_EQ(device.opens(), 1);
    EXPECT_EQ(device.closes(), 1);
    EXPECT_EQ(machine.devices.open_handles(), 0);
}

TEST_F(ChannelTest, ReportsTheOpenErrorWhenTheDeviceCannotBeOpened) {
    device.refuse_open(ERROR_ACCESS_DENIED);
    EXPECT_EQ(send(nullptr, 0), TACTO_STATUS_FAILURE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    EXPECT_EQ(machine.faults.calls("DeviceIoControl"), 0) << "a request without an open device";

    // A second cause with a different code shows that the last error comes from the failed open
    // and is not one fixed value.
    machine.devices.unplug(kPdfiltr);
    EXPECT_EQ(send(nullptr, 0), TACTO_STATUS_FAILURE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
}

// The failing close sets a last error of its own, so the driver's error has to be kept across it:
// the caller sees ERROR_BUS_RESET, not ERROR_INVALID_HANDLE.
TEST_F(ChannelTest, KeepsTheDriversErrorThroughAFailingClose) {
    device.fail(ERROR_BUS_RESET);
    machine.faults.arm("CloseHandle", ERROR_INVALID_HANDLE);
    EXPECT_EQ(send(nullptr, 0), TACTO_STATUS_FAILURE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_BUS_RESET));
    EXPECT_EQ(machine.devices.open_handles(), 0);
}

// The device returns 2 bytes for a buffer of 8. That is a success, and the bytes past the reply
// keep what the caller had there, so a caller should clear its buffer first.
TEST_F(ChannelTest, SucceedsWithAShortReply) {
    BYTE reply[8] = {};
    device.reply({7, 7});
    EXPECT_EQ(send(nullptr, 0, reply, sizeof reply), TACTO_STATUS_SUCCESS);
    EXPECT_EQ(reply[0], 7);
    EXPECT_EQ(reply[2], 0);
}

TEST_F(ChannelTest, EveryWrapperRequestLoadsTheLegacyDeviceName) {
    const int before = machine.faults.calls("LoadStringA");
    DWORD status = 0;
    IOCTL_GetTouchPadStatus(0, &status);
    IOCTL_MouseGetInitStatus(&status);
    EXPECT_EQ(machine.faults.calls("LoadStringA") - before, 2);
    // A failed load does not stop the request.
    machine.faults.arm("LoadStringA", ERROR_RESOURCE_NAME_NOT_FOUND);
    EXPECT_EQ(IOCTL_MouseGetInitStatus(&status), TACTO_STATUS_SUCCESS);
    // Two requests before the failing load and the one during it make three.
    EXPECT_EQ(device.requests().size(), 3u);
}

TEST_F(ChannelTest, WarningBoxShowsTheCodeWithNoOwner) {
    SetLastError(ERROR_INVALID_PARAMETER);
    ShowDriverErrorBox(428);
    // This has to be read before the second box is shown, so that it tells about the first one
    // alone.
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER)) << "the box keeps the last error";
    ShowDriverErrorBox(-5);
    auto boxes = machine.message_boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "WARNING");
    EXPECT_EQ(boxes[0].text, "KOVO driver has found IOCTL-error : 428");
    EXPECT_EQ(boxes[0].type, DWORD(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_EQ(boxes[0].owner, nullptr);
    // The code is formatted as a signed number, so -5 does not turn into a large positive one.
    EXPECT_EQ(boxes[1].text, "KOVO driver has found IOCTL-error : -5");
}

TEST_F(ChannelTest, StringTableHoldsTheExactTexts) {
    const auto& strings = sim::library_strings();
    EXPECT_EQ(strings.at(1), "Padrix.vxd");
    EXPECT_EQ(strings.at(50), "WARNING");
    EXPECT_EQ(strings.at(60), "KOVO driver has found IOCTL-error : %d");
    EXPECT_EQ(strings.at(101), "VxdLoaded");
    EXPECT_EQ(strings.at(145), "TouchSensitivity");
    EXPECT_EQ(strings.at(163), "OfficeScrollSrc");
    // The three strings above and one for each setting, no id twice.
    EXPECT_EQ(strings.size(), 3 + kSettingCount);
}

// The retry rule, through GetDeviceType.
struct BusyCase {
    const char* name;
    std::vector<DWORD> errors;  // the device's answers before it succeeds; 0 ends with success
    bool succeeds;
    size_t requests;
    std::vector<DWORD> sleeps;
    // Compared only in rows that fail; the 0 in the other rows is not looked at.
    DWORD last_error;
};

// GoogleTest finds this by argument type and prints the row's name in place of its raw bytes.
void PrintTo(const BusyCase& c, std::ostream* os) { *os << c.name; }

class BusyRetryTest : public LibraryTest, public ::testing::WithParamInterface<BusyCase> {};

// Each busy answer costs one sleep of 200 ms and one more try: three resets give 4 requests and 3
// sleeps. After 25 tries the call gives up, and it sleeps after the last one too, hence 25 sleeps
// for 25 requests. Another error ends the call at once.
TEST_P(BusyRetryTest, RetriesOnlyWhileTheBusIsReset) {
    const BusyCase& c = GetParam();
    for (auto operation : {&IOCTL_GetDeviceType, &IOCTL_GetDeviceType2}) {
        device.clear();
        // Clearing the device does not clear the machine's list of sleeps, so the second operation
        // has to skip those of the first.
        const size_t slept_before = machine.sleeps().size();
        for (DWORD error : c.errors) device.fail(error);
        BYTE reply[4];

        DWORD result = operation(0, reply, sizeof reply);

        EXPECT_EQ(result, c.succeeds ? TACTO_STATUS_SUCCESS : TACTO_STATUS_FAILURE);
        if (!c.succeeds) {
            EXPECT_EQ(GetLastError(), c.last_error);
        }
        auto requests = device.requests();
        ASSERT_EQ(requests.size(), c.requests);
        // A retry repeats the first request byte for byte.
        for (const auto& request : requests) EXPECT_EQ(request.input, requests[0].input);
        auto sleeps = machine.sleeps();
        sleeps.erase(sleeps.begin(), sleeps.begin() + long(slept_before));
        EXPECT_EQ(sleeps, c.sleeps);
        EXPECT_EQ(machine.devices.open_handles(), 0);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Channel, BusyRetryTest,
    ::testing::Values(
        BusyCase{"ImmediateSuccess", {}, true, 1, {}, 0},
        BusyCase{"BusResetOnceThenSuccess", {ERROR_BUS_RESET}, true, 2, {200}, 0},
        BusyCase{"BusResetThriceThenSuccess",
                 {ERROR_BUS_RESET, ERROR_BUS_RESET, ERROR_BUS_RESET}, true, 4, {200, 200, 200}, 0},
        BusyCase{"AlwaysBusReset", std::vector<DWORD>(25, ERROR_BUS_RESET), false, 25,
                 std::vector<DWORD>(25, 200), ERROR_BUS_RESET},
        BusyCase{"OtherErrorIsNotRetried", {ERROR_GEN_FAILURE}, false, 1, {}, ERROR_GEN_FAILURE}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

TEST_F(LibraryTest, BusyRetryGivesUpWhenTheDeviceCannotBeOpened) {
    // A failed open is not a busy bus, so it ends the call after one open without a sleep.
    machine.devices.unplug(kPdfiltr);
    BYTE reply[4];
    EXPECT_EQ(IOCTL_GetDeviceType(0, reply, sizeof reply), TACTO_STATUS_FAILURE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(machine.devices.opens().size(), 1u);
    EXPECT_EQ(machine.sleeps(), std::vector<DWORD>{});
}

}  // namespace
}  // namespace tacto_test
