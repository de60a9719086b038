// What the reads and writes of a setting by id share: the setting's value name and place, and
// the class-key request, which reaches a value under the mouse class key through the driver.
#ifndef TACTO_SETTINGS_SETTING_ACCESS_H
#define TACTO_SETTINGS_SETTING_ACCESS_H

#include "core/driver_channel.h"

// The value name as loaded from the string table: at most 63 characters.
constexpr int kValueNameLength = 64;
using ValueNameBuffer = CHAR[kValueNameLength];

constexpr DWORD kClassKeyRead = 1;
constexpr DWORD kClassKeyWrite = 2;

// Loads the value name of a setting and finds where it lives in the current store mode; false
// for an id that is not a setting id.
bool FindSetting(DWORD id, ValueNameBuffer& name, WORD& place);

// Sends the class-key request for the named setting once, with the name in a UTF-16 buffer of
// this call: the status result, the driver's 4-byte reply in `reply` (0 unless the driver wrote
// it) and where a failure stopped.
DWORD SendClassKeyRequest(DWORD operation, LPCSTR name, DWORD value, DWORD* reply,
                          RequestFailure* failure);

#endif
