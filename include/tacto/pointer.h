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

/* ---- Motion modes and tracking ----------------------------------------------------------- */

/* The glide extension settings, passed through unchanged in both directions. */
#define TACTO_GLIDE_EXTEND_SETTINGS_SIZE 32u
typedef struct TactoGlideExtendSettings {
    BYTE Settings[TACTO_GLIDE_EXTEND_SETTINGS_SIZE];
} TactoGlideExtendSettings;
TACTO_STATIC_ASSERT(sizeof(TactoGlideExtendSettings) == TACTO_GLIDE_EXTEND_SETTINGS_SIZE,
                    "glide extension settings size");

/* ---- Multi-touch and usability parameter blocks ------------------------------------------ */

/* The multi-touch parameters, moved as one block. The caller sets Size to
 * TACTO_MULTITOUCH_PARAMS_SIZE before writing and before reading. On reading, nothing of the
 * block is sent and the driver decides how much of it its reply writes, the size word included
 * where it writes that. */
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

/* ---- Touchpad on/off state --------------------------------------------------------------- */

/* The OEM on/off utility owns a top-level window of this class. SetTPOnOffStatus posts it
 * TPOnOffNotifyMessage (wParam the new value, lParam 0) after every change that the driver
 * accepted; GetTPOnOffStatus sends it TPOnOffQueryMessage (wParam the driver's on/off state,
 * lParam 0) and returns its answer. A utility that stops responding is waited for no longer
 * than TACTO_ONOFF_QUERY_TIMEOUT milliseconds (tacto/operations.h says more). */
#define TACTO_ONOFF_UTILITY_CLASS "Nuvola"
#define TPOnOffNotifyMessage (WM_USER + 0x28)
#define TPOnOffQueryMessage (WM_USER + 0x29)
#define TACTO_ONOFF_QUERY_TIMEOUT 10000u

#endif
