// The checks that every row of a wire table runs.
#include "wire.h"

#include <algorithm>

namespace tacto_test {

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(WireTest);

TEST_P(WireTest, SendsExactlyThisRequest) {
    const WireCase& c = GetParam();
    // The driver's reply, where the caller receives one, must land in the caller's memory.
    sim::Bytes reply(c.output_size);
    for (size_t i = 0; i < reply.size(); ++i) reply[i] = BYTE(0x40 + i * 7);
    device.reply(reply);
    constexpr DWORD kCallersError = 1234;
    SetLastError(kCallersError);

    EXPECT_EQ(run(c), c.result);

    if (c.code == kNoRequest) {
        EXPECT_EQ(Codes(device.requests()), std::vector<DWORD>{}) << "requests of a refused call";
        EXPECT_EQ(GetLastError(), kCallersError);
        return;
    }
    sim::DeviceRequest request = only_request();
    EXPECT_EQ(request.code, c.code);
    EXPECT_EQ(request.input, c.input);
    EXPECT_EQ(request.output_size, c.output_size);
    const BYTE* out = static_cast<const BYTE*>(request.output_pointer);
    switch (c.output) {
        case Output::None:
            EXPECT_EQ(out, nullptr);
            EXPECT_EQ(c.output_size, 0u);
            break;
        case Output::Caller:
            EXPECT_EQ(out, buffer);
            EXPECT_TRUE(SameBytes(sim::Bytes(buffer, buffer + reply.size()), reply))
                << "the driver's reply in the caller's memory";
            break;
        case Output::Local:
            EXPECT_NE(out, nullptr);
            EXPECT_FALSE(out >= buffer && out < buffer + kWireBufferSize)
                << "the reply goes into the caller's memory, not a word of the operation's own";
            break;
    }
    EXPECT_EQ(machine.devices.open_handles(), 0);
}

TEST_P(WireTest, FailsWithoutTouchingCallerMemoryWhenTheDeviceIsMissing) {
    const WireCase& c = GetParam();
    machine.devices.unplug(kPdfiltr);
    if (c.prepare) c.prepare(buffer);
    const std::vector<BYTE> before = memory;
    const int controls = machine.faults.calls("DeviceIoControl");

    DWORD result = c.call(buffer);

    if (c.result == TACTO_STATUS_SUCCESS) {
        EXPECT_EQ(result, TACTO_STATUS_FAILURE);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    }
    EXPECT_TRUE(SameBytes(memory, before)) << "the caller's memory";
    // A row that makes a request tries to open the device once and gives up when it cannot; a
    // refused row does not even try.
    const auto opens = machine.devices.opens();
    EXPECT_EQ(opens.size(), c.code == kNoRequest ? 0u : 1u) << "opens of the missing device";
    EXPECT_EQ(machine.faults.calls("DeviceIoControl") - controls, 0)
        << "a request sent without an open device";
}

}  // namespace tacto_test
