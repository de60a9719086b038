// tacto.hpp against the shipped DLL and the simulated kernel driver. Each row of the table makes
// one call through the C export and the same call through the C++ face, each against the driver
// in the same state: both must send the same requests and give the same result, which the row
// writes out together with what the C++ type makes of it. One row per result kind and outcome:
// success, each way to fail, and the driver not loaded.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "box_watcher.h"
#include "e2e/harness.h"
#include "peer.h"
#include "tacto.hpp"

namespace tacto_wine {
namespace {

// The last error that each call starts with: a call that leaves it shows it afterwards.
constexpr DWORD kUntouched = 0x7E57;
constexpr DWORD kClassKeyCode = 0xD82625E0;
constexpr DWORD kUtilityAnswer = 5;
constexpr DWORD kPeerTimeout = 20000;  // ms
constexpr size_t kMemorySize = 4096;

// What one way of making the call gave.
struct Outcome {
    DWORD value = 0;              // what the export returned
    DWORD last_error = 0;         // GetLastError() right after the call
    std::optional<bool> success;  // the C++ type's verdict: ok(), written(), registered()
    std::error_code error;        // a status's error
    std::string words;            // a status's message()
};

// The C++ results as outcomes; GetLastError() is read right after the call for those that do not
// keep it.
Outcome Of(const tacto::Status& status) {
    return {status.value(), status.last_error(), status.ok(), status.error(), status.message()};
}
Outcome Of(const tacto::StoredValue& stored) {
    return {stored.value(), GetLastError(), {}, {}, {}};
}
Outcome Of(const tacto::Written& written) {
    return {written.value(), GetLastError(), written.written(), {}, {}};
}
Outcome Of(const tacto::OemAnswer& answer) { return {answer.value(), GetLastError(), {}, {}, {}}; }
Outcome Of(const tacto::MonitorFlag& monitor) {
    return {monitor.value(), GetLastError(), monitor.registered(), {}, {}};
}
Outcome Of(const tacto::SettingResult& setting) {
    return {setting.value(), GetLastError(), setting.stored(), setting.error(), setting.message()};
}
Outcome Of(const tacto::PreviousMode& mode) {
    return {mode.value(), GetLastError(), !mode.refused(), {}, {}};
}
Outcome Of(const tacto::WarningCode& code) { return {code.value(), GetLastError(), {}, {}, {}}; }

using Keep = std::shared_ptr<void>;

struct Row {
    const char* name;
    std::function<Keep()> scene;    // lives while both ways are called: a utility, a registry key
    std::function<void()> arrange;  // the driver's script, before each way after its reset
    std::function<DWORD(BYTE* memory)> c;
    std::function<Outcome(BYTE* memory)> cpp;
    DWORD value;
    std::optional<DWORD> last_error;  // where it tells why: failures and refusals
    std::optional<bool> success;      // for the kinds whose type judges the result
    int error;                        // a status's error code; 0 for none
    const char* words;                // a status's message(); null for the other kinds
    size_t requests;
    // False where the C caller sets a size word that the face sets in a copy.
    bool same_memory = true;
};

// The driver's requests as text, the address of a class-key request's value name left out (the
// name itself is compared): it is the caller's stack, which differs from call to call.
std::vector<std::string> Described(const std::vector<DriverRecord>& requests) {
    std::vector<std::string> texts;
    for (DriverRecord request : requests) {
        if (request.code == kClassKeyCode && request.input.size() >= 18) {
            std::fill(request.input.begin() + 14, request.input.begin() + 18, BYTE(0));
        }
        char head[96];
        std::snprintf(head, sizeof head, "code 0x%08lX device %lu output %lu status %lu input",
                      static_cast<unsigned long>(request.code),
                      static_cast<unsigned long>(request.device),
                      static_cast<unsigned long>(request.output_size),
                      static_cast<unsigned long>(request.status));
        std::string text = head;
        for (BYTE byte : request.input) {
            char hex[4];
            std::snprintf(hex, sizeof hex, " %02X", byte);
            text += hex;
        }
        texts.push_back(text + " name " + std::string(request.name.begin(), request.name.end()));
    }
    return texts;
}

// The OEM on/off utility in a process of its own, its window up, answering kUtilityAnswer.
Keep Utility() {
    auto utility = std::make_shared<Peer>(
        "nuvola_window", std::to_string(kUtilityAnswer) + " " + std::to_string(kPeerTimeout));
    EXPECT_NE(utility->window(TACTO_ONOFF_UTILITY_CLASS, kPeerTimeout), nullptr)
        << "the utility's window did not come";
    return utility;
}

// A value of the per-user key, the key made for the row and removed after it.
Keep UserValue(const char* name, std::optional<DWORD> value) {
    return std::make_shared<ScopedPadrixValue>(name, value, HKEY_CURRENT_USER);
}

void DropLink() { Driver().drop_link(KOVO_PDFILTR); }

// The driver keeps a class-key setting, as a read finds it.
void StoreEnableFB() {
    EXPECT_EQ(IOCTL_WriteRegDw(TACTO_SETTING_EnableFB, 0x37), 1u);
    Driver().requests();
}

// No per-user key: a write there cannot be made.
Keep NoUserKey() {
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Kovo\\Padrix", 0, KEY_READ, &key) == 0) {
        RegCloseKey(key);
        ADD_FAILURE() << "HKEY_CURRENT_USER\\SOFTWARE\\Kovo\\Padrix is left over";
    }
    return nullptr;
}

template <class Block>
Block* At(BYTE* memory) {
    return reinterpret_cast<Block*>(memory);
}

MultiTouchParamsBlock* ParamsBlock(BYTE* memory, WORD size) {
    auto* block = At<MultiTouchParamsBlock>(memory);
    block->Size = size;
    for (size_t i = 0; i < sizeof block->Params; ++i) block->Params[i] = BYTE(i * 7 + 1);
    return block;
}

const std::string kLongText(TACTO_FIND_TEXT_MAX_LENGTH + 1, 'x');

// clang-format off
const Row kRows[] = {
    // Status: the status result, with the last error of a failure.
    {"StatusDone", nullptr, nullptr,
     [](BYTE* m) { return IOCTL_GetVersion(0, m, 16); },
     [](BYTE* m) { return Of(tacto::GetVersion({m, 16})); },
     TACTO_STATUS_SUCCESS, {}, true, 0, "done", 1},
    {"StatusTheDriverFails", nullptr, [] { Driver().fail(ERROR_GEN_FAILURE); },
     [](BYTE*) { return IOCTL_SetSensitivity(0, 0x1234); },
     [](BYTE*) { return Of(tacto::SetSensitivity(0x1234)); },
     TACTO_STATUS_FAILURE, DWORD(ERROR_GEN_FAILURE), false, ERROR_GEN_FAILURE, "the device does not work", 1},
    {"StatusWithoutTheDriver", nullptr, DropLink,
     [](BYTE* m) { return IOCTL_GetVersion(0, m, 16); },
     [](BYTE* m) { return Of(tacto::GetVersion({m, 16})); },
     TACTO_STATUS_FAILURE, DWORD(ERROR_FILE_NOT_FOUND), false, ERROR_FILE_NOT_FOUND, "the driver is not loaded", 0},
    {"StatusRefusedByTheLibrary", nullptr, nullptr,
     [](BYTE* m) { return IOCTL_Set_SpRaw_Acc(m, 2051); },
     [](BYTE* m) { return Of(tacto::Set_SpRaw_Acc({m, 2051})); },
     TACTO_ERROR_INVALID_PARAMETER, kUntouched, false, ERROR_INVALID_PARAMETER, "refused: invalid parameter", 0},
    // The face sets the size word that the C caller must set, into the caller's block ...
    {"StatusWithTheSizeWordOfTheFace", nullptr, nullptr,
     [](BYTE* m) { At<TactoDevCapsBlock>(m)->Size = TACTO_DEVCAPS_SIZE; return IOCTL_GetDevCaps(At<TactoDevCapsBlock>(m)); },
     [](BYTE* m) { At<TactoDevCapsBlock>(m)->Size = 0; return Of(tacto::GetDevCaps(*At<TactoDevCapsBlock>(m))); },
     TACTO_STATUS_SUCCESS, {}, true, 0, "done", 1},
    // ... and into a copy of a block that the library only reads, which the caller keeps as it was.
    {"StatusWithTheSizeWordOfTheFaceInACopy", nullptr, nullptr,
     [](BYTE* m) { return IOCTL_SetMultiTouchParams(ParamsBlock(m, TACTO_MULTITOUCH_PARAMS_SIZE)); },
     [](BYTE* m) { return Of(tacto::SetMultiTouchParams(*ParamsBlock(m, 0))); },
     TACTO_STATUS_SUCCESS, {}, true, 0, "done", 1, false},

    // RetriedStatus: the status result of the last try while the device bus is reset.
    {"RetriedStatusDoneAfterTheBusWasReset", nullptr, [] { Driver().fail(ERROR_BUS_RESET, 2); },
     [](BYTE* m) { return IOCTL_GetDeviceType(0, m, 8); },
     [](BYTE* m) { return Of(tacto::GetDeviceType({m, 8})); },
     TACTO_STATUS_SUCCESS, {}, true, 0, "done", 3},
    {"RetriedStatusTheDriverFailsOtherwise", nullptr, [] { Driver().fail(ERROR_GEN_FAILURE); },
     [](BYTE* m) { return IOCTL_GetDeviceType(0, m, 8); },
     [](BYTE* m) { return Of(tacto::GetDeviceType({m, 8})); },
     TACTO_STATUS_FAILURE, DWORD(ERROR_GEN_FAILURE), false, ERROR_GEN_FAILURE, "the device does not work", 1},
    {"RetriedStatusWithoutTheDriver", nullptr, DropLink,
     [](BYTE* m) { return IOCTL_GetDeviceType(0, m, 8); },
     [](BYTE* m) { return Of(tacto::GetDeviceType({m, 8})); },
     TACTO_STATUS_FAILURE, DWORD(ERROR_FILE_NOT_FOUND), false, ERROR_FILE_NOT_FOUND, "the driver is not loaded", 0},

    // TextSearch: the status result, or the library's refusal of a text too long to send.
    {"TextSearchDone", nullptr, nullptr,
     [](BYTE* m) { return IOCTL_FindStrPhysMemory(0x1000, 0x2000, "abc", At<DWORD>(m)); },
     [](BYTE* m) { return Of(tacto::FindStrPhysMemory(0x1000, 0x2000, "abc", *At<DWORD>(m))); },
     TACTO_STATUS_SUCCESS, {}, true, 0, "done", 1},
    {"TextSearchRefusedByTheLibrary", nullptr, nullptr,
     [](BYTE* m) { return IOCTL_FindStrPhysMemory(1, 2, kLongText.c_str(), At<DWORD>(m)); },
     [](BYTE* m) { return Of(tacto::FindStrPhysMemory(1, 2, kLongText.c_str(), *At<DWORD>(m))); },
     TACTO_ERROR_INVALID_PARAMETER, kUntouched, false, ERROR_INVALID_PARAMETER, "refused: invalid parameter", 0},
    {"TextSearchWithoutTheDriver", nullptr, DropLink,
     [](BYTE* m) { return IOCTL_FindStrPhysMemory(1, 2, "abc", At<DWORD>(m)); },
     [](BYTE* m) { return Of(tacto::FindStrPhysMemory(1, 2, "abc", *At<DWORD>(m))); },
     TACTO_STATUS_FAILURE, DWORD(ERROR_FILE_NOT_FOUND), false, ERROR_FILE_NOT_FOUND, "the driver is not loaded", 0},

    // StoredValue: the stored value, or the caller's default.
    {"StoredValueFromTheDriver", nullptr, StoreEnableFB,
     [](BYTE*) { return IOCTL_ReadRegDw(TACTO_SETTING_EnableFB, 9); },
     [](BYTE*) { return Of(tacto::ReadRegDw(tacto::Setting::EnableFB, 9)); },
     0x37, {}, {}, 0, nullptr, 1},
    {"StoredValueFromTheUserKey", [] { return UserValue("TrayIcon", 0x21); }, nullptr,
     [](BYTE*) { return IOCTL_ReadRegDw(TACTO_SETTING_TrayIcon, 9); },
     [](BYTE*) { return Of(tacto::ReadRegDw(tacto::Setting::TrayIcon, 9)); },
     0x21, {}, {}, 0, nullptr, 0},
    {"StoredValueIsTheDefaultWithoutTheDriver", nullptr, DropLink,
     [](BYTE*) { return IOCTL_ReadRegDw(TACTO_SETTING_EnableFB, 9); },
     [](BYTE*) { return Of(tacto::ReadRegDw(tacto::Setting::EnableFB, 9)); },
     9, DWORD(ERROR_FILE_NOT_FOUND), {}, 0, nullptr, 0},

    // Written: 1 written or handed to the driver, 0 not.
    {"WrittenToTheDriver", nullptr, nullptr,
     [](BYTE*) { return IOCTL_WriteRegDw(TACTO_SETTING_EnableFB, 7); },
     [](BYTE*) { return Of(tacto::WriteRegDw(tacto::Setting::EnableFB, 7)); },
     1, {}, true, 0, nullptr, 1},
    // A class-key setting counts as written when nothing reached the driver: the kind says so.
    {"WrittenWithoutTheDriver", nullptr, DropLink,
     [](BYTE*) { return IOCTL_WriteRegDw(TACTO_SETTING_EnableFB, 7); },
     [](BYTE*) { return Of(tacto::WriteRegDw(tacto::Setting::EnableFB, 7)); },
     1, DWORD(ERROR_FILE_NOT_FOUND), true, 0, nullptr, 0},
    {"WrittenToTheUserKey", [] { return UserValue("SnapTo", std::nullopt); }, nullptr,
     [](BYTE*) { return IOCTL_WriteRegDw(TACTO_SETTING_SnapTo, 7); },
     [](BYTE*) { return Of(tacto::WriteRegDw(tacto::Setting::SnapTo, 7)); },
     1, {}, true, 0, nullptr, 0},
    {"NotWrittenWithoutTheUserKey", NoUserKey, nullptr,
     [](BYTE*) { return IOCTL_WriteRegDw(TACTO_SETTING_SnapTo, 7); },
     [](BYTE*) { return Of(tacto::WriteRegDw(tacto::Setting::SnapTo, 7)); },
     0, {}, false, 0, nullptr, 0},

    // OemAnswer: the on/off utility's answer, whatever happened to the request.
    {"OemAnswerOfTheUtility", Utility, nullptr,
     [](BYTE*) { return IOCTL_GetTPOnOffStatus(); },
     [](BYTE*) { return Of(tacto::GetTPOnOffStatus()); },
     kUtilityAnswer, {}, {}, 0, nullptr, 1},
    {"OemAnswerWithoutTheUtility", nullptr, nullptr,
     [](BYTE*) { return IOCTL_GetTPOnOffStatus(); },
     [](BYTE*) { return Of(tacto::GetTPOnOffStatus()); },
     0, {}, {}, 0, nullptr, 1},
    {"OemAnswerWithoutTheDriver", Utility, DropLink,
     [](BYTE*) { return IOCTL_GetTPOnOffStatus(); },
     [](BYTE*) { return Of(tacto::GetTPOnOffStatus()); },
     kUtilityAnswer, {}, {}, 0, nullptr, 0},

    // ButtonMonitor: 0 when the driver registered the monitor, else 1.
    {"MonitorRegistered", nullptr, nullptr,
     [](BYTE*) { return IOCTL_SetButtonMonitor(1, 2); },
     [](BYTE*) { return Of(tacto::SetButtonMonitor(1, 2)); },
     0, {}, true, 0, nullptr, 1},
    {"MonitorNotRegisteredByTheDriversReply", nullptr, [] { Driver().reply({0, 0, 0, 0}); },
     [](BYTE*) { return IOCTL_SetButtonMonitor(1, 2); },
     [](BYTE*) { return Of(tacto::SetButtonMonitor(1, 2)); },
     1, {}, false, 0, nullptr, 1},
    {"MonitorNotRegisteredWithoutTheDriver", nullptr, DropLink,
     [](BYTE*) { return IOCTL_SetButtonMonitor(1, 2); },
     [](BYTE*) { return Of(tacto::SetButtonMonitor(1, 2)); },
     1, DWORD(ERROR_FILE_NOT_FOUND), false, 0, nullptr, 0},

    // SettingOutcome: what became of the setting, with the block that the face supplies; its
    // error is the outcome's.
    {"SettingStoredWithTheDriver", nullptr, StoreEnableFB,
     [](BYTE* m) { *At<DWORD>(m) = TACTO_SETTING_RESULT_SIZE; return TactoReadSetting(TACTO_SETTING_EnableFB, At<TactoSettingResult>(m)); },
     [](BYTE*) { return Of(tacto::ReadSetting(tacto::Setting::EnableFB)); },
     TACTO_OUTCOME_STORED, {}, true, 0, "stored", 1, false},
    {"SettingNeverWrittenIsNotStored", nullptr, nullptr,
     [](BYTE* m) { *At<DWORD>(m) = TACTO_SETTING_RESULT_SIZE; return TactoReadSetting(TACTO_SETTING_EnableFB, At<TactoSettingResult>(m)); },
     [](BYTE*) { return Of(tacto::ReadSetting(tacto::Setting::EnableFB)); },
     TACTO_OUTCOME_NOT_STORED, {}, false, TACTO_OUTCOME_NOT_STORED, "not stored there", 1, false},
    {"SettingWithoutTheDriver", nullptr, DropLink,
     [](BYTE* m) { *At<DWORD>(m) = TACTO_SETTING_RESULT_SIZE; return TactoWriteSetting(TACTO_SETTING_EnableFB, 7, At<TactoSettingResult>(m)); },
     [](BYTE*) { return Of(tacto::WriteSetting(tacto::Setting::EnableFB, 7)); },
     TACTO_OUTCOME_DRIVER_UNREACHABLE, {}, false, TACTO_OUTCOME_DRIVER_UNREACHABLE, "the driver's device does not open", 0, false},
    {"SettingWithoutTheUserKey", NoUserKey, nullptr,
     [](BYTE* m) { *At<DWORD>(m) = TACTO_SETTING_RESULT_SIZE; return TactoWriteSetting(TACTO_SETTING_SnapTo, 7, At<TactoSettingResult>(m)); },
     [](BYTE*) { return Of(tacto::WriteSetting(tacto::Setting::SnapTo, 7)); },
     TACTO_OUTCOME_NO_USER_KEY, {}, false, TACTO_OUTCOME_NO_USER_KEY, "the per-user key does not exist", 0, false},

    // OpenStatus: the status of one open of the device, with no request.
    {"ConfigurationOpens", nullptr, nullptr,
     [](BYTE* m) { *At<DWORD>(m) = TACTO_CONFIGURATION_SIZE; return TactoGetConfiguration(At<TactoConfiguration>(m)); },
     [](BYTE* m) { return Of(tacto::GetConfiguration(*At<TactoConfiguration>(m))); },
     TACTO_STATUS_SUCCESS, {}, true, 0, "done", 0},
    {"ConfigurationWithoutTheDriver", nullptr, DropLink,
     [](BYTE* m) { *At<DWORD>(m) = TACTO_CONFIGURATION_SIZE; return TactoGetConfiguration(At<TactoConfiguration>(m)); },
     [](BYTE* m) { return Of(tacto::GetConfiguration(*At<TactoConfiguration>(m))); },
     TACTO_STATUS_FAILURE, DWORD(ERROR_FILE_NOT_FOUND), false, ERROR_FILE_NOT_FOUND, "the driver is not loaded", 0},

    // PreviousMode and WarningCode: the box's mode before the call, and no box kept away.
    {"WarningBoxShownAsBefore", nullptr, nullptr,
     [](BYTE*) { return TactoSetWarningBox(TACTO_WARNING_BOX_SHOW); },
     [](BYTE*) { return Of(tacto::SetWarningBox(tacto::WarningBox::Show)); },
     TACTO_WARNING_BOX_SHOW, {}, true, 0, nullptr, 0},
    {"NoWarningCodeToTake", nullptr, nullptr,
     [](BYTE*) { return TactoTakeWarningCode(); },
     [](BYTE*) { return Of(tacto::TakeWarningCode()); },
     0, kUntouched, {}, 0, nullptr, 0},
};
// clang-format on

class CppFaceTest : public DriverTest, public ::testing::WithParamInterface<Row> {
protected:
    // The driver at its start values with the row's script, the caller's memory filled with 0xCC.
    void Arrange(const Row& row, std::vector<BYTE>& memory) {
        Driver().reset();
        if (row.arrange) row.arrange();
        memory.assign(kMemorySize, 0xCC);
        SetLastError(kUntouched);
    }
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

TEST_P(CppFaceTest, SendsWhatTheExportSendsAndGivesItsResult) {
    const Row& row = GetParam();
    // An operation that can show the warning box must not show one here; if it does, the
    // watcher closes it so that the row fails instead of waiting.
    BoxWatcher boxes;
    const Keep scene = row.scene ? row.scene() : nullptr;
    std::vector<BYTE> c_memory, cpp_memory;

    Arrange(row, c_memory);
    Outcome c;
    c.value = row.c(c_memory.data());
    c.last_error = GetLastError();
    const auto c_requests = Described(Driver().requests());

    Arrange(row, cpp_memory);
    const Outcome cpp = row.cpp(cpp_memory.data());
    const auto cpp_requests = Described(Driver().requests());

    EXPECT_EQ(c.value, row.value);
    EXPECT_EQ(cpp.value, c.value);
    EXPECT_EQ(cpp.last_error, c.last_error);
    if (row.last_error) {
        EXPECT_EQ(c.last_error, *row.last_error);
    }
    EXPECT_EQ(cpp_requests, c_requests);
    EXPECT_EQ(c_requests.size(), row.requests);
    if (row.same_memory) {
        EXPECT_EQ(cpp_memory, c_memory) << "the caller's memory afterwards";
    }
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{}) << "a warning box";

    EXPECT_EQ(cpp.success, row.success);
    EXPECT_EQ(cpp.error.value(), row.error);
    if (row.error) {
        EXPECT_EQ(&cpp.error.category(),
                  row.value == TACTO_STATUS_FAILURE || row.value == TACTO_ERROR_INVALID_PARAMETER
                      ? &tacto::category()
                      : &tacto::outcome_category());
    }
    if (row.words) {
        EXPECT_EQ(cpp.words, row.words);
        if (row.error) {
            EXPECT_EQ(cpp.error.message(), row.words);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ResultKinds, CppFaceTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& row) { return row.param.name; });

using CppFaceOwnTest = DriverTest;

// Memory that the library reads the first bytes of before the request: the face refuses less,
// where the C export would read past the caller's memory.
TEST_F(CppFaceOwnTest, RefusesLessMemoryThanTheLibraryReads) {
    struct Case {
        const char* name;
        std::function<tacto::Status()> call;
        DWORD value;
        size_t requests;
    };
    std::array<BYTE, TACTO_SCROLL_RECT_QUERY_SIZE> scroll{};
    std::array<BYTE, TACTO_ASSIST_RECT_QUERY_SIZE> assist{};
    const Case cases[] = {
        {"scroll rectangle, one byte short",
         [&] {
             return tacto::GetPzScrollRect({scroll.data(), TACTO_SCROLL_RECT_QUERY_SIZE - 1});
         },
         TACTO_ERROR_INVALID_PARAMETER, 0},
        {"scroll rectangle", [&] { return tacto::GetPzScrollRect(scroll); }, TACTO_STATUS_SUCCESS,
         1},
        {"assist rectangle, one byte short",
         [&] {
             return tacto::GetPzWebAssistRect({assist.data(), TACTO_ASSIST_RECT_QUERY_SIZE - 1});
         },
         TACTO_ERROR_INVALID_PARAMETER, 0},
        {"assist rectangle", [&] { return tacto::GetPzWebAssistRect(assist); },
         TACTO_STATUS_SUCCESS, 1},
    };
    for (const Case& c : cases) {
        SetLastError(kUntouched);
        const tacto::Status status = c.call();
        EXPECT_EQ(status.value(), c.value) << c.name;
        if (!status.ok()) {
            EXPECT_EQ(status.last_error(), kUntouched) << c.name;
        }
        EXPECT_EQ(Driver().requests().size(), c.requests) << c.name;
    }
}

// The block that the face supplies, as the setting's result shows it.
TEST_F(CppFaceOwnTest, ASettingResultCarriesItsBlock) {
    const tacto::SettingResult before = tacto::ReadSetting(tacto::Setting::EnableFB);
    EXPECT_EQ(before.place(), tacto::Place::ClassKey);
    EXPECT_EQ(before.windows_error(), DWORD(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(before.block().Size, TACTO_SETTING_RESULT_SIZE);
    EXPECT_TRUE(tacto::WriteSetting(tacto::Setting::EnableFB, 0x55).stored());
    const tacto::SettingResult after = tacto::ReadSetting(tacto::Setting::EnableFB);
    EXPECT_TRUE(after.stored());
    EXPECT_EQ(after.stored_value(), 0x55u);
    EXPECT_EQ(after.windows_error(), 0u);
    EXPECT_FALSE(after.error());
}

// The face sets every size word, so only a block that the driver refuses shows the box: kept
// away, its code is there to take.
TEST_F(CppFaceOwnTest, TheWarningBoxKeptAwayThroughTheFace) {
    BoxWatcher boxes;
    MultiTouchParamsBlock block = {};
    EXPECT_EQ(tacto::SetWarningBox(tacto::WarningBox::Hide).mode(), tacto::WarningBox::Show);
    Driver().fail(ERROR_INVALID_PARAMETER);
    const tacto::Status status = tacto::SetMultiTouchParams(block);
    EXPECT_EQ(status.last_error(), DWORD(ERROR_INVALID_PARAMETER));
    const tacto::WarningCode code = tacto::TakeWarningCode();
    EXPECT_TRUE(code.kept());
    EXPECT_EQ(code.value(), 320u);
    EXPECT_EQ(tacto::SetWarningBox(tacto::WarningBox::Show).mode(), tacto::WarningBox::Hide);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{});
}

TEST_F(CppFaceOwnTest, CheckThrowsAFailedStatusAsSystemError) {
    DWORD version[4] = {};
    EXPECT_NO_THROW(tacto::check(tacto::GetVersion(version)));
    EXPECT_NO_THROW(tacto::check(tacto::GetVersion(version), "GetVersion"));
    Driver().drop_link(KOVO_PDFILTR);
    // Both forms, the call named or not.
    for (const char* what : {static_cast<const char*>(nullptr), "GetVersion"}) {
        SCOPED_TRACE(what ? what : "no name");
        try {
            if (what) {
                tacto::check(tacto::GetVersion(version), what);
            } else {
                tacto::check(tacto::GetVersion(version));
            }
            ADD_FAILURE() << "no exception";
        } catch (const std::system_error& failure) {
            EXPECT_EQ(failure.code(), std::error_code(ERROR_FILE_NOT_FOUND, tacto::category()));
            const std::string said = failure.what();
            if (what) {
                EXPECT_NE(said.find(what), std::string::npos) << said;
            }
            EXPECT_NE(said.find("the driver is not loaded"), std::string::npos) << said;
        }
    }
}

}  // namespace
}  // namespace tacto_wine
