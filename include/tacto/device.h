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

/* The driver's version, into the caller's buffer of replySize bytes. */
TACTO_OPERATION(GetVersion, (DWORD legacyDevice, LPVOID reply, DWORD replySize));
/* The type of the attached device. Retried while the device bus is being reset. */
TACTO_OPERATION(GetDeviceType, (DWORD legacyDevice, LPVOID reply, DWORD replySize));
TACTO_OPERATION(GetDeviceType2, (DWORD legacyDevice, LPVOID reply, DWORD replySize));
TACTO_OPERATION(GetTouchPadStatus, (DWORD legacyDevice, LPDWORD status));
TACTO_OPERATION(GetDeviceStatus, (DWORD legacyDevice, LPVOID reply, DWORD replySize));
TACTO_OPERATION(GetDrvSettings, (DWORD legacyDevice, LPVOID reply, DWORD replySize));
TACTO_OPERATION(GetDeviceID, (DWORD legacyDevice, LPVOID reply, DWORD replySize));
TACTO_OPERATION(SearchDevices, (DWORD legacyDevice, LPVOID reply, DWORD replySize));
/* Sends the u32 at *count with the second argument; the driver's reply replaces *count. */
TACTO_OPERATION(GetButtonCount, (DWORD legacyDevice, DWORD second, LPDWORD count));
TACTO_OPERATION_KOVO(MouseGetInitStatus, (LPDWORD status));
/* 87 for a null block or one whose Size is not TACTO_DEVCAPS_SIZE (the latter after a warning
 * box with 428). */
TACTO_OPERATION_KOVO(GetDevCaps, (TactoDevCapsBlock * capabilities));
/* value: only the low 16 bits are read. The 2-byte reply lands in *reply. */
TACTO_OPERATION_KOVO(GetPacketFormat, (DWORD value, LPWORD reply));

/* ---- Lifecycle, ports and power --------------------------------------------------------- */

TACTO_OPERATION(Init_Device, (void));
TACTO_OPERATION(ReInitDevice, (DWORD value));
/* Sends two zero bytes whatever the argument. */
TACTO_OPERATION(ReInitialize, (DWORD legacyDevice));
/* device is sent in the block and handed to the channel as the legacy device argument. */
TACTO_OPERATION(RefreshSettings, (DWORD device));
TACTO_OPERATION(SelectDevice, (DWORD device));
TACTO_OPERATION(NotifyPnPIDNumber, (DWORD legacyDevice, DWORD identity));
/* first, second: only the low 16 bits are read. */
TACTO_OPERATION_KOVO(ChangePacketFormat, (DWORD first, DWORD second));
TACTO_OPERATION(SetDeviceToXYZZMode, (DWORD value));
TACTO_OPERATION(SetPowerStatus, (DWORD powerState));
/* port: only the low 16 bits are read. The driver's 4-byte reply lands in *value. */
TACTO_OPERATION(GetPort, (DWORD legacyDevice, DWORD port, LPDWORD value));
/* port: only the low 16 bits are read; value: only the low 8 bits. */
TACTO_OPERATION(SetPort, (DWORD legacyDevice, DWORD port, DWORD value));
/* first, second, third: only the low 8 bits of each are read. */
TACTO_OPERATION_VXD(RequestGPIOPort, (DWORD legacyDevice, DWORD first, DWORD second, DWORD third));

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

TACTO_OPERATION(SendCommandSet, (TactoCommandSetBlock * commandSet));
/* 87 for a null block or one whose Size is not TACTO_I2C_COMMAND_SET_SIZE (the latter after a
 * warning box with 500). */
TACTO_OPERATION(SendCommandSet_I2C, (TactoI2CCommandSetBlock * commandSet));
TACTO_OPERATION(ReadPhysMemory, (DWORD address, LPVOID reply, DWORD replySize));
/* Sends the two values and the text (null: an empty text); the driver's 4-byte reply lands in
 * *result. A text longer than TACTO_FIND_TEXT_MAX_LENGTH characters gives 87 without a
 * request. When the library cannot allocate the request's block, the result is the
 * allocation's Windows error code. */
#define TACTO_FIND_TEXT_MAX_LENGTH 2041u
TACTO_OPERATION(FindStrPhysMemory, (DWORD first, DWORD second, LPCSTR text, LPDWORD result));
TACTO_OPERATION(GetAbsData, (LPVOID reply, DWORD replySize));
TACTO_OPERATION_KOVO_ONLY(GetInitLog, (LPVOID reply, DWORD replySize));
/* 87 for a null block or one whose Size is not TACTO_DIAGNOSTICS_SIZE (the latter after a
 * warning box with 436). A request that the driver refuses with 87 shows the box too. */
TACTO_OPERATION_KOVO(Diagnostics, (TactoDiagnosticsBlock * diagnostics));

#endif
