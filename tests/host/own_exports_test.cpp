// Tacto's own exports against the simulated filter driver: each outcome of a setting read or
// written by id in the situations that give it, with the driver's log of the same call of
// ReadRegDw or WriteRegDw beside it (the same requests, nothing more); the configuration chosen
// at load with one open and no request; the warning box kept away, with its code.
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "fixture.h"
#include "sim/kovo_filter.h"

namespace tacto_test {
namespace {

using sim::KovoFilter;

constexpr DWORD kCallersError = 1234;

class OwnExportsTest : public MachineTest {
protected:
    std::shared_ptr<KovoFilter> filter = KovoFilter::plug(machine);

    // Loads the library in store mode 2 or 3 (multi-user).
    void load(WORD mode) {
        machine.registry.set_dword(HKEY_LOCAL_MACHINE, kPadrixKey, "EnableMultiUser",
                                   mode == 3 ? 1 : 0);
        machine.load_library();
    }
};

// ---- Settings with their outcome ----------------------------------------------------------

// A driver request as the log shows it, the value name's address (which lives on the caller's
// stack) left out.
std::string Logged(const KovoFilter::Request& request) {
    sim::Bytes input = request.input;
    if (input.size() == 22) std::fill(input.begin() + 14, input.begin() + 18, BYTE(0));
    char code[16];
    std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(request.code));
    return request.path + " " + code + " " + ::testing::PrintToString(input) + " out " +
           std::to_string(request.output_size) + " status " + std::to_string(request.status) +
           " name " + std::string(request.name.begin(), request.name.end());
}

std::vector<std::string> Log(const std::vector<KovoFilter::Request>& requests) {
    std::vector<std::string> log;
    for (const auto& request : requests) log.push_back(Logged(request));
    return log;
}

struct SettingCase {
    const char* name;
    WORD mode;  // the store mode
    DWORD id;
    bool write;  // TactoWriteSetting with kWritten, else TactoReadSetting
    std::function<void(sim::Machine&, KovoFilter&)> situation;
    DWORD outcome;
    DWORD place;
    DWORD value;
    DWORD error;
    DWORD requests;  // class-key requests that reach the driver
};

void PrintTo(const SettingCase& c, std::ostream* os) { *os << c.name; }

constexpr DWORD kStored = 0x13572468;
constexpr DWORD kWritten = 0x2468ACE0;

void UserKey(sim::Machine& m, KovoFilter&) { m.registry.create_key(HKEY_CURRENT_USER, kPadrixKey); }
void UserValue(sim::Machine& m, KovoFilter&) {
    m.registry.set_dword(HKEY_CURRENT_USER, kPadrixKey, "SnapTo", kStored);
}
void DriverValue(sim::Machine&, KovoFilter&) { IOCTL_WriteRegDw(TACTO_SETTING_EnableFB, kStored); }
void NoDriver(sim::Machine&, KovoFilter& f) { f.drop_link(KovoFilter::kPdfiltr); }
void Nothing(sim::Machine&, KovoFilter&) {}

// clang-format off
const SettingCase kSettingCases[] = {
    {"ReadOfAClassKeyValue", 2, TACTO_SETTING_EnableFB, false, DriverValue,
     TACTO_OUTCOME_STORED, TACTO_PLACE_CLASS_KEY, kStored, 0, 1},
    {"ReadOfAClassKeyValueNeverWritten", 2, TACTO_SETTING_EnableFB, false, Nothing,
     TACTO_OUTCOME_NOT_STORED, TACTO_PLACE_CLASS_KEY, 0, ERROR_FILE_NOT_FOUND, 1},
    {"ReadWithoutTheDriver", 3, TACTO_SETTING_EnableFB, false, NoDriver,
     TACTO_OUTCOME_DRIVER_UNREACHABLE, TACTO_PLACE_CLASS_KEY, 0, ERROR_FILE_NOT_FOUND, 0},
    {"ReadThatTheDriverRefuses", 2, TACTO_SETTING_EnableFB, false,
     [](sim::Machine&, KovoFilter& f) { f.fail(ERROR_GEN_FAILURE); },
     TACTO_OUTCOME_DRIVER_REFUSED, TACTO_PLACE_CLASS_KEY, 0, ERROR_GEN_FAILURE, 1},
    {"ReadOfAUserValue", 2, TACTO_SETTING_SnapTo, false, UserValue,
     TACTO_OUTCOME_STORED, TACTO_PLACE_USER_KEY, kStored, 0, 0},
    {"ReadOfAUserValueNotThere", 3, TACTO_SETTING_SnapTo, false, UserKey,
     TACTO_OUTCOME_NOT_STORED, TACTO_PLACE_USER_KEY, 0, ERROR_FILE_NOT_FOUND, 0},
    {"ReadWithoutTheUserKey", 2, TACTO_SETTING_SnapTo, false, Nothing,
     TACTO_OUTCOME_NO_USER_KEY, TACTO_PLACE_USER_KEY, 0, ERROR_FILE_NOT_FOUND, 0},
    // ReadRegDw would write its default into a key that opens for writing only.
    {"ReadOfAUserKeyThatRefusesReading", 2, TACTO_SETTING_SnapTo, false,
     [](sim::Machine& m, KovoFilter& f) {
         UserValue(m, f);
         m.registry.refuse(HKEY_CURRENT_USER, kPadrixKey, KEY_READ);
     },
     TACTO_OUTCOME_USER_KEY_ERROR, TACTO_PLACE_USER_KEY, 0, ERROR_ACCESS_DENIED, 0},
    {"ReadOfAUserValueOfFiveBytes", 2, TACTO_SETTING_SnapTo, false,
     [](sim::Machine& m, KovoFilter&) {
         m.registry.set(HKEY_CURRENT_USER, kPadrixKey, "SnapTo", REG_BINARY, {1, 2, 3, 4, 5});
     },
     TACTO_OUTCOME_USER_KEY_ERROR, TACTO_PLACE_USER_KEY, 0, ERROR_MORE_DATA, 0},
    // Store mode 3 moves TouchSensitivity to the per-user key.
    {"ReadOfTouchSensitivityInStoreMode2", 2, TACTO_SETTING_TouchSensitivity, false, UserKey,
     TACTO_OUTCOME_NOT_STORED, TACTO_PLACE_CLASS_KEY, 0, ERROR_FILE_NOT_FOUND, 1},
    {"ReadOfTouchSensitivityInStoreMode3", 3, TACTO_SETTING_TouchSensitivity, false, UserKey,
     TACTO_OUTCOME_NOT_STORED, TACTO_PLACE_USER_KEY, 0, ERROR_FILE_NOT_FOUND, 0},
    {"ReadOfAnIdThatIsNoSetting", 2, 100, false, UserValue,
     TACTO_OUTCOME_NOT_A_SETTING, TACTO_PLACE_NONE, 0, 0, 0},

    {"WriteOfAClassKeyValue", 2, TACTO_SETTING_EnableFB, true, Nothing,
     TACTO_OUTCOME_STORED, TACTO_PLACE_CLASS_KEY, kWritten, 0, 1},
    // WriteRegDw gives 1 for both.
    {"WriteWithoutTheDriver", 2, TACTO_SETTING_EnableFB, true, NoDriver,
     TACTO_OUTCOME_DRIVER_UNREACHABLE, TACTO_PLACE_CLASS_KEY, kWritten, ERROR_FILE_NOT_FOUND, 0},
    {"WriteThatTheDriverRefuses", 3, TACTO_SETTING_EnableFB, true,
     [](sim::Machine&, KovoFilter& f) { f.fail(ERROR_FILE_NOT_FOUND); },
     TACTO_OUTCOME_DRIVER_REFUSED, TACTO_PLACE_CLASS_KEY, kWritten, ERROR_FILE_NOT_FOUND, 1},
    {"WriteOfAUserValue", 2, TACTO_SETTING_SnapTo, true, UserKey,
     TACTO_OUTCOME_STORED, TACTO_PLACE_USER_KEY, kWritten, 0, 0},
    {"WriteWithoutTheUserKey", 3, TACTO_SETTING_TouchSensitivity, true, Nothing,
     TACTO_OUTCOME_NO_USER_KEY, TACTO_PLACE_USER_KEY, kWritten, ERROR_FILE_NOT_FOUND, 0},
    {"WriteOfAUserKeyThatRefusesWriting", 2, TACTO_SETTING_SnapTo, true,
     [](sim::Machine& m, KovoFilter& f) {
         UserValue(m, f);
         m.registry.refuse(HKEY_CURRENT_USER, kPadrixKey, KEY_WRITE);
     },
     TACTO_OUTCOME_USER_KEY_ERROR, TACTO_PLACE_USER_KEY, kWritten, ERROR_ACCESS_DENIED, 0},
    {"WriteOfAnIdThatIsNoSetting", 2, TACTO_SETTING_ID_END, true, UserKey,
     TACTO_OUTCOME_NOT_A_SETTING, TACTO_PLACE_NONE, kWritten, 0, 0},
};
// clang-format on

class SettingOutcomeTest : public ::testing::TestWithParam<SettingCase> {
protected:
    // Runs `call` in the case's situation, on a fresh machine with the library loaded in the
    // case's store mode: the driver's log of the call.
    std::vector<std::string> logged(const std::function<void(sim::Machine&)>& call) {
        const SettingCase& c = GetParam();
        sim::Machine& machine = sim::Machine::reset();
        std::shared_ptr<KovoFilter> filter = KovoFilter::plug(machine);
        machine.registry.set_dword(HKEY_LOCAL_MACHINE, kPadrixKey, "EnableMultiUser",
                                   c.mode == 3 ? 1 : 0);
        machine.load_library();
        c.situation(machine, *filter);
        filter->clear();
        call(machine);
        EXPECT_EQ(machine.registry.open_keys(), 0);
        EXPECT_EQ(machine.devices.open_handles(), 0);
        return Log(filter->requests());
    }
};

TEST_P(SettingOutcomeTest, SaysWhatBecameOfTheSettingWithTheRequestsOfTheOperationItStandsFor) {
    const SettingCase& c = GetParam();
    TactoSettingResult result;
    std::memset(&result, 0xCC, sizeof result);
    result.Size = TACTO_SETTING_RESULT_SIZE;
    std::string registry_before, registry_after;
    DWORD outcome = 0;
    const auto ours = logged([&](sim::Machine& machine) {
        registry_before = machine.registry.dump();
        outcome =
            c.write ? TactoWriteSetting(c.id, kWritten, &result) : TactoReadSetting(c.id, &result);
        registry_after = machine.registry.dump();
    });
    const auto theirs = logged([&](sim::Machine&) {
        if (c.write) {
            IOCTL_WriteRegDw(c.id, kWritten);
        } else {
            IOCTL_ReadRegDw(c.id, 0);
        }
    });

    EXPECT_EQ(outcome, c.outcome) << TactoOutcomeText(outcome);
    EXPECT_EQ(result.Size, TACTO_SETTING_RESULT_SIZE);
    EXPECT_EQ(result.Place, c.place);
    EXPECT_EQ(result.Value, c.value);
    EXPECT_EQ(result.Error, c.error);
    EXPECT_EQ(ours.size(), c.requests);
    const std::string class_key_request = std::string(KovoFilter::kPdfiltr) + " 0xD82625E0 ";
    for (const auto& request : ours) {
        EXPECT_EQ(request.substr(0, class_key_request.size()), class_key_request);
    }
    EXPECT_EQ(ours, theirs) << "the driver's log of " << (c.write ? "WriteRegDw" : "ReadRegDw")
                            << " in the same situation";
    if (!c.write) {
        EXPECT_EQ(registry_after, registry_before) << "a read wrote into the registry";
    }
}

INSTANTIATE_TEST_SUITE_P(OwnExports, SettingOutcomeTest, ::testing::ValuesIn(kSettingCases),
                         [](const auto& row) { return std::string(row.param.name); });

// A write that the driver accepted is read back, and a per-user write is a REG_DWORD.
TEST_F(OwnExportsTest, AWrittenValueReadsBackFromItsPlace) {
    load(3);
    machine.registry.create_key(HKEY_CURRENT_USER, kPadrixKey);
    for (DWORD id : {DWORD(TACTO_SETTING_EnableFB), DWORD(TACTO_SETTING_TouchSensitivity)}) {
        SCOPED_TRACE(id);
        TactoSettingResult written = {TACTO_SETTING_RESULT_SIZE, 0, 0, 0};
        TactoSettingResult read = {TACTO_SETTING_RESULT_SIZE, 0, 0, 0};
        EXPECT_EQ(TactoWriteSetting(id, 0x77 + id, &written), TACTO_OUTCOME_STORED);
        EXPECT_EQ(TactoReadSetting(id, &read), TACTO_OUTCOME_STORED);
        EXPECT_EQ(read.Value, 0x77 + id);
        EXPECT_EQ(read.Place, written.Place);
    }
    const auto stored = machine.registry.get(HKEY_CURRENT_USER, kPadrixKey, "TouchSensitivity");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->type, DWORD(REG_DWORD));
    EXPECT_EQ(stored->data, le32({0x77 + TACTO_SETTING_TouchSensitivity}));
}

// A block that is not there, or whose size word is not its size, is left alone: nothing is read,
// written or sent, and the last error stays the caller's.
TEST_F(OwnExportsTest, RefusesABlockWithoutItsSize) {
    load(2);
    machine.registry.create_key(HKEY_CURRENT_USER, kPadrixKey);
    const std::string registry = machine.registry.dump();
    for (DWORD size : {0u, TACTO_SETTING_RESULT_SIZE - 1, TACTO_SETTING_RESULT_SIZE + 1,
                       TACTO_SETTING_RESULT_SIZE | 0x10000}) {
        SCOPED_TRACE(size);
        TactoSettingResult result = {size, 7, 7, 7};
        SetLastError(kCallersError);
        EXPECT_EQ(TactoReadSetting(TACTO_SETTING_EnableFB, &result), 87u);
        EXPECT_EQ(TactoWriteSetting(TACTO_SETTING_SnapTo, 1, &result), 87u);
        EXPECT_EQ(TactoReadSetting(TACTO_SETTING_EnableFB, nullptr), 87u);
        EXPECT_EQ(TactoWriteSetting(TACTO_SETTING_SnapTo, 1, nullptr), 87u);
        EXPECT_EQ(GetLastError(), kCallersError);
        EXPECT_EQ(result.Size, size);
        EXPECT_EQ(result.Place + result.Value + result.Error, 21u);
    }
    EXPECT_EQ(Log(filter->requests()), std::vector<std::string>{});
    EXPECT_EQ(machine.registry.dump(), registry);
}

// ---- The configuration --------------------------------------------------------------------

struct ConfigurationCase {
    const char* name;
    std::optional<DWORD> multi_user;      // "EnableMultiUser"; none: absent
    std::optional<DWORD> device_support;  // "KovoDeviceIFSupport"
    bool linked;                          // the device path opens
    DWORD store_mode;
    const char* path;
    DWORD result;
    DWORD open_error;
};

void PrintTo(const ConfigurationCase& c, std::ostream* os) { *os << c.name; }

// clang-format off
const ConfigurationCase kConfigurationCases[] = {
    {"Defaults", std::nullopt, std::nullopt, true, 2, "\\\\.\\Pdfiltr", TACTO_STATUS_SUCCESS, 0},
    {"MultiUser", 2, 0, true, 3, "\\\\.\\Pdfiltr", TACTO_STATUS_SUCCESS, 0},
    {"OtherDevice", 7, 1, true, 2, "\\\\.\\Pdhfiltr", TACTO_STATUS_SUCCESS, 0},
    {"NoDriver", 1, 1, false, 3, "\\\\.\\Pdhfiltr", TACTO_STATUS_FAILURE, ERROR_FILE_NOT_FOUND},
};
// clang-format on

class ConfigurationTest : public OwnExportsTest,
                          public ::testing::WithParamInterface<ConfigurationCase> {};

TEST_P(ConfigurationTest, GivesWhatWasChosenAtLoadAndOneOpenOfTheDevice) {
    const ConfigurationCase& c = GetParam();
    if (c.multi_user) {
        machine.registry.set_dword(HKEY_LOCAL_MACHINE, kPadrixKey, "EnableMultiUser",
                                   *c.multi_user);
    }
    if (c.device_support) {
        machine.registry.set_dword(HKEY_LOCAL_MACHINE, kPadrixKey, "KovoDeviceIFSupport",
                                   *c.device_support);
    }
    machine.load_library();
    if (!c.linked) filter->drop_link(c.path);
    // The configuration stays what it was at load.
    machine.registry.set_dword(HKEY_LOCAL_MACHINE, kPadrixKey, "EnableMultiUser", 1);
    machine.registry.set_dword(HKEY_LOCAL_MACHINE, kPadrixKey, "KovoDeviceIFSupport", 1);
    const size_t opens = machine.devices.opens().size();
    TactoConfiguration configuration;
    std::memset(&configuration, 0xCC, sizeof configuration);
    configuration.Size = TACTO_CONFIGURATION_SIZE;
    SetLastError(kCallersError);

    EXPECT_EQ(TactoGetConfiguration(&configuration), c.result);

    if (c.result != TACTO_STATUS_SUCCESS) {
        EXPECT_EQ(GetLastError(), c.open_error);
    }
    EXPECT_EQ(configuration.Size, TACTO_CONFIGURATION_SIZE);
    EXPECT_EQ(configuration.StoreMode, c.store_mode);
    EXPECT_EQ(configuration.EnableMultiUser, c.multi_user.value_or(0));
    EXPECT_EQ(configuration.KovoDeviceIFSupport, c.device_support.value_or(0));
    EXPECT_EQ(configuration.WarningBox, TACTO_WARNING_BOX_SHOW);
    EXPECT_EQ(configuration.OpenError, c.open_error);
    EXPECT_TRUE(SameBytes(
        sim::Bytes(configuration.DevicePath, configuration.DevicePath + TACTO_DEVICE_PATH_SIZE),
        sim::Bytes(c.path, c.path + std::strlen(c.path)) +
            zeros(TACTO_DEVICE_PATH_SIZE - std::strlen(c.path))));
    const auto opened = machine.devices.opens();
    ASSERT_EQ(opened.size(), opens + 1) << "one open of the device";
    EXPECT_EQ(opened.back().path, c.path);
    EXPECT_EQ(opened.back().access, DWORD(GENERIC_READ | GENERIC_WRITE));
    EXPECT_EQ(opened.back().share, 0u);
    EXPECT_EQ(machine.devices.open_handles(), 0);
    EXPECT_EQ(Log(filter->requests()), std::vector<std::string>{}) << "no request";
}

INSTANTIATE_TEST_SUITE_P(OwnExports, ConfigurationTest, ::testing::ValuesIn(kConfigurationCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(OwnExportsTest, ConfigurationRefusesABlockWithoutItsSize) {
    load(2);
    TactoConfiguration configuration = {};
    configuration.Size = TACTO_CONFIGURATION_SIZE - 1;
    configuration.StoreMode = 9;
    SetLastError(kCallersError);
    EXPECT_EQ(TactoGetConfiguration(&configuration), 87u);
    EXPECT_EQ(TactoGetConfiguration(nullptr), 87u);
    EXPECT_EQ(GetLastError(), kCallersError);
    EXPECT_EQ(configuration.StoreMode, 9u);
    EXPECT_EQ(Paths(machine.devices.opens()), std::vector<std::string>{}) << "no open";
}

// ---- The warning box ----------------------------------------------------------------------

// An operation that shows the box, called so that it does: a wrong size word, or a block that
// the driver refuses with 87.
struct BoxCall {
    const char* name;
    std::function<DWORD(BYTE* block)> call;
    std::function<void(BYTE* block)> prepare;
    bool driver_refuses;
    DWORD result;
    DWORD last_error;  // after the call
    DWORD code;
};

void PrintTo(const BoxCall& c, std::ostream* os) { *os << c.name; }

template <class Block>
Block* As(BYTE* block) {
    return reinterpret_cast<Block*>(block);
}
void SizeWord16(BYTE* block, WORD size) { std::memcpy(block, &size, 2); }
void SizeWord32(BYTE* block, DWORD size) { std::memcpy(block, &size, 4); }

// clang-format off
const BoxCall kBoxCalls[] = {
    {"GetDevCaps", [](BYTE* b) { return IOCTL_GetDevCaps(As<TactoDevCapsBlock>(b)); },
     [](BYTE* b) { SizeWord32(b, 91); }, false, 87, kCallersError, 428},
    {"SendCommandSet_I2C", [](BYTE* b) { return Kovo_SendCommandSet_I2C(As<TactoI2CCommandSetBlock>(b)); },
     [](BYTE* b) { SizeWord16(b, 1095); }, false, 87, kCallersError, 500},
    {"Diagnostics", [](BYTE* b) { return Kovo_Diagnostics(As<TactoDiagnosticsBlock>(b)); },
     [](BYTE* b) { SizeWord32(b, 0); }, false, 87, kCallersError, 436},
    {"GetSrcInput", [](BYTE* b) { return IOCTL_GetSrcInput(As<TactoSrcInputBuffer>(b)); },
     [](BYTE* b) { SizeWord32(b, 29209); }, false, 87, kCallersError, 431},
    {"SetMultiTouchParams", [](BYTE* b) { return IOCTL_SetMultiTouchParams(As<MultiTouchParamsBlock>(b)); },
     [](BYTE* b) { SizeWord16(b, 663); }, false, 87, kCallersError, 320},
    {"GetMultiTouchParams", [](BYTE* b) { return Kovo_GetMultiTouchParams(As<MultiTouchParamsBlock>(b)); },
     [](BYTE* b) { SizeWord16(b, 665); }, false, 87, kCallersError, 321},
    {"SetMultiTouchParamsThatTheDriverRefuses",
     [](BYTE* b) { return Kovo_SetMultiTouchParams(As<MultiTouchParamsBlock>(b)); },
     [](BYTE* b) { SizeWord16(b, 664); }, true, TACTO_STATUS_FAILURE, 87, 320},
    {"DiagnosticsThatTheDriverRefuses", [](BYTE* b) { return IOCTL_Diagnostics(As<TactoDiagnosticsBlock>(b)); },
     [](BYTE* b) { SizeWord32(b, 196624); }, true, TACTO_STATUS_FAILURE, 87, 436},
};
// clang-format on

class WarningBoxTest : public OwnExportsTest, public ::testing::WithParamInterface<BoxCall> {
protected:
    std::vector<BYTE> block = std::vector<BYTE>(TACTO_DIAGNOSTICS_SIZE, 0);

    DWORD run(const BoxCall& c) {
        c.prepare(block.data());
        if (c.driver_refuses) filter->fail(ERROR_INVALID_PARAMETER);
        SetLastError(kCallersError);
        return c.call(block.data());
    }
};

TEST_P(WarningBoxTest, HiddenTheOperationReturnsAsAfterTheBoxAndKeepsItsCode) {
    const BoxCall& c = GetParam();
    load(2);
    // Shown, as a process starts: the box, and no code to take.
    EXPECT_EQ(run(c), c.result);
    EXPECT_EQ(GetLastError(), c.last_error);
    ASSERT_EQ(machine.message_boxes().size(), 1u);
    EXPECT_EQ(TactoTakeWarningCode(), 0u);

    EXPECT_EQ(TactoSetWarningBox(TACTO_WARNING_BOX_HIDE), TACTO_WARNING_BOX_SHOW);
    EXPECT_EQ(run(c), c.result);
    EXPECT_EQ(GetLastError(), c.last_error);
    EXPECT_EQ(BoxTexts(machine.message_boxes()),
              std::vector<std::string>{"WARNING: KOVO driver has found IOCTL-error : " +
                                       std::to_string(c.code)})
        << "only the box shown before";
    EXPECT_EQ(TactoTakeWarningCode(), c.code);
    EXPECT_EQ(TactoTakeWarningCode(), 0u) << "a code is taken once";
    EXPECT_EQ(Log(filter->requests()).size(), c.driver_refuses ? 2u : 0u)
        << "the same requests as with the box";

    EXPECT_EQ(TactoSetWarningBox(TACTO_WARNING_BOX_SHOW), TACTO_WARNING_BOX_HIDE);
    EXPECT_EQ(run(c), c.result);
    EXPECT_EQ(machine.message_boxes().size(), 2u) << "shown again";
    EXPECT_EQ(TactoTakeWarningCode(), 0u);
}

INSTANTIATE_TEST_SUITE_P(OwnExports, WarningBoxTest, ::testing::ValuesIn(kBoxCalls),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(OwnExportsTest, TheModeIsTheProcesssAndTheCodeTheThreads) {
    load(2);
    TactoConfiguration configuration = {TACTO_CONFIGURATION_SIZE, 0, 0, 0, 0, 0, {}};
    EXPECT_EQ(TactoSetWarningBox(2), 87u) << "a mode that is none of the library's";
    EXPECT_EQ(TactoSetWarningBox(TACTO_WARNING_BOX_HIDE), TACTO_WARNING_BOX_SHOW);
    EXPECT_EQ(TactoSetWarningBox(0xFFFFFFFF), 87u);
    EXPECT_EQ(TactoGetConfiguration(&configuration), TACTO_STATUS_SUCCESS);
    EXPECT_EQ(configuration.WarningBox, TACTO_WARNING_BOX_HIDE) << "a refused mode changed it";

    // Another thread's box is kept away too, and its code is that thread's.
    DWORD other_code = 0;
    std::thread other([&] {
        TactoDevCapsBlock caps = {};
        IOCTL_GetDevCaps(&caps);
        other_code = TactoTakeWarningCode();
    });
    other.join();
    EXPECT_EQ(other_code, 428u);
    EXPECT_EQ(TactoTakeWarningCode(), 0u);
    EXPECT_EQ(machine.message_boxes().size(), 0u);

    // A process starts with the box shown, whatever another process set.
    machine.start_process();
    machine.load_library();
    EXPECT_EQ(TactoSetWarningBox(TACTO_WARNING_BOX_SHOW), TACTO_WARNING_BOX_SHOW);
}

}  // namespace
}  // namespace tacto_test
