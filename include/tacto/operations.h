/* Every export of Tacto.dll, one declaration per name, with what its result means and what
 * the library refuses. Generated from src/core/operations.inc by tacto_generate: do not edit;
 * include tacto.h. */
#ifndef TACTO_OPERATIONS_H
#define TACTO_OPERATIONS_H

/* One declaration per line, so that grep finds each name: not for clang-format. */
/* clang-format off */
#include "tacto/common.h"
#include "tacto/device.h"
#include "tacto/events.h"
#include "tacto/input.h"
#include "tacto/pointer.h"
#include "tacto/settings.h"

/* ---- Device identity and status queries ------------------------------------------------------ */

/* GetVersion: The driver's version. legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetVersion(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Vxd_GetVersion(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Kovo_GetVersion(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);

/* GetDeviceType: The type of the attached device. legacyDevice: not read. Result: the status
 * result of the last try: the request is sent up to 25 times, 200 ms apart, while it fails
 * because the device bus is being reset. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetDeviceType(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Vxd_GetDeviceType(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Kovo_GetDeviceType(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);

/* GetDeviceType2: legacyDevice: not read. Result: the status result of the last try: the request
 * is sent up to 25 times, 200 ms apart, while it fails because the device bus is being reset. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetDeviceType2(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Vxd_GetDeviceType2(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Kovo_GetDeviceType2(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);

/* GetTouchPadStatus: legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetTouchPadStatus(DWORD legacyDevice, LPDWORD statusPointer);
TACTO_EXTERN DWORD WINAPI Vxd_GetTouchPadStatus(DWORD legacyDevice, LPDWORD statusPointer);
TACTO_EXTERN DWORD WINAPI Kovo_GetTouchPadStatus(DWORD legacyDevice, LPDWORD statusPointer);

/* GetDeviceStatus: legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetDeviceStatus(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Vxd_GetDeviceStatus(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Kovo_GetDeviceStatus(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);

/* GetDrvSettings: legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetDrvSettings(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Vxd_GetDrvSettings(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Kovo_GetDrvSettings(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);

/* GetDeviceID: legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetDeviceID(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Vxd_GetDeviceID(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Kovo_GetDeviceID(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);

/* SearchDevices: legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_SearchDevices(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Vxd_SearchDevices(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Kovo_SearchDevices(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);

/* GetButtonCount: Sends the u32 at valuePointer with secondArgument; the driver's reply replaces
 * it. legacyDevice: not read. Refused with 87 without a request when valuePointer is null. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetButtonCount(DWORD legacyDevice, DWORD secondArgument, LPDWORD valuePointer);
TACTO_EXTERN DWORD WINAPI Vxd_GetButtonCount(DWORD legacyDevice, DWORD secondArgument, LPDWORD valuePointer);
TACTO_EXTERN DWORD WINAPI Kovo_GetButtonCount(DWORD legacyDevice, DWORD secondArgument, LPDWORD valuePointer);

TACTO_EXTERN DWORD WINAPI IOCTL_MouseGetInitStatus(LPDWORD statusPointer);
TACTO_EXTERN DWORD WINAPI Kovo_MouseGetInitStatus(LPDWORD statusPointer);

/* GetDevCaps: The driver writes its reply over the block, the size included. Refused with 87
 * without a request when capabilitiesBlock is null, or (after the warning box with 428) when its
 * size word is not 92. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetDevCaps(TactoDevCapsBlock* capabilitiesBlock);
TACTO_EXTERN DWORD WINAPI Kovo_GetDevCaps(TactoDevCapsBlock* capabilitiesBlock);

/* GetPacketFormat: value: only the low 16 bits are read. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetPacketFormat(DWORD value, LPWORD replyPointer);
TACTO_EXTERN DWORD WINAPI Kovo_GetPacketFormat(DWORD value, LPWORD replyPointer);

/* ---- Device lifecycle, ports and power ------------------------------------------------------- */

TACTO_EXTERN DWORD WINAPI IOCTL_Init_Device(void);
TACTO_EXTERN DWORD WINAPI Vxd_Init_Device(void);
TACTO_EXTERN DWORD WINAPI Kovo_Init_Device(void);

TACTO_EXTERN DWORD WINAPI IOCTL_ReInitDevice(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_ReInitDevice(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_ReInitDevice(DWORD value);

/* ReInitialize: Sends two zero bytes whatever the argument. legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_ReInitialize(DWORD legacyDevice);
TACTO_EXTERN DWORD WINAPI Vxd_ReInitialize(DWORD legacyDevice);
TACTO_EXTERN DWORD WINAPI Kovo_ReInitialize(DWORD legacyDevice);

/* RefreshSettings: device is sent in the block and handed to the channel as the legacy device
 * argument. */
TACTO_EXTERN DWORD WINAPI IOCTL_RefreshSettings(DWORD device);
TACTO_EXTERN DWORD WINAPI Vxd_RefreshSettings(DWORD device);
TACTO_EXTERN DWORD WINAPI Kovo_RefreshSettings(DWORD device);

TACTO_EXTERN DWORD WINAPI IOCTL_SelectDevice(DWORD device);
TACTO_EXTERN DWORD WINAPI Vxd_SelectDevice(DWORD device);
TACTO_EXTERN DWORD WINAPI Kovo_SelectDevice(DWORD device);

/* NotifyPnPIDNumber: legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_NotifyPnPIDNumber(DWORD legacyDevice, DWORD identityNumber);
TACTO_EXTERN DWORD WINAPI Vxd_NotifyPnPIDNumber(DWORD legacyDevice, DWORD identityNumber);
TACTO_EXTERN DWORD WINAPI Kovo_NotifyPnPIDNumber(DWORD legacyDevice, DWORD identityNumber);

/* ChangePacketFormat: firstValue and secondValue: only the low 16 bits are read. */
TACTO_EXTERN DWORD WINAPI IOCTL_ChangePacketFormat(DWORD firstValue, DWORD secondValue);
TACTO_EXTERN DWORD WINAPI Kovo_ChangePacketFormat(DWORD firstValue, DWORD secondValue);

TACTO_EXTERN DWORD WINAPI IOCTL_SetDeviceToXYZZMode(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetDeviceToXYZZMode(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetDeviceToXYZZMode(DWORD value);

TACTO_EXTERN DWORD WINAPI IOCTL_SetPowerStatus(DWORD powerState);
TACTO_EXTERN DWORD WINAPI Vxd_SetPowerStatus(DWORD powerState);
TACTO_EXTERN DWORD WINAPI Kovo_SetPowerStatus(DWORD powerState);

/* GetPort: portNumber: only the low 16 bits are read. legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetPort(DWORD legacyDevice, DWORD portNumber, LPDWORD valuePointer);
TACTO_EXTERN DWORD WINAPI Vxd_GetPort(DWORD legacyDevice, DWORD portNumber, LPDWORD valuePointer);
TACTO_EXTERN DWORD WINAPI Kovo_GetPort(DWORD legacyDevice, DWORD portNumber, LPDWORD valuePointer);

/* SetPort: portNumber: only the low 16 bits are read. value: only the low 8 bits are read.
 * legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetPort(DWORD legacyDevice, DWORD portNumber, DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetPort(DWORD legacyDevice, DWORD portNumber, DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetPort(DWORD legacyDevice, DWORD portNumber, DWORD value);

/* RequestGPIOPort: first, second and third: only the low 8 bits are read. legacyDevice: not
 * read. */
TACTO_EXTERN DWORD WINAPI IOCTL_RequestGPIOPort(DWORD legacyDevice, DWORD first, DWORD second, DWORD third);
TACTO_EXTERN DWORD WINAPI Vxd_RequestGPIOPort(DWORD legacyDevice, DWORD first, DWORD second, DWORD third);

/* ---- Raw device access and diagnostics ------------------------------------------------------- */

/* SendCommandSet: The block is sent as it is, and the driver's reply overwrites it. Fails with
 * 0xFFFFFFFF and last error 87, without a request, when commandSetBlock is null. */
TACTO_EXTERN DWORD WINAPI IOCTL_SendCommandSet(TactoCommandSetBlock* commandSetBlock);
TACTO_EXTERN DWORD WINAPI Vxd_SendCommandSet(TactoCommandSetBlock* commandSetBlock);
TACTO_EXTERN DWORD WINAPI Kovo_SendCommandSet(TactoCommandSetBlock* commandSetBlock);

/* SendCommandSet_I2C: The whole block is sent, and the driver's reply overwrites it. Refused
 * with 87 without a request when i2cCommandSetBlock is null, or (after the warning box with 500)
 * when its size word is not 1096. */
TACTO_EXTERN DWORD WINAPI IOCTL_SendCommandSet_I2C(TactoI2CCommandSetBlock* i2cCommandSetBlock);
TACTO_EXTERN DWORD WINAPI Vxd_SendCommandSet_I2C(TactoI2CCommandSetBlock* i2cCommandSetBlock);
TACTO_EXTERN DWORD WINAPI Kovo_SendCommandSet_I2C(TactoI2CCommandSetBlock* i2cCommandSetBlock);

TACTO_EXTERN DWORD WINAPI IOCTL_ReadPhysMemory(DWORD physicalAddress, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Vxd_ReadPhysMemory(DWORD physicalAddress, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Kovo_ReadPhysMemory(DWORD physicalAddress, LPVOID replyBuffer, DWORD replySize);

/* FindStrPhysMemory: Sends the two values and the text (null: an empty text). Refused with 87
 * without a request when the text is longer than TACTO_FIND_TEXT_MAX_LENGTH characters. Result:
 * the status result, or the Windows error code of the allocation when the library cannot
 * allocate the request's block. */
TACTO_EXTERN DWORD WINAPI IOCTL_FindStrPhysMemory(DWORD firstValue, DWORD secondValue, LPCSTR text, LPDWORD resultPointer);
TACTO_EXTERN DWORD WINAPI Vxd_FindStrPhysMemory(DWORD firstValue, DWORD secondValue, LPCSTR text, LPDWORD resultPointer);
TACTO_EXTERN DWORD WINAPI Kovo_FindStrPhysMemory(DWORD firstValue, DWORD secondValue, LPCSTR text, LPDWORD resultPointer);

TACTO_EXTERN DWORD WINAPI IOCTL_GetAbsData(LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Vxd_GetAbsData(LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Kovo_GetAbsData(LPVOID replyBuffer, DWORD replySize);

TACTO_EXTERN DWORD WINAPI Kovo_GetInitLog(LPVOID replyBuffer, DWORD replySize);

/* Diagnostics: Nothing of the block is sent; the driver's reply lands in it. Refused with 87
 * without a request when diagnosticsBlock is null, or (after the warning box with 436) when its
 * size word is not 196624. The driver refusing the block with 87 also shows the warning box with
 * 436. */
TACTO_EXTERN DWORD WINAPI IOCTL_Diagnostics(TactoDiagnosticsBlock* diagnosticsBlock);
TACTO_EXTERN DWORD WINAPI Kovo_Diagnostics(TactoDiagnosticsBlock* diagnosticsBlock);

/* ---- Speed, sensitivity and acceleration ----------------------------------------------------- */

/* GetSensitivity: The sensitivity. legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetSensitivity(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Vxd_GetSensitivity(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Kovo_GetSensitivity(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);

/* SetSensitivity: value: only the low 16 bits are read. legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetSensitivity(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetSensitivity(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetSensitivity(DWORD legacyDevice, DWORD value);

/* GetBallisticCurve: legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetBallisticCurve(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Vxd_GetBallisticCurve(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Kovo_GetBallisticCurve(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);

/* SetBallisticCurve: value: only the low 16 bits are read. legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetBallisticCurve(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetBallisticCurve(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetBallisticCurve(DWORD legacyDevice, DWORD value);

/* SetRotation: value: only the low 16 bits are read. legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetRotation(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetRotation(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetRotation(DWORD legacyDevice, DWORD value);

/* GetSpeed: Sends the u32 at valuePointer with the selector; the driver's reply replaces it.
 * legacyDevice: not read. Refused with 87 without a request when valuePointer is null. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetSpeed(DWORD legacyDevice, DWORD speedSelector, LPDWORD valuePointer);
TACTO_EXTERN DWORD WINAPI Vxd_GetSpeed(DWORD legacyDevice, DWORD speedSelector, LPDWORD valuePointer);
TACTO_EXTERN DWORD WINAPI Kovo_GetSpeed(DWORD legacyDevice, DWORD speedSelector, LPDWORD valuePointer);

/* SetSpeed: legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetSpeed(DWORD legacyDevice, DWORD speedSelector, DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetSpeed(DWORD legacyDevice, DWORD speedSelector, DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetSpeed(DWORD legacyDevice, DWORD speedSelector, DWORD value);

/* SetVariableAccTable: Fails with 0xFFFFFFFF and last error 87, without a request, when table is
 * null. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetVariableAccTable(const TactoVariableAccTable* table);
TACTO_EXTERN DWORD WINAPI Vxd_SetVariableAccTable(const TactoVariableAccTable* table);
TACTO_EXTERN DWORD WINAPI Kovo_SetVariableAccTable(const TactoVariableAccTable* table);

/* GetVariableAccTable: The caller's table goes to the driver, and the driver's reply replaces
 * it. Fails with 0xFFFFFFFF and last error 87, without a request, when table is null. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetVariableAccTable(TactoVariableAccTable* table);
TACTO_EXTERN DWORD WINAPI Vxd_GetVariableAccTable(TactoVariableAccTable* table);
TACTO_EXTERN DWORD WINAPI Kovo_GetVariableAccTable(TactoVariableAccTable* table);

TACTO_EXTERN DWORD WINAPI IOCTL_SetVariableAccTableIndex(DWORD index);
TACTO_EXTERN DWORD WINAPI Vxd_SetVariableAccTableIndex(DWORD index);
TACTO_EXTERN DWORD WINAPI Kovo_SetVariableAccTableIndex(DWORD index);

TACTO_EXTERN DWORD WINAPI IOCTL_GetVariableAccTableIndex(LPDWORD indexPointer);
TACTO_EXTERN DWORD WINAPI Vxd_GetVariableAccTableIndex(LPDWORD indexPointer);
TACTO_EXTERN DWORD WINAPI Kovo_GetVariableAccTableIndex(LPDWORD indexPointer);

/* Set_SpRaw_Acc: The pointing stick's raw acceleration block. Refused with 87 without a request
 * when the size is above 2050, the most that one request carries. */
TACTO_EXTERN DWORD WINAPI IOCTL_Set_SpRaw_Acc(LPCVOID buffer, DWORD size);
TACTO_EXTERN DWORD WINAPI Vxd_Set_SpRaw_Acc(LPCVOID buffer, DWORD size);
TACTO_EXTERN DWORD WINAPI Kovo_Set_SpRaw_Acc(LPCVOID buffer, DWORD size);

/* Get_SpRaw_Acc: The pointing stick's raw acceleration block. */
TACTO_EXTERN DWORD WINAPI IOCTL_Get_SpRaw_Acc(LPVOID buffer, DWORD size);
TACTO_EXTERN DWORD WINAPI Vxd_Get_SpRaw_Acc(LPVOID buffer, DWORD size);
TACTO_EXTERN DWORD WINAPI Kovo_Get_SpRaw_Acc(LPVOID buffer, DWORD size);

/* ---- Touch detection and pressure ------------------------------------------------------------ */

TACTO_EXTERN DWORD WINAPI IOCTL_SetTouchSensitivity(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetTouchSensitivity(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetTouchSensitivity(DWORD value);

TACTO_EXTERN DWORD WINAPI IOCTL_GetTouchSensitivity(LPDWORD replyPointer);
TACTO_EXTERN DWORD WINAPI Vxd_GetTouchSensitivity(LPDWORD replyPointer);
TACTO_EXTERN DWORD WINAPI Kovo_GetTouchSensitivity(LPDWORD replyPointer);

TACTO_EXTERN DWORD WINAPI IOCTL_SetZThresholdMode(DWORD mode);
TACTO_EXTERN DWORD WINAPI Vxd_SetZThresholdMode(DWORD mode);
TACTO_EXTERN DWORD WINAPI Kovo_SetZThresholdMode(DWORD mode);

TACTO_EXTERN DWORD WINAPI IOCTL_GetZThresholdMode(LPDWORD replyPointer);
TACTO_EXTERN DWORD WINAPI Vxd_GetZThresholdMode(LPDWORD replyPointer);
TACTO_EXTERN DWORD WINAPI Kovo_GetZThresholdMode(LPDWORD replyPointer);

TACTO_EXTERN DWORD WINAPI IOCTL_SetPressSelect(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetPressSelect(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetPressSelect(DWORD value);

TACTO_EXTERN DWORD WINAPI IOCTL_SetSpZThreshold(DWORD threshold);
TACTO_EXTERN DWORD WINAPI Vxd_SetSpZThreshold(DWORD threshold);
TACTO_EXTERN DWORD WINAPI Kovo_SetSpZThreshold(DWORD threshold);

/* SetTouch: value: only the low 16 bits are read. legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetTouch(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetTouch(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetTouch(DWORD legacyDevice, DWORD value);

TACTO_EXTERN DWORD WINAPI IOCTL_EnabeTouchMode(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_EnabeTouchMode(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_EnabeTouchMode(DWORD value);

/* ForceCompensation: Tells the driver to compensate now; carries no data. */
TACTO_EXTERN DWORD WINAPI IOCTL_ForceCompensation(void);
TACTO_EXTERN DWORD WINAPI Kovo_ForceCompensation(void);

/* ---- Motion modes and tracking --------------------------------------------------------------- */

TACTO_EXTERN DWORD WINAPI IOCTL_EnableMovement(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_EnableMovement(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_EnableMovement(DWORD value);

/* SetDisplayMode: firstValue and secondValue: only the low 16 bits are read. legacyDevice: not
 * read. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetDisplayMode(DWORD legacyDevice, DWORD firstValue, DWORD secondValue);
TACTO_EXTERN DWORD WINAPI Vxd_SetDisplayMode(DWORD legacyDevice, DWORD firstValue, DWORD secondValue);
TACTO_EXTERN DWORD WINAPI Kovo_SetDisplayMode(DWORD legacyDevice, DWORD firstValue, DWORD secondValue);

/* SetAbsolute: value: only the low 8 bits are read. legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetAbsolute(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetAbsolute(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetAbsolute(DWORD legacyDevice, DWORD value);

TACTO_EXTERN DWORD WINAPI IOCTL_EnableInertialMovement(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_EnableInertialMovement(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_EnableInertialMovement(DWORD value);

/* SetDisableTracking: legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetDisableTracking(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetDisableTracking(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetDisableTracking(DWORD legacyDevice, DWORD value);

/* GetDisableTracking: legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetDisableTracking(DWORD legacyDevice, LPDWORD replyPointer);
TACTO_EXTERN DWORD WINAPI Vxd_GetDisableTracking(DWORD legacyDevice, LPDWORD replyPointer);
TACTO_EXTERN DWORD WINAPI Kovo_GetDisableTracking(DWORD legacyDevice, LPDWORD replyPointer);

TACTO_EXTERN DWORD WINAPI IOCTL_SetMuShortening(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetMuShortening(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetMuShortening(DWORD value);

TACTO_EXTERN DWORD WINAPI IOCTL_GetMuShortening(LPDWORD replyPointer);
TACTO_EXTERN DWORD WINAPI Vxd_GetMuShortening(LPDWORD replyPointer);
TACTO_EXTERN DWORD WINAPI Kovo_GetMuShortening(LPDWORD replyPointer);

/* SetGlideExtendSetting: Fails with 0xFFFFFFFF and last error 87, without a request, when
 * settings is null. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetGlideExtendSetting(const TactoGlideExtendSettings* settings);
TACTO_EXTERN DWORD WINAPI Vxd_SetGlideExtendSetting(const TactoGlideExtendSettings* settings);
TACTO_EXTERN DWORD WINAPI Kovo_SetGlideExtendSetting(const TactoGlideExtendSettings* settings);

TACTO_EXTERN DWORD WINAPI IOCTL_GetGlideExtendSetting(TactoGlideExtendSettings* settings);
TACTO_EXTERN DWORD WINAPI Vxd_GetGlideExtendSetting(TactoGlideExtendSettings* settings);
TACTO_EXTERN DWORD WINAPI Kovo_GetGlideExtendSetting(TactoGlideExtendSettings* settings);

/* ---- Multi-touch and usability parameter blocks ---------------------------------------------- */

/* SetMultiTouchParams: The multi-touch parameters, moved as one block. Refused with 87 without a
 * request when block is null, or (after the warning box with 320) when its size word is not 664.
 * The driver refusing the block with 87 also shows the warning box with 320. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetMultiTouchParams(const MultiTouchParamsBlock* block);
TACTO_EXTERN DWORD WINAPI Kovo_SetMultiTouchParams(const MultiTouchParamsBlock* block);

/* GetMultiTouchParams: The multi-touch parameters, moved as one block; nothing of it is sent,
 * and the driver decides how much of the block its reply writes. Refused with 87 without a
 * request when block is null, or (after the warning box with 321) when its size word is not 664.
 * The driver refusing the block with 87 also shows the warning box with 321. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetMultiTouchParams(MultiTouchParamsBlock* block);
TACTO_EXTERN DWORD WINAPI Kovo_GetMultiTouchParams(MultiTouchParamsBlock* block);

/* SetUsabilityParam: The usability parameters, sent unchanged. Refused with 87 without a request
 * when block is null. */
TACTO_EXTERN DWORD WINAPI Kovo_SetUsabilityParam(const TactoUsabilityParams* block);

/* ---- Touchpad on/off state ------------------------------------------------------------------- */

TACTO_EXTERN DWORD WINAPI IOCTL_DisableTouchpad(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_DisableTouchpad(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_DisableTouchpad(DWORD value);

TACTO_EXTERN DWORD WINAPI IOCTL_SetTouchPadDisable(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetTouchPadDisable(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetTouchPadDisable(DWORD value);

TACTO_EXTERN DWORD WINAPI IOCTL_GetTouchPadDisable(LPDWORD replyPointer);
TACTO_EXTERN DWORD WINAPI Vxd_GetTouchPadDisable(LPDWORD replyPointer);
TACTO_EXTERN DWORD WINAPI Kovo_GetTouchPadDisable(LPDWORD replyPointer);

/* SetTPOnOffStatus: The same request as SetTouchPadDisable; when it succeeds, the on/off
 * utility's window is posted TPOnOffNotifyMessage with the value. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetTPOnOffStatus(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetTPOnOffStatus(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetTPOnOffStatus(DWORD value);

/* GetTPOnOffStatus: Sends the on/off utility's window TPOnOffQueryMessage with the driver's
 * on/off state and gives its answer; 0 when there is no such window. Result: the on/off
 * utility's answer (32 bits), 0 without one. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetTPOnOffStatus(void);
TACTO_EXTERN DWORD WINAPI Vxd_GetTPOnOffStatus(void);
TACTO_EXTERN DWORD WINAPI Kovo_GetTPOnOffStatus(void);

TACTO_EXTERN DWORD WINAPI IOCTL_TypingInhibit(DWORD first, DWORD second, DWORD third);
TACTO_EXTERN DWORD WINAPI Vxd_TypingInhibit(DWORD first, DWORD second, DWORD third);

/* ---- Tapping --------------------------------------------------------------------------------- */

/* Tapping: value: only the low 8 bits are read. legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_Tapping(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_Tapping(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_Tapping(DWORD legacyDevice, DWORD value);

TACTO_EXTERN DWORD WINAPI IOCTL_GetTapping(LPDWORD replyPointer);
TACTO_EXTERN DWORD WINAPI Vxd_GetTapping(LPDWORD replyPointer);
TACTO_EXTERN DWORD WINAPI Kovo_GetTapping(LPDWORD replyPointer);

/* SetTapSettings: value: only the low 8 bits are read. legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetTapSettings(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetTapSettings(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetTapSettings(DWORD legacyDevice, DWORD value);

TACTO_EXTERN DWORD WINAPI IOCTL_SetTapEventFlags(DWORD flags);
TACTO_EXTERN DWORD WINAPI Vxd_SetTapEventFlags(DWORD flags);
TACTO_EXTERN DWORD WINAPI Kovo_SetTapEventFlags(DWORD flags);

/* EnableHwTapping: value: only the low 8 bits are read. legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_EnableHwTapping(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_EnableHwTapping(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_EnableHwTapping(DWORD legacyDevice, DWORD value);

/* SetCornerTapOffset: firstOffset and secondOffset: only the low 16 bits are read. legacyDevice:
 * not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetCornerTapOffset(DWORD legacyDevice, DWORD firstOffset, DWORD secondOffset);
TACTO_EXTERN DWORD WINAPI Vxd_SetCornerTapOffset(DWORD legacyDevice, DWORD firstOffset, DWORD secondOffset);
TACTO_EXTERN DWORD WINAPI Kovo_SetCornerTapOffset(DWORD legacyDevice, DWORD firstOffset, DWORD secondOffset);

TACTO_EXTERN DWORD WINAPI IOCTL_GetCornerTapOffset(LPDWORD replyPointer);
TACTO_EXTERN DWORD WINAPI Vxd_GetCornerTapOffset(LPDWORD replyPointer);
TACTO_EXTERN DWORD WINAPI Kovo_GetCornerTapOffset(LPDWORD replyPointer);

TACTO_EXTERN DWORD WINAPI IOCTL_SetCornerDTap(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetCornerDTap(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetCornerDTap(DWORD value);

TACTO_EXTERN DWORD WINAPI IOCTL_SetCornerDTap_UR(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetCornerDTap_UR(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetCornerDTap_UR(DWORD value);

TACTO_EXTERN DWORD WINAPI IOCTL_SetCornerDTapTime(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetCornerDTapTime(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetCornerDTapTime(DWORD value);

/* ---- Buttons, button areas and LEDs ---------------------------------------------------------- */

/* SetMbutton: value: only the low 16 bits are read. legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetMbutton(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetMbutton(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetMbutton(DWORD legacyDevice, DWORD value);

/* SwapButtons: value: only the low 8 bits are read. legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_SwapButtons(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SwapButtons(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SwapButtons(DWORD legacyDevice, DWORD value);

/* SetButtonFunction: legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetButtonFunction(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetButtonFunction(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetButtonFunction(DWORD legacyDevice, DWORD value);

/* RightBtnEmulation: value: only the low 8 bits are read. legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_RightBtnEmulation(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_RightBtnEmulation(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_RightBtnEmulation(DWORD legacyDevice, DWORD value);

/* SetPZButtonFunctionEx: The extended button functions of the touchpad. legacyDevice: not read.
 * Refused with 87 without a request when block is null. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetPZButtonFunctionEx(DWORD legacyDevice, const TactoButtonFunctionBlock* block);
TACTO_EXTERN DWORD WINAPI Vxd_SetPZButtonFunctionEx(DWORD legacyDevice, const TactoButtonFunctionBlock* block);
TACTO_EXTERN DWORD WINAPI Kovo_SetPZButtonFunctionEx(DWORD legacyDevice, const TactoButtonFunctionBlock* block);

/* SetSPButtonFunctionEx: The extended button functions of the pointing stick. legacyDevice: not
 * read. Refused with 87 without a request when block is null. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetSPButtonFunctionEx(DWORD legacyDevice, const TactoButtonFunctionBlock* block);
TACTO_EXTERN DWORD WINAPI Vxd_SetSPButtonFunctionEx(DWORD legacyDevice, const TactoButtonFunctionBlock* block);
TACTO_EXTERN DWORD WINAPI Kovo_SetSPButtonFunctionEx(DWORD legacyDevice, const TactoButtonFunctionBlock* block);

/* SetMiceButtonFunctionEx: The extended button functions of mice. legacyDevice: not read.
 * Refused with 87 without a request when block is null. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetMiceButtonFunctionEx(DWORD legacyDevice, const TactoButtonFunctionBlock* block);
TACTO_EXTERN DWORD WINAPI Vxd_SetMiceButtonFunctionEx(DWORD legacyDevice, const TactoButtonFunctionBlock* block);
TACTO_EXTERN DWORD WINAPI Kovo_SetMiceButtonFunctionEx(DWORD legacyDevice, const TactoButtonFunctionBlock* block);

/* SetButtonLED: legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetButtonLED(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetButtonLED(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetButtonLED(DWORD legacyDevice, DWORD value);

/* GetButtonLED: legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetButtonLED(DWORD legacyDevice, LPDWORD replyPointer);
TACTO_EXTERN DWORD WINAPI Vxd_GetButtonLED(DWORD legacyDevice, LPDWORD replyPointer);
TACTO_EXTERN DWORD WINAPI Kovo_GetButtonLED(DWORD legacyDevice, LPDWORD replyPointer);

TACTO_EXTERN DWORD WINAPI IOCTL_SetEcoLed(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetEcoLed(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetEcoLed(DWORD value);

TACTO_EXTERN DWORD WINAPI IOCTL_DisableButtonClick(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_DisableButtonClick(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_DisableButtonClick(DWORD value);

/* SwapButtonArea: value: only the low 16 bits are read. legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_SwapButtonArea(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SwapButtonArea(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SwapButtonArea(DWORD legacyDevice, DWORD value);

TACTO_EXTERN DWORD WINAPI IOCTL_SetButtonZoneFilter(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetButtonZoneFilter(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetButtonZoneFilter(DWORD value);

/* ---- Scrolling and wheel --------------------------------------------------------------------- */

/* SetWheelMode: value: only the low 16 bits are read. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetWheelMode(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetWheelMode(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetWheelMode(DWORD value);

/* EnableWheel: value: only the low 16 bits are read. */
TACTO_EXTERN DWORD WINAPI IOCTL_EnableWheel(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_EnableWheel(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_EnableWheel(DWORD value);

/* EnablePadScrollHV: value: only the low 16 bits are read. */
TACTO_EXTERN DWORD WINAPI IOCTL_EnablePadScrollHV(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_EnablePadScrollHV(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_EnablePadScrollHV(DWORD value);

/* SetScrollThreshold: Sends the four threshold bytes in memory order. Refused with 87 without a
 * request when thresholds is null. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetScrollThreshold(const BYTE* thresholds);
TACTO_EXTERN DWORD WINAPI Vxd_SetScrollThreshold(const BYTE* thresholds);
TACTO_EXTERN DWORD WINAPI Kovo_SetScrollThreshold(const BYTE* thresholds);

/* EnableTrackingOnScrollArea: legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_EnableTrackingOnScrollArea(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_EnableTrackingOnScrollArea(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_EnableTrackingOnScrollArea(DWORD legacyDevice, DWORD value);

TACTO_EXTERN DWORD WINAPI IOCTL_SetScrollPadSensitivity(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetScrollPadSensitivity(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetScrollPadSensitivity(DWORD value);

/* ---- Pad regions and edge filters ------------------------------------------------------------ */

/* GetArea: The area of the pad. legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetArea(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Vxd_GetArea(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Kovo_GetArea(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);

TACTO_EXTERN DWORD WINAPI IOCTL_SetAreaSwitchRect(DWORD first, DWORD second, DWORD third, DWORD fourth);
TACTO_EXTERN DWORD WINAPI Vxd_SetAreaSwitchRect(DWORD first, DWORD second, DWORD third, DWORD fourth);
TACTO_EXTERN DWORD WINAPI Kovo_SetAreaSwitchRect(DWORD first, DWORD second, DWORD third, DWORD fourth);

TACTO_EXTERN DWORD WINAPI IOCTL_GetAreaSwitchRect(LPDWORD replyPointer);
TACTO_EXTERN DWORD WINAPI Vxd_GetAreaSwitchRect(LPDWORD replyPointer);
TACTO_EXTERN DWORD WINAPI Kovo_GetAreaSwitchRect(LPDWORD replyPointer);

TACTO_EXTERN DWORD WINAPI IOCTL_EnableAreaSwitch(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_EnableAreaSwitch(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_EnableAreaSwitch(DWORD value);

/* SetPzCornerRect: leadingValue: only the low 16 bits are read. legacyDevice and reserved: not
 * read. Refused with 87 without a request when rectangle is null. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetPzCornerRect(DWORD legacyDevice, DWORD leadingValue, DWORD reserved, const DWORD* rectangle, DWORD trailingValue);
TACTO_EXTERN DWORD WINAPI Vxd_SetPzCornerRect(DWORD legacyDevice, DWORD leadingValue, DWORD reserved, const DWORD* rectangle, DWORD trailingValue);
TACTO_EXTERN DWORD WINAPI Kovo_SetPzCornerRect(DWORD legacyDevice, DWORD leadingValue, DWORD reserved, const DWORD* rectangle, DWORD trailingValue);

/* GetPzWebAssistRect: Sends the first two words of replyBuffer with replySize; the reply then
 * overwrites the buffer. legacyDevice: not read. Refused with 87 without a request when
 * replyBuffer is null. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetPzWebAssistRect(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Vxd_GetPzWebAssistRect(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Kovo_GetPzWebAssistRect(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);

/* SetPzWebAssistRect: legacyDevice: not read. Refused with 87 without a request when region is
 * null. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetPzWebAssistRect(DWORD legacyDevice, const DWORD* region, DWORD trailingValue);
TACTO_EXTERN DWORD WINAPI Vxd_SetPzWebAssistRect(DWORD legacyDevice, const DWORD* region, DWORD trailingValue);
TACTO_EXTERN DWORD WINAPI Kovo_SetPzWebAssistRect(DWORD legacyDevice, const DWORD* region, DWORD trailingValue);

/* GetPzScrollRect: Sends the first five words of replyBuffer with replySize; the reply then
 * overwrites the buffer. legacyDevice: not read. Refused with 87 without a request when
 * replyBuffer is null. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetPzScrollRect(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Vxd_GetPzScrollRect(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Kovo_GetPzScrollRect(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);

/* SetPzScrollRect: legacyDevice: not read. Refused with 87 without a request when region is
 * null. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetPzScrollRect(DWORD legacyDevice, const DWORD* region, DWORD leadingValue);
TACTO_EXTERN DWORD WINAPI Vxd_SetPzScrollRect(DWORD legacyDevice, const DWORD* region, DWORD leadingValue);
TACTO_EXTERN DWORD WINAPI Kovo_SetPzScrollRect(DWORD legacyDevice, const DWORD* region, DWORD leadingValue);

TACTO_EXTERN DWORD WINAPI IOCTL_SetEdgeFilter(DWORD first, DWORD second, DWORD third, DWORD fourth, DWORD fifth, DWORD sixth);
TACTO_EXTERN DWORD WINAPI Vxd_SetEdgeFilter(DWORD first, DWORD second, DWORD third, DWORD fourth, DWORD fifth, DWORD sixth);
TACTO_EXTERN DWORD WINAPI Kovo_SetEdgeFilter(DWORD first, DWORD second, DWORD third, DWORD fourth, DWORD fifth, DWORD sixth);

/* GetEdgeFilter: The six variables are written only when the request succeeds. Fails with
 * 0xFFFFFFFF without a request, the last error untouched, when any of first, second, third,
 * fourth, fifth and sixth is null. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetEdgeFilter(LPDWORD first, LPDWORD second, LPDWORD third, LPDWORD fourth, LPDWORD fifth, LPDWORD sixth);
TACTO_EXTERN DWORD WINAPI Vxd_GetEdgeFilter(LPDWORD first, LPDWORD second, LPDWORD third, LPDWORD fourth, LPDWORD fifth, LPDWORD sixth);
TACTO_EXTERN DWORD WINAPI Kovo_GetEdgeFilter(LPDWORD first, LPDWORD second, LPDWORD third, LPDWORD fourth, LPDWORD fifth, LPDWORD sixth);

/* SetEdgeActionSettings: Sends the u32 at settings. Refused with 87 without a request when
 * settings is null. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetEdgeActionSettings(const DWORD* settings);
TACTO_EXTERN DWORD WINAPI Vxd_SetEdgeActionSettings(const DWORD* settings);
TACTO_EXTERN DWORD WINAPI Kovo_SetEdgeActionSettings(const DWORD* settings);

/* ---- Pointing stick settings ----------------------------------------------------------------- */

TACTO_EXTERN DWORD WINAPI IOCTL_EnableFB(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_EnableFB(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_EnableFB(DWORD value);

TACTO_EXTERN DWORD WINAPI IOCTL_SetSPTapping(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetSPTapping(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetSPTapping(DWORD value);

TACTO_EXTERN DWORD WINAPI IOCTL_SetSPHwTapping(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetSPHwTapping(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetSPHwTapping(DWORD value);

TACTO_EXTERN DWORD WINAPI IOCTL_SetSPTapSettings(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetSPTapSettings(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetSPTapSettings(DWORD value);

TACTO_EXTERN DWORD WINAPI IOCTL_SetSPFunction(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetSPFunction(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetSPFunction(DWORD value);

TACTO_EXTERN DWORD WINAPI IOCTL_SetSPScroll(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetSPScroll(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetSPScroll(DWORD value);

TACTO_EXTERN DWORD WINAPI IOCTL_SPEnableFB(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SPEnableFB(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SPEnableFB(DWORD value);

TACTO_EXTERN DWORD WINAPI IOCTL_SetSPLeftRightButtonAreaRect(DWORD first, DWORD second, DWORD third, DWORD fourth, DWORD fifth);
TACTO_EXTERN DWORD WINAPI Vxd_SetSPLeftRightButtonAreaRect(DWORD first, DWORD second, DWORD third, DWORD fourth, DWORD fifth);

TACTO_EXTERN DWORD WINAPI IOCTL_GetSP_ButtonPresence(LPDWORD replyPointer);
TACTO_EXTERN DWORD WINAPI Vxd_GetSP_ButtonPresence(LPDWORD replyPointer);

/* ---- Replay table and session relay ---------------------------------------------------------- */

TACTO_EXTERN DWORD WINAPI IOCTL_SetPostMsgInfo(DWORD first, DWORD second, DWORD third);
TACTO_EXTERN DWORD WINAPI Vxd_SetPostMsgInfo(DWORD first, DWORD second, DWORD third);
TACTO_EXTERN DWORD WINAPI Kovo_SetPostMsgInfo(DWORD first, DWORD second, DWORD third);

/* SetCoordinateMode: second, third, fourth, fifth and sixth: only the low 16 bits are read. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetCoordinateMode(DWORD first, DWORD second, DWORD third, DWORD fourth, DWORD fifth, DWORD sixth, DWORD seventh);
TACTO_EXTERN DWORD WINAPI Vxd_SetCoordinateMode(DWORD first, DWORD second, DWORD third, DWORD fourth, DWORD fifth, DWORD sixth, DWORD seventh);
TACTO_EXTERN DWORD WINAPI Kovo_SetCoordinateMode(DWORD first, DWORD second, DWORD third, DWORD fourth, DWORD fifth, DWORD sixth, DWORD seventh);

/* SetMouseMonitor: second and third: only the low 16 bits are read. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetMouseMonitor(DWORD first, DWORD second, DWORD third, DWORD fourth);
TACTO_EXTERN DWORD WINAPI Vxd_SetMouseMonitor(DWORD first, DWORD second, DWORD third, DWORD fourth);
TACTO_EXTERN DWORD WINAPI Kovo_SetMouseMonitor(DWORD first, DWORD second, DWORD third, DWORD fourth);

/* NotifyPluggedinPS2Device: second: only the low 8 bits are read. */
TACTO_EXTERN DWORD WINAPI IOCTL_NotifyPluggedinPS2Device(DWORD first, DWORD second, DWORD third);
TACTO_EXTERN DWORD WINAPI Vxd_NotifyPluggedinPS2Device(DWORD first, DWORD second, DWORD third);
TACTO_EXTERN DWORD WINAPI Kovo_NotifyPluggedinPS2Device(DWORD first, DWORD second, DWORD third);

/* SetButtonMonitor: Result: 0 when the driver accepted the request and replied with a word that
 * is not 0, otherwise 1. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetButtonMonitor(DWORD first, DWORD second);
TACTO_EXTERN DWORD WINAPI Vxd_SetButtonMonitor(DWORD first, DWORD second);
TACTO_EXTERN DWORD WINAPI Kovo_SetButtonMonitor(DWORD first, DWORD second);

/* ---- Event masks and injected events --------------------------------------------------------- */

TACTO_EXTERN DWORD WINAPI IOCTL_SetButtonEventMask(DWORD mask);
TACTO_EXTERN DWORD WINAPI Vxd_SetButtonEventMask(DWORD mask);
TACTO_EXTERN DWORD WINAPI Kovo_SetButtonEventMask(DWORD mask);

TACTO_EXTERN DWORD WINAPI IOCTL_GetButtonEventMask(LPDWORD replyPointer);
TACTO_EXTERN DWORD WINAPI Vxd_GetButtonEventMask(LPDWORD replyPointer);
TACTO_EXTERN DWORD WINAPI Kovo_GetButtonEventMask(LPDWORD replyPointer);

TACTO_EXTERN DWORD WINAPI IOCTL_SetAPCParam(DWORD first, DWORD second);
TACTO_EXTERN DWORD WINAPI Vxd_SetAPCParam(DWORD first, DWORD second);
TACTO_EXTERN DWORD WINAPI Kovo_SetAPCParam(DWORD first, DWORD second);

TACTO_EXTERN DWORD WINAPI IOCTL_SetWheelEvent(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetWheelEvent(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetWheelEvent(DWORD value);

/* SetMouseEvent: Fails with 0xFFFFFFFF and last error 87, without a request, when record is
 * null. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetMouseEvent(const TactoMouseEventRecord* record);
TACTO_EXTERN DWORD WINAPI Vxd_SetMouseEvent(const TactoMouseEventRecord* record);
TACTO_EXTERN DWORD WINAPI Kovo_SetMouseEvent(const TactoMouseEventRecord* record);

/* ---- Driver event channels ------------------------------------------------------------------- */

TACTO_EXTERN DWORD WINAPI IOCTL_ApcCreateEvent(void);
TACTO_EXTERN DWORD WINAPI Vxd_ApcCreateEvent(void);
TACTO_EXTERN DWORD WINAPI Kovo_ApcCreateEvent(void);

TACTO_EXTERN DWORD WINAPI IOCTL_ApcDeleteEvent(void);
TACTO_EXTERN DWORD WINAPI Vxd_ApcDeleteEvent(void);
TACTO_EXTERN DWORD WINAPI Kovo_ApcDeleteEvent(void);

/* ApcSetUserModeEvent: event: a value of the caller, passed through. */
TACTO_EXTERN DWORD WINAPI IOCTL_ApcSetUserModeEvent(DWORD event);
TACTO_EXTERN DWORD WINAPI Vxd_ApcSetUserModeEvent(DWORD event);
TACTO_EXTERN DWORD WINAPI Kovo_ApcSetUserModeEvent(DWORD event);

TACTO_EXTERN DWORD WINAPI IOCTL_ApcGetData(TactoApcData* buffer);
TACTO_EXTERN DWORD WINAPI Vxd_ApcGetData(TactoApcData* buffer);
TACTO_EXTERN DWORD WINAPI Kovo_ApcGetData(TactoApcData* buffer);

TACTO_EXTERN DWORD WINAPI IOCTL_SetSrcIputEvent(DWORD event);
TACTO_EXTERN DWORD WINAPI Kovo_SetSrcIputEvent(DWORD event);

TACTO_EXTERN DWORD WINAPI IOCTL_DelSrcIputEvent(void);
TACTO_EXTERN DWORD WINAPI Kovo_DelSrcIputEvent(void);

/* GetSrcInput: Refused with 87 without a request when buffer is null, or (after the warning box
 * with 431) when its size word is not 29208. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetSrcInput(TactoSrcInputBuffer* buffer);
TACTO_EXTERN DWORD WINAPI Kovo_GetSrcInput(TactoSrcInputBuffer* buffer);

/* Request_MultiUser: Refused with 87 without a request when block is null. */
TACTO_EXTERN DWORD WINAPI IOCTL_Request_MultiUser(const TactoMultiUserBlock* block);
TACTO_EXTERN DWORD WINAPI Vxd_Request_MultiUser(const TactoMultiUserBlock* block);
TACTO_EXTERN DWORD WINAPI Kovo_Request_MultiUser(const TactoMultiUserBlock* block);

/* Request_MultiUserEx: first: not read. Refused with 87 without a request when block is null. */
TACTO_EXTERN DWORD WINAPI IOCTL_Request_MultiUserEx(DWORD first, const TactoMultiUserExBlock* block);
TACTO_EXTERN DWORD WINAPI Vxd_Request_MultiUserEx(DWORD first, const TactoMultiUserExBlock* block);
TACTO_EXTERN DWORD WINAPI Kovo_Request_MultiUserEx(DWORD first, const TactoMultiUserExBlock* block);

/* ---- Setting registry access ----------------------------------------------------------------- */

/* ReadRegDw: The stored 32-bit value of a setting, or fallback when it cannot be read: an id
 * that is not a setting id, a per-user value that is missing or longer than 4 bytes, a driver
 * that cannot be reached. A per-user value of fewer than 4 bytes reads as its bytes followed by
 * zeros. When the per-user key exists but does not open for reading, fallback is first written
 * into it. Result: the stored value, or the default when it cannot be read. */
TACTO_EXTERN DWORD WINAPI IOCTL_ReadRegDw(DWORD settingId, DWORD fallback);
TACTO_EXTERN DWORD WINAPI Vxd_ReadRegDw(DWORD settingId, DWORD fallback);
TACTO_EXTERN DWORD WINAPI Kovo_ReadRegDw(DWORD settingId, DWORD fallback);

/* WriteRegDw: Stores the value as a REG_DWORD: 1 when written, or handed to the driver (whatever
 * the driver answers); 0 for an id that is not a setting id or when the per-user key is missing
 * or cannot be written. The per-user key is never created. Result: 1 when written (or handed to
 * the driver), 0 when not. */
TACTO_EXTERN DWORD WINAPI IOCTL_WriteRegDw(DWORD settingId, DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_WriteRegDw(DWORD settingId, DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_WriteRegDw(DWORD settingId, DWORD value);

/* ---- Driver registry maintenance ------------------------------------------------------------- */

/* UpdateKovoHKLM: The driver updates its machine-wide settings from the block. Fails with
 * 0xFFFFFFFF and last error 87, without a request, when block is null. */
TACTO_EXTERN DWORD WINAPI IOCTL_UpdateKovoHKLM(const TactoUpdateBlock* block);
TACTO_EXTERN DWORD WINAPI Vxd_UpdateKovoHKLM(const TactoUpdateBlock* block);
TACTO_EXTERN DWORD WINAPI Kovo_UpdateKovoHKLM(const TactoUpdateBlock* block);

/* UpdateKovoHKLM_SubKey: The driver updates a subkey of its machine-wide settings from the
 * block. Fails with 0xFFFFFFFF and last error 87, without a request, when block is null. */
TACTO_EXTERN DWORD WINAPI IOCTL_UpdateKovoHKLM_SubKey(const TactoUpdateBlock* block);
TACTO_EXTERN DWORD WINAPI Vxd_UpdateKovoHKLM_SubKey(const TactoUpdateBlock* block);
TACTO_EXTERN DWORD WINAPI Kovo_UpdateKovoHKLM_SubKey(const TactoUpdateBlock* block);

/* InitRegOnFirstRun: The driver initialises its registry settings, as on the first run. */
TACTO_EXTERN DWORD WINAPI IOCTL_InitRegOnFirstRun(void);
TACTO_EXTERN DWORD WINAPI Vxd_InitRegOnFirstRun(void);
TACTO_EXTERN DWORD WINAPI Kovo_InitRegOnFirstRun(void);

/* clang-format on */

#endif
