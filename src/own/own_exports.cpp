// Tacto's own exports: a setting read or written by id with what became of it, the configuration
// chosen at load, and the warning box kept away. The reads and writes make the requests of
// ReadRegDw and WriteRegDw, no more, and never write what they were not asked to.
#include "core/config.h"
#include "settings/setting_access.h"
#include "settings/setting_routes.h"

namespace {

// A caller's block that the library may fill: there, and of the size its size word gives.
template <class Block>
bool FillableBlock(const Block* block) {
    static_assert(offsetof(Block, Size) == 0, "the size word starts the block");
    return block && block->Size == sizeof(Block);
}

// What a class-key request came to: the driver's 2 after a read is a value never written there.
DWORD ClassKeyOutcome(DWORD status, RequestFailure failure, DWORD operation,
                      TactoSettingResult* result) {
    if (status == TACTO_STATUS_SUCCESS) return TACTO_OUTCOME_STORED;
    result->Error = GetLastError();
    if (failure == RequestFailure::Open) return TACTO_OUTCOME_DRIVER_UNREACHABLE;
    if (operation == kClassKeyRead && result->Error == ERROR_FILE_NOT_FOUND) {
        return TACTO_OUTCOME_NOT_STORED;
    }
    return TACTO_OUTCOME_DRIVER_REFUSED;
}

// What the registry's answer for the per-user key came to.
DWORD UserKeyOutcome(LSTATUS status, bool opened, TactoSettingResult* result) {
    if (status == ERROR_SUCCESS) return TACTO_OUTCOME_STORED;
    result->Error = DWORD(status);
    if (status != ERROR_FILE_NOT_FOUND) return TACTO_OUTCOME_USER_KEY_ERROR;
    return opened ? TACTO_OUTCOME_NOT_STORED : TACTO_OUTCOME_NO_USER_KEY;
}

}  // namespace

DWORD WINAPI TactoReadSetting(DWORD settingId, TactoSettingResult* result) {
    if (!FillableBlock(result)) return TACTO_ERROR_INVALID_PARAMETER;
    *result = TactoSettingResult{DWORD(sizeof *result), TACTO_PLACE_NONE, 0, 0};
    ValueNameBuffer name;
    WORD place;
    if (!FindSetting(settingId, name, place)) return TACTO_OUTCOME_NOT_A_SETTING;
    result->Place = place;
    if (place == kClassKey) {
        DWORD reply;
        RequestFailure failure;
        const DWORD status = SendClassKeyRequest(kClassKeyRead, name, 0, &reply, &failure);
        const DWORD outcome = ClassKeyOutcome(status, failure, kClassKeyRead, result);
        if (outcome == TACTO_OUTCOME_STORED) result->Value = reply;
        return outcome;
    }
    bool opened;
    const LSTATUS status =
        GetDwordValue(HKEY_CURRENT_USER, kPadrixKeyPath, name, &result->Value, &opened);
    return UserKeyOutcome(status, opened, result);
}

DWORD WINAPI TactoWriteSetting(DWORD settingId, DWORD value, TactoSettingResult* result) {
    if (!FillableBlock(result)) return TACTO_ERROR_INVALID_PARAMETER;
    *result = TactoSettingResult{DWORD(sizeof *result), TACTO_PLACE_NONE, value, 0};
    ValueNameBuffer name;
    WORD place;
    if (!FindSetting(settingId, name, place)) return TACTO_OUTCOME_NOT_A_SETTING;
    result->Place = place;
    if (place == kClassKey) {
        DWORD reply;
        RequestFailure failure;
        const DWORD status = SendClassKeyRequest(kClassKeyWrite, name, value, &reply, &failure);
        return ClassKeyOutcome(status, failure, kClassKeyWrite, result);
    }
    bool opened;
    const LSTATUS status = SetDwordValue(HKEY_CURRENT_USER, kPadrixKeyPath, name, value, &opened);
    return UserKeyOutcome(status, opened, result);
}

DWORD WINAPI TactoGetConfiguration(TactoConfiguration* configuration) {
    if (!FillableBlock(configuration)) return TACTO_ERROR_INVALID_PARAMETER;
    *configuration = TactoConfiguration{};
    configuration->Size = sizeof *configuration;
    configuration->StoreMode = SettingStoreMode;
    configuration->EnableMultiUser = MultiUserSetting;
    configuration->KovoDeviceIFSupport = FilterDeviceSelect;
    configuration->WarningBox = DWORD(WarningBoxMode);
    static_assert(sizeof "\\\\.\\Pdhfiltr" <= sizeof configuration->DevicePath,
                  "the longer device path fits the block");
    lstrcpyA(configuration->DevicePath, FilterDevicePathFor(FilterDeviceSelect));
    // The open that every request makes, and nothing sent.
    HANDLE device = OpenFilterDevice();
    if (device == INVALID_HANDLE_VALUE) {
        configuration->OpenError = GetLastError();
        return TACTO_STATUS_FAILURE;
    }
    CloseHandle(device);
    return TACTO_STATUS_SUCCESS;
}

DWORD WINAPI TactoSetWarningBox(DWORD boxMode) {
    if (boxMode != TACTO_WARNING_BOX_SHOW && boxMode != TACTO_WARNING_BOX_HIDE) {
        return TACTO_ERROR_INVALID_PARAMETER;
    }
    return DWORD(InterlockedExchange(&WarningBoxMode, LONG(boxMode)));
}

DWORD WINAPI TactoTakeWarningCode() {
    // Taken after a failed call, the code leaves that call's last error as it was.
    const DWORD lastError = GetLastError();
    const int code = KeptWarningCode;
    KeptWarningCode = 0;
    SetLastError(lastError);
    return DWORD(code);
}
