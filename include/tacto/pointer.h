/* Pointer behaviour: speed, sensitivity and acceleration, touch and pressure, motion modes and
 * tracking, the multi-touch and usability parameter blocks, and the touchpad's on/off state. */
#ifndef TACTO_POINTER_H
#define TACTO_POINTER_H

#include "tacto/common.h"

/* ---- Speed, sensitivity and acceleration ------------------------------------------------- */

/* The driver's variable acceleration table, passed through unchanged in both directions. */
#define TACTO_VARIABLE_ACC_TABLE_SIZE 198u
typedef struct TactoVariableAccTable {
    BYTE Table[TACTO_VARIABLE_ACC_TABLE_SIZE];
} TactoVariableAccTable;
TACTO_STATIC_ASSERT(sizeof(TactoVariableAccTable) == TACTO_VARIABLE_ACC_TABLE_SIZE,
                    "variable acceleration table size");

/* The sensitivity, into the caller's buffer of replySize bytes. */
TACTO_OPERATION(GetSensitivity, (DWORD legacyDevice, LPVOID reply, DWORD replySize));
/* value: only the low 16 bits are sent. */
TACTO_OPERATION(SetSensitivity, (DWORD legacyDevice, DWORD value));
TACTO_OPERATION(GetBallisticCurve, (DWORD legacyDevice, LPVOID reply, DWORD replySize));
/* value: only the low 16 bits are sent. */
TACTO_OPERATION(SetBallisticCurve, (DWORD legacyDevice, DWORD value));
/* value: only the low 16 bits are sent. */
TACTO_OPERATION(SetRotation, (DWORD legacyDevice, DWORD value));
/* Sends the u32 at *value with the selector; the driver's reply replaces *value. */
TACTO_OPERATION(GetSpeed, (DWORD legacyDevice, DWORD selector, LPDWORD value));
TACTO_OPERATION(SetSpeed, (DWORD legacyDevice, DWORD selector, DWORD value));
TACTO_OPERATION(SetVariableAccTable, (const TactoVariableAccTable* table));
/* The caller's table goes to the driver, and the driver's reply replaces it. */
TACTO_OPERATION(GetVariableAccTable, (TactoVariableAccTable * table));
TACTO_OPERATION(SetVariableAccTableIndex, (DWORD index));
TACTO_OPERATION(GetVariableAccTableIndex, (LPDWORD index));
/* The pointing stick's raw acceleration block of size bytes. 87 for a size above 2050, the
 * most that one request carries. */
TACTO_OPERATION(Set_SpRaw_Acc, (LPCVOID block, DWORD size));
TACTO_OPERATION(Get_SpRaw_Acc, (LPVOID block, DWORD size));

/* ---- Touch detection and pressure -------------------------------------------------------- */

TACTO_OPERATION(SetTouchSensitivity, (DWORD value));
TACTO_OPERATION(GetTouchSensitivity, (LPDWORD value));
TACTO_OPERATION(SetZThresholdMode, (DWORD mode));
TACTO_OPERATION(GetZThresholdMode, (LPDWORD mode));
TACTO_OPERATION(SetPressSelect, (DWORD value));
TACTO_OPERATION(SetSpZThreshold, (DWORD threshold));
/* value: only the low 16 bits are sent. */
TACTO_OPERATION(SetTouch, (DWORD legacyDevice, DWORD value));
TACTO_OPERATION(EnabeTouchMode, (DWORD value));
/* Tells the driver to compensate now; carries no data. */
TACTO_OPERATION_KOVO(ForceCompensation, (void));

/* ---- Motion modes and tracking ----------------------------------------------------------- */

/* The glide extension settings, passed through unchanged in both directions. */
#define TACTO_GLIDE_EXTEND_SETTINGS_SIZE 32u
typedef struct TactoGlideExtendSettings {
    BYTE Settings[TACTO_GLIDE_EXTEND_SETTINGS_SIZE];
} TactoGlideExtendSettings;
TACTO_STATIC_ASSERT(sizeof(TactoGlideExtendSettings) == TACTO_GLIDE_EXTEND_SETTINGS_SIZE,
                    "glide extension settings size");

TACTO_OPERATION(EnableMovement, (DWORD value));
/* first, second: only the low 16 bits of each are sent. */
TACTO_OPERATION(SetDisplayMode, (DWORD legacyDevice, DWORD first, DWORD second));
/* value: only the low 8 bits are sent. */
TACTO_OPERATION(SetAbsolute, (DWORD legacyDevice, DWORD value));
TACTO_OPERATION(EnableInertialMovement, (DWORD value));
TACTO_OPERATION(SetDisableTracking, (DWORD legacyDevice, DWORD value));
TACTO_OPERATION(GetDisableTracking, (DWORD legacyDevice, LPDWORD value));
TACTO_OPERATION(SetMuShortening, (DWORD value));
TACTO_OPERATION(GetMuShortening, (LPDWORD value));
TACTO_OPERATION(SetGlideExtendSetting, (const TactoGlideExtendSettings* settings));
TACTO_OPERATION(GetGlideExtendSetting, (TactoGlideExtendSettings * settings));

/* ---- Multi-touch and usability parameter blocks ------------------------------------------ */

/* The multi-touch parameters, moved as one block. The caller sets Size to
 * TACTO_MULTITOUCH_PARAMS_SIZE before writing and before reading; the driver's reply is written
 * over the whole block, the size included. */
#define TACTO_MULTITOUCH_PARAMS_SIZE 664u
typedef struct MultiTouchParamsBlock {
    WORD Size;
    BYTE Params[TACTO_MULTITOUCH_PARAMS_SIZE - 2];
} MultiTouchParamsBlock;
TACTO_STATIC_ASSERT(sizeof(MultiTouchParamsBlock) == TACTO_MULTITOUCH_PARAMS_SIZE,
                    "multi-touch parameter block size");

/* The usability parameters, sent unchanged. */
#define TACTO_USABILITY_PARAMS_SIZE 500u
typedef struct TactoUsabilityParams {
    BYTE Params[TACTO_USABILITY_PARAMS_SIZE];
} TactoUsabilityParams;
TACTO_STATIC_ASSERT(sizeof(TactoUsabilityParams) == TACTO_USABILITY_PARAMS_SIZE,
                    "usability parameter block size");

/* 87 for a null block or one whose Size is not TACTO_MULTITOUCH_PARAMS_SIZE (the latter after a
 * warning box with 320); a block that the driver refuses with ERROR_INVALID_PARAMETER also shows
 * the box. */
TACTO_OPERATION_KOVO(SetMultiTouchParams, (const MultiTouchParamsBlock* block));
/* The same checks, with 321 in the box. */
TACTO_OPERATION_KOVO(GetMultiTouchParams, (MultiTouchParamsBlock * block));
/* 87 for a null block. */
TACTO_OPERATION_KOVO_ONLY(SetUsabilityParam, (const TactoUsabilityParams* block));

/* ---- Touchpad on/off state --------------------------------------------------------------- */

/* The OEM on/off utility owns a top-level window of this class. SetTPOnOffStatus posts it
 * TPOnOffNotifyMessage (wParam the new value, lParam 0) after every change that the driver
 * accepted; GetTPOnOffStatus sends it TPOnOffQueryMessage (wParam the driver's on/off state,
 * lParam 0) and returns its answer. */
#define TACTO_ONOFF_UTILITY_CLASS "Nuvola"
#define TPOnOffNotifyMessage (WM_USER + 0x28)
#define TPOnOffQueryMessage (WM_USER + 0x29)

TACTO_OPERATION(DisableTouchpad, (DWORD value));
TACTO_OPERATION(SetTouchPadDisable, (DWORD value));
TACTO_OPERATION(GetTouchPadDisable, (LPDWORD value));
/* The same request as SetTouchPadDisable; on success the on/off utility is told. */
TACTO_OPERATION(SetTPOnOffStatus, (DWORD value));
/* The on/off utility's answer; 0 when there is no such window. */
TACTO_OPERATION(GetTPOnOffStatus, (void));
TACTO_OPERATION_VXD(TypingInhibit, (DWORD first, DWORD second, DWORD third));

#endif
