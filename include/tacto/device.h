/* Device identity and status queries, device lifecycle, ports and power, raw device access and
 * diagnostics. */
#ifndef TACTO_DEVICE_H
#define TACTO_DEVICE_H

#include "tacto/common.h"

/* ---- Identity and status ---------------------------------------------------------------- */

/* The capabilities block of GetDevCaps: the caller sets Size to TACTO_DEVCAPS_SIZE; the driver
 * writes its reply over the whole block, the size included. */
#define TACTO_DEVCAPS_SIZE 92u
typedef struct TactoDevCapsBlock {
    DWORD Size;
    BYTE Capabilities[TACTO_DEVCAPS_SIZE - 4];
} TactoDevCapsBlock;
TACTO_STATIC_ASSERT(sizeof(TactoDevCapsBlock) == TACTO_DEVCAPS_SIZE, "capabilities block size");

/* ---- Raw device access and diagnostics -------------------------------------------------- */

/* The command set block of SendCommandSet: sent to the driver as it is, and the driver's reply
 * overwrites it. */
#define TACTO_COMMAND_SET_SIZE 340u
typedef struct TactoCommandSetBlock {
    BYTE Data[TACTO_COMMAND_SET_SIZE];
} TactoCommandSetBlock;
TACTO_STATIC_ASSERT(sizeof(TactoCommandSetBlock) == TACTO_COMMAND_SET_SIZE,
                    "command set block size");

/* The I2C command set block of SendCommandSet_I2C: the caller sets Size to
 * TACTO_I2C_COMMAND_SET_SIZE; the whole block is sent, and the driver's reply overwrites it. */
#define TACTO_I2C_COMMAND_SET_SIZE 1096u
typedef struct TactoI2CCommandSetBlock {
    WORD Size;
    BYTE Data[TACTO_I2C_COMMAND_SET_SIZE - 2];
} TactoI2CCommandSetBlock;
TACTO_STATIC_ASSERT(sizeof(TactoI2CCommandSetBlock) == TACTO_I2C_COMMAND_SET_SIZE,
                    "I2C command set block size");

/* The diagnostics block of Diagnostics: the caller sets Size to TACTO_DIAGNOSTICS_SIZE; nothing
 * of it is sent, and the driver writes its reply over the whole block, the size included. */
#define TACTO_DIAGNOSTICS_SIZE 196624u
typedef struct TactoDiagnosticsBlock {
    DWORD Size;
    BYTE Data[TACTO_DIAGNOSTICS_SIZE - 4];
} TactoDiagnosticsBlock;
TACTO_STATIC_ASSERT(sizeof(TactoDiagnosticsBlock) == TACTO_DIAGNOSTICS_SIZE,
                    "diagnostics block size");

#define TACTO_FIND_TEXT_MAX_LENGTH 2041u

#endif
