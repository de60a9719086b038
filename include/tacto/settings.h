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
 * reaches through the driver. */
#define TACTO_SETTING_VxdLoaded 101u
#define TACTO_SETTING_Controls 102u
#define TACTO_SETTING_TrayIcon 103u
#define TACTO_SETTING_HomeDirectory 104u
#define TACTO_SETTING_Swap 105u
#define TACTO_SETTING_DoubleClkSpeed 106u
#define TACTO_SETTING_M_Assign 107u
#define TACTO_SETTING_SensitivityLock 108u
#define TACTO_SETTING_HorizSensitivity 109u
#define TACTO_SETTING_VertSensitivity 110u
#define TACTO_SETTING_AccelerationEnable 111u
#define TACTO_SETTING_TrailEnable 112u
#define TACTO_SETTING_Acceleration 113u
#define TACTO_SETTING_MouseTrails 114u
#define TACTO_SETTING_Rotation 115u
#define TACTO_SETTING_SnapTo 116u
#define TACTO_SETTING_Tapping 117u
#define TACTO_SETTING_TapSettings 118u
#define TACTO_SETTING_TapTyping 119u
#define TACTO_SETTING_TapTypingDelay 120u
#define TACTO_SETTING_AutoRelease 121u
#define TACTO_SETTING_XOffset 122u
#define TACTO_SETTING_YOffset 123u
#define TACTO_SETTING_XResolution 124u
#define TACTO_SETTING_YResolution 125u
#define TACTO_SETTING_EasyX 126u
#define TACTO_SETTING_EasyScroll 127u
#define TACTO_SETTING_AutoTime 128u
#define TACTO_SETTING_CornerTapOffsetX 129u
#define TACTO_SETTING_CornerTapOffsetY 130u
#define TACTO_SETTING_EnableWheel 131u
#define TACTO_SETTING_EmuScrollLines 132u
#define TACTO_SETTING_RightBtnEmulation 133u
#define TACTO_SETTING_LockAreaSet 134u
#define TACTO_SETTING_AutoScrollLines 135u
#define TACTO_SETTING_ButtonFunction 136u
#define TACTO_SETTING_EnableFB 137u
#define TACTO_SETTING_SelectDevice 138u
#define TACTO_SETTING_SPTapping 139u
#define TACTO_SETTING_SPTapSettings 140u
#define TACTO_SETTING_SPFunction 141u
#define TACTO_SETTING_SPScroll 142u
#define TACTO_SETTING_SPTapTyping 143u
#define TACTO_SETTING_SPTapTypingDelay 144u
#define TACTO_SETTING_TouchSensitivity 145u
#define TACTO_SETTING_ZThresholdMode 146u
#define TACTO_SETTING_EnableAreaSwitch 147u
#define TACTO_SETTING_AreaSwitch_HL 148u
#define TACTO_SETTING_AreaSwitch_VT 149u
#define TACTO_SETTING_AreaSwitch_HR 150u
#define TACTO_SETTING_AreaSwitch_VB 151u
#define TACTO_SETTING_EnableInertialMovement 152u
#define TACTO_SETTING_SP_PressSelect 153u
#define TACTO_SETTING_SP_Raw_Z_ON 154u
#define TACTO_SETTING_EnablePadScrollHV 155u
#define TACTO_SETTING_TPOnOffStatus 156u
#define TACTO_SETTING_GlideExtend_Enable 157u
#define TACTO_SETTING_Scroll_Type 158u
#define TACTO_SETTING_PZ_ScrollThreshold_V 159u
#define TACTO_SETTING_PZ_ScrollThreshold_H 160u
#define TACTO_SETTING_SP_ScrollThreshold_V 161u
#define TACTO_SETTING_SP_ScrollThreshold_H 162u
#define TACTO_SETTING_OfficeScrollSrc 163u

/* The stored 32-bit value of a setting, or the default when it cannot be read: an id that is not
 * a setting id, a per-user value that is missing or longer than 4 bytes, a driver that cannot be
 * reached. A per-user value of fewer than 4 bytes reads as its bytes followed by zeros. When the
 * per-user key exists but does not open for reading, the default is first written into it. */
TACTO_OPERATION(ReadRegDw, (DWORD settingId, DWORD fallback));
/* Stores the value as a REG_DWORD: 1 when written, or handed to the driver (whatever the driver
 * answers); 0 for an id that is not a setting id or when the per-user key is missing or cannot be
 * written. The per-user key is never created. */
TACTO_OPERATION(WriteRegDw, (DWORD settingId, DWORD value));

/* ---- Driver registry maintenance --------------------------------------------------------- */

/* The caller's update block: 24 bytes that the driver defines and the library sends unchanged. */
#define TACTO_UPDATE_BLOCK_SIZE 24u
typedef struct TactoUpdateBlock {
    BYTE Data[TACTO_UPDATE_BLOCK_SIZE];
} TactoUpdateBlock;
TACTO_STATIC_ASSERT(sizeof(TactoUpdateBlock) == TACTO_UPDATE_BLOCK_SIZE, "update block size");

/* The driver updates its machine-wide settings, or a subkey of them, from the block. 87 for a
 * null block. */
TACTO_OPERATION(UpdateKovoHKLM, (const TactoUpdateBlock* block));
TACTO_OPERATION(UpdateKovoHKLM_SubKey, (const TactoUpdateBlock* block));
/* The driver initialises its registry settings, as on the first run. */
TACTO_OPERATION(InitRegOnFirstRun, (void));

#endif
