// Loading the library: the configuration read from the registry and the three process-wide
// values it sets.
#include "core/config.h"

#include "fixture.h"

namespace tacto_test {
namespace {

// Fills a simulated registry, loads the library and checks the values it keeps for the process:
// MultiUserSetting, SettingStoreMode, which follows from it, and FilterDeviceSelect, which picks
// the device path. The registry has to be prepared before load_library, because the values are
// read during loading and later changes are not seen. The two parameterized tests go through the
// value tables; the others cover missing keys, odd value sizes and types, refused access, further
// DllMain calls and separate processes. The last test calls the registry helpers directly.
class ConfigTest : public MachineTest {};

struct MultiUserCase {
    const char* name;
    std::optional<DWORD> value;  // no value: "EnableMultiUser" absent
    // 3 for the values 1 and 2, otherwise 2. The rows 3 and 0xFFFFFFFF show that this is neither a
    // test for nonzero nor a test of a single bit.
    WORD store_mode;
};

void PrintTo(const MultiUserCase& c, std::ostream* os) { *os << c.name; }

class MultiUserTest : public ConfigTest, public ::testing::WithParamInterface<MultiUserCase> {};

// MultiUserSetting keeps the number as it was read, even one that means nothing special: 3 stays 3
// while the store mode falls back to 2. A missing value counts as 0.
TEST_P(MultiUserTest, SelectsTheStoreMode) {
    const MultiUserCase& c = GetParam();
    machine.registry.create_key(HKEY_LOCAL_MACHINE, kPadrixKey);
    if (c.value)
        machine.registry.set_dword(HKEY_LOCAL_MACHINE, kPadrixKey, "EnableMultiUser", *c.value);
    machine.load_library();
    EXPECT_EQ(MultiUserSetting, c.value.value_or(0));
    EXPECT_EQ(SettingStoreMode, c.store_mode);
}

INSTANTIATE_TEST_SUITE_P(Config, MultiUserTest,
                         ::testing::Values(MultiUserCase{"Zero", 0u, 2},
                                           MultiUserCase{"One", 1u, 3}, MultiUserCase{"Two", 2u, 3},
                                           MultiUserCase{"Three", 3u, 2},
                                           MultiUserCase{"AllOnes", 0xFFFFFFFFu, 2},
                                           MultiUserCase{"Missing", std::nullopt, 2}),
                         [](const auto& row) { return std::string(row.param.name); });

struct DeviceSelectCase {
    const char* name;
    std::optional<DWORD> value;
    // Only the value 1 gives kPdhfiltr; 2 and a missing value give the same path as 0.
    const char* path;
};

void PrintTo(const DeviceSelectCase& c, std::ostream* os) { *os << c.name; }

class DeviceSelectTest : public ConfigTest,
                         public ::testing::WithParamInterface<DeviceSelectCase> {};

// The variable alone does not show which device is used, so a version request is sent to make the
// library open one, and the path of that open is compared.
TEST_P(DeviceSelectTest, ChoosesTheDevicePath) {
    const DeviceSelectCase& c = GetParam();
    machine.registry.create_key(HKEY_LOCAL_MACHINE, kPadrixKey);
    if (c.value)
        machine.registry.set_dword(HKEY_LOCAL_MACHINE, kPadrixKey, "KovoDeviceIFSupport", *c.value);
    machine.load_library();
    EXPECT_EQ(FilterDeviceSelect, c.value.value_or(0));

    DWORD version = 0;
    IOCTL_GetVersion(0, &version, sizeof version);
    ASSERT_EQ(machine.devices.opens().size(), 1u);
    EXPECT_EQ(machine.devices.opens()[0].path, c.path);
    // A missing value is not created by loading.
    EXPECT_EQ(
        machine.registry.get(HKEY_LOCAL_MACHINE, kPadrixKey, "KovoDeviceIFSupport").has_value(),
        c.value.has_value());
}

INSTANTIATE_TEST_SUITE_P(Config, DeviceSelectTest,
                         ::testing::Values(DeviceSelectCase{"Zero", 0u, kPdfiltr},
                                           DeviceSelectCase{"One", 1u, kPdhfiltr},
                                           DeviceSelectCase{"Two", 2u, kPdfiltr},
                                           DeviceSelectCase{"Missing", std::nullopt, kPdfiltr}),
                         [](const auto& row) { return std::string(row.param.name); });

// Without the key both values take their default 0. The registry dump has to stay the same, so
// loading must not create the key or write the defaults into it.
TEST_F(ConfigTest, LoadsWithoutTheKeyAndLeavesTheRegistryAlone) {
    const std::string before = machine.registry.dump();
    machine.load_library();
    EXPECT_EQ(machine.registry.dump(), before);
    EXPECT_EQ(MultiUserSetting, 0u);
    EXPECT_EQ(FilterDeviceSelect, 0u);
    EXPECT_EQ(SettingStoreMode, 2);
    EXPECT_EQ(machine.registry.open_keys(), 0);
}

// A value that does not fit in a DWORD is dropped whole and the default 0 is used. Cutting it to
// its first four bytes would give 1, and with it store mode 3 and the other device path.
TEST_F(ConfigTest, ValuesLongerThanFourBytesAreNotRead) {
    machine.registry.set(HKEY_LOCAL_MACHINE, kPadrixKey, "EnableMultiUser", REG_BINARY,
                         {1, 0, 0, 0, 0});
    machine.registry.set(HKEY_LOCAL_MACHINE, kPadrixKey, "KovoDeviceIFSupport", REG_BINARY,
                         {1, 0, 0, 0, 0, 0});
    machine.load_library();
    EXPECT_EQ(MultiUserSetting, 0u);
    EXPECT_EQ(SettingStoreMode, 2);
    EXPECT_EQ(FilterDeviceSelect, 0u);
}

// The bytes are taken in little-endian order and the missing high ones are zero: {2} reads as 2
// and {1, 0} as 1. The result must not depend on what the buffer held before.
TEST_F(ConfigTest, ShortValuesReadAsTheirBytesFollowedByZeros) {
    machine.registry.set(HKEY_LOCAL_MACHINE, kPadrixKey, "EnableMultiUser", REG_BINARY, {2});
    machine.registry.set(HKEY_LOCAL_MACHINE, kPadrixKey, "KovoDeviceIFSupport", REG_BINARY, {1, 0});
    machine.load_library();
    EXPECT_EQ(MultiUserSetting, 2u);
    EXPECT_EQ(SettingStoreMode, 3);
    EXPECT_EQ(FilterDeviceSelect, 1u);
}

// The type is not checked and text is not parsed: the character '1' followed by zeros reads as
// 0x31, which is neither 1 nor 2, so the store mode is 2.
TEST_F(ConfigTest, ReadsFourBytesWhateverTheType) {
    machine.registry.set(HKEY_LOCAL_MACHINE, kPadrixKey, "EnableMultiUser", REG_SZ, {'1', 0, 0, 0});
    machine.load_library();
    EXPECT_EQ(MultiUserSetting, 0x31u);
    EXPECT_EQ(SettingStoreMode, 2);
}

// When the key cannot be opened for reading, the default is written through an open for writing.
// Here that leaves a REG_DWORD of 0 behind, and both ways must close their key.
TEST_F(ConfigTest, DefaultReachesTheRegistryOnlyWhenTheKeyRefusesReadingButNotWriting) {
    machine.registry.refuse(HKEY_LOCAL_MACHINE, kPadrixKey, KEY_READ);
    machine.load_library();
    auto written = machine.registry.get(HKEY_LOCAL_MACHINE, kPadrixKey, "KovoDeviceIFSupport");
    ASSERT_TRUE(written.has_value()) << "KovoDeviceIFSupport not written";
    EXPECT_EQ(written->type, DWORD(REG_DWORD));
    EXPECT_EQ(written->data, le32({0}));
    EXPECT_EQ(FilterDeviceSelect, 0u);
    EXPECT_EQ(machine.registry.open_keys(), 0);
}

// The stored 1 can be neither read nor replaced, so the default 0 holds and loading still
// finishes.
TEST_F(ConfigTest, KeyRefusingBothAccessesGivesTheDefaults) {
    machine.registry.set_dword(HKEY_LOCAL_MACHINE, kPadrixKey, "KovoDeviceIFSupport", 1);
    machine.registry.refuse(HKEY_LOCAL_MACHINE, kPadrixKey, KEY_READ | KEY_WRITE);
    machine.load_library();
    EXPECT_EQ(FilterDeviceSelect, 0u);
    EXPECT_EQ(SettingStoreMode, 2);
}

// One open for each of the two values, as the key is not kept open between them.
TEST_F(ConfigTest, ReadsTheRegistryTwiceWhenTheKeyIsPresent) {
    machine.registry.create_key(HKEY_LOCAL_MACHINE, kPadrixKey);
    machine.load_library();
    EXPECT_EQ(machine.registry.open_calls(), 2);
}

TEST_F(ConfigTest, OtherNotificationsChangeNothing) {
    machine.registry.set_dword(HKEY_LOCAL_MACHINE, kPadrixKey, "EnableMultiUser", 1);
    machine.registry.set_dword(HKEY_LOCAL_MACHINE, kPadrixKey, "KovoDeviceIFSupport", 1);
    machine.load_library();
    // Later changes of the registry do not reach a process that has the library loaded.
    machine.registry.set_dword(HKEY_LOCAL_MACHINE, kPadrixKey, "EnableMultiUser", 0);
    // Both values now differ from the loaded ones, so a notification that read the registry again
    // would turn the 1s below into 0s and the store mode into 2.
    machine.registry.set_dword(HKEY_LOCAL_MACHINE, kPadrixKey, "KovoDeviceIFSupport", 0);
    const int opens = machine.registry.open_calls();

    for (DWORD reason :
         {DWORD(DLL_THREAD_ATTACH), DWORD(DLL_THREAD_DETACH), DWORD(DLL_PROCESS_DETACH)}) {
        EXPECT_EQ(DllMain(machine.library_module(), reason, nullptr), TRUE);
        EXPECT_EQ(LibraryModule, machine.library_module());
        EXPECT_EQ(MultiUserSetting, 1u);
        EXPECT_EQ(FilterDeviceSelect, 1u);
        EXPECT_EQ(SettingStoreMode, 3);
    }
    // No notification in the loop opened a key, not even to read the same values.
    EXPECT_EQ(machine.registry.open_calls(), opens);
}

TEST_F(ConfigTest, EachProcessReadsItsOwnConfiguration) {
    machine.registry.set_dword(HKEY_LOCAL_MACHINE, kPadrixKey, "KovoDeviceIFSupport", 1);
    machine.load_library();
    // Kept so that the test can come back to this process after the second one has loaded its own
    // copy.
    const DWORD first = machine.current_process();

    machine.registry.set_dword(HKEY_LOCAL_MACHINE, kPadrixKey, "KovoDeviceIFSupport", 0);
    machine.start_process();
    machine.load_library();
    EXPECT_EQ(FilterDeviceSelect, 0u);

    // The first process still has its 1: the variables belong to a process, and the second load,
    // which read 0, did not reach them.
    machine.switch_process(first);
    EXPECT_EQ(FilterDeviceSelect, 1u);
}

// The result is 1 when the value was stored and 0 when it was not, here because the key is absent.
TEST_F(ConfigTest, WriteConfigDwordNeverCreatesKeys) {
    EXPECT_EQ(WriteConfigDword(HKEY_LOCAL_MACHINE, kPadrixKey, "X", 5), 0u);
    EXPECT_FALSE(machine.registry.key_exists(HKEY_LOCAL_MACHINE, kPadrixKey))
        << "the key was created";

    machine.registry.create_key(HKEY_LOCAL_MACHINE, kPadrixKey);
    EXPECT_EQ(WriteConfigDword(HKEY_LOCAL_MACHINE, kPadrixKey, "X", 5), 1u);
    // The default 9 differs from the stored 5, so reading 5 proves that the write arrived, while
    // the absent Y gives the 9 back.
    EXPECT_EQ(ReadConfigDword(HKEY_LOCAL_MACHINE, kPadrixKey, "X", 9), 5u);
    EXPECT_EQ(ReadConfigDword(HKEY_LOCAL_MACHINE, kPadrixKey, "Y", 9), 9u);
    EXPECT_EQ(machine.registry.open_keys(), 0);
}

}  // namespace
}  // namespace tacto_test
