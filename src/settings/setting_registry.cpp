// Persisted settings by id. The id names a string resource whose text is the registry value
// name; the routing table says, for the store mode chosen at load time, whether the value lives
// under the per-user key, which the library opens itself, or under the mouse device class key,
// which only the driver reaches (the class-key request).
#include "core/config.h"
#include "settings/setting_access.h"
#include "settings/setting_routes.h"

namespace {

// The same name in UTF-16, as the driver reads it from the caller's memory.
constexpr int kWideValueNameLength = 128;
using WideValueNameBuffer = WCHAR[kWideValueNameLength];

// The class-key request: what to do with which value under which key. The driver reads the
// value name from the caller's memory at the given address while it serves the request.
#pragma pack(push, 1)
struct ClassKeyRequestBlock {
    DWORD Operation;    // kClassKeyRead or kClassKeyWrite
    DWORD KeySelector;  // kMouseClassKeySelector
    DWORD Reserved;     // 0
    DWORD ValueName;    // 32-bit address of the NUL-terminated UTF-16 value name
    DWORD Value;        // read: the caller's default; write: the new value
};
#pragma pack(pop)
TACTO_CHECK_LAYOUT(ClassKeyReadBlock);
TACTO_CHECK_LAYOUT(ClassKeyWriteBlock);
TACTO_CHECK_LAYOUT(ClassKeyProbeBlock);
static_assert(sizeof(LPCWSTR) == sizeof(DWORD), "the block carries a 32-bit address");

// The driver's name for instance 0000 of the mouse device class key.
constexpr DWORD kMouseClassKeySelector = 3;

// Sends the request once: the status result, with the driver's 4-byte reply in `reply`.
DWORD SendClassKeyBlock(DWORD operation, DWORD keySelector, DWORD reserved, LPCWSTR valueName,
                        DWORD value, DWORD* reply, RequestFailure* failure) {
    const ClassKeyRequestBlock block{operation, keySelector, reserved,
                                     DWORD(reinterpret_cast<ULONG_PTR>(valueName)), value};
    *reply = 0;
    // The one function of the class-key requests, for reading and writing alike.
    return SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_ReadRegDw), &block, sizeof block,
                              reply, sizeof *reply, failure);
}

// Sends the request once; gives the driver's 4-byte reply, which for a failed read is the
// caller's default.
DWORD ClassKeyRequest(DWORD operation, LPCSTR name, DWORD value) {
    DWORD reply;
    RequestFailure failure;
    const DWORD status = SendClassKeyRequest(operation, name, value, &reply, &failure);
    if (operation == kClassKeyRead && status != TACTO_STATUS_SUCCESS) reply = value;
    return reply;
}

}  // namespace

// The whole 32-bit id is checked: the string table alone would also answer ids above 0xFFFF by
// their low 16 bits.
bool FindSetting(DWORD id, ValueNameBuffer& name, WORD& place) {
    if (LoadStringA(LibraryModule, id, name, kValueNameLength) == 0) return false;
    if (id < kFirstSettingId || id > kLastSettingId) return false;
    place = SettingKeyIndexFor(id, SettingStoreMode);
    return true;
}

DWORD SendClassKeyRequest(DWORD operation, LPCSTR name, DWORD value, DWORD* reply,
                          RequestFailure* failure) {
    WideValueNameBuffer wideName = {};
    MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, name, -1, wideName, kWideValueNameLength);
    return SendClassKeyBlock(operation, kMouseClassKeySelector, 0, wideName, value, reply, failure);
}

DWORD WINAPI IOCTL_ReadRegDw(DWORD settingId, DWORD fallback) {
    ValueNameBuffer name;
    WORD place;
    if (!FindSetting(settingId, name, place)) return fallback;
    if (place == kClassKey) return ClassKeyRequest(kClassKeyRead, name, fallback);

    DWORD value = fallback;
    bool opened;
    if (GetDwordValue(HKEY_CURRENT_USER, kPadrixKeyPath, name, &value, &opened) != ERROR_SUCCESS &&
        !opened) {
        // A key that refuses reading gets the default written into it, if it takes writing.
        if (IOCTL_WriteRegDw(settingId, fallback) == 0) return fallback;
        GetDwordValue(HKEY_CURRENT_USER, kPadrixKeyPath, name, &value, &opened);
    }
    return value;
}

DWORD WINAPI IOCTL_WriteRegDw(DWORD settingId, DWORD value) {
    ValueNameBuffer name;
    WORD place;
    if (!FindSetting(settingId, name, place)) return 0;
    if (place == kClassKey) {
        // Handed to the driver counts as written, whatever the driver answers.
        ClassKeyRequest(kClassKeyWrite, name, value);
        return 1;
    }
    return WriteConfigDword(HKEY_CURRENT_USER, kPadrixKeyPath, name, value);
}
