// Driver event channels: the APC channel, the source input channel and the two multi-user
// blocks. The library passes every value and block through; it checks only the size word of
// the source input buffer.
#include "core/driver_channel.h"

namespace {

constexpr int kSrcInputBoxCode = 431;

}  // namespace

DWORD WINAPI IOCTL_ApcCreateEvent() {
    return SendWrapperRequest(0, KovoControlCode(0x9D3), nullptr, 0, nullptr, 0);
}

DWORD WINAPI IOCTL_ApcDeleteEvent() {
    return SendWrapperRequest(0, KovoControlCode(0x9D4), nullptr, 0, nullptr, 0);
}

DWORD WINAPI IOCTL_ApcSetUserModeEvent(DWORD event) {
    return SendWrapperRequest(0, KovoControlCode(0x9D6), &event, sizeof event, nullptr, 0);
}

DWORD WINAPI IOCTL_ApcGetData(TactoApcData* data) {
    return SendWrapperRequest(0, KovoControlCode(0x9D2), nullptr, 0, data, TACTO_APC_DATA_SIZE);
}

DWORD WINAPI IOCTL_SetSrcIputEvent(DWORD event) {
    return SendWrapperRequest(0, KovoControlCode(0xAAD), &event, sizeof event, nullptr, 0);
}

DWORD WINAPI IOCTL_DelSrcIputEvent() {
    return SendWrapperRequest(0, KovoControlCode(0xAAE), nullptr, 0, nullptr, 0);
}

DWORD WINAPI IOCTL_GetSrcInput(TactoSrcInputBuffer* buffer) {
    if (!buffer) return TACTO_ERROR_INVALID_PARAMETER;
    if (buffer->Size != TACTO_SRCINPUT_SIZE) {
        ShowDriverErrorBox(kSrcInputBoxCode);
        return TACTO_ERROR_INVALID_PARAMETER;
    }
    return SendWrapperRequest(0, KovoControlCode(0xAAF), nullptr, 0, buffer,
                              TACTO_SRCINPUT_SIZE);
}

DWORD WINAPI IOCTL_Request_MultiUser(const TactoMultiUserBlock* block) {
    const TactoMultiUserBlock copy = *block;
    return SendWrapperRequest(0, KovoControlCode(0xA2D), &copy, sizeof copy, nullptr, 0);
}

DWORD WINAPI IOCTL_Request_MultiUserEx(DWORD, const TactoMultiUserExBlock* block) {
    // The block and the request live in this call's own storage, so that calls from several
    // threads of a process never send each other's blocks.
    const TactoMultiUserExBlock copy = *block;
    return SendWrapperRequest(0, KovoControlCode(0xA9C), &copy, sizeof copy, nullptr, 0);
}
