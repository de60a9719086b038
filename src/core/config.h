// The library's configuration: what the entry point reads from the registry when a process
// loads the library, kept in process-wide values that are only read afterwards.
#ifndef TACTO_CORE_CONFIG_H
#define TACTO_CORE_CONFIG_H

#include "core/platform.h"

// The key of the library's settings: machine-wide under HKEY_LOCAL_MACHINE, per user under
// HKEY_CURRENT_USER.
constexpr char kPadrixKeyPath[] = "SOFTWARE\\Kovo\\Padrix";
// The machine-wide values under that key that the entry point reads.
constexpr char kMultiUserValueName[] = "EnableMultiUser";
constexpr char kDeviceSelectValueName[] = "KovoDeviceIFSupport";

// The library's own module: source of its string resources and instance of its window class.
extern HINSTANCE LibraryModule;
// The raw "EnableMultiUser" value; read only to derive SettingStoreMode.
extern DWORD MultiUserSetting;
// The "KovoDeviceIFSupport" value: 1 selects the device \\.\Pdhfiltr, anything else \\.\Pdfiltr.
extern DWORD FilterDeviceSelect;
// 3 when MultiUserSetting is 1 or 2, else 2: the column of the setting routing table.
extern WORD SettingStoreMode;

// The store mode for an "EnableMultiUser" value.
constexpr WORD SettingStoreModeFor(DWORD multiUserSetting) {
    return (multiUserSetting == 1 || multiUserSetting == 2) ? 3 : 2;
}

// The filter device for a "KovoDeviceIFSupport" value.
constexpr LPCSTR FilterDevicePathFor(DWORD filterDeviceSelect) {
    return filterDeviceSelect == 1 ? "\\\\.\\Pdhfiltr" : "\\\\.\\Pdfiltr";
}

// Queries a value of an open key as 4 bytes, whatever its registry type: ERROR_SUCCESS with the
// value, or the registry's error (ERROR_MORE_DATA for a value longer than 4 bytes, which is not
// read). A value shorter than 4 bytes reads as its bytes followed by zeros.
inline LSTATUS QueryDwordValue(HKEY key, LPCSTR name, DWORD* value) {
    DWORD bytes = 0;
    DWORD size = sizeof bytes;
    const LSTATUS status =
        RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<LPBYTE>(&bytes), &size);
    if (status == ERROR_SUCCESS) *value = bytes;
    return status;
}

// Opens an existing key for reading, queries the value with QueryDwordValue and closes the
// key: ERROR_SUCCESS with the value, or the registry's error, that of the open when `opened` is
// false. Writes nothing.
LSTATUS GetDwordValue(HKEY root, LPCSTR path, LPCSTR name, DWORD* value, bool* opened);
// Opens an existing key for writing, sets the value as a REG_DWORD and closes the key:
// ERROR_SUCCESS, or the registry's error, that of the open when `opened` is false. Never
// creates keys.
LSTATUS SetDwordValue(HKEY root, LPCSTR path, LPCSTR name, DWORD value, bool* opened);

// Reads a DWORD value as 4 bytes whatever its type. When the key does not open for reading,
// the default is first written (into an existing key only) and the open tried once more.
DWORD ReadConfigDword(HKEY root, LPCSTR path, LPCSTR name, DWORD fallback);
// Writes a REG_DWORD into an existing key; gives 1 when written, else 0. Never creates keys.
DWORD WriteConfigDword(HKEY root, LPCSTR path, LPCSTR name, DWORD value);

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved);

#endif
