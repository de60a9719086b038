// Multi-touch and usability parameter blocks, end to end. The multi-touch pair shows the
// warning box for a block that it or the driver refuses.
#include "rows.h"

namespace tacto_wine {
namespace {

MultiTouchParamsBlock* MultiTouch(BYTE* b) { return reinterpret_cast<MultiTouchParamsBlock*>(b); }

// Multi-touch blocks that carry their size; the parameters are not all zero, so that a size
// word read wider than 16 bits would not match.
const Bytes kMultiTouchBlock =
    le16({TACTO_MULTITOUCH_PARAMS_SIZE}) + Bytes(TACTO_MULTITOUCH_PARAMS_SIZE - 2, 0xA5);
const Bytes kStoredMultiTouchBlock =
    le16({TACTO_MULTITOUCH_PARAMS_SIZE}) + Pattern(TACTO_MULTITOUCH_PARAMS_SIZE - 2, 1);

// clang-format off
const E2eCase kParamBlockCases[] = {
    {"SetMultiTouchParams",
     [](BYTE* b) { return TACTO_DLL_EXPORT(IOCTL_SetMultiTouchParams)(MultiTouch(b)); },
     0xD8262900, framed(kMultiTouchBlock), 0, kNoReply, HoldingBytes(kMultiTouchBlock)},
    {"GetMultiTouchParamsAfterSetMultiTouchParams",
     [](BYTE* b) { return TACTO_DLL_EXPORT(Kovo_GetMultiTouchParams)(MultiTouch(b)); },
     0xD8262904, kNoInput, TACTO_MULTITOUCH_PARAMS_SIZE, kStoredMultiTouchBlock,
     After(
         [] {
             return TACTO_DLL_EXPORT(Kovo_SetMultiTouchParams)(
                 reinterpret_cast<const MultiTouchParamsBlock*>(kStoredMultiTouchBlock.data()));
         },
         HoldingBytes(kMultiTouchBlock))},
    {"SetUsabilityParam",
     [](BYTE* b) {
         return TACTO_DLL_EXPORT(Kovo_SetUsabilityParam)(
             reinterpret_cast<TactoUsabilityParams*>(b));
     },
     0xD82628F8, framed(Bytes(TACTO_USABILITY_PARAMS_SIZE, 0xA5)), 0, kNoReply,
     HoldingBytes(Bytes(TACTO_USABILITY_PARAMS_SIZE, 0xA5))},
};
// clang-format on
TACTO_E2E_TESTS(ParamBlocks, kParamBlockCases);

}  // namespace
}  // namespace tacto_wine
