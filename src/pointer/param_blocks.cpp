// Multi-touch and usability parameter blocks: whole blocks moved between the caller and the
// driver. The multi-touch pair checks the block's size word first and tells the user through
// the warning box when the block is refused, by the library or by the driver.
#include "core/driver_channel.h"

namespace {

constexpr int kSetMultiTouchBoxCode = 320;
constexpr int kGetMultiTouchBoxCode = 321;

// 87 for a null block or one that does not carry its size (the latter after the box), else 0.
DWORD CheckMultiTouchBlock(const MultiTouchParamsBlock* block, int boxCode) {
    if (!block) return TACTO_ERROR_INVALID_PARAMETER;
    if (block->Size != TACTO_MULTITOUCH_PARAMS_SIZE) {
        ShowDriverErrorBox(boxCode);
        return TACTO_ERROR_INVALID_PARAMETER;
    }
    return ERROR_SUCCESS;
}

}  // namespace

DWORD WINAPI IOCTL_SetMultiTouchParams(const MultiTouchParamsBlock* block) {
    if (DWORD refused = CheckMultiTouchBlock(block, kSetMultiTouchBoxCode)) return refused;
    return ShowDriverErrorBoxIfRefused(
        SendWrapperRequest(0, KovoControlCode(0xA40), block, sizeof *block, nullptr, 0),
        kSetMultiTouchBoxCode);
}

DWORD WINAPI IOCTL_GetMultiTouchParams(MultiTouchParamsBlock* block) {
    // The size word is checked here only; reading sends the driver no input.
    if (DWORD refused = CheckMultiTouchBlock(block, kGetMultiTouchBoxCode)) return refused;
    return ShowDriverErrorBoxIfRefused(
        SendWrapperRequest(0, KovoControlCode(0xA41), nullptr, 0, block, sizeof *block),
        kGetMultiTouchBoxCode);
}

DWORD WINAPI Kovo_SetUsabilityParam(const TactoUsabilityParams* block) {
    if (!block) return TACTO_ERROR_INVALID_PARAMETER;
    return SendWrapperRequest(0, KovoControlCode(0xA3E), block, sizeof *block, nullptr, 0);
}
