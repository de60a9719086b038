// Driver event channels: the APC channel, the source input channel and the two multi-user
// blocks. The library passes every value and block through; it checks only the size word of
// the source input buffer.
#include "core/driver_channel.h"

DWORD WINAPI IOCTL_ApcCreateEvent() {
    return SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_ApcCreateEvent), nullptr, 0, nullptr,
                              0);
}

DWORD WINAPI IOCTL_ApcDeleteEvent() {
    return SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_ApcDeleteEvent), nullptr, 0, nullptr,
                              0);
}

DWORD WINAPI IOCTL_ApcSetUserModeEvent(DWORD event) {
    return SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_ApcSetUserModeEvent), &event,
                              sizeof event, nullptr, 0);
}

DWORD WINAPI IOCTL_ApcGetData(TactoApcData* data) {
    return SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_ApcGetData), nullptr, 0, data,
                              TACTO_APC_DATA_SIZE);
}

DWORD WINAPI IOCTL_SetSrcIputEvent(DWORD event) {
    return SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_SetSrcIputEvent), &event,
                              sizeof event, nullptr, 0);
}

DWORD WINAPI IOCTL_DelSrcIputEvent() {
    return SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_DelSrcIputEvent), nullptr, 0,
                              nullptr, 0);
}

DWORD WINAPI IOCTL_GetSrcInput(TactoSrcInputBuffer* buffer) {
    if (DWORD refused = CheckSizeWord(buffer, TACTO_BOX_GetSrcInput)) return refused;
    return SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_GetSrcInput), nullptr, 0, buffer,
                              TACTO_SRCINPUT_SIZE);
}

DWORD WINAPI IOCTL_Request_MultiUser(const TactoMultiUserBlock* block) {
    // The caller's block is copied before the request.
    if (!block) return TACTO_ERROR_INVALID_PARAMETER;
    const TactoMultiUserBlock copy = *block;
    return SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_Request_MultiUser), &copy,
                              sizeof copy, nullptr, 0);
}

DWORD WINAPI IOCTL_Request_MultiUserEx(DWORD, const TactoMultiUserExBlock* block) {
    // The block and the request live in this call's own storage, so that calls from several
    // threads of a process never send each other's blocks.
    if (!block) return TACTO_ERROR_INVALID_PARAMETER;
    const TactoMultiUserExBlock copy = *block;
    return SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_Request_MultiUserEx), &copy,
                              sizeof copy, nullptr, 0);
}
