// Registry maintenance that the driver carries out: the library only carries the requests and
// opens no key for them. The update blocks belong to the caller and go out unchanged.
#include "core/driver_channel.h"

DWORD WINAPI IOCTL_UpdateKovoHKLM(const TactoUpdateBlock* block) {
    return SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_UpdateKovoHKLM), block,
                              TACTO_UPDATE_BLOCK_SIZE, nullptr, 0);
}

DWORD WINAPI IOCTL_UpdateKovoHKLM_SubKey(const TactoUpdateBlock* block) {
    return SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_UpdateKovoHKLM_SubKey), block,
                              TACTO_UPDATE_BLOCK_SIZE, nullptr, 0);
}

DWORD WINAPI IOCTL_InitRegOnFirstRun() {
    // This request carries no legacy driver name.
    return SendDriverRequest(
        0, MakeDriverRequest(nullptr, KovoControlCode(KOVO_FUNCTION_InitRegOnFirstRun), nullptr, 0,
                             nullptr, 0));
}
