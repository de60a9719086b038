// Device identity and status queries.
#include "fixture.h"
#include "wire.h"

namespace tacto_test {
namespace {

// Pins down the request that each listed identity or status call puts on the wire: a row gives the
// call, its control code, the request bytes and the output, and the macro turns the rows into
// tests. The number passed first does not reach the request: GetVersion is called with 7 and still
// sends the empty query, a zero word and sixteen zero bytes. A row's last function fills the
// caller's buffer beforehand, so the 5 put there becomes the third word of GetButtonCount's block.
// A separate test covers a refused GetDevCaps.
const sim::Bytes kEmptyQuery = framed(zeros(16));

// clang-format off
const WireCase kIdentityCases[] = {
    {"GetVersion", [](BYTE* b) { return IOCTL_GetVersion(7, b, 24); }, 0xD8262404, kEmptyQuery,
     Output::Caller, 24},
    {"GetVersionWithoutReply", [](BYTE*) { return Vxd_GetVersion(0, nullptr, 0); }, 0xD8262404,
     kEmptyQuery, Output::None, 0},
    {"GetDeviceType", [](BYTE* b) { return Kovo_GetDeviceType(1, b, 8); }, 0xD8262408,
     kEmptyQuery, Output::Caller, 8},
    {"GetDeviceType2", [](BYTE* b) { return IOCTL_GetDeviceType2(1, b, 6); }, 0xD8262AAC,
     kEmptyQuery, Output::Caller, 6},
    {"GetTouchPadStatus",
     [](BYTE* b) { return IOCTL_GetTouchPadStatus(3, reinterpret_cast<LPDWORD>(b)); }, 0xD82628C8,
     {}, Output::Caller, 4},
    {"GetDeviceStatus", [](BYTE* b) { return IOCTL_GetDeviceStatus(0, b, 100); }, 0xD8262414,
     kEmptyQuery, Output::Caller, 100},
    {"GetDrvSettings", [](BYTE* b) { return IOCTL_GetDrvSettings(0, b, 64); }, 0xD8262418,
     kEmptyQuery, Output::Caller, 64},
    {"GetDeviceID", [](BYTE* b) { return IOCTL_GetDeviceID(0, b, 32); }, 0xD8262468, kEmptyQuery,
     Output::Caller, 32},
    {"SearchDevices", [](BYTE* b) { return IOCTL_SearchDevices(0, b, 12); }, 0xD826246C,
     kEmptyQuery, Output::Caller, 12},
    {"GetButtonCount",
     [](BYTE* b) { return IOCTL_GetButtonCount(9, 2, reinterpret_cast<LPDWORD>(b)); }, 0xD8262A6C,
     framed(le32({0, 2, 5})), Output::Caller, 4, [](BYTE* b) { *reinterpret_cast<DWORD*>(b) = 5; }},
    {"MouseGetInitStatus",
     [](BYTE* b) { return Kovo_MouseGetInitStatus(reinterpret_cast<LPDWORD>(b)); }, 0xD8262A98, {},
     Output::Caller, 4},
    {"GetDevCaps",
     [](BYTE* b) { return IOCTL_GetDevCaps(reinterpret_cast<TactoDevCapsBlock*>(b)); }, 0xD8262AB0,
     {}, Output::Caller, 92, [](BYTE* b) { *reinterpret_cast<DWORD*>(b) = 92; }},
    {"GetPacketFormat",
     [](BYTE* b) { return IOCTL_GetPacketFormat(0xABCD1234, reinterpret_cast<LPWORD>(b)); },
     0xD8262ACC, framed({0x34, 0x12, 0x00, 0x00}), Output::Caller, 2},
};
// clang-format on
TACTO_WIRE_TESTS(Identity, kIdentityCases);

// The size word check and its box: size_word_test.cpp. Unlike Diagnostics, GetDevCaps shows no
// box when the driver refuses the block.
using DevCapsTest = LibraryTest;

// The size word is set correctly first, so that the failure comes from the scripted device and not
// from the size word check. The driver's error has to reach the caller through GetLastError, and
// comparing box texts instead of a count shows what a wrongly shown box said.
TEST_F(DevCapsTest, ShowsNoBoxWhenTheDriverRefuses) {
    TactoDevCapsBlock block{};
    block.Size = TACTO_DEVCAPS_SIZE;
    device.fail(ERROR_INVALID_PARAMETER);
    EXPECT_EQ(IOCTL_GetDevCaps(&block), TACTO_STATUS_FAILURE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(BoxTexts(machine.message_boxes()), std::vector<std::string>{});
}

}  // namespace
}  // namespace tacto_test
