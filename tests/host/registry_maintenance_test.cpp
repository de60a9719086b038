// Registry maintenance that the driver carries out.
#include "fixture.h"
#include "wire.h"

namespace tacto_test {
namespace {

// A caller's update block: 24 bytes that mean nothing to the library.
sim::Bytes UpdatePattern() {
    sim::Bytes bytes;
    // Counts down from 0xF0 in steps of 9 to 0x21 at i = 23, without wrapping, so the 24 bytes all
    // differ.
    for (int i = 0; i < 24; ++i) bytes.push_back(BYTE(0xF0 - i * 9));
    return bytes;
}

// Writes 24 bytes at the start of the buffer, which must have room for them.
void PrepareUpdateBlock(BYTE* buffer) {
    const sim::Bytes pattern = UpdatePattern();
    std::copy(pattern.begin(), pattern.end(), buffer);
}

const TactoUpdateBlock* UpdateBlock(BYTE* buffer) {
    return reinterpret_cast<const TactoUpdateBlock*>(buffer);
}

// clang-format off
const WireCase kMaintenanceCases[] = {
    {"UpdateKovoHKLM", [](BYTE* b) { return IOCTL_UpdateKovoHKLM(UpdateBlock(b)); }, 0xD82625E4,
     framed(UpdatePattern()), Output::None, 0, PrepareUpdateBlock},
    {"VxdUpdateKovoHKLM", [](BYTE* b) { return Vxd_UpdateKovoHKLM(UpdateBlock(b)); }, 0xD82625E4,
     framed(UpdatePattern()), Output::None, 0, PrepareUpdateBlock},
    {"UpdateKovoHKLM_SubKey", [](BYTE* b) { return Kovo_UpdateKovoHKLM_SubKey(UpdateBlock(b)); },
     0xD82625E8, framed(UpdatePattern()), Output::None, 0, PrepareUpdateBlock},
    {"UpdateKovoHKLM_SubKeyOfZeros",
     [](BYTE* b) { return IOCTL_UpdateKovoHKLM_SubKey(UpdateBlock(b)); }, 0xD82625E8,
     framed(zeros(24)), Output::None, 0, [](BYTE* b) { std::fill_n(b, 24, 0); }},
    {"InitRegOnFirstRun", [](BYTE*) { return IOCTL_InitRegOnFirstRun(); }, 0xD826248C, {},
     Output::None, 0},
    {"KovoInitRegOnFirstRun", [](BYTE*) { return Kovo_InitRegOnFirstRun(); }, 0xD826248C, {},
     Output::None, 0},
};
// clang-format on
TACTO_WIRE_TESTS(Maintenance, kMaintenanceCases);

class MaintenanceTest : public LibraryTest {};

TEST_F(MaintenanceTest, UpdatesFailANullBlockWithoutARequest) {
    // Both functions have the same signature, so one loop can call them through their addresses.
    for (auto update : {&IOCTL_UpdateKovoHKLM, &IOCTL_UpdateKovoHKLM_SubKey}) {
        // Cleared in each pass, so that the second function cannot pass on the error left by the
        // first.
        SetLastError(0);
        EXPECT_EQ(update(nullptr), TACTO_STATUS_FAILURE);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    }
    EXPECT_EQ(Paths(machine.devices.opens()), std::vector<std::string>{});
}

TEST_F(MaintenanceTest, OpensNoRegistryKey) {
    // Counted here and compared later, so keys opened before this point, as during set-up, do not
    // matter.
    const int opens = machine.registry.open_calls();
    const TactoUpdateBlock block{};
    IOCTL_UpdateKovoHKLM(&block);
    IOCTL_UpdateKovoHKLM_SubKey(&block);
    IOCTL_InitRegOnFirstRun();
    EXPECT_EQ(machine.registry.open_calls(), opens);
    // Without this check the test would also pass if the three calls gave up before they reached
    // the driver.
    EXPECT_EQ(device.requests().size(), 3u);
}

}  // namespace
}  // namespace tacto_test
