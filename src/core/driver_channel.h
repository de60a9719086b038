// The driver channel: how every operation reaches the Kovo filter driver. A wrapper describes
// one request in a DriverRequest and hands it to SendDriverRequest, which opens the filter
// device, sends one buffered device-control request and closes the device again.
#ifndef TACTO_CORE_DRIVER_CHANNEL_H
#define TACTO_CORE_DRIVER_CHANNEL_H

#include "core/layouts.h"
#include "core/operation_table.h"
#include "core/platform.h"
#include "tacto.h"

// The device-control code of a filter driver function: device type 0xD826, METHOD_BUFFERED,
// FILE_ANY_ACCESS, the 12-bit function number in bits 2 to 13.
constexpr DWORD KovoControlCode(DWORD function) {
    return (DWORD(0xD826) << 16) | ((function & 0xFFF) << 2);
}
static_assert(KovoControlCode(0x901) == 0xD8262404, "control code layout");
static_assert(KovoControlCode(0x901) ==
                  DWORD(CTL_CODE(0xD826, 0x901, METHOD_BUFFERED, FILE_ANY_ACCESS)),
              "control code layout");

// One request to the driver: twelve 32-bit words, handed over by value.
struct DriverRequest {
    LPCSTR LegacyDeviceName;  // the legacy driver name text; never read by the channel
    DWORD ControlCode;
    LPCVOID InputBuffer;  // the operation's input block; null when it sends none
    DWORD InputSize;
    LPVOID OutputBuffer;  // the buffer for the driver's reply; null when there is none
    DWORD OutputSize;
    DWORD BytesReturned;  // written by the device-control call in the channel's own copy
    OVERLAPPED Overlapped;
};
static_assert(sizeof(DriverRequest) == 48, "twelve 32-bit words");
static_assert(offsetof(DriverRequest, ControlCode) == 4 &&
                  offsetof(DriverRequest, InputSize) == 12 &&
                  offsetof(DriverRequest, OutputSize) == 20 &&
                  offsetof(DriverRequest, Overlapped) == 28,
              "word order of the request record");

// What reaches the driver as input is the block behind a 16-bit zero word, in a frame of
// 2052 bytes; the largest block the frame carries is 2050 bytes.
constexpr DWORD kRequestFrameSize = 2052;
constexpr DWORD kMaxInputBlockSize = kRequestFrameSize - sizeof(WORD);

// The legacy driver name, string resource 1, in the buffer that each wrapper loads it into.
constexpr int kLegacyDeviceNameLength = 260;
using LegacyDeviceNameBuffer = CHAR[kLegacyDeviceNameLength];
void LoadLegacyDeviceName(LegacyDeviceNameBuffer& name);

// A request record: the given name, code, input and output; the other words zero.
DriverRequest MakeDriverRequest(LPCSTR legacyDeviceName, DWORD controlCode, LPCVOID input,
                                DWORD inputSize, LPVOID output, DWORD outputSize);

// Sends one request: TACTO_STATUS_SUCCESS, or TACTO_STATUS_FAILURE with the Windows last-error
// value of the failing step (the open, or the device-control call) left for the caller. The
// legacy device argument is not used. An input block larger than the frame, or a null one with
// a size, fails with ERROR_INVALID_PARAMETER before the device is opened.
DWORD SendDriverRequest(DWORD legacyDevice, DriverRequest request);
// The step at which a request failed: the last error alone cannot tell a device that does not
// open (2: the driver is not loaded) from a driver that answers 2.
enum class RequestFailure {
    None,     // the driver completed the request
    Open,     // the device did not open; the last error is the open's
    Request,  // the request was not made or the driver failed it; the last error says why
};
// The same request, telling also where it failed.
DWORD SendDriverRequest(DWORD legacyDevice, DriverRequest request, RequestFailure* failure);
// Opens the filter device chosen at load time; INVALID_HANDLE_VALUE when it cannot be opened.
HANDLE OpenFilterDevice();
// One device-control call on an open device, with the input framed; nonzero on success.
BOOL IssueDeviceControl(HANDLE device, DriverRequest request);
// Sends the request up to kBusyRetryTries times while it fails with ERROR_BUS_RESET, with a
// sleep of kBusyRetryDelay milliseconds after each failed try; gives the status result of the
// last try.
constexpr int kBusyRetryTries = 25;
constexpr DWORD kBusyRetryDelay = 200;
DWORD BusyRetry(DWORD legacyDevice, DriverRequest request);
// The modal warning box: "WARNING", "KOVO driver has found IOCTL-error : <code>". In the mode
// TACTO_WARNING_BOX_HIDE it shows nothing and keeps the code for TactoTakeWarningCode.
void ShowDriverErrorBox(int code);
// The process's mode of the warning box, TACTO_WARNING_BOX_SHOW until TactoSetWarningBox.
extern volatile LONG WarningBoxMode;
// The code of the last box that the mode kept away from the calling thread; 0 for none.
extern thread_local int KeptWarningCode;
// Shows the warning box when the driver refused a request's block with ERROR_INVALID_PARAMETER;
// gives the status result unchanged.
DWORD ShowDriverErrorBoxIfRefused(DWORD status, int code);

// The check of a caller's block that starts with its own size word (16 or 32 bits): 87 for a
// null block, 87 after the warning box with `boxCode` for one whose size word is not the
// block's size; ERROR_SUCCESS for a block that may go to the driver. The caller's last error
// stays as it was.
template <class Block>
DWORD CheckSizeWord(const Block* block, int boxCode) {
    static_assert(offsetof(Block, Size) == 0, "the size word starts the block");
    static_assert(sizeof(Block) <= (1ull << (8 * sizeof(Block::Size))) - 1,
                  "the size word holds the block's size");
    if (!block) return TACTO_ERROR_INVALID_PARAMETER;
    if (block->Size != sizeof(Block)) {
        ShowDriverErrorBox(boxCode);
        return TACTO_ERROR_INVALID_PARAMETER;
    }
    return ERROR_SUCCESS;
}

// The request of a plain wrapper: the legacy driver name loaded, the record filled with the
// control code, input and output, sent once.
DWORD SendWrapperRequest(DWORD legacyDevice, DWORD controlCode, LPCVOID input, DWORD inputSize,
                         LPVOID output, DWORD outputSize);
// The same, telling also where a failure stopped.
DWORD SendWrapperRequest(DWORD legacyDevice, DWORD controlCode, LPCVOID input, DWORD inputSize,
                         LPVOID output, DWORD outputSize, RequestFailure* failure);

// The reply word that many requests name as output: the driver may fill it, nobody reads it.
using DiscardedReply = WORD;

// The request of most setters: one small block to the driver, a discarded reply word back.
template <class Block>
DWORD SendSettingBlock(DWORD legacyDevice, DWORD controlCode, const Block& block) {
    DiscardedReply reply;
    return SendWrapperRequest(legacyDevice, controlCode, &block, sizeof block, &reply,
                              sizeof reply);
}

#endif
