// Where each persisted setting lives, by setting id and store mode: under the per-user key,
// which the library opens itself, or under the mouse device class key, which only the driver
// reaches. Read by the settings operations and by the tools that show the settings.
#ifndef TACTO_SETTINGS_SETTING_ROUTES_H
#define TACTO_SETTINGS_SETTING_ROUTES_H

#include "core/platform.h"

// The setting ids run on from 101, after the library's other strings, one for each row of the
// settings table (tacto/settings.inc): a row's id is 101 plus its position in the table, which is
// also where its route is found.
constexpr DWORD kFirstSettingId = 101;

namespace setting_rows {
// The position of each row in the table, and the number of rows.
enum Position : DWORD {
#define TACTO_SETTING_ROW(id, name, mode2, mode3) k##name,
#include "tacto/settings.inc"
#undef TACTO_SETTING_ROW
    kCount
};

#define TACTO_SETTING_ROW(id, name, mode2, mode3)  \
    static_assert(id == kFirstSettingId + k##name, \
                  "setting " #name ": its id is not 101 plus its position in the table");
#include "tacto/settings.inc"
#undef TACTO_SETTING_ROW
}  // namespace setting_rows

constexpr DWORD kSettingCount = setting_rows::kCount;
constexpr DWORD kLastSettingId = kFirstSettingId + kSettingCount - 1;

// Where a setting lives.
enum SettingKeyIndex : WORD {
    kClassKey = 4,  // instance 0000 of the mouse device class key, through the driver
    kUserKey = 5,   // SOFTWARE\Kovo\Padrix under HKEY_CURRENT_USER
};

// The place of every setting, by id from 101, as its row gives it: column 0 in store mode 2,
// column 1 in store mode 3 (multi-user). A row's ClassKey or UserKey is kClassKey or kUserKey.
constexpr WORD SettingRouteTable[kSettingCount][2] = {
#define TACTO_SETTING_ROW(id, name, mode2, mode3) {k##mode2, k##mode3},
#include "tacto/settings.inc"
#undef TACTO_SETTING_ROW
};

// The place of a setting id from kFirstSettingId to kLastSettingId in a store mode; any mode
// but 3 uses the column of mode 2.
constexpr WORD SettingKeyIndexFor(DWORD id, WORD storeMode) {
    return SettingRouteTable[id - kFirstSettingId][storeMode == 3 ? 1 : 0];
}

#endif
