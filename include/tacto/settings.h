/* The settings store: persisted settings by id, and the registry maintenance that the driver
 * carries out. */
#ifndef TACTO_SETTINGS_H
#define TACTO_SETTINGS_H

#include "tacto/common.h"

/* ---- Settings by id ---------------------------------------------------------------------- */

/* The setting ids: each is the id of the library's string resource that holds the setting's
 * registry value name, and each constant is named after that value name. Depending on the
 * setting and on "EnableMultiUser" (read when the library is loaded), the value lives under
 * HKEY_CURRENT_USER\SOFTWARE\Kovo\Padrix or under the mouse device class key, which the library
 * reaches through the driver; tacto/operations.h says where each one lives, above ReadRegDw.
 *
 * TACTO_SETTING_<name> is made from the row of <name> in tacto/settings.inc, which gives its id
 * (TACTO_SETTING_SnapTo is 116, from TACTO_SETTING_ROW(116, SnapTo, ...)). From C++11, and with
 * MSVC (whose __cplusplus stays at C++98 while _MSVC_LANG tells its language), the ids are
 * unsigned, as the DWORD arguments that take them. */
#if defined(__cplusplus) && \
    (__cplusplus >= 201103L || (defined(_MSVC_LANG) && _MSVC_LANG >= 201103L))
enum TactoSettingId : unsigned int {
#else
enum TactoSettingId {
#endif
#define TACTO_SETTING_ROW(id, name, mode2, mode3) TACTO_SETTING_##name = id,
#include "tacto/settings.inc"
#undef TACTO_SETTING_ROW
    TACTO_SETTING_ID_END /* one past the last setting id */
};

/* ---- Driver registry maintenance --------------------------------------------------------- */

/* The caller's update block: 24 bytes that the driver defines and the library sends unchanged. */
#define TACTO_UPDATE_BLOCK_SIZE 24u
typedef struct TactoUpdateBlock {
    BYTE Data[TACTO_UPDATE_BLOCK_SIZE];
} TactoUpdateBlock;
TACTO_STATIC_ASSERT(sizeof(TactoUpdateBlock) == TACTO_UPDATE_BLOCK_SIZE, "update block size");

#endif
