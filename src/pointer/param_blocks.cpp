// Multi-touch and usability parameter blocks: whole blocks moved between the caller and the
// driver. The multi-touch pair checks the block's size word first and tells the user through
// the warning box when the block is refused, by the library or by the driver.
#include "core/driver_channel.h"

DWORD WINAPI IOCTL_SetMultiTouchParams(const MultiTouchParamsBlock* block) {
    if (DWORD refused = CheckSizeWord(block, TACTO_BOX_SetMultiTouchParams)) return refused;
    return ShowDriverErrorBoxIfRefused(
        SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_SetMultiTouchParams), block,
                           sizeof *block, nullptr, 0),
        TACTO_BOX_SetMultiTouchParams);
}

DWORD WINAPI IOCTL_GetMultiTouchParams(MultiTouchParamsBlock* block) {
    // The size word is checked here only; reading sends the driver no input.
    if (DWORD refused = CheckSizeWord(block, TACTO_BOX_GetMultiTouchParams)) return refused;
    return ShowDriverErrorBoxIfRefused(
        SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_GetMultiTouchParams), nullptr, 0, block,
                           sizeof *block),
        TACTO_BOX_GetMultiTouchParams);
}

DWORD WINAPI Kovo_SetUsabilityParam(const TactoUsabilityParams* block) {
    if (!block) return TACTO_ERROR_INVALID_PARAMETER;
    return SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_SetUsabilityParam), block,
                              sizeof *block, nullptr, 0);
}
