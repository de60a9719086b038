/* Every export of Tacto.dll, one declaration per name, with the blocks that it sends and
 * receives, what its result means and what the library refuses. Generated from
 * src/core/operations.inc and src/core/blocks.inc by tacto_generate: do not edit; include
 * tacto.h. docs/operations.md and docs/results.md say the same at more length.
 *
 * Blocks are laid out as "at OFFSET WIDTH CONTENT", little-endian, without the 16-bit zero word
 * that the channel puts in front of every block it sends.
 *
 * The device. Each request opens the filter device \\.\Pdfiltr, or \\.\Pdhfiltr when the value
 * "KovoDeviceIFSupport" under HKEY_LOCAL_MACHINE\SOFTWARE\Kovo\Padrix is 1 (read as 4 bytes
 * whatever its type) when the process loads the library. The library reads it then, once: a
 * change takes effect in the processes that load the library afterwards. (Where that key exists
 * but does not open for reading while it opens for writing, the library writes 0 into the value
 * first; it creates no key.) The device is opened for reading and writing with share mode 0, and
 * closed before the call returns: no handle is kept between calls.
 *
 * One request. An operation that reaches the driver makes one synchronous device-control
 * request, and the calling thread waits until the driver has completed it. Only GetDeviceType
 * and GetDeviceType2 send their request again, while it fails with ERROR_BUS_RESET (1111): up to
 * 25 tries with a sleep of 200 ms after each, so at most 25 requests and 5 s of sleeping. The
 * warning box holds the calling thread until it is closed, and GetTPOnOffStatus waits for the
 * on/off utility's answer. The library keeps nothing between calls but the replay table, whose
 * slots it writes and reads under a flag of their own: calls from any threads and processes are
 * otherwise independent of each other. (The replay of the replayable registrations, after a
 * console connect, is the library's own request, on the thread of its window.)
 *
 * The input. A block reaches the driver behind a 16-bit zero word, so the driver sees its size
 * plus 2 bytes; one request carries a block of at most 2050 bytes. What the library reads of the
 * caller's memory (a caller's block, the words at a pointer) it reads during the call, and keeps
 * nothing of it.
 *
 * The reply. The library never learns how many bytes the driver wrote: a request that succeeded
 * reports success whatever the driver wrote, and the bytes that it did not write keep what they
 * held. Clear (or fill with a pattern) the caller's memory that receives a reply before the
 * call, to tell the reply from what was there before; these operations write into the caller's
 * memory: GetVersion, GetDeviceType, GetDeviceType2, GetTouchPadStatus, GetDeviceStatus,
 * GetDrvSettings, GetDeviceID, SearchDevices, GetButtonCount, MouseGetInitStatus, GetDevCaps,
 * GetPacketFormat, GetPort, SendCommandSet, SendCommandSet_I2C, ReadPhysMemory,
 * FindStrPhysMemory, GetAbsData, GetInitLog, Diagnostics, GetSensitivity, GetBallisticCurve,
 * GetSpeed, GetVariableAccTable, GetVariableAccTableIndex, Get_SpRaw_Acc, GetTouchSensitivity,
 * GetZThresholdMode, GetDisableTracking, GetMuShortening, GetGlideExtendSetting,
 * GetMultiTouchParams, GetTouchPadDisable, GetTapping, GetCornerTapOffset, GetButtonLED,
 * GetArea, GetAreaSwitchRect, GetPzWebAssistRect, GetPzScrollRect, GetSP_ButtonPresence,
 * GetButtonEventMask, ApcGetData and GetSrcInput. The driver's reply may write over the size
 * word at the start of a caller's block: set it again before every call that uses the block
 * again, for GetDevCaps, SendCommandSet_I2C, Diagnostics, GetMultiTouchParams, GetSrcInput,
 * TactoReadSetting, TactoWriteSetting and TactoGetConfiguration. */
#ifndef TACTO_OPERATIONS_H
#define TACTO_OPERATIONS_H

/* One declaration per line, so that grep finds each name: not for clang-format. */
/* clang-format off */
#include "tacto/common.h"
#include "tacto/device.h"
#include "tacto/events.h"
#include "tacto/input.h"
#include "tacto/own.h"
#include "tacto/pointer.h"
#include "tacto/settings.h"

/* ---- Device identity and status queries ------------------------------------------------------ */

/* GetVersion: The driver's version.
 * Input: 16 bytes: empty query block: all zeros.
 * Output: the caller's size: the caller's buffer at replyBuffer: the driver's reply, which the
 * library does not read.
 * Result: the status result.
 * legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetVersion(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Vxd_GetVersion(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Kovo_GetVersion(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);

/* GetDeviceType: The type of the attached device.
 * Input: 16 bytes: empty query block: all zeros.
 * Output: the caller's size: the caller's buffer at replyBuffer: the driver's reply, which the
 * library does not read.
 * Result: the status result of the last try: the request is sent up to 25 times, 200 ms apart,
 * while it fails because the device bus is being reset.
 * legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetDeviceType(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Vxd_GetDeviceType(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Kovo_GetDeviceType(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);

/* GetDeviceType2:
 * Input: 16 bytes: empty query block: all zeros.
 * Output: the caller's size: the caller's buffer at replyBuffer: the driver's reply, which the
 * library does not read.
 * Result: the status result of the last try: the request is sent up to 25 times, 200 ms apart,
 * while it fails because the device bus is being reset.
 * legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetDeviceType2(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Vxd_GetDeviceType2(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Kovo_GetDeviceType2(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);

/* GetTouchPadStatus:
 * Output: 4 bytes: the caller's u32 at statusPointer: the driver's reply, which the library does
 * not read.
 * Result: the status result.
 * legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetTouchPadStatus(DWORD legacyDevice, LPDWORD statusPointer);
TACTO_EXTERN DWORD WINAPI Vxd_GetTouchPadStatus(DWORD legacyDevice, LPDWORD statusPointer);
TACTO_EXTERN DWORD WINAPI Kovo_GetTouchPadStatus(DWORD legacyDevice, LPDWORD statusPointer);

/* GetDeviceStatus:
 * Input: 16 bytes: empty query block: all zeros.
 * Output: the caller's size: the caller's buffer at replyBuffer: the driver's reply, which the
 * library does not read.
 * Result: the status result.
 * legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetDeviceStatus(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Vxd_GetDeviceStatus(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Kovo_GetDeviceStatus(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);

/* GetDrvSettings:
 * Input: 16 bytes: empty query block: all zeros.
 * Output: the caller's size: the caller's buffer at replyBuffer: the driver's reply, which the
 * library does not read.
 * Result: the status result.
 * legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetDrvSettings(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Vxd_GetDrvSettings(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Kovo_GetDrvSettings(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);

/* GetDeviceID:
 * Input: 16 bytes: empty query block: all zeros.
 * Output: the caller's size: the caller's buffer at replyBuffer: the driver's reply, which the
 * library does not read.
 * Result: the status result.
 * legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetDeviceID(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Vxd_GetDeviceID(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Kovo_GetDeviceID(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);

/* SearchDevices:
 * Input: 16 bytes: empty query block: all zeros.
 * Output: the caller's size: the caller's buffer at replyBuffer: the driver's reply, which the
 * library does not read.
 * Result: the status result.
 * legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_SearchDevices(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Vxd_SearchDevices(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Kovo_SearchDevices(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);

/* GetButtonCount: Sends the u32 at valuePointer with secondArgument; the driver's reply replaces
 * it.
 * Input: 12 bytes: button count block: at 0 u32 0; at 4 u32 secondArgument; at 8 u32 the u32 at
 * valuePointer, read before the request.
 * Output: 4 bytes: the caller's u32 at valuePointer: the driver's reply, which the library does
 * not read.
 * Result: the status result.
 * legacyDevice: not read. Refused with 87 without a request, the last error untouched, when
 * valuePointer is null. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetButtonCount(DWORD legacyDevice, DWORD secondArgument, LPDWORD valuePointer);
TACTO_EXTERN DWORD WINAPI Vxd_GetButtonCount(DWORD legacyDevice, DWORD secondArgument, LPDWORD valuePointer);
TACTO_EXTERN DWORD WINAPI Kovo_GetButtonCount(DWORD legacyDevice, DWORD secondArgument, LPDWORD valuePointer);

/* MouseGetInitStatus:
 * Output: 4 bytes: the caller's u32 at statusPointer: the driver's reply, which the library does
 * not read.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_MouseGetInitStatus(LPDWORD statusPointer);
TACTO_EXTERN DWORD WINAPI Kovo_MouseGetInitStatus(LPDWORD statusPointer);

/* GetDevCaps: The driver writes its reply over the block, the size included.
 * Output: 92 bytes: TactoDevCapsBlock at capabilitiesBlock: at 0 u32 the block's size, 92, which
 * the caller sets before the call; the driver's reply may write over it; at 4 88 bytes the
 * capabilities, as the driver defines them.
 * Result: the status result.
 * Refused with 87 without a request, the last error untouched, when capabilitiesBlock is null,
 * or (after the warning box with 428) its size word is not 92. The warning box is modal and
 * owned by no window: the call returns only once someone has closed it. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetDevCaps(TactoDevCapsBlock* capabilitiesBlock);
TACTO_EXTERN DWORD WINAPI Kovo_GetDevCaps(TactoDevCapsBlock* capabilitiesBlock);

/* GetPacketFormat:
 * Input: 4 bytes: packet format block: value, its low 16 bits, zero-extended.
 * Output: 2 bytes: the caller's u16 at replyPointer: the driver's reply, which the library does
 * not read.
 * Result: the status result.
 * value: only the low 16 bits are read. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetPacketFormat(DWORD value, LPWORD replyPointer);
TACTO_EXTERN DWORD WINAPI Kovo_GetPacketFormat(DWORD value, LPWORD replyPointer);

/* ---- Device lifecycle, ports and power ------------------------------------------------------- */

/* Init_Device:
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_Init_Device(void);
TACTO_EXTERN DWORD WINAPI Vxd_Init_Device(void);
TACTO_EXTERN DWORD WINAPI Kovo_Init_Device(void);

/* ReInitDevice:
 * Input: 4 bytes: value block: value.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_ReInitDevice(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_ReInitDevice(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_ReInitDevice(DWORD value);

/* ReInitialize: Sends two zero bytes whatever the argument.
 * Input: 2 bytes: zero block: all zeros.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result.
 * legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_ReInitialize(DWORD legacyDevice);
TACTO_EXTERN DWORD WINAPI Vxd_ReInitialize(DWORD legacyDevice);
TACTO_EXTERN DWORD WINAPI Kovo_ReInitialize(DWORD legacyDevice);

/* RefreshSettings:
 * Input: 4 bytes: value block: device.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_RefreshSettings(DWORD device);
TACTO_EXTERN DWORD WINAPI Vxd_RefreshSettings(DWORD device);
TACTO_EXTERN DWORD WINAPI Kovo_RefreshSettings(DWORD device);

/* SelectDevice:
 * Input: 4 bytes: value block: device.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_SelectDevice(DWORD device);
TACTO_EXTERN DWORD WINAPI Vxd_SelectDevice(DWORD device);
TACTO_EXTERN DWORD WINAPI Kovo_SelectDevice(DWORD device);

/* NotifyPnPIDNumber:
 * Input: 4 bytes: value block: identityNumber.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result.
 * legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_NotifyPnPIDNumber(DWORD legacyDevice, DWORD identityNumber);
TACTO_EXTERN DWORD WINAPI Vxd_NotifyPnPIDNumber(DWORD legacyDevice, DWORD identityNumber);
TACTO_EXTERN DWORD WINAPI Kovo_NotifyPnPIDNumber(DWORD legacyDevice, DWORD identityNumber);

/* ChangePacketFormat:
 * Input: 8 bytes: packet format change block: at 0 u16 firstValue, its low 16 bits; at 2 u16
 * secondValue, its low 16 bits; at 4 u32 0.
 * Result: the status result.
 * firstValue and secondValue: only the low 16 bits are read. */
TACTO_EXTERN DWORD WINAPI IOCTL_ChangePacketFormat(DWORD firstValue, DWORD secondValue);
TACTO_EXTERN DWORD WINAPI Kovo_ChangePacketFormat(DWORD firstValue, DWORD secondValue);

/* SetDeviceToXYZZMode:
 * Input: 4 bytes: value block: value.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetDeviceToXYZZMode(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetDeviceToXYZZMode(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetDeviceToXYZZMode(DWORD value);

/* SetPowerStatus:
 * Input: 4 bytes: value block: powerState.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetPowerStatus(DWORD powerState);
TACTO_EXTERN DWORD WINAPI Vxd_SetPowerStatus(DWORD powerState);
TACTO_EXTERN DWORD WINAPI Kovo_SetPowerStatus(DWORD powerState);

/* GetPort:
 * Input: 2 bytes: port read block: portNumber, its low 16 bits.
 * Output: 4 bytes: the caller's u32 at valuePointer: the driver's reply, which the library does
 * not read.
 * Result: the status result.
 * portNumber: only the low 16 bits are read. legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetPort(DWORD legacyDevice, DWORD portNumber, LPDWORD valuePointer);
TACTO_EXTERN DWORD WINAPI Vxd_GetPort(DWORD legacyDevice, DWORD portNumber, LPDWORD valuePointer);
TACTO_EXTERN DWORD WINAPI Kovo_GetPort(DWORD legacyDevice, DWORD portNumber, LPDWORD valuePointer);

/* SetPort:
 * Input: 4 bytes: port write block: at 0 u16 portNumber, its low 16 bits; at 2 u16 value, its
 * low 8 bits, zero-extended.
 * Result: the status result.
 * portNumber: only the low 16 bits are read. value: only the low 8 bits are read. legacyDevice:
 * not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetPort(DWORD legacyDevice, DWORD portNumber, DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetPort(DWORD legacyDevice, DWORD portNumber, DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetPort(DWORD legacyDevice, DWORD portNumber, DWORD value);

/* RequestGPIOPort:
 * Input: 4 bytes: port request block: at 0 u8 first, its low 8 bits; at 1 u8 second, its low 8
 * bits; at 2 u8 third, its low 8 bits; at 3 u8 0.
 * Output: 1 bytes: discarded reply: the driver may write it; the library never reads it.
 * Result: the status result.
 * first, second and third: only the low 8 bits are read. legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_RequestGPIOPort(DWORD legacyDevice, DWORD first, DWORD second, DWORD third);
TACTO_EXTERN DWORD WINAPI Vxd_RequestGPIOPort(DWORD legacyDevice, DWORD first, DWORD second, DWORD third);

/* ---- Raw device access and diagnostics ------------------------------------------------------- */

/* SendCommandSet: The block is sent as it is, and the driver's reply overwrites it.
 * Input: 340 bytes: TactoCommandSetBlock at commandSetBlock: the caller's bytes, unchanged.
 * Output: 340 bytes: TactoCommandSetBlock at commandSetBlock: the driver's reply, unchanged.
 * Result: the status result.
 * Fails with 0xFFFFFFFF and last error 87, without a request, when commandSetBlock is null. */
TACTO_EXTERN DWORD WINAPI IOCTL_SendCommandSet(TactoCommandSetBlock* commandSetBlock);
TACTO_EXTERN DWORD WINAPI Vxd_SendCommandSet(TactoCommandSetBlock* commandSetBlock);
TACTO_EXTERN DWORD WINAPI Kovo_SendCommandSet(TactoCommandSetBlock* commandSetBlock);

/* SendCommandSet_I2C: The whole block is sent, and the driver's reply overwrites it.
 * Input: 1096 bytes: TactoI2CCommandSetBlock at i2cCommandSetBlock: at 0 u16 the block's size,
 * 1096, which the caller sets before the call; at 2 1094 bytes the caller's bytes, unchanged.
 * Output: 1096 bytes: TactoI2CCommandSetBlock at i2cCommandSetBlock: at 0 u16 the block's size,
 * 1096, which the caller sets before the call; the driver's reply may write over it; at 2 1094
 * bytes the driver's reply, unchanged.
 * Result: the status result.
 * Refused with 87 without a request, the last error untouched, when i2cCommandSetBlock is null,
 * or (after the warning box with 500) its size word is not 1096. The warning box is modal and
 * owned by no window: the call returns only once someone has closed it. */
TACTO_EXTERN DWORD WINAPI IOCTL_SendCommandSet_I2C(TactoI2CCommandSetBlock* i2cCommandSetBlock);
TACTO_EXTERN DWORD WINAPI Vxd_SendCommandSet_I2C(TactoI2CCommandSetBlock* i2cCommandSetBlock);
TACTO_EXTERN DWORD WINAPI Kovo_SendCommandSet_I2C(TactoI2CCommandSetBlock* i2cCommandSetBlock);

/* ReadPhysMemory:
 * Input: 4 bytes: physical read block: physicalAddress.
 * Output: the caller's size: the caller's buffer at replyBuffer: the driver's reply, which the
 * library does not read.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_ReadPhysMemory(DWORD physicalAddress, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Vxd_ReadPhysMemory(DWORD physicalAddress, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Kovo_ReadPhysMemory(DWORD physicalAddress, LPVOID replyBuffer, DWORD replySize);

/* FindStrPhysMemory: Sends the two values and the text (null: an empty text).
 * Input: the text's length + 9 bytes: text search block, allocated for the call: at 0 u32
 * firstValue; at 4 u32 secondValue; at 8 the text's length + 1 bytes the characters of text,
 * then a zero byte.
 * Output: 4 bytes: the caller's u32 at resultPointer: the driver's reply, which the library does
 * not read.
 * Result: the status result, or the Windows error code of the allocation when the library cannot
 * allocate the request's block.
 * Refused with 87 without a request, the last error untouched, when the text is longer than
 * TACTO_FIND_TEXT_MAX_LENGTH (2041) characters. */
TACTO_EXTERN DWORD WINAPI IOCTL_FindStrPhysMemory(DWORD firstValue, DWORD secondValue, LPCSTR text, LPDWORD resultPointer);
TACTO_EXTERN DWORD WINAPI Vxd_FindStrPhysMemory(DWORD firstValue, DWORD secondValue, LPCSTR text, LPDWORD resultPointer);
TACTO_EXTERN DWORD WINAPI Kovo_FindStrPhysMemory(DWORD firstValue, DWORD secondValue, LPCSTR text, LPDWORD resultPointer);

/* GetAbsData:
 * Output: the caller's size: the caller's buffer at replyBuffer: the driver's reply, which the
 * library does not read.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetAbsData(LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Vxd_GetAbsData(LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Kovo_GetAbsData(LPVOID replyBuffer, DWORD replySize);

/* GetInitLog:
 * Output: the caller's size: the caller's buffer at replyBuffer: the driver's reply, which the
 * library does not read.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI Kovo_GetInitLog(LPVOID replyBuffer, DWORD replySize);

/* Diagnostics: Nothing of the block is sent; the driver's reply lands in it.
 * Output: 196624 bytes: TactoDiagnosticsBlock at diagnosticsBlock: at 0 u32 the block's size,
 * 196624, which the caller sets before the call; the driver's reply may write over it; at 4
 * 196620 bytes the diagnostics, as the driver defines them.
 * Result: the status result.
 * Refused with 87 without a request, the last error untouched, when diagnosticsBlock is null, or
 * (after the warning box with 436) its size word is not 196624. The driver refusing the block
 * with 87 also shows the warning box with 436, and the call then fails with 0xFFFFFFFF and last
 * error 87. The warning box is modal and owned by no window: the call returns only once someone
 * has closed it. */
TACTO_EXTERN DWORD WINAPI IOCTL_Diagnostics(TactoDiagnosticsBlock* diagnosticsBlock);
TACTO_EXTERN DWORD WINAPI Kovo_Diagnostics(TactoDiagnosticsBlock* diagnosticsBlock);

/* ---- Speed, sensitivity and acceleration ----------------------------------------------------- */

/* GetSensitivity: The sensitivity.
 * Output: the caller's size: the caller's buffer at replyBuffer: the driver's reply, which the
 * library does not read.
 * Result: the status result.
 * legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetSensitivity(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Vxd_GetSensitivity(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Kovo_GetSensitivity(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);

/* SetSensitivity:
 * Input: 2 bytes: value block: value, its low 16 bits.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result.
 * value: only the low 16 bits are read. legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetSensitivity(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetSensitivity(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetSensitivity(DWORD legacyDevice, DWORD value);

/* GetBallisticCurve:
 * Output: the caller's size: the caller's buffer at replyBuffer: the driver's reply, which the
 * library does not read.
 * Result: the status result.
 * legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetBallisticCurve(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Vxd_GetBallisticCurve(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Kovo_GetBallisticCurve(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);

/* SetBallisticCurve:
 * Input: 2 bytes: value block: value, its low 16 bits.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result.
 * value: only the low 16 bits are read. legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetBallisticCurve(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetBallisticCurve(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetBallisticCurve(DWORD legacyDevice, DWORD value);

/* SetRotation:
 * Input: 2 bytes: value block: value, its low 16 bits.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result.
 * value: only the low 16 bits are read. legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetRotation(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetRotation(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetRotation(DWORD legacyDevice, DWORD value);

/* GetSpeed: Sends the u32 at valuePointer with the selector; the driver's reply replaces it.
 * Input: 12 bytes: SpeedBlock: at 0 u32 0; at 4 u32 speedSelector; at 8 u32 the u32 at
 * valuePointer, read before the request.
 * Output: 4 bytes: the caller's u32 at valuePointer: the driver's reply, which the library does
 * not read.
 * Result: the status result.
 * legacyDevice: not read. Refused with 87 without a request, the last error untouched, when
 * valuePointer is null. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetSpeed(DWORD legacyDevice, DWORD speedSelector, LPDWORD valuePointer);
TACTO_EXTERN DWORD WINAPI Vxd_GetSpeed(DWORD legacyDevice, DWORD speedSelector, LPDWORD valuePointer);
TACTO_EXTERN DWORD WINAPI Kovo_GetSpeed(DWORD legacyDevice, DWORD speedSelector, LPDWORD valuePointer);

/* SetSpeed:
 * Input: 12 bytes: SpeedBlock: at 0 u32 0; at 4 u32 speedSelector; at 8 u32 value.
 * Result: the status result.
 * legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetSpeed(DWORD legacyDevice, DWORD speedSelector, DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetSpeed(DWORD legacyDevice, DWORD speedSelector, DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetSpeed(DWORD legacyDevice, DWORD speedSelector, DWORD value);

/* SetVariableAccTable:
 * Input: 198 bytes: TactoVariableAccTable at table: the caller's bytes, unchanged.
 * Result: the status result.
 * Fails with 0xFFFFFFFF and last error 87, without a request, when table is null. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetVariableAccTable(const TactoVariableAccTable* table);
TACTO_EXTERN DWORD WINAPI Vxd_SetVariableAccTable(const TactoVariableAccTable* table);
TACTO_EXTERN DWORD WINAPI Kovo_SetVariableAccTable(const TactoVariableAccTable* table);

/* GetVariableAccTable: The caller's table goes to the driver, and the driver's reply replaces
 * it.
 * Input: 198 bytes: TactoVariableAccTable at table: the caller's bytes, unchanged.
 * Output: 198 bytes: TactoVariableAccTable at table: the driver's reply, unchanged.
 * Result: the status result.
 * Fails with 0xFFFFFFFF and last error 87, without a request, when table is null. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetVariableAccTable(TactoVariableAccTable* table);
TACTO_EXTERN DWORD WINAPI Vxd_GetVariableAccTable(TactoVariableAccTable* table);
TACTO_EXTERN DWORD WINAPI Kovo_GetVariableAccTable(TactoVariableAccTable* table);

/* SetVariableAccTableIndex:
 * Input: 4 bytes: table index: index.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetVariableAccTableIndex(DWORD index);
TACTO_EXTERN DWORD WINAPI Vxd_SetVariableAccTableIndex(DWORD index);
TACTO_EXTERN DWORD WINAPI Kovo_SetVariableAccTableIndex(DWORD index);

/* GetVariableAccTableIndex:
 * Output: 4 bytes: the caller's u32 at indexPointer: the driver's reply, which the library does
 * not read.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetVariableAccTableIndex(LPDWORD indexPointer);
TACTO_EXTERN DWORD WINAPI Vxd_GetVariableAccTableIndex(LPDWORD indexPointer);
TACTO_EXTERN DWORD WINAPI Kovo_GetVariableAccTableIndex(LPDWORD indexPointer);

/* Set_SpRaw_Acc: The pointing stick's raw acceleration block.
 * Input: the caller's size: the caller's buffer at buffer: the caller's bytes, unchanged.
 * Result: the status result.
 * Refused with 87 without a request, the last error untouched, when the size is above 2050, the
 * most that one request carries. */
TACTO_EXTERN DWORD WINAPI IOCTL_Set_SpRaw_Acc(LPCVOID buffer, DWORD size);
TACTO_EXTERN DWORD WINAPI Vxd_Set_SpRaw_Acc(LPCVOID buffer, DWORD size);
TACTO_EXTERN DWORD WINAPI Kovo_Set_SpRaw_Acc(LPCVOID buffer, DWORD size);

/* Get_SpRaw_Acc: The pointing stick's raw acceleration block.
 * Output: the caller's size: the caller's buffer at buffer: the driver's reply, which the
 * library does not read.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_Get_SpRaw_Acc(LPVOID buffer, DWORD size);
TACTO_EXTERN DWORD WINAPI Vxd_Get_SpRaw_Acc(LPVOID buffer, DWORD size);
TACTO_EXTERN DWORD WINAPI Kovo_Get_SpRaw_Acc(LPVOID buffer, DWORD size);

/* ---- Touch detection and pressure ------------------------------------------------------------ */

/* SetTouchSensitivity:
 * Input: 4 bytes: value block: value.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetTouchSensitivity(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetTouchSensitivity(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetTouchSensitivity(DWORD value);

/* GetTouchSensitivity:
 * Output: 4 bytes: the caller's u32 at replyPointer: the driver's reply, which the library does
 * not read.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetTouchSensitivity(LPDWORD replyPointer);
TACTO_EXTERN DWORD WINAPI Vxd_GetTouchSensitivity(LPDWORD replyPointer);
TACTO_EXTERN DWORD WINAPI Kovo_GetTouchSensitivity(LPDWORD replyPointer);

/* SetZThresholdMode:
 * Input: 4 bytes: value block: mode.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetZThresholdMode(DWORD mode);
TACTO_EXTERN DWORD WINAPI Vxd_SetZThresholdMode(DWORD mode);
TACTO_EXTERN DWORD WINAPI Kovo_SetZThresholdMode(DWORD mode);

/* GetZThresholdMode:
 * Output: 4 bytes: the caller's u32 at replyPointer: the driver's reply, which the library does
 * not read.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetZThresholdMode(LPDWORD replyPointer);
TACTO_EXTERN DWORD WINAPI Vxd_GetZThresholdMode(LPDWORD replyPointer);
TACTO_EXTERN DWORD WINAPI Kovo_GetZThresholdMode(LPDWORD replyPointer);

/* SetPressSelect:
 * Input: 4 bytes: value block: value.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetPressSelect(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetPressSelect(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetPressSelect(DWORD value);

/* SetSpZThreshold:
 * Input: 4 bytes: value block: threshold.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetSpZThreshold(DWORD threshold);
TACTO_EXTERN DWORD WINAPI Vxd_SetSpZThreshold(DWORD threshold);
TACTO_EXTERN DWORD WINAPI Kovo_SetSpZThreshold(DWORD threshold);

/* SetTouch:
 * Input: 2 bytes: touch value block: value, its low 16 bits.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result.
 * value: only the low 16 bits are read. legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetTouch(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetTouch(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetTouch(DWORD legacyDevice, DWORD value);

/* EnabeTouchMode:
 * Input: 4 bytes: value block: value.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_EnabeTouchMode(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_EnabeTouchMode(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_EnabeTouchMode(DWORD value);

/* ForceCompensation: Tells the driver to compensate now; carries no data.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_ForceCompensation(void);
TACTO_EXTERN DWORD WINAPI Kovo_ForceCompensation(void);

/* ---- Motion modes and tracking --------------------------------------------------------------- */

/* EnableMovement:
 * Input: 4 bytes: value block: value.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_EnableMovement(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_EnableMovement(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_EnableMovement(DWORD value);

/* SetDisplayMode:
 * Input: 4 bytes: DisplayModeBlock: at 0 u16 firstValue, its low 16 bits; at 2 u16 secondValue,
 * its low 16 bits.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result.
 * firstValue and secondValue: only the low 16 bits are read. legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetDisplayMode(DWORD legacyDevice, DWORD firstValue, DWORD secondValue);
TACTO_EXTERN DWORD WINAPI Vxd_SetDisplayMode(DWORD legacyDevice, DWORD firstValue, DWORD secondValue);
TACTO_EXTERN DWORD WINAPI Kovo_SetDisplayMode(DWORD legacyDevice, DWORD firstValue, DWORD secondValue);

/* SetAbsolute:
 * Input: 2 bytes: absolute mode block: at 0 u8 value, its low 8 bits; at 1 u8 0.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result.
 * value: only the low 8 bits are read. legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetAbsolute(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetAbsolute(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetAbsolute(DWORD legacyDevice, DWORD value);

/* EnableInertialMovement:
 * Input: 4 bytes: value block: value.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_EnableInertialMovement(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_EnableInertialMovement(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_EnableInertialMovement(DWORD value);

/* SetDisableTracking:
 * Input: 4 bytes: value block: value.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result.
 * legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetDisableTracking(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetDisableTracking(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetDisableTracking(DWORD legacyDevice, DWORD value);

/* GetDisableTracking:
 * Output: 4 bytes: the caller's u32 at replyPointer: the driver's reply, which the library does
 * not read.
 * Result: the status result.
 * legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetDisableTracking(DWORD legacyDevice, LPDWORD replyPointer);
TACTO_EXTERN DWORD WINAPI Vxd_GetDisableTracking(DWORD legacyDevice, LPDWORD replyPointer);
TACTO_EXTERN DWORD WINAPI Kovo_GetDisableTracking(DWORD legacyDevice, LPDWORD replyPointer);

/* SetMuShortening:
 * Input: 4 bytes: value block: value.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetMuShortening(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetMuShortening(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetMuShortening(DWORD value);

/* GetMuShortening:
 * Output: 4 bytes: the caller's u32 at replyPointer: the driver's reply, which the library does
 * not read.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetMuShortening(LPDWORD replyPointer);
TACTO_EXTERN DWORD WINAPI Vxd_GetMuShortening(LPDWORD replyPointer);
TACTO_EXTERN DWORD WINAPI Kovo_GetMuShortening(LPDWORD replyPointer);

/* SetGlideExtendSetting:
 * Input: 32 bytes: TactoGlideExtendSettings at settings: the caller's bytes, unchanged.
 * Result: the status result.
 * Fails with 0xFFFFFFFF and last error 87, without a request, when settings is null. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetGlideExtendSetting(const TactoGlideExtendSettings* settings);
TACTO_EXTERN DWORD WINAPI Vxd_SetGlideExtendSetting(const TactoGlideExtendSettings* settings);
TACTO_EXTERN DWORD WINAPI Kovo_SetGlideExtendSetting(const TactoGlideExtendSettings* settings);

/* GetGlideExtendSetting:
 * Output: 32 bytes: TactoGlideExtendSettings at settings: the driver's reply, unchanged.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetGlideExtendSetting(TactoGlideExtendSettings* settings);
TACTO_EXTERN DWORD WINAPI Vxd_GetGlideExtendSetting(TactoGlideExtendSettings* settings);
TACTO_EXTERN DWORD WINAPI Kovo_GetGlideExtendSetting(TactoGlideExtendSettings* settings);

/* ---- Multi-touch and usability parameter blocks ---------------------------------------------- */

/* SetMultiTouchParams: The multi-touch parameters, moved as one block.
 * Input: 664 bytes: MultiTouchParamsBlock at block: at 0 u16 the block's size, 664, which the
 * caller sets before the call; at 2 662 bytes the caller's bytes, unchanged.
 * Result: the status result.
 * Refused with 87 without a request, the last error untouched, when block is null, or (after the
 * warning box with 320) its size word is not 664. The driver refusing the block with 87 also
 * shows the warning box with 320, and the call then fails with 0xFFFFFFFF and last error 87. The
 * warning box is modal and owned by no window: the call returns only once someone has closed it. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetMultiTouchParams(const MultiTouchParamsBlock* block);
TACTO_EXTERN DWORD WINAPI Kovo_SetMultiTouchParams(const MultiTouchParamsBlock* block);

/* GetMultiTouchParams: The multi-touch parameters, moved as one block; nothing of it is sent,
 * and the driver decides how much of the block its reply writes.
 * Output: 664 bytes: MultiTouchParamsBlock at block: at 0 u16 the block's size, 664, which the
 * caller sets before the call; the driver's reply may write over it; at 2 662 bytes the driver's
 * reply, unchanged.
 * Result: the status result.
 * Refused with 87 without a request, the last error untouched, when block is null, or (after the
 * warning box with 321) its size word is not 664. The driver refusing the block with 87 also
 * shows the warning box with 321, and the call then fails with 0xFFFFFFFF and last error 87. The
 * warning box is modal and owned by no window: the call returns only once someone has closed it. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetMultiTouchParams(MultiTouchParamsBlock* block);
TACTO_EXTERN DWORD WINAPI Kovo_GetMultiTouchParams(MultiTouchParamsBlock* block);

/* SetUsabilityParam: The usability parameters, sent unchanged.
 * Input: 500 bytes: TactoUsabilityParams at block: the caller's bytes, unchanged.
 * Result: the status result.
 * Refused with 87 without a request, the last error untouched, when block is null. */
TACTO_EXTERN DWORD WINAPI Kovo_SetUsabilityParam(const TactoUsabilityParams* block);

/* ---- Touchpad on/off state ------------------------------------------------------------------- */
/* The OEM on/off utility is a program of its own with a top-level window of class "Nuvola"
 * (TACTO_ONOFF_UTILITY_CLASS), which the library looks up on every call and keeps no handle of.
 * SetTPOnOffStatus posts it TPOnOffNotifyMessage (wParam the value, lParam 0) once the driver
 * has accepted the change, and does not wait for it; SetTouchPadDisable sends the same request
 * and tells no one. GetTPOnOffStatus sends the same request as GetTouchPadDisable, then sends
 * the utility TPOnOffQueryMessage (wParam the driver's on/off state, 0 when the request failed;
 * lParam 0) and waits for the answer, which is its result, for as long as the utility keeps
 * taking messages. A utility that does not respond when it is asked (one that Windows considers
 * hung, as it has taken no message for 5 seconds) is given up at once, and one that stops
 * responding while it answers after TACTO_ONOFF_QUERY_TIMEOUT milliseconds; the call then gives
 * 0, with last error ERROR_TIMEOUT (1460). Under Wine, which does not tell a slow utility from a
 * hung one while it waits, no answer is waited for longer than TACTO_ONOFF_QUERY_TIMEOUT
 * milliseconds. Without the utility the call gives 0 at once. */

/* DisableTouchpad:
 * Input: 4 bytes: on/off value block: value.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_DisableTouchpad(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_DisableTouchpad(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_DisableTouchpad(DWORD value);

/* SetTouchPadDisable:
 * Input: 4 bytes: on/off value block: value.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetTouchPadDisable(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetTouchPadDisable(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetTouchPadDisable(DWORD value);

/* GetTouchPadDisable:
 * Output: 4 bytes: the caller's u32 at replyPointer: the driver's reply, which the library does
 * not read.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetTouchPadDisable(LPDWORD replyPointer);
TACTO_EXTERN DWORD WINAPI Vxd_GetTouchPadDisable(LPDWORD replyPointer);
TACTO_EXTERN DWORD WINAPI Kovo_GetTouchPadDisable(LPDWORD replyPointer);

/* SetTPOnOffStatus: The same request as SetTouchPadDisable; when it succeeds, the on/off
 * utility's window is posted TPOnOffNotifyMessage with the value.
 * Input: 4 bytes: on/off value block: value.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetTPOnOffStatus(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetTPOnOffStatus(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetTPOnOffStatus(DWORD value);

/* GetTPOnOffStatus: Asks the driver for the on/off state, as GetTouchPadDisable does, hands it
 * to the on/off utility and gives the utility's answer.
 * Output: 4 bytes: on/off reply, a word of the operation: the on/off state, which goes to the
 * on/off utility as wParam; 0 when the request failed.
 * Result, not a status result (TactoStatusText does not read it). The answer of the on/off
 * utility's window to TPOnOffQueryMessage; 0 when no utility runs, or when it does not respond
 * (then with last error ERROR_TIMEOUT, 1460). The result says nothing of the request: after a
 * failed request the utility is told 0 and its answer is the result all the same, and 0 can be
 * the utility's own answer. GetTouchPadDisable sends the same request and returns its status
 * result, with the driver's state. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetTPOnOffStatus(void);
TACTO_EXTERN DWORD WINAPI Vxd_GetTPOnOffStatus(void);
TACTO_EXTERN DWORD WINAPI Kovo_GetTPOnOffStatus(void);

/* TypingInhibit:
 * Input: 12 bytes: TypingInhibitBlock: at 0 u32 first; at 4 u32 second; at 8 u32 third.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_TypingInhibit(DWORD first, DWORD second, DWORD third);
TACTO_EXTERN DWORD WINAPI Vxd_TypingInhibit(DWORD first, DWORD second, DWORD third);

/* ---- Tapping --------------------------------------------------------------------------------- */

/* Tapping:
 * Input: 2 bytes: byte value block: at 0 u8 value, its low 8 bits; at 1 u8 0.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result.
 * value: only the low 8 bits are read. legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_Tapping(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_Tapping(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_Tapping(DWORD legacyDevice, DWORD value);

/* GetTapping:
 * Output: 4 bytes: the caller's u32 at replyPointer: the driver's reply, which the library does
 * not read.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetTapping(LPDWORD replyPointer);
TACTO_EXTERN DWORD WINAPI Vxd_GetTapping(LPDWORD replyPointer);
TACTO_EXTERN DWORD WINAPI Kovo_GetTapping(LPDWORD replyPointer);

/* SetTapSettings:
 * Input: 2 bytes: byte value block: at 0 u8 value, its low 8 bits; at 1 u8 0.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result.
 * value: only the low 8 bits are read. legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetTapSettings(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetTapSettings(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetTapSettings(DWORD legacyDevice, DWORD value);

/* SetTapEventFlags:
 * Input: 4 bytes: value block: flags.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetTapEventFlags(DWORD flags);
TACTO_EXTERN DWORD WINAPI Vxd_SetTapEventFlags(DWORD flags);
TACTO_EXTERN DWORD WINAPI Kovo_SetTapEventFlags(DWORD flags);

/* EnableHwTapping:
 * Input: 2 bytes: byte value block: at 0 u8 value, its low 8 bits; at 1 u8 0.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result.
 * value: only the low 8 bits are read. legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_EnableHwTapping(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_EnableHwTapping(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_EnableHwTapping(DWORD legacyDevice, DWORD value);

/* SetCornerTapOffset:
 * Input: 4 bytes: corner tap offset block: at 0 u16 firstOffset, its low 16 bits; at 2 u16
 * secondOffset, its low 16 bits.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result.
 * firstOffset and secondOffset: only the low 16 bits are read. legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetCornerTapOffset(DWORD legacyDevice, DWORD firstOffset, DWORD secondOffset);
TACTO_EXTERN DWORD WINAPI Vxd_SetCornerTapOffset(DWORD legacyDevice, DWORD firstOffset, DWORD secondOffset);
TACTO_EXTERN DWORD WINAPI Kovo_SetCornerTapOffset(DWORD legacyDevice, DWORD firstOffset, DWORD secondOffset);

/* GetCornerTapOffset:
 * Input: 2 bytes: query block: all zeros.
 * Output: 4 bytes: the caller's u32 at replyPointer: the driver's reply, which the library does
 * not read.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetCornerTapOffset(LPDWORD replyPointer);
TACTO_EXTERN DWORD WINAPI Vxd_GetCornerTapOffset(LPDWORD replyPointer);
TACTO_EXTERN DWORD WINAPI Kovo_GetCornerTapOffset(LPDWORD replyPointer);

/* SetCornerDTap:
 * Input: 4 bytes: value block: value.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetCornerDTap(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetCornerDTap(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetCornerDTap(DWORD value);

/* SetCornerDTap_UR:
 * Input: 4 bytes: value block: value.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetCornerDTap_UR(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetCornerDTap_UR(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetCornerDTap_UR(DWORD value);

/* SetCornerDTapTime:
 * Input: 4 bytes: value block: value.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetCornerDTapTime(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetCornerDTapTime(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetCornerDTapTime(DWORD value);

/* ---- Buttons, button areas and LEDs ---------------------------------------------------------- */

/* SetMbutton:
 * Input: 2 bytes: middle-button block: value, its low 16 bits.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result.
 * value: only the low 16 bits are read. legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetMbutton(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetMbutton(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetMbutton(DWORD legacyDevice, DWORD value);

/* SwapButtons:
 * Input: 2 bytes: swap block: at 0 u8 value, its low 8 bits; at 1 u8 0.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result.
 * value: only the low 8 bits are read. legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_SwapButtons(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SwapButtons(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SwapButtons(DWORD legacyDevice, DWORD value);

/* SetButtonFunction:
 * Input: 4 bytes: value block: value.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result.
 * legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetButtonFunction(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetButtonFunction(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetButtonFunction(DWORD legacyDevice, DWORD value);

/* RightBtnEmulation:
 * Input: 4 bytes: emulation block: value, its low 8 bits, zero-extended.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result.
 * value: only the low 8 bits are read. legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_RightBtnEmulation(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_RightBtnEmulation(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_RightBtnEmulation(DWORD legacyDevice, DWORD value);

/* SetPZButtonFunctionEx: The extended button functions of the touchpad.
 * Input: 264 bytes: ButtonFunctionExBlock: at 0 u32 0; at 4 132 bytes the first 132 bytes at
 * block, read before the request; at 136 128 bytes 0.
 * Result: the status result.
 * legacyDevice: not read. Refused with 87 without a request, the last error untouched, when
 * block is null. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetPZButtonFunctionEx(DWORD legacyDevice, const TactoButtonFunctionBlock* block);
TACTO_EXTERN DWORD WINAPI Vxd_SetPZButtonFunctionEx(DWORD legacyDevice, const TactoButtonFunctionBlock* block);
TACTO_EXTERN DWORD WINAPI Kovo_SetPZButtonFunctionEx(DWORD legacyDevice, const TactoButtonFunctionBlock* block);

/* SetSPButtonFunctionEx: The extended button functions of the pointing stick.
 * Input: 264 bytes: ButtonFunctionExBlock: at 0 u32 0; at 4 132 bytes the first 132 bytes at
 * block, read before the request; at 136 128 bytes 0.
 * Result: the status result.
 * legacyDevice: not read. Refused with 87 without a request, the last error untouched, when
 * block is null. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetSPButtonFunctionEx(DWORD legacyDevice, const TactoButtonFunctionBlock* block);
TACTO_EXTERN DWORD WINAPI Vxd_SetSPButtonFunctionEx(DWORD legacyDevice, const TactoButtonFunctionBlock* block);
TACTO_EXTERN DWORD WINAPI Kovo_SetSPButtonFunctionEx(DWORD legacyDevice, const TactoButtonFunctionBlock* block);

/* SetMiceButtonFunctionEx: The extended button functions of mice.
 * Input: 264 bytes: ButtonFunctionExBlock: at 0 u32 0; at 4 132 bytes the first 132 bytes at
 * block, read before the request; at 136 128 bytes 0.
 * Result: the status result.
 * legacyDevice: not read. Refused with 87 without a request, the last error untouched, when
 * block is null. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetMiceButtonFunctionEx(DWORD legacyDevice, const TactoButtonFunctionBlock* block);
TACTO_EXTERN DWORD WINAPI Vxd_SetMiceButtonFunctionEx(DWORD legacyDevice, const TactoButtonFunctionBlock* block);
TACTO_EXTERN DWORD WINAPI Kovo_SetMiceButtonFunctionEx(DWORD legacyDevice, const TactoButtonFunctionBlock* block);

/* SetButtonLED:
 * Input: 4 bytes: value block: value.
 * Result: the status result.
 * legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetButtonLED(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetButtonLED(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetButtonLED(DWORD legacyDevice, DWORD value);

/* GetButtonLED:
 * Output: 4 bytes: the caller's u32 at replyPointer: the driver's reply, which the library does
 * not read.
 * Result: the status result.
 * legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetButtonLED(DWORD legacyDevice, LPDWORD replyPointer);
TACTO_EXTERN DWORD WINAPI Vxd_GetButtonLED(DWORD legacyDevice, LPDWORD replyPointer);
TACTO_EXTERN DWORD WINAPI Kovo_GetButtonLED(DWORD legacyDevice, LPDWORD replyPointer);

/* SetEcoLed:
 * Input: 4 bytes: value block: value.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetEcoLed(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetEcoLed(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetEcoLed(DWORD value);

/* DisableButtonClick:
 * Input: 4 bytes: value block: value.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_DisableButtonClick(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_DisableButtonClick(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_DisableButtonClick(DWORD value);

/* SwapButtonArea:
 * Input: 2 bytes: button area block: value, its low 16 bits.
 * Result: the status result.
 * value: only the low 16 bits are read. legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_SwapButtonArea(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SwapButtonArea(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SwapButtonArea(DWORD legacyDevice, DWORD value);

/* SetButtonZoneFilter:
 * Input: 4 bytes: value block: value.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetButtonZoneFilter(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetButtonZoneFilter(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetButtonZoneFilter(DWORD value);

/* ---- Scrolling and wheel --------------------------------------------------------------------- */

/* SetWheelMode:
 * Input: 2 bytes: word value block: value, its low 16 bits.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result.
 * value: only the low 16 bits are read. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetWheelMode(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetWheelMode(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetWheelMode(DWORD value);

/* EnableWheel:
 * Input: 2 bytes: word value block: value, its low 16 bits.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result.
 * value: only the low 16 bits are read. */
TACTO_EXTERN DWORD WINAPI IOCTL_EnableWheel(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_EnableWheel(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_EnableWheel(DWORD value);

/* EnablePadScrollHV:
 * Input: 2 bytes: word value block: value, its low 16 bits.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result.
 * value: only the low 16 bits are read. */
TACTO_EXTERN DWORD WINAPI IOCTL_EnablePadScrollHV(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_EnablePadScrollHV(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_EnablePadScrollHV(DWORD value);

/* SetScrollThreshold: Sends the four threshold bytes in memory order.
 * Input: 4 bytes: scroll threshold block: the u32 at thresholds, read before the request.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result.
 * Refused with 87 without a request, the last error untouched, when thresholds is null. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetScrollThreshold(const BYTE* thresholds);
TACTO_EXTERN DWORD WINAPI Vxd_SetScrollThreshold(const BYTE* thresholds);
TACTO_EXTERN DWORD WINAPI Kovo_SetScrollThreshold(const BYTE* thresholds);

/* EnableTrackingOnScrollArea:
 * Input: 4 bytes: value block: value.
 * Result: the status result.
 * legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_EnableTrackingOnScrollArea(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_EnableTrackingOnScrollArea(DWORD legacyDevice, DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_EnableTrackingOnScrollArea(DWORD legacyDevice, DWORD value);

/* SetScrollPadSensitivity:
 * Input: 4 bytes: value block: value.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetScrollPadSensitivity(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetScrollPadSensitivity(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetScrollPadSensitivity(DWORD value);

/* ---- Pad regions and edge filters ------------------------------------------------------------ */

/* GetArea: The area of the pad.
 * Output: the caller's size: the caller's buffer at replyBuffer: the driver's reply, which the
 * library does not read.
 * Result: the status result.
 * legacyDevice: not read. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetArea(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Vxd_GetArea(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Kovo_GetArea(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);

/* SetAreaSwitchRect:
 * Input: 16 bytes: AreaSwitchRectBlock: at 0 u32 first; at 4 u32 second; at 8 u32 third; at 12
 * u32 fourth.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetAreaSwitchRect(DWORD first, DWORD second, DWORD third, DWORD fourth);
TACTO_EXTERN DWORD WINAPI Vxd_SetAreaSwitchRect(DWORD first, DWORD second, DWORD third, DWORD fourth);
TACTO_EXTERN DWORD WINAPI Kovo_SetAreaSwitchRect(DWORD first, DWORD second, DWORD third, DWORD fourth);

/* GetAreaSwitchRect:
 * Input: 2 bytes: query block: all zeros.
 * Output: 4 bytes: the caller's u32 at replyPointer: the driver's reply, which the library does
 * not read.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetAreaSwitchRect(LPDWORD replyPointer);
TACTO_EXTERN DWORD WINAPI Vxd_GetAreaSwitchRect(LPDWORD replyPointer);
TACTO_EXTERN DWORD WINAPI Kovo_GetAreaSwitchRect(LPDWORD replyPointer);

/* EnableAreaSwitch:
 * Input: 4 bytes: value block: value.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_EnableAreaSwitch(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_EnableAreaSwitch(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_EnableAreaSwitch(DWORD value);

/* SetPzCornerRect:
 * Input: 28 bytes: CornerRectBlock: at 0 u32 0; at 4 u32 leadingValue, its low 16 bits,
 * zero-extended; at 8 16 bytes the first 16 bytes at rectangle, read before the request; at 24
 * u32 trailingValue.
 * Result: the status result.
 * leadingValue: only the low 16 bits are read. legacyDevice and reserved: not read. Refused with
 * 87 without a request, the last error untouched, when rectangle is null. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetPzCornerRect(DWORD legacyDevice, DWORD leadingValue, DWORD reserved, const DWORD* rectangle, DWORD trailingValue);
TACTO_EXTERN DWORD WINAPI Vxd_SetPzCornerRect(DWORD legacyDevice, DWORD leadingValue, DWORD reserved, const DWORD* rectangle, DWORD trailingValue);
TACTO_EXTERN DWORD WINAPI Kovo_SetPzCornerRect(DWORD legacyDevice, DWORD leadingValue, DWORD reserved, const DWORD* rectangle, DWORD trailingValue);

/* GetPzWebAssistRect: Sends the first two words of replyBuffer with replySize; the reply then
 * overwrites the buffer.
 * Input: 16 bytes: AssistRectBlock, query form: at 0 u32 0; at 4 8 bytes the first 8 bytes at
 * replyBuffer, read before the request; at 12 u32 replySize.
 * Output: the caller's size: the caller's buffer at replyBuffer: the driver's reply, which the
 * library does not read.
 * Result: the status result.
 * legacyDevice: not read. Refused with 87 without a request, the last error untouched, when
 * replyBuffer is null. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetPzWebAssistRect(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Vxd_GetPzWebAssistRect(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Kovo_GetPzWebAssistRect(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);

/* SetPzWebAssistRect:
 * Input: 16 bytes: AssistRectBlock, set form: at 0 u32 0; at 4 8 bytes the first 8 bytes at
 * region, read before the request; at 12 u32 trailingValue.
 * Result: the status result.
 * legacyDevice: not read. Refused with 87 without a request, the last error untouched, when
 * region is null. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetPzWebAssistRect(DWORD legacyDevice, const DWORD* region, DWORD trailingValue);
TACTO_EXTERN DWORD WINAPI Vxd_SetPzWebAssistRect(DWORD legacyDevice, const DWORD* region, DWORD trailingValue);
TACTO_EXTERN DWORD WINAPI Kovo_SetPzWebAssistRect(DWORD legacyDevice, const DWORD* region, DWORD trailingValue);

/* GetPzScrollRect: Sends the first five words of replyBuffer with replySize; the reply then
 * overwrites the buffer.
 * Input: 28 bytes: ScrollRectBlock, query form: at 0 u32 0; at 4 20 bytes the first 20 bytes at
 * replyBuffer, read before the request; at 24 u32 replySize.
 * Output: the caller's size: the caller's buffer at replyBuffer: the driver's reply, which the
 * library does not read.
 * Result: the status result.
 * legacyDevice: not read. Refused with 87 without a request, the last error untouched, when
 * replyBuffer is null. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetPzScrollRect(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Vxd_GetPzScrollRect(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);
TACTO_EXTERN DWORD WINAPI Kovo_GetPzScrollRect(DWORD legacyDevice, LPVOID replyBuffer, DWORD replySize);

/* SetPzScrollRect:
 * Input: 28 bytes: ScrollRectBlock, set form: at 0 u32 leadingValue; at 4 24 bytes the first 24
 * bytes at region, read before the request.
 * Result: the status result.
 * legacyDevice: not read. Refused with 87 without a request, the last error untouched, when
 * region is null. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetPzScrollRect(DWORD legacyDevice, const DWORD* region, DWORD leadingValue);
TACTO_EXTERN DWORD WINAPI Vxd_SetPzScrollRect(DWORD legacyDevice, const DWORD* region, DWORD leadingValue);
TACTO_EXTERN DWORD WINAPI Kovo_SetPzScrollRect(DWORD legacyDevice, const DWORD* region, DWORD leadingValue);

/* SetEdgeFilter:
 * Input: 24 bytes: EdgeFilterBlock: at 0 u32 first; at 4 u32 second; at 8 u32 third; at 12 u32
 * fourth; at 16 u32 fifth; at 20 u32 sixth.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetEdgeFilter(DWORD first, DWORD second, DWORD third, DWORD fourth, DWORD fifth, DWORD sixth);
TACTO_EXTERN DWORD WINAPI Vxd_SetEdgeFilter(DWORD first, DWORD second, DWORD third, DWORD fourth, DWORD fifth, DWORD sixth);
TACTO_EXTERN DWORD WINAPI Kovo_SetEdgeFilter(DWORD first, DWORD second, DWORD third, DWORD fourth, DWORD fifth, DWORD sixth);

/* GetEdgeFilter: The reply lands in a block of the operation, zeros before the request; the six
 * variables are written from it only when the request succeeds.
 * Output: 24 bytes: EdgeFilterBlock: at 0 u32 copied to the variable at first; at 4 u32 copied
 * to the variable at second; at 8 u32 copied to the variable at third; at 12 u32 copied to the
 * variable at fourth; at 16 u32 copied to the variable at fifth; at 20 u32 copied to the
 * variable at sixth.
 * Result: the status result.
 * Fails with 0xFFFFFFFF without a request, the last error untouched, when any of first, second,
 * third, fourth, fifth and sixth is null. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetEdgeFilter(LPDWORD first, LPDWORD second, LPDWORD third, LPDWORD fourth, LPDWORD fifth, LPDWORD sixth);
TACTO_EXTERN DWORD WINAPI Vxd_GetEdgeFilter(LPDWORD first, LPDWORD second, LPDWORD third, LPDWORD fourth, LPDWORD fifth, LPDWORD sixth);
TACTO_EXTERN DWORD WINAPI Kovo_GetEdgeFilter(LPDWORD first, LPDWORD second, LPDWORD third, LPDWORD fourth, LPDWORD fifth, LPDWORD sixth);

/* SetEdgeActionSettings: Sends the u32 at settings.
 * Input: 4 bytes: edge action settings, sent from the caller's memory: the u32 at settings, read
 * before the request.
 * Result: the status result.
 * Refused with 87 without a request, the last error untouched, when settings is null. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetEdgeActionSettings(const DWORD* settings);
TACTO_EXTERN DWORD WINAPI Vxd_SetEdgeActionSettings(const DWORD* settings);
TACTO_EXTERN DWORD WINAPI Kovo_SetEdgeActionSettings(const DWORD* settings);

/* ---- Pointing stick settings ----------------------------------------------------------------- */

/* EnableFB:
 * Input: 4 bytes: value block: value.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_EnableFB(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_EnableFB(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_EnableFB(DWORD value);

/* SetSPTapping:
 * Input: 4 bytes: value block: value.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetSPTapping(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetSPTapping(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetSPTapping(DWORD value);

/* SetSPHwTapping:
 * Input: 4 bytes: value block: value.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetSPHwTapping(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetSPHwTapping(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetSPHwTapping(DWORD value);

/* SetSPTapSettings:
 * Input: 4 bytes: value block: value.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetSPTapSettings(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetSPTapSettings(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetSPTapSettings(DWORD value);

/* SetSPFunction:
 * Input: 4 bytes: value block: value.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetSPFunction(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetSPFunction(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetSPFunction(DWORD value);

/* SetSPScroll:
 * Input: 4 bytes: value block: value.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetSPScroll(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetSPScroll(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetSPScroll(DWORD value);

/* SPEnableFB:
 * Input: 4 bytes: value block: value.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_SPEnableFB(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SPEnableFB(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SPEnableFB(DWORD value);

/* SetSPLeftRightButtonAreaRect:
 * Input: 20 bytes: button area block: at 0 u32 first; at 4 u32 second; at 8 u32 third; at 12 u32
 * fourth; at 16 u32 fifth.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetSPLeftRightButtonAreaRect(DWORD first, DWORD second, DWORD third, DWORD fourth, DWORD fifth);
TACTO_EXTERN DWORD WINAPI Vxd_SetSPLeftRightButtonAreaRect(DWORD first, DWORD second, DWORD third, DWORD fourth, DWORD fifth);

/* GetSP_ButtonPresence:
 * Output: 4 bytes: the caller's u32 at replyPointer: the driver's reply, which the library does
 * not read.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetSP_ButtonPresence(LPDWORD replyPointer);
TACTO_EXTERN DWORD WINAPI Vxd_GetSP_ButtonPresence(LPDWORD replyPointer);

/* ---- Replay table and session relay ---------------------------------------------------------- */
/* Each of these five stores its block in its slot of the replay table before it sends the
 * request, and the slot keeps it whether the request succeeds or fails: one slot per operation,
 * overwritten by its next call in any process and never cleared. The table lies in the section
 * ".SHARED", which every process that loads the library shares, and lasts while any of them has
 * the library loaded. Beside it the section holds a flag per slot, which a writer and a replay
 * take in turn, so that no replay sends a half-written slot; a flag that stays held (its writer
 * ended in the middle of its copy) is taken over by the next writer, and a replay leaves that
 * slot out. The first SetPostMsgInfo of a process creates, on the calling thread, a hidden
 * top-level window of class "PDTACTOHIDDENWND" and registers it for the session notifications of
 * the process's own session; from then on the library stays loaded in that process, since the
 * window's procedure is its code. When that session is connected to the console, the window
 * sends every active slot again, in the order SetPostMsgInfo, SetCoordinateMode,
 * SetMouseMonitor, NotifyPluggedinPS2Device, SetButtonMonitor, each as its operation sent it but
 * with no output, and ignores the results. It does so on the thread that created it, and only
 * while that thread takes and dispatches window messages: make the first SetPostMsgInfo of a
 * program on a thread that runs a message loop for as long as the registrations are to be
 * replayed. When that thread ends, Windows destroys the window; the process gets no other one,
 * as a process whose window could not be created never gets one, and from then on it replays
 * nothing. A replay sends what any process stored last, one of another session too, and every
 * process with a window replays the whole table, so the driver receives each request once for
 * each of them. Without the Terminal Services library (wtsapi32.dll) the window gets no session
 * notifications, and nothing is replayed. */

/* SetPostMsgInfo:
 * Input: 12 bytes: PostMsgInfoBlock: at 0 u32 first; at 4 u32 second; at 8 u32 third.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetPostMsgInfo(DWORD first, DWORD second, DWORD third);
TACTO_EXTERN DWORD WINAPI Vxd_SetPostMsgInfo(DWORD first, DWORD second, DWORD third);
TACTO_EXTERN DWORD WINAPI Kovo_SetPostMsgInfo(DWORD first, DWORD second, DWORD third);

/* SetCoordinateMode:
 * Input: 18 bytes: CoordinateModeBlock: at 0 u16 second, its low 16 bits; at 2 u16 third, its
 * low 16 bits; at 4 u16 fourth, its low 16 bits; at 6 u16 fifth, its low 16 bits; at 8 u16
 * sixth, its low 16 bits; at 10 u32 first; at 14 u32 seventh.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result.
 * second, third, fourth, fifth and sixth: only the low 16 bits are read. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetCoordinateMode(DWORD first, DWORD second, DWORD third, DWORD fourth, DWORD fifth, DWORD sixth, DWORD seventh);
TACTO_EXTERN DWORD WINAPI Vxd_SetCoordinateMode(DWORD first, DWORD second, DWORD third, DWORD fourth, DWORD fifth, DWORD sixth, DWORD seventh);
TACTO_EXTERN DWORD WINAPI Kovo_SetCoordinateMode(DWORD first, DWORD second, DWORD third, DWORD fourth, DWORD fifth, DWORD sixth, DWORD seventh);

/* SetMouseMonitor:
 * Input: 12 bytes: MouseMonitorBlock: at 0 u32 first; at 4 u16 second, its low 16 bits; at 6 u16
 * third, its low 16 bits; at 8 u32 fourth.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result.
 * second and third: only the low 16 bits are read. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetMouseMonitor(DWORD first, DWORD second, DWORD third, DWORD fourth);
TACTO_EXTERN DWORD WINAPI Vxd_SetMouseMonitor(DWORD first, DWORD second, DWORD third, DWORD fourth);
TACTO_EXTERN DWORD WINAPI Kovo_SetMouseMonitor(DWORD first, DWORD second, DWORD third, DWORD fourth);

/* NotifyPluggedinPS2Device:
 * Input: 12 bytes: PS2DeviceBlock: at 0 u32 first; at 4 u32 second, its low 8 bits,
 * zero-extended; at 8 u32 third.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result.
 * second: only the low 8 bits are read. */
TACTO_EXTERN DWORD WINAPI IOCTL_NotifyPluggedinPS2Device(DWORD first, DWORD second, DWORD third);
TACTO_EXTERN DWORD WINAPI Vxd_NotifyPluggedinPS2Device(DWORD first, DWORD second, DWORD third);
TACTO_EXTERN DWORD WINAPI Kovo_NotifyPluggedinPS2Device(DWORD first, DWORD second, DWORD third);

/* SetButtonMonitor:
 * Input: 8 bytes: ButtonMonitorBlock: at 0 u32 first; at 4 u32 second.
 * Output: 4 bytes: reply word of the operation: 0 before the request, so that bytes the driver
 * does not write stay 0; not 0: the driver registered the monitor.
 * Result, not a status result (TactoStatusText does not read it). 0: registered: the request
 * succeeded and the driver's reply word is not 0. 1: not registered: the request failed
 * (GetLastError() then says why), or the driver replied 0. The reply word is 0 before the
 * request: a driver that writes fewer than 4 bytes is read as far as it wrote, and one that
 * writes nothing reads as not registered. Whatever the result, the request is stored for replay
 * and sent again at the next console connect. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetButtonMonitor(DWORD first, DWORD second);
TACTO_EXTERN DWORD WINAPI Vxd_SetButtonMonitor(DWORD first, DWORD second);
TACTO_EXTERN DWORD WINAPI Kovo_SetButtonMonitor(DWORD first, DWORD second);

/* ---- Event masks and injected events --------------------------------------------------------- */

/* SetButtonEventMask:
 * Input: 4 bytes: value block: mask.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetButtonEventMask(DWORD mask);
TACTO_EXTERN DWORD WINAPI Vxd_SetButtonEventMask(DWORD mask);
TACTO_EXTERN DWORD WINAPI Kovo_SetButtonEventMask(DWORD mask);

/* GetButtonEventMask:
 * Input: 4 bytes: query block: all zeros.
 * Output: 4 bytes: the caller's u32 at replyPointer: the driver's reply, which the library does
 * not read.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetButtonEventMask(LPDWORD replyPointer);
TACTO_EXTERN DWORD WINAPI Vxd_GetButtonEventMask(LPDWORD replyPointer);
TACTO_EXTERN DWORD WINAPI Kovo_GetButtonEventMask(LPDWORD replyPointer);

/* SetAPCParam:
 * Input: 8 bytes: APC parameter block: at 0 u32 first; at 4 u32 second.
 * Output: 2 bytes: discarded reply word: the driver may write it; the library never reads it.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetAPCParam(DWORD first, DWORD second);
TACTO_EXTERN DWORD WINAPI Vxd_SetAPCParam(DWORD first, DWORD second);
TACTO_EXTERN DWORD WINAPI Kovo_SetAPCParam(DWORD first, DWORD second);

/* SetWheelEvent:
 * Input: 4 bytes: value block: value.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetWheelEvent(DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_SetWheelEvent(DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_SetWheelEvent(DWORD value);

/* SetMouseEvent:
 * Input: 16 bytes: TactoMouseEventRecord at record: the caller's bytes, unchanged.
 * Result: the status result.
 * Fails with 0xFFFFFFFF and last error 87, without a request, when record is null. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetMouseEvent(const TactoMouseEventRecord* record);
TACTO_EXTERN DWORD WINAPI Vxd_SetMouseEvent(const TactoMouseEventRecord* record);
TACTO_EXTERN DWORD WINAPI Kovo_SetMouseEvent(const TactoMouseEventRecord* record);

/* ---- Driver event channels ------------------------------------------------------------------- */

/* ApcCreateEvent:
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_ApcCreateEvent(void);
TACTO_EXTERN DWORD WINAPI Vxd_ApcCreateEvent(void);
TACTO_EXTERN DWORD WINAPI Kovo_ApcCreateEvent(void);

/* ApcDeleteEvent:
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_ApcDeleteEvent(void);
TACTO_EXTERN DWORD WINAPI Vxd_ApcDeleteEvent(void);
TACTO_EXTERN DWORD WINAPI Kovo_ApcDeleteEvent(void);

/* ApcSetUserModeEvent: event: a value of the caller, passed through.
 * Input: 4 bytes: event block: event.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_ApcSetUserModeEvent(DWORD event);
TACTO_EXTERN DWORD WINAPI Vxd_ApcSetUserModeEvent(DWORD event);
TACTO_EXTERN DWORD WINAPI Kovo_ApcSetUserModeEvent(DWORD event);

/* ApcGetData:
 * Output: 1604 bytes: TactoApcData at buffer: the APC data, as the driver defines them.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_ApcGetData(TactoApcData* buffer);
TACTO_EXTERN DWORD WINAPI Vxd_ApcGetData(TactoApcData* buffer);
TACTO_EXTERN DWORD WINAPI Kovo_ApcGetData(TactoApcData* buffer);

/* SetSrcIputEvent:
 * Input: 4 bytes: event block: event.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_SetSrcIputEvent(DWORD event);
TACTO_EXTERN DWORD WINAPI Kovo_SetSrcIputEvent(DWORD event);

/* DelSrcIputEvent:
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_DelSrcIputEvent(void);
TACTO_EXTERN DWORD WINAPI Kovo_DelSrcIputEvent(void);

/* GetSrcInput:
 * Output: 29208 bytes: TactoSrcInputBuffer at buffer: at 0 u32 the block's size, 29208, which
 * the caller sets before the call; the driver's reply may write over it; at 4 29204 bytes the
 * source input, as the driver defines it.
 * Result: the status result.
 * Refused with 87 without a request, the last error untouched, when buffer is null, or (after
 * the warning box with 431) its size word is not 29208. The warning box is modal and owned by no
 * window: the call returns only once someone has closed it. */
TACTO_EXTERN DWORD WINAPI IOCTL_GetSrcInput(TactoSrcInputBuffer* buffer);
TACTO_EXTERN DWORD WINAPI Kovo_GetSrcInput(TactoSrcInputBuffer* buffer);

/* Request_MultiUser:
 * Input: 1284 bytes: TactoMultiUserBlock at block: the caller's bytes, unchanged.
 * Result: the status result.
 * Refused with 87 without a request, the last error untouched, when block is null. */
TACTO_EXTERN DWORD WINAPI IOCTL_Request_MultiUser(const TactoMultiUserBlock* block);
TACTO_EXTERN DWORD WINAPI Vxd_Request_MultiUser(const TactoMultiUserBlock* block);
TACTO_EXTERN DWORD WINAPI Kovo_Request_MultiUser(const TactoMultiUserBlock* block);

/* Request_MultiUserEx:
 * Input: 1544 bytes: TactoMultiUserExBlock at block: the caller's bytes, unchanged.
 * Result: the status result.
 * first: not read. Refused with 87 without a request, the last error untouched, when block is
 * null. */
TACTO_EXTERN DWORD WINAPI IOCTL_Request_MultiUserEx(DWORD first, const TactoMultiUserExBlock* block);
TACTO_EXTERN DWORD WINAPI Vxd_Request_MultiUserEx(DWORD first, const TactoMultiUserExBlock* block);
TACTO_EXTERN DWORD WINAPI Kovo_Request_MultiUserEx(DWORD first, const TactoMultiUserExBlock* block);

/* ---- Setting registry access ----------------------------------------------------------------- */
/* ReadRegDw and WriteRegDw reach a setting by its id, TACTO_SETTING_<name> (101 to 163): the
 * library's string resource of that id is the setting's registry value name. Where the value
 * lives depends on the setting and on the store mode, which the library chooses when a process
 * loads it and keeps for the life of the process: store mode 3 when the value "EnableMultiUser"
 * under HKEY_LOCAL_MACHINE\SOFTWARE\Kovo\Padrix holds 1 or 2, store mode 2 otherwise (the value
 * missing, another number, or data longer than 4 bytes; the value is read as 4 bytes whatever
 * its type, a shorter one followed by zero bytes). A change takes effect in the processes that
 * load the library afterwards. A setting under the per-user key,
 * HKEY_CURRENT_USER\SOFTWARE\Kovo\Padrix, is read and written in the registry with no request,
 * and only where the key exists: the library never creates it. A setting under the mouse class
 * key (instance 0000 of the mouse device class) is reached through the driver alone, by the
 * class-key request, function 0x978, which carries the address of the value name in the caller's
 * memory; the driver reads the name while it serves the request.
 *
 * Under the per-user key in both store modes: TrayIcon (103) and SnapTo (116). Store mode 3
 * moves these there as well: TouchSensitivity (145), EnableAreaSwitch (147), AreaSwitch_HL
 * (148), AreaSwitch_VT (149), AreaSwitch_HR (150), AreaSwitch_VB (151) and
 * EnableInertialMovement (152). Every other setting lives under the mouse class key in both
 * store modes. */

/* ReadRegDw: Reads a setting by its id. The class-key request is sent for a setting under the
 * mouse class key only; one under the per-user key is read from the registry, with no request.
 * Where the per-user key exists but does not open for reading while it opens for writing,
 * fallback is first written into the value.
 * Input: 20 bytes: ClassKeyRequestBlock: at 0 u32 1 (read); at 4 u32 3 (the mouse class key); at
 * 8 u32 0; at 12 u32 the address, in the caller's memory, of the setting's value name, as
 * zero-terminated UTF-16 text; at 16 u32 fallback.
 * Output: 4 bytes: reply word of the operation: 0 before the request, so that bytes the driver
 * does not write stay 0; for a read, the stored value (a write's reply the library ignores).
 * Result, not a status result (TactoStatusText does not read it). The setting's stored 32-bit
 * value, or fallback when it cannot be read: an id that is not a setting id, a per-user key or
 * value that is missing, a per-user value of more than 4 bytes, a driver that cannot be reached
 * or fails the request. A per-user value of fewer than 4 bytes, and a driver's reply of fewer
 * than 4 bytes, read as their bytes followed by zero bytes. A failure cannot be told from a
 * stored value equal to fallback. To tell them apart, read twice with two different fallbacks: a
 * stored value comes back both times. After a read through the driver that failed,
 * GetLastError() holds the request's error. */
TACTO_EXTERN DWORD WINAPI IOCTL_ReadRegDw(DWORD settingId, DWORD fallback);
TACTO_EXTERN DWORD WINAPI Vxd_ReadRegDw(DWORD settingId, DWORD fallback);
TACTO_EXTERN DWORD WINAPI Kovo_ReadRegDw(DWORD settingId, DWORD fallback);

/* WriteRegDw: Writes a setting by its id, as a REG_DWORD: a setting under the per-user key in
 * the registry, with no request, and only where the key exists (it is never created); one under
 * the mouse class key by the class-key request.
 * Input: 20 bytes: ClassKeyRequestBlock: at 0 u32 2 (write); at 4 u32 3 (the mouse class key);
 * at 8 u32 0; at 12 u32 the address, in the caller's memory, of the setting's value name, as
 * zero-terminated UTF-16 text; at 16 u32 value.
 * Output: 4 bytes: reply word of the operation: 0 before the request, so that bytes the driver
 * does not write stay 0; for a read, the stored value (a write's reply the library ignores).
 * Result, not a status result (TactoStatusText does not read it). 1: written under the per-user
 * key, or, for a setting under the mouse class key, handed to the driver, whatever the driver
 * did with it. 0: not written: an id that is not a setting id, or a per-user key that is missing
 * or cannot be written. For a setting under the mouse class key, 1 says only that the library
 * made the request: the driver may not be loaded, or may have refused the value. Read the value
 * back with ReadRegDw, with two fallbacks, to know that it is stored. */
TACTO_EXTERN DWORD WINAPI IOCTL_WriteRegDw(DWORD settingId, DWORD value);
TACTO_EXTERN DWORD WINAPI Vxd_WriteRegDw(DWORD settingId, DWORD value);
TACTO_EXTERN DWORD WINAPI Kovo_WriteRegDw(DWORD settingId, DWORD value);

/* ---- Driver registry maintenance ------------------------------------------------------------- */

/* UpdateKovoHKLM: The driver updates its machine-wide settings from the block.
 * Input: 24 bytes: TactoUpdateBlock at block: the caller's bytes, unchanged.
 * Result: the status result.
 * Fails with 0xFFFFFFFF and last error 87, without a request, when block is null. */
TACTO_EXTERN DWORD WINAPI IOCTL_UpdateKovoHKLM(const TactoUpdateBlock* block);
TACTO_EXTERN DWORD WINAPI Vxd_UpdateKovoHKLM(const TactoUpdateBlock* block);
TACTO_EXTERN DWORD WINAPI Kovo_UpdateKovoHKLM(const TactoUpdateBlock* block);

/* UpdateKovoHKLM_SubKey: The driver updates a subkey of its machine-wide settings from the
 * block.
 * Input: 24 bytes: TactoUpdateBlock at block: the caller's bytes, unchanged.
 * Result: the status result.
 * Fails with 0xFFFFFFFF and last error 87, without a request, when block is null. */
TACTO_EXTERN DWORD WINAPI IOCTL_UpdateKovoHKLM_SubKey(const TactoUpdateBlock* block);
TACTO_EXTERN DWORD WINAPI Vxd_UpdateKovoHKLM_SubKey(const TactoUpdateBlock* block);
TACTO_EXTERN DWORD WINAPI Kovo_UpdateKovoHKLM_SubKey(const TactoUpdateBlock* block);

/* InitRegOnFirstRun: The driver initialises its registry settings, as on the first run.
 * Result: the status result. */
TACTO_EXTERN DWORD WINAPI IOCTL_InitRegOnFirstRun(void);
TACTO_EXTERN DWORD WINAPI Vxd_InitRegOnFirstRun(void);
TACTO_EXTERN DWORD WINAPI Kovo_InitRegOnFirstRun(void);

/* ---- Tacto's own exports --------------------------------------------------------------------- */
/* Exported under one name each, TactoX, beside the driver interface's operations, which they
 * leave as they are. They say what the results of those operations cannot: what became of a
 * setting read or written by id, the configuration that the library chose when the process
 * loaded it, and the code of a warning box kept away. None of them shows the warning box. A
 * block that starts with its own size word is refused with 87, and left as it is, when that word
 * is not the block's size.
 *
 * Under the per-user key in both store modes: TrayIcon (103) and SnapTo (116). Store mode 3
 * moves these there as well: TouchSensitivity (145), EnableAreaSwitch (147), AreaSwitch_HL
 * (148), AreaSwitch_VT (149), AreaSwitch_HR (150), AreaSwitch_VB (151) and
 * EnableInertialMovement (152). Every other setting lives under the mouse class key in both
 * store modes. */

/* TactoReadSetting: Reads a setting by its id, as ReadRegDw reads it, and says what happened. A
 * setting under the mouse class key takes one class-key request; one under the per-user key is
 * read from the registry, with no request. It writes nothing, also where the per-user key does
 * not open for reading.
 * Input: 20 bytes: ClassKeyRequestBlock: at 0 u32 1 (read); at 4 u32 3 (the mouse class key); at
 * 8 u32 0; at 12 u32 the address, in the caller's memory, of the setting's value name, as
 * zero-terminated UTF-16 text; at 16 u32 0 (no default).
 * Output: 4 bytes: reply word of the operation: 0 before the request, so that bytes the driver
 * does not write stay 0; for a read, the stored value (a write's reply the library ignores).
 * result: 16 bytes: TactoSettingResult at result: at 0 u32 the block's size, 16, which the
 * caller sets before the call; at 4 u32 where the setting lives in the store mode of the
 * process: TACTO_PLACE_CLASS_KEY (4), the mouse class key, through the driver;
 * TACTO_PLACE_USER_KEY (5), the per-user key; TACTO_PLACE_NONE (0) for an id that is no setting;
 * at 8 u32 read: the stored value when the outcome is TACTO_OUTCOME_STORED, else 0; write: the
 * value given; at 12 u32 the Windows error behind the outcome: the registry's, the open's of the
 * driver's device, or the driver's answer; 0 for TACTO_OUTCOME_STORED and
 * TACTO_OUTCOME_NOT_A_SETTING.
 * Result, not a status result (TactoStatusText does not read it). TACTO_OUTCOME_STORED (0):
 * read: the value is stored, and the block's Value holds it; write: the value reached its place
 * (the per-user key holds it, or the driver accepted it). TACTO_OUTCOME_NOT_STORED (1): read: no
 * value of the setting's name is stored at its place (the per-user key holds none, or the driver
 * answered 2); Error is 2. TACTO_OUTCOME_NOT_A_SETTING (2): the id is no setting's: nothing is
 * read or written, and Place is TACTO_PLACE_NONE. TACTO_OUTCOME_NO_USER_KEY (3): the per-user
 * key HKEY_CURRENT_USER\SOFTWARE\Kovo\Padrix does not exist, and the library never creates it;
 * Error is 2. TACTO_OUTCOME_USER_KEY_ERROR (4): the per-user key or the value cannot be read or
 * written; Error is the registry's (5: access denied; 234: a value of more than 4 bytes).
 * TACTO_OUTCOME_DRIVER_UNREACHABLE (5): the driver's device does not open, and no request
 * reached the driver; Error is the open's (2: the driver is not loaded).
 * TACTO_OUTCOME_DRIVER_REFUSED (6): the driver failed the request; Error is its answer.
 * TACTO_ERROR_INVALID_PARAMETER (87): the block is null or its size word is not
 * TACTO_SETTING_RESULT_SIZE; nothing is read or written, and the block is left as it is.
 * TactoOutcomeText puts an outcome into words. A per-user value of any registry type with 4
 * bytes or fewer reads as stored, its bytes followed by zero bytes, as ReadRegDw reads it; a
 * driver's reply of fewer than 4 bytes reads the same way.
 * Refused with 87 without a request, the last error untouched, when result is null, or its size
 * word is not 16. */
TACTO_EXTERN DWORD WINAPI TactoReadSetting(DWORD settingId, TactoSettingResult* result);

/* TactoWriteSetting: Writes a setting by its id, as WriteRegDw writes it, and says whether the
 * value reached its place: for a setting under the mouse class key, by the driver's answer to
 * the one class-key request; for one under the per-user key, by the registry's, with no request.
 * The per-user key is never created.
 * Input: 20 bytes: ClassKeyRequestBlock: at 0 u32 2 (write); at 4 u32 3 (the mouse class key);
 * at 8 u32 0; at 12 u32 the address, in the caller's memory, of the setting's value name, as
 * zero-terminated UTF-16 text; at 16 u32 value.
 * Output: 4 bytes: reply word of the operation: 0 before the request, so that bytes the driver
 * does not write stay 0; for a read, the stored value (a write's reply the library ignores).
 * result: 16 bytes: TactoSettingResult at result: at 0 u32 the block's size, 16, which the
 * caller sets before the call; at 4 u32 where the setting lives in the store mode of the
 * process: TACTO_PLACE_CLASS_KEY (4), the mouse class key, through the driver;
 * TACTO_PLACE_USER_KEY (5), the per-user key; TACTO_PLACE_NONE (0) for an id that is no setting;
 * at 8 u32 read: the stored value when the outcome is TACTO_OUTCOME_STORED, else 0; write: the
 * value given; at 12 u32 the Windows error behind the outcome: the registry's, the open's of the
 * driver's device, or the driver's answer; 0 for TACTO_OUTCOME_STORED and
 * TACTO_OUTCOME_NOT_A_SETTING.
 * Result, not a status result (TactoStatusText does not read it). TACTO_OUTCOME_STORED (0):
 * read: the value is stored, and the block's Value holds it; write: the value reached its place
 * (the per-user key holds it, or the driver accepted it). TACTO_OUTCOME_NOT_STORED (1): read: no
 * value of the setting's name is stored at its place (the per-user key holds none, or the driver
 * answered 2); Error is 2. TACTO_OUTCOME_NOT_A_SETTING (2): the id is no setting's: nothing is
 * read or written, and Place is TACTO_PLACE_NONE. TACTO_OUTCOME_NO_USER_KEY (3): the per-user
 * key HKEY_CURRENT_USER\SOFTWARE\Kovo\Padrix does not exist, and the library never creates it;
 * Error is 2. TACTO_OUTCOME_USER_KEY_ERROR (4): the per-user key or the value cannot be read or
 * written; Error is the registry's (5: access denied; 234: a value of more than 4 bytes).
 * TACTO_OUTCOME_DRIVER_UNREACHABLE (5): the driver's device does not open, and no request
 * reached the driver; Error is the open's (2: the driver is not loaded).
 * TACTO_OUTCOME_DRIVER_REFUSED (6): the driver failed the request; Error is its answer.
 * TACTO_ERROR_INVALID_PARAMETER (87): the block is null or its size word is not
 * TACTO_SETTING_RESULT_SIZE; nothing is read or written, and the block is left as it is.
 * TactoOutcomeText puts an outcome into words. A per-user value of any registry type with 4
 * bytes or fewer reads as stored, its bytes followed by zero bytes, as ReadRegDw reads it; a
 * driver's reply of fewer than 4 bytes reads the same way.
 * Refused with 87 without a request, the last error untouched, when result is null, or its size
 * word is not 16. */
TACTO_EXTERN DWORD WINAPI TactoWriteSetting(DWORD settingId, DWORD value, TactoSettingResult* result);

/* TactoGetConfiguration: The configuration that the library chose when the process loaded it,
 * and whether the driver's device opens now: one open of the device, closed again at once, and
 * no request.
 * configuration: 40 bytes: TactoConfiguration at configuration: at 0 u32 the block's size, 40,
 * which the caller sets before the call; at 4 u32 the store mode chosen at load: 3 (multi-user)
 * when "EnableMultiUser" was 1 or 2, else 2; at 8 u32 "EnableMultiUser" as read at load, 0 when
 * it could not be read; at 12 u32 "KovoDeviceIFSupport" as read at load, 0 when it could not be
 * read; at 16 u32 the warning box's mode now: TACTO_WARNING_BOX_SHOW (0) or
 * TACTO_WARNING_BOX_HIDE (1); at 20 u32 0 when the device opened now (it is closed again at
 * once), else the error of the open (2: the driver is not loaded); at 24 16 bytes the path of
 * the device that every request opens, zero-terminated: \\.\Pdfiltr, or \\.\Pdhfiltr when
 * "KovoDeviceIFSupport" was 1.
 * Result: the status result of opening the driver's device, with no request.
 * Refused with 87 without a request, the last error untouched, when configuration is null, or
 * its size word is not 40. */
TACTO_EXTERN DWORD WINAPI TactoGetConfiguration(TactoConfiguration* configuration);

/* TactoSetWarningBox: Sets the warning box's mode for the whole process, from then on.
 * TACTO_WARNING_BOX_SHOW, the mode a process starts in, shows the box. TACTO_WARNING_BOX_HIDE
 * shows none: an operation that would show it returns at once what it returns after the box,
 * with the same last error, and TactoTakeWarningCode gives the code that it would have shown.
 * Result, not a status result (TactoStatusText does not read it). TACTO_WARNING_BOX_SHOW (0) or
 * TACTO_WARNING_BOX_HIDE (1): the mode before the call, which the call has replaced; pass it
 * back to put that mode back. TACTO_ERROR_INVALID_PARAMETER (87): the mode is neither; nothing
 * changed.
 * Refused with 87 without a request, the last error untouched, when boxMode is neither
 * TACTO_WARNING_BOX_SHOW (0) nor TACTO_WARNING_BOX_HIDE (1), and nothing changes. */
TACTO_EXTERN DWORD WINAPI TactoSetWarningBox(DWORD boxMode);

/* TactoTakeWarningCode: The code that the last warning box kept away from the calling thread
 * would have shown (the number after "IOCTL-error : "), and forgets it; 0 when none was kept
 * away since the last call. Each thread has its own.
 * Result, not a status result (TactoStatusText does not read it). The number that the box would
 * have shown after "IOCTL-error : ": 428 for GetDevCaps, 500 for SendCommandSet_I2C, 436 for
 * Diagnostics, 320 for SetMultiTouchParams, 321 for GetMultiTouchParams and 431 for GetSrcInput.
 * 0 when no box was kept away from the calling thread since its last call of
 * TactoTakeWarningCode: the call forgets the code, so a second call gives 0. Only the last box
 * is kept: of two boxes kept away between calls, the second's code is given. A box that shows,
 * in the mode TACTO_WARNING_BOX_SHOW, leaves no code. */
TACTO_EXTERN DWORD WINAPI TactoTakeWarningCode(void);

/* clang-format on */

#endif
