// The entry point and the start-up read of the configuration.
#include "core/config.h"

TACTO_PROCESS_DATA HINSTANCE LibraryModule = nullptr;
TACTO_PROCESS_DATA DWORD MultiUserSetting = 0;
TACTO_PROCESS_DATA DWORD FilterDeviceSelect = 0;
TACTO_PROCESS_DATA WORD SettingStoreMode = 0;

LSTATUS GetDwordValue(HKEY root, LPCSTR path, LPCSTR name, DWORD* value, bool* opened) {
    HKEY key;
    LSTATUS status = RegOpenKeyExA(root, path, 0, KEY_READ, &key);
    *opened = status == ERROR_SUCCESS;
    if (!*opened) return status;
    status = QueryDwordValue(key, name, value);
    RegCloseKey(key);
    return status;
}

LSTATUS SetDwordValue(HKEY root, LPCSTR path, LPCSTR name, DWORD value, bool* opened) {
    HKEY key;
    LSTATUS status = RegOpenKeyExA(root, path, 0, KEY_WRITE, &key);
    *opened = status == ERROR_SUCCESS;
    if (!*opened) return status;
    status = RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                            sizeof value);
    RegCloseKey(key);
    return status;
}

DWORD ReadConfigDword(HKEY root, LPCSTR path, LPCSTR name, DWORD fallback) {
    DWORD value = fallback;
    bool opened;
    if (GetDwordValue(root, path, name, &value, &opened) != ERROR_SUCCESS && !opened) {
        WriteConfigDword(root, path, name, fallback);
        GetDwordValue(root, path, name, &value, &opened);
    }
    return value;
}

DWORD WriteConfigDword(HKEY root, LPCSTR path, LPCSTR name, DWORD value) {
    bool opened;
    return SetDwordValue(root, path, name, value, &opened) == ERROR_SUCCESS ? 1 : 0;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    LibraryModule = module;
    if (reason != DLL_PROCESS_ATTACH) return TRUE;

    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kPadrixKeyPath, 0, KEY_READ, &key) == ERROR_SUCCESS) {
        QueryDwordValue(key, kMultiUserValueName, &MultiUserSetting);
        RegCloseKey(key);
    }
    FilterDeviceSelect =
        ReadConfigDword(HKEY_LOCAL_MACHINE, kPadrixKeyPath, kDeviceSelectValueName, 0);
    SettingStoreMode = SettingStoreModeFor(MultiUserSetting);
    return TRUE;
}
