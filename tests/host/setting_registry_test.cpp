// Persisted settings by id: where each setting lives in both store modes, the class-key request
// as the driver sees it (its block and the UTF-16 name at the block's address), the per-user
// key, and the ids that are not settings.
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/config.h"
#include "fixture.h"
#include "settings/setting_routes.h"

namespace tacto_test {
namespace {

constexpr DWORD kClassKeyCode = 0xD82625E0;

// A class-key request as the driver sees it: the fields of its block, and the UTF-16 value name
// read at the block's address while the request is being served.
struct ClassKeyCall {
    DWORD operation = 0, selector = 0, reserved = 0, address = 0, value = 0;
    std::u16string name;
};

std::u16string Utf16(const std::string& text) { return std::u16string(text.begin(), text.end()); }

class SettingRegistryTest : public MachineTest {
protected:
    SettingRegistryTest() {
        device.set_handler([this](const sim::DeviceRequest& request, BYTE* output, DWORD* sent) {
            calls.push_back(Read(request));
            if (driver_error != ERROR_SUCCESS) return driver_error;
            if (driver_reply) {
                std::memcpy(output, &*driver_reply, sizeof *driver_reply);
                *sent = sizeof *driver_reply;
            }
            return DWORD(ERROR_SUCCESS);
        });
    }

    // Loads the library in store mode 2 or 3 (multi-user), in a process of its own.
    void load(WORD mode) {
        machine.registry.set_dword(HKEY_LOCAL_MACHINE, kPadrixKey, "EnableMultiUser",
                                   mode == 3 ? 1 : 0);
        if (machine.library_loaded()) machine.start_process();
        machine.load_library();
        ASSERT_EQ(SettingStoreMode, mode);
        registry_opens = machine.registry.open_calls();
    }

    void set_user_value(const std::string& name, DWORD value) {
        machine.registry.set_dword(HKEY_CURRENT_USER, kPadrixKey, name, value);
    }
    std::optional<sim::RegistryValue> user_value(const std::string& name) const {
        return machine.registry.get(HKEY_CURRENT_USER, kPadrixKey, name);
    }

    // The one class-key request of the call; fails the test unless there was exactly one.
    ClassKeyCall only_call() const {
        EXPECT_EQ(calls.size(), 1u);
        return calls.empty() ? ClassKeyCall{} : calls.front();
    }

    std::vector<ClassKeyCall> calls;
    DWORD driver_error = ERROR_SUCCESS;
    std::optional<DWORD> driver_reply = 0x2468ACE0;
    int registry_opens = 0;  // RegOpenKeyExA calls made by loading

private:
    static ClassKeyCall Read(const sim::DeviceRequest& request) {
        ClassKeyCall call;
        if (request.input.size() != 2 + 20) return call;
        DWORD words[5];
        std::memcpy(words, request.input.data() + 2, sizeof words);
        call = {words[0], words[1], words[2], words[3], words[4], {}};
        // The host build is 32-bit: the address is a pointer into the caller's memory.
        auto text = reinterpret_cast<const WCHAR*>(ULONG_PTR(call.address));
        for (int i = 0; text && i < 128 && text[i]; ++i) call.name += text[i];
        return call;
    }
};

// ---- Routing ------------------------------------------------------------------------------------

// Where a setting lives: under the per-user key, which the library opens itself, or under the
// mouse class key, which it reaches through the driver.
enum class Place { User, Class };

const char* PlaceName(Place place) {
    return place == Place::User ? "the per-user key" : "the class key";
}

// Every setting: its id, its value name (the library's string of that id) and its place in store
// mode 2 and in store mode 3, written out here apart from the settings table.
struct RouteCase {
    DWORD id;
    const char* name;
    Place mode2, mode3;
};

void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

// clang-format off
const RouteCase kRouteCases[] = {
    {101, "VxdLoaded", Place::Class, Place::Class},
    {102, "Controls", Place::Class, Place::Class},
    {103, "TrayIcon", Place::User, Place::User},
    {104, "HomeDirectory", Place::Class, Place::Class},
    {105, "Swap", Place::Class, Place::Class},
    {106, "DoubleClkSpeed", Place::Class, Place::Class},
    {107, "M_Assign", Place::Class, Place::Class},
    {108, "SensitivityLock", Place::Class, Place::Class},
    {109, "HorizSensitivity", Place::Class, Place::Class},
    {110, "VertSensitivity", Place::Class, Place::Class},
    {111, "AccelerationEnable", Place::Class, Place::Class},
    {112, "TrailEnable", Place::Class, Place::Class},
    {113, "Acceleration", Place::Class, Place::Class},
    {114, "MouseTrails", Place::Class, Place::Class},
    {115, "Rotation", Place::Class, Place::Class},
    {116, "SnapTo", Place::User, Place::User},
    {117, "Tapping", Place::Class, Place::Class},
    {118, "TapSettings", Place::Class, Place::Class},
    {119, "TapTyping", Place::Class, Place::Class},
    {120, "TapTypingDelay", Place::Class, Place::Class},
    {121, "AutoRelease", Place::Class, Place::Class},
    {122, "XOffset", Place::Class, Place::Class},
    {123, "YOffset", Place::Class, Place::Class},
    {124, "XResolution", Place::Class, Place::Class},
    {125, "YResolution", Place::Class, Place::Class},
    {126, "EasyX", Place::Class, Place::Class},
    {127, "EasyScroll", Place::Class, Place::Class},
    {128, "AutoTime", Place::Class, Place::Class},
    {129, "CornerTapOffsetX", Place::Class, Place::Class},
    {130, "CornerTapOffsetY", Place::Class, Place::Class},
    {131, "EnableWheel", Place::Class, Place::Class},
    {132, "EmuScrollLines", Place::Class, Place::Class},
    {133, "RightBtnEmulation", Place::Class, Place::Class},
    {134, "LockAreaSet", Place::Class, Place::Class},
    {135, "AutoScrollLines", Place::Class, Place::Class},
    {136, "ButtonFunction", Place::Class, Place::Class},
    {137, "EnableFB", Place::Class, Place::Class},
    {138, "SelectDevice", Place::Class, Place::Class},
    {139, "SPTapping", Place::Class, Place::Class},
    {140, "SPTapSettings", Place::Class, Place::Class},
    {141, "SPFunction", Place::Class, Place::Class},
    {142, "SPScroll", Place::Class, Place::Class},
    {143, "SPTapTyping", Place::Class, Place::Class},
    {144, "SPTapTypingDelay", Place::Class, Place::Class},
    {145, "TouchSensitivity", Place::Class, Place::User},
    {146, "ZThresholdMode", Place::Class, Place::Class},
    {147, "EnableAreaSwitch", Place::Class, Place::User},
    {148, "AreaSwitch_HL", Place::Class, Place::User},
    {149, "AreaSwitch_VT", Place::Class, Place::User},
    {150, "AreaSwitch_HR", Place::Class, Place::User},
    {151, "AreaSwitch_VB", Place::Class, Place::User},
    {152, "EnableInertialMovement", Place::Class, Place::User},
    {153, "SP_PressSelect", Place::Class, Place::Class},
    {154, "SP_Raw_Z_ON", Place::Class, Place::Class},
    {155, "EnablePadScrollHV", Place::Class, Place::Class},
    {156, "TPOnOffStatus", Place::Class, Place::Class},
    {157, "GlideExtend_Enable", Place::Class, Place::Class},
    {158, "Scroll_Type", Place::Class, Place::Class},
    {159, "PZ_ScrollThreshold_V", Place::Class, Place::Class},
    {160, "PZ_ScrollThreshold_H", Place::Class, Place::Class},
    {161, "SP_ScrollThreshold_V", Place::Class, Place::Class},
    {162, "SP_ScrollThreshold_H", Place::Class, Place::Class},
    {163, "OfficeScrollSrc", Place::Class, Place::Class},
};
// clang-format on

class RouteTest : public SettingRegistryTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(RouteTest, ReadsAndWritesWhereTheStoreModePutsTheSetting) {
    const RouteCase& c = GetParam();
    for (WORD mode : {WORD(2), WORD(3)}) {
        SCOPED_TRACE(testing::Message() << "store mode " << mode);
        load(mode);
        const Place place = mode == 2 ? c.mode2 : c.mode3;
        const DWORD stored = 0x1000 + c.id;
        set_user_value(c.name, stored);
        driver_reply = 0x2000 + c.id;
        calls.clear();

        // A read under the per-user key sends no request; one under the class key sends one.
        const DWORD read = IOCTL_ReadRegDw(c.id, 9);
        const Place read_from = calls.empty() ? Place::User : Place::Class;
        EXPECT_STREQ(PlaceName(read_from), PlaceName(place))
            << "where the read of " << c.name << " went";
        if (read_from != place) continue;
        if (place == Place::User) {
            EXPECT_EQ(read, stored);
        } else {
            EXPECT_EQ(read, 0x2000 + c.id);
            ClassKeyCall call = only_call();
            EXPECT_EQ(call.operation, 1u);
            EXPECT_EQ(call.name, Utf16(c.name));
            EXPECT_EQ(call.value, 9u);
        }

        calls.clear();
        EXPECT_EQ(Kovo_WriteRegDw(c.id, 0x77), 1u);
        auto value = user_value(c.name);
        ASSERT_TRUE(value.has_value()) << "the per-user value " << c.name << " is gone";
        if (place == Place::User) {
            EXPECT_EQ(value->type, DWORD(REG_DWORD));
            EXPECT_EQ(value->data, le32({0x77}));
            EXPECT_EQ(calls.size(), 0u) << "a write under the per-user key sent a request";
        } else {
            EXPECT_EQ(value->data, le32({stored}))
                << "a class-key write changed the per-user value";
            ClassKeyCall call = only_call();
            EXPECT_EQ(call.operation, 2u);
            EXPECT_EQ(call.name, Utf16(c.name));
            EXPECT_EQ(call.value, 0x77u);
        }
        EXPECT_EQ(machine.registry.open_keys(), 0);
        EXPECT_EQ(machine.devices.open_handles(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, RouteTest, ::testing::ValuesIn(kRouteCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Every setting, from the settings table.
struct SettingRow {
    DWORD id;
    const char* name;
    Place mode2, mode3;
};

constexpr Place kClassKey = Place::Class;
constexpr Place kUserKey = Place::User;
const SettingRow kSettingRows[] = {
#define TACTO_SETTING_ROW(id, name, mode2, mode3) {id, #name, k##mode2, k##mode3},
#include "tacto/settings.inc"
#undef TACTO_SETTING_ROW
};

// The settings table against the routes written out above: each setting with its value name in
// its places, no setting more or less.
TEST(SettingRoutes, AgreeWithTheSettingsTable) {
    std::map<DWORD, const RouteCase*> routes;
    for (const auto& route : kRouteCases) routes[route.id] = &route;
    for (const auto& row : kSettingRows) {
        const auto found = routes.find(row.id);
        if (found == routes.end()) {
            ADD_FAILURE() << row.id << " " << row.name
                          << ": in the settings table, but it has no route above";
            continue;
        }
        const RouteCase& route = *found->second;
        EXPECT_STREQ(row.name, route.name) << "the value name of setting " << row.id;
        for (WORD mode : {WORD(2), WORD(3)}) {
            const Place tabled = mode == 2 ? row.mode2 : row.mode3;
            const Place routed = mode == 2 ? route.mode2 : route.mode3;
            if (tabled != routed) {
                ADD_FAILURE() << row.name << ": the settings table puts it under "
                              << PlaceName(tabled) << " in store mode " << mode << ", its route "
                              << "under " << PlaceName(routed);
            }
        }
        routes.erase(found);
    }
    for (const auto& [id, route] : routes) {
        ADD_FAILURE() << id << " " << route->name
                      << ": routed above, but not in the settings table";
    }
}

// ---- Ids that are not settings ----------------------------------------------------------------

TEST_F(SettingRegistryTest, IdsThatAreNotSettingsTouchNeitherRegistryNorDriver) {
    load(3);
    for (const auto& setting : kSettingRows) set_user_value(setting.name, setting.id);
    const std::string before = machine.registry.dump();

    // 1, 50 and 60 are strings of the library but no settings; then the ids either side of the
    // settings; 0x10074 is 116 in its low 16 bits, which a string table lookup alone would take
    // for "SnapTo".
    const DWORD ids[] = {
        0,       1,         50, 60, kFirstSettingId - 1, kLastSettingId + 1, kLastSettingId + 2,
        0x10074, 0xFFFFFFFF};
    for (DWORD id : ids) {
        EXPECT_EQ(Vxd_ReadRegDw(id, 0x5A5A), 0x5A5Au) << id;
        EXPECT_EQ(IOCTL_WriteRegDw(id, 7), 0u) << id;
    }
    EXPECT_EQ(machine.registry.open_calls(), registry_opens);
    EXPECT_EQ(machine.registry.dump(), before);
    EXPECT_EQ(Paths(machine.devices.opens()), std::vector<std::string>{});
}

// ---- The class-key request --------------------------------------------------------------------

TEST_F(SettingRegistryTest, ClassKeyRequestCarriesOperationSelectorNameAndValue) {
    struct Case {
        const char* name;
        WORD mode;
        std::function<DWORD()> call;
        DWORD result;
        DWORD operation;
        std::u16string value_name;
        DWORD value;
    };
    const Case cases[] = {
        {"ReadOfEnableFB", 2, [] { return IOCTL_ReadRegDw(TACTO_SETTING_EnableFB, 1); }, 37, 1,
         u"EnableFB", 1},
        {"WriteOfSP_Raw_Z_ON", 3,
         [] { return Vxd_WriteRegDw(TACTO_SETTING_SP_Raw_Z_ON, 0xDEADBEEF); }, 1, 2, u"SP_Raw_Z_ON",
         0xDEADBEEF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        load(c.mode);
        driver_reply = 37;
        calls.clear();
        device.clear();

        EXPECT_EQ(c.call(), c.result);
        ClassKeyCall call = only_call();
        EXPECT_EQ(call.name, c.value_name);
        sim::DeviceRequest request = device.requests().at(0);
        EXPECT_EQ(request.code, kClassKeyCode);
        EXPECT_EQ(request.input, framed(le32({c.operation, 3, 0, call.address, c.value})));
        EXPECT_EQ(request.output_size, 4u);
        EXPECT_NE(request.output_pointer, nullptr);
        EXPECT_EQ(machine.registry.open_calls(), registry_opens);
    }
}

struct DriverOutcomeCase {
    const char* name;
    bool loaded;                 // a driver answers the device path
    DWORD open_error;            // the driver refuses every open with this
    DWORD request_error;         // the driver refuses the request with this
    std::optional<DWORD> reply;  // the 4-byte reply of a request it serves
    DWORD read;                  // what ReadRegDw(EnableFB, 0x55) gives
    DWORD last_error;            // after the read
};

void PrintTo(const DriverOutcomeCase& c, std::ostream* os) { *os << c.name; }

const DriverOutcomeCase kDriverOutcomeCases[] = {
    {"Answers37", true, ERROR_SUCCESS, ERROR_SUCCESS, 37, 37, ERROR_SUCCESS},
    // The reply is set to 0 before the request: a driver that writes none gives 0.
    {"AnswersWithoutReplyBytes", true, ERROR_SUCCESS, ERROR_SUCCESS, std::nullopt, 0,
     ERROR_SUCCESS},
    {"NotLoaded", false, ERROR_SUCCESS, ERROR_SUCCESS, 37, 0x55, ERROR_FILE_NOT_FOUND},
    {"RefusesTheOpen", true, ERROR_ACCESS_DENIED, ERROR_SUCCESS, 37, 0x55, ERROR_ACCESS_DENIED},
    {"RefusesTheRequest", true, ERROR_SUCCESS, ERROR_GEN_FAILURE, 37, 0x55, ERROR_GEN_FAILURE},
};

class DriverOutcomeTest : public SettingRegistryTest,
                          public ::testing::WithParamInterface<DriverOutcomeCase> {};

TEST_P(DriverOutcomeTest, ReadGivesTheDefaultOnFailureAndWriteAlwaysCountsAsWritten) {
    const DriverOutcomeCase& c = GetParam();
    load(2);
    if (!c.loaded) machine.devices.unplug(kPdfiltr);
    device.refuse_open(c.open_error);
    driver_error = c.request_error;
    driver_reply = c.reply;

    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(IOCTL_ReadRegDw(TACTO_SETTING_EnableFB, 0x55), c.read);
    EXPECT_EQ(GetLastError(), c.last_error);
    EXPECT_EQ(IOCTL_WriteRegDw(TACTO_SETTING_EnableFB, 0x66), 1u);
    EXPECT_EQ(machine.registry.open_calls(), registry_opens);
    EXPECT_EQ(machine.devices.open_handles(), 0);
}

INSTANTIATE_TEST_SUITE_P(Settings, DriverOutcomeTest, ::testing::ValuesIn(kDriverOutcomeCases),
                         [](const auto& row) { return std::string(row.param.name); });

// ---- The per-user key ---------------------------------------------------------------------------

struct UserValueCase {
    const char* name;
    std::optional<sim::RegistryValue> stored;  // "SnapTo" as the key holds it; none: absent
    DWORD read;                                // what ReadRegDw(SnapTo, 9) gives
};

void PrintTo(const UserValueCase& c, std::ostream* os) { *os << c.name; }

const UserValueCase kUserValueCases[] = {
    {"Dword", sim::RegistryValue{REG_DWORD, le32({7})}, 7},
    {"FourBytesOfAString", sim::RegistryValue{REG_SZ, {'a', 'b', 'c', 0}}, 0x00636261},
    {"FourBinaryBytes", sim::RegistryValue{REG_BINARY, {1, 2, 3, 4}}, 0x04030201},
    // Fewer than 4 bytes: the bytes stored, followed by zeros.
    {"OneByte", sim::RegistryValue{REG_BINARY, {0xA7}}, 0xA7},
    {"TwoBytes", sim::RegistryValue{REG_BINARY, {0x34, 0x12}}, 0x1234},
    {"NoBytes", sim::RegistryValue{REG_BINARY, {}}, 0},
    {"FiveBytes", sim::RegistryValue{REG_BINARY, {1, 2, 3, 4, 5}}, 9},
    {"LongerString", sim::RegistryValue{REG_SZ, {'h', 'e', 'l', 'l', 'o', 0}}, 9},
    {"Absent", std::nullopt, 9},
};

class UserValueTest : public SettingRegistryTest,
                      public ::testing::WithParamInterface<UserValueCase> {};

TEST_P(UserValueTest, ReadsFourBytesWhateverTheType) {
    const UserValueCase& c = GetParam();
    load(2);
    machine.registry.create_key(HKEY_CURRENT_USER, kPadrixKey);
    if (c.stored) {
        machine.registry.set(HKEY_CURRENT_USER, kPadrixKey, "SnapTo", c.stored->type,
                             c.stored->data);
    }
    const std::string before = machine.registry.dump();

    EXPECT_EQ(Kovo_ReadRegDw(TACTO_SETTING_SnapTo, 9), c.read);
    EXPECT_EQ(machine.registry.dump(), before) << "a read that opens the key writes nothing";
    EXPECT_EQ(machine.registry.open_keys(), 0);
    EXPECT_EQ(Paths(machine.devices.opens()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Settings, UserValueTest, ::testing::ValuesIn(kUserValueCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(SettingRegistryTest, MissingUserKeyIsNeitherCreatedNorWritten) {
    load(3);
    const std::string before = machine.registry.dump();
    EXPECT_EQ(IOCTL_WriteRegDw(TACTO_SETTING_SnapTo, 7), 0u);
    EXPECT_EQ(IOCTL_ReadRegDw(TACTO_SETTING_SnapTo, 9), 9u);
    EXPECT_EQ(IOCTL_ReadRegDw(TACTO_SETTING_TouchSensitivity, 4), 4u);
    EXPECT_FALSE(machine.registry.key_exists(HKEY_CURRENT_USER, kPadrixKey))
        << "the per-user key was created";
    EXPECT_EQ(machine.registry.dump(), before);
    EXPECT_EQ(machine.registry.open_keys(), 0);
}

TEST_F(SettingRegistryTest, WriteStoresADwordAndReadGivesItBack) {
    load(2);
    machine.registry.create_key(HKEY_CURRENT_USER, kPadrixKey);
    EXPECT_EQ(IOCTL_WriteRegDw(TACTO_SETTING_SnapTo, 7), 1u);
    auto value = user_value("SnapTo");
    ASSERT_TRUE(value.has_value()) << "no SnapTo under the per-user key";
    EXPECT_EQ(value->type, DWORD(REG_DWORD));
    EXPECT_EQ(value->data, le32({7}));
    EXPECT_EQ(IOCTL_ReadRegDw(TACTO_SETTING_SnapTo, 9), 7u);
    EXPECT_EQ(machine.registry.open_keys(), 0);
}

struct UserKeyAccessCase {
    const char* name;
    REGSAM refused;      // what the key refuses to open for
    int failed_opens;    // RegOpenKeyExA calls that fail first, whatever they ask for
    DWORD read;          // what ReadRegDw(SnapTo, 9) gives, with 5 stored
    DWORD stored_after;  // "SnapTo" after the read
};

void PrintTo(const UserKeyAccessCase& c, std::ostream* os) { *os << c.name; }

// A key that does not open for reading gets the default written into it, if it opens for
// writing; it is then opened for reading once more.
// clang-format off
const UserKeyAccessCase kUserKeyAccessCases[] = {
    {"OpensForReading", KEY_WRITE, 0, 5, 5},
    {"RefusesReading", KEY_READ, 0, 9, 9},
    {"RefusesBoth", KEY_READ | KEY_WRITE, 0, 9, 5},
    {"FirstOpenFails", 0, 1, 9, 9},
    {"FallbackWriteCannotOpen", 0, 2, 9, 5},
};
// clang-format on

class UserKeyAccessTest : public SettingRegistryTest,
                          public ::testing::WithParamInterface<UserKeyAccessCase> {};

TEST_P(UserKeyAccessTest, ReadWritesTheDefaultOnlyIntoAKeyThatTakesWriting) {
    const UserKeyAccessCase& c = GetParam();
    load(2);
    set_user_value("SnapTo", 5);
    machine.registry.refuse(HKEY_CURRENT_USER, kPadrixKey, c.refused);
    if (c.failed_opens) machine.faults.arm("RegOpenKeyExA", ERROR_ACCESS_DENIED, 0, c.failed_opens);

    EXPECT_EQ(IOCTL_ReadRegDw(TACTO_SETTING_SnapTo, 9), c.read);
    auto value = user_value("SnapTo");
    ASSERT_TRUE(value.has_value()) << "no SnapTo under the per-user key";
    EXPECT_EQ(value->type, DWORD(REG_DWORD));
    EXPECT_EQ(value->data, le32({c.stored_after}));
    EXPECT_EQ(machine.registry.open_keys(), 0);
}

INSTANTIATE_TEST_SUITE_P(Settings, UserKeyAccessTest, ::testing::ValuesIn(kUserKeyAccessCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(SettingRegistryTest, WriteGivesZeroWhenTheValueCannotBeSet) {
    load(2);
    set_user_value("SnapTo", 5);
    machine.registry.refuse(HKEY_CURRENT_USER, kPadrixKey, KEY_WRITE);
    EXPECT_EQ(IOCTL_WriteRegDw(TACTO_SETTING_SnapTo, 7), 0u);
    machine.registry.refuse(HKEY_CURRENT_USER, kPadrixKey, 0);
    machine.faults.arm("RegSetValueExA", ERROR_ACCESS_DENIED);
    EXPECT_EQ(IOCTL_WriteRegDw(TACTO_SETTING_SnapTo, 7), 0u);
    EXPECT_EQ(user_value("SnapTo")->data, le32({5}));
    EXPECT_EQ(machine.registry.open_keys(), 0);
}

}  // namespace
}  // namespace tacto_test
