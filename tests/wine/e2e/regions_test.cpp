// Pad regions and edge filters, end to end. The region queries send the first words of the
// caller's buffer and get the region last set back over them.
#include "rows.h"

namespace tacto_wine {
namespace {

DWORD GetEdgeFilterInto(BYTE* b) {
    LPDWORD v = Words(b);
    return TACTO_DLL_EXPORT(IOCTL_GetEdgeFilter)(v, v + 1, v + 2, v + 3, v + 4, v + 5);
}

const E2eCase kRegionCases[] = {
    {"GetAreaRepliesSixteenBytes",
     [](BYTE* b) { return TACTO_DLL_EXPORT(IOCTL_GetArea)(2, b, 40); }, 0xD826245C, kNoInput, 40,
     le32({1472, 1408, 5472, 4448})},
    {"SetAreaSwitchRect", [](BYTE*) { return TACTO_DLL_EXPORT(Vxd_SetAreaSwitchRect)(1, 2, 3, 4); },
     0xD8262658, framed(le32({1, 2, 3, 4})), 2, kNoReply},
    {"GetAreaSwitchRectAfterSetAreaSwitchRect",
     [](BYTE* b) { return TACTO_DLL_EXPORT(Kovo_GetAreaSwitchRect)(Words(b)); }, 0xD826265C,
     framed({0x00, 0x00}), 4, le32({0x11}),
     After([] { return TACTO_DLL_EXPORT(IOCTL_SetAreaSwitchRect)(0x11, 0x22, 0x33, 0x44); })},
    {"EnableAreaSwitch", [](BYTE*) { return TACTO_DLL_EXPORT(IOCTL_EnableAreaSwitch)(0x10001); },
     0xD8262660, framed(le32({0x10001})), 2, kNoReply},
    // The leading value is cut to 16 bits; the third argument has no effect.
    {"SetPzCornerRect",
     [](BYTE* b) {
         return TACTO_DLL_EXPORT(IOCTL_SetPzCornerRect)(1, 0x10002, 0xFFFF, Words(b), 9);
     },
     0xD8262A44, framed(le32({0, 2, 5, 6, 7, 8, 9})), 0, kNoReply, Holding({5, 6, 7, 8})},
    {"GetPzWebAssistRectAfterSetPzWebAssistRect",
     [](BYTE* b) { return TACTO_DLL_EXPORT(IOCTL_GetPzWebAssistRect)(3, b, 32); }, 0xD8262A48,
     framed(le32({0, 0x11, 0x22, 32})), 32, le32({0x55, 0x66, 0x77}),
     After(
         [] {
             const DWORD region[2] = {0x55, 0x66};
             return TACTO_DLL_EXPORT(Vxd_SetPzWebAssistRect)(1, region, 0x77);
         },
         Holding({0x11, 0x22}))},
    {"SetPzWebAssistRect",
     [](BYTE* b) { return TACTO_DLL_EXPORT(Kovo_SetPzWebAssistRect)(1, Words(b), 0x33); },
     0xD8262A4C, framed(le32({0, 0x11, 0x22, 0x33})), 0, kNoReply, Holding({0x11, 0x22})},
    // Five words go out whatever the reply size.
    {"GetPzScrollRectAfterSetPzScrollRect",
     [](BYTE* b) { return TACTO_DLL_EXPORT(Vxd_GetPzScrollRect)(1, b, 24); }, 0xD8262A50,
     framed(le32({0, 1, 2, 3, 4, 5, 24})), 24, le32({10, 11, 12, 13, 14, 15}),
     After(
         [] {
             const DWORD region[6] = {10, 11, 12, 13, 14, 15};
             return TACTO_DLL_EXPORT(Kovo_SetPzScrollRect)(1, region, 9);
         },
         Holding({1, 2, 3, 4, 5, 6}))},
    // The set form: the leading value first, all 32 bits of it, then six region words.
    {"SetPzScrollRect",
     [](BYTE* b) { return TACTO_DLL_EXPORT(IOCTL_SetPzScrollRect)(1, Words(b), 0x10009); },
     0xD8262A54, framed(le32({0x10009, 10, 11, 12, 13, 14, 15})), 0, kNoReply,
     Holding({10, 11, 12, 13, 14, 15, 16})},
    {"SetEdgeFilter",
     [](BYTE*) { return TACTO_DLL_EXPORT(Kovo_SetEdgeFilter)(1, 2, 3, 4, 5, 0xFFFFFFFF); },
     0xD8262AC4, framed(le32({1, 2, 3, 4, 5, 0xFFFFFFFF})), 2, kNoReply},
    // Value i of the reply goes through pointer i.
    {"GetEdgeFilterAfterSetEdgeFilter", GetEdgeFilterInto, 0xD8262AF4, kNoInput,
     TACTO_EDGE_FILTER_SIZE, le32({10, 11, 12, 13, 14, 15}),
     After([] { return TACTO_DLL_EXPORT(Vxd_SetEdgeFilter)(10, 11, 12, 13, 14, 15); })},
    {"SetEdgeActionSettings",
     [](BYTE* b) { return TACTO_DLL_EXPORT(IOCTL_SetEdgeActionSettings)(Words(b)); }, 0xD8262AD0,
     framed(le32({0x01020304})), 0, kNoReply, Holding({0x01020304, 0x05060708})},
};
TACTO_E2E_TESTS(Regions, kRegionCases);

}  // namespace
}  // namespace tacto_wine
