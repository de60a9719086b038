// The driver channel, the retry rule and the warning box.
#include "core/driver_channel.h"

#include "core/config.h"

namespace {

constexpr UINT kLegacyDeviceNameString = 1;
constexpr UINT kWarningTitleString = 50;
constexpr UINT kWarningFormatString = 60;
constexpr int kResourceTextLength = 260;

}  // namespace

void LoadLegacyDeviceName(LegacyDeviceNameBuffer& name) {
    // A failed load leaves the text empty; the channel never reads it.
    LoadStringA(LibraryModule, kLegacyDeviceNameString, name, kLegacyDeviceNameLength);
}

DriverRequest MakeDriverRequest(LPCSTR legacyDeviceName, DWORD controlCode, LPCVOID input,
                                DWORD inputSize, LPVOID output, DWORD outputSize) {
    DriverRequest request{};
    request.LegacyDeviceName = legacyDeviceName;
    request.ControlCode = controlCode;
    request.InputBuffer = input;
    request.InputSize = inputSize;
    request.OutputBuffer = output;
    request.OutputSize = outputSize;
    return request;
}

DWORD SendDriverRequest(DWORD legacyDevice, DriverRequest request) {
    RequestFailure failure;
    return SendDriverRequest(legacyDevice, request, &failure);
}

DWORD SendDriverRequest(DWORD, DriverRequest request, RequestFailure* failure) {
    *failure = RequestFailure::Request;
    // The frame holds what it can carry, copied from memory that is there.
    if (request.InputSize > kMaxInputBlockSize ||
        (request.InputSize != 0 && request.InputBuffer == nullptr)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return TACTO_STATUS_FAILURE;
    }
    HANDLE device = OpenFilterDevice();
    if (device == INVALID_HANDLE_VALUE) {
        *failure = RequestFailure::Open;
        return TACTO_STATUS_FAILURE;
    }
    BOOL ok = IssueDeviceControl(device, request);
    DWORD error = GetLastError();
    CloseHandle(device);
    SetLastError(error);  // the caller sees the device-control call's error, not the close's
    if (ok) *failure = RequestFailure::None;
    return ok ? TACTO_STATUS_SUCCESS : TACTO_STATUS_FAILURE;
}

HANDLE OpenFilterDevice() {
    return CreateFileA(FilterDevicePathFor(FilterDeviceSelect), GENERIC_READ | GENERIC_WRITE, 0,
                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

BOOL IssueDeviceControl(HANDLE device, DriverRequest request) {
    BYTE frame[kRequestFrameSize];
    LPVOID input = const_cast<LPVOID>(request.InputBuffer);
    DWORD inputSize = request.InputSize;
    if (inputSize != 0) {
        frame[0] = 0;
        frame[1] = 0;
        CopyMemory(frame + sizeof(WORD), input, inputSize);
        input = frame;
        inputSize += sizeof(WORD);
    }
    return DeviceIoControl(device, request.ControlCode, input, inputSize, request.OutputBuffer,
                           request.OutputSize, &request.BytesReturned, &request.Overlapped);
}

DWORD BusyRetry(DWORD legacyDevice, DriverRequest request) {
    DWORD status = TACTO_STATUS_FAILURE;
    for (int tries = 0; tries < kBusyRetryTries; ++tries) {
        status = SendDriverRequest(legacyDevice, request);
        if (status == TACTO_STATUS_SUCCESS || GetLastError() != ERROR_BUS_RESET) break;
        Sleep(kBusyRetryDelay);
    }
    return status;
}

TACTO_PROCESS_DATA volatile LONG WarningBoxMode = TACTO_WARNING_BOX_SHOW;
thread_local int KeptWarningCode = 0;

void ShowDriverErrorBox(int code) {
    // The box must not change what the caller finds as the last error: the driver's error
    // after a refused request, the caller's own after a refused argument. (The thread's own
    // storage, on Windows, clears it when it is reached.)
    const DWORD lastError = GetLastError();
    if (WarningBoxMode == TACTO_WARNING_BOX_HIDE) {
        KeptWarningCode = code;
        SetLastError(lastError);
        return;
    }
    CHAR title[kResourceTextLength] = "";
    CHAR format[kResourceTextLength] = "";
    CHAR text[1024];  // the most that wsprintfA writes
    LoadStringA(LibraryModule, kWarningTitleString, title, kResourceTextLength);
    LoadStringA(LibraryModule, kWarningFormatString, format, kResourceTextLength);
    wsprintfA(text, format, code);
    MessageBoxA(nullptr, text, title, MB_OK | MB_ICONEXCLAMATION);
    SetLastError(lastError);
}

DWORD ShowDriverErrorBoxIfRefused(DWORD status, int code) {
    if (status != TACTO_STATUS_SUCCESS && GetLastError() == ERROR_INVALID_PARAMETER) {
        ShowDriverErrorBox(code);
    }
    return status;
}

DWORD SendWrapperRequest(DWORD legacyDevice, DWORD controlCode, LPCVOID input, DWORD inputSize,
                         LPVOID output, DWORD outputSize) {
    RequestFailure failure;
    return SendWrapperRequest(legacyDevice, controlCode, input, inputSize, output, outputSize,
                              &failure);
}

DWORD SendWrapperRequest(DWORD legacyDevice, DWORD controlCode, LPCVOID input, DWORD inputSize,
                         LPVOID output, DWORD outputSize, RequestFailure* failure) {
    LegacyDeviceNameBuffer name;
    LoadLegacyDeviceName(name);
    return SendDriverRequest(
        legacyDevice, MakeDriverRequest(name, controlCode, input, inputSize, output, outputSize),
        failure);
}
