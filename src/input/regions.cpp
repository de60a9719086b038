// Regions of the touchpad surface and the filters at its edges: the area reply, the area
// switch rectangle and switch, the corner rectangle, the assist and scroll regions, the edge
// filter values and the edge action settings. The library copies the caller's words into its
// blocks and gives them no meaning; that is the driver's.
#include "core/driver_channel.h"

namespace {

#pragma pack(push, 1)
struct AreaSwitchRectBlock {
    DWORD First;
    DWORD Second;
    DWORD Third;
    DWORD Fourth;
};
struct CornerRectBlock {
    DWORD Zero;
    DWORD Leading;  // the low 16 bits of the caller's leading value
    DWORD Rectangle[4];
    DWORD Trailing;
};
// AssistRectBlock in its two forms: the region that is set, or the query that the caller's
// reply buffer supplies.
struct AssistRectSetBlock {
    DWORD Zero;
    DWORD Region[2];
    DWORD Trailing;
};
struct AssistRectQueryBlock {
    DWORD Zero;
    DWORD Buffer[TACTO_ASSIST_RECT_QUERY_SIZE / sizeof(DWORD)];
    DWORD ReplySize;
};
// ScrollRectBlock in its two forms, which differ: the set form starts with the leading value
// and carries six region words; the query form carries five words and the reply size.
struct ScrollRectSetBlock {
    DWORD Leading;
    DWORD Region[6];
};
struct ScrollRectQueryBlock {
    DWORD Zero;
    DWORD Buffer[TACTO_SCROLL_RECT_QUERY_SIZE / sizeof(DWORD)];
    DWORD ReplySize;
};
#pragma pack(pop)
TACTO_CHECK_LAYOUT(AreaSwitchRectBlock);
TACTO_CHECK_LAYOUT(CornerRectBlock);
TACTO_CHECK_LAYOUT(AssistRectSetBlock);
TACTO_CHECK_LAYOUT(AssistRectQueryBlock);
TACTO_CHECK_LAYOUT(ScrollRectSetBlock);
TACTO_CHECK_LAYOUT(ScrollRectQueryBlock);

// The query forms: the first words of the caller's reply buffer go out with the reply size,
// and the driver's reply then lands in the same buffer.
template <class QueryBlock>
DWORD SendRectQuery(DWORD legacyDevice, DWORD controlCode, LPVOID reply, DWORD replySize) {
    // The words are read before the request: a null buffer would crash the caller.
    if (!reply) return TACTO_ERROR_INVALID_PARAMETER;
    QueryBlock block{};
    CopyMemory(block.Buffer, reply, sizeof block.Buffer);
    block.ReplySize = replySize;
    return SendWrapperRequest(legacyDevice, controlCode, &block, sizeof block, reply, replySize);
}

}  // namespace

DWORD WINAPI IOCTL_GetArea(DWORD legacyDevice, LPVOID reply, DWORD replySize) {
    return SendWrapperRequest(legacyDevice, KovoControlCode(KOVO_FUNCTION_GetArea), nullptr, 0,
                              reply, replySize);
}

DWORD WINAPI IOCTL_SetAreaSwitchRect(DWORD first, DWORD second, DWORD third, DWORD fourth) {
    const AreaSwitchRectBlock block{first, second, third, fourth};
    return SendSettingBlock(0, KovoControlCode(KOVO_FUNCTION_SetAreaSwitchRect), block);
}

DWORD WINAPI IOCTL_GetAreaSwitchRect(LPDWORD reply) {
    const WORD query = 0;  // carries no field, but the driver expects the two bytes
    return SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_GetAreaSwitchRect), &query,
                              sizeof query, reply, sizeof *reply);
}

DWORD WINAPI IOCTL_EnableAreaSwitch(DWORD value) {
    return SendSettingBlock(0, KovoControlCode(KOVO_FUNCTION_EnableAreaSwitch), value);
}

DWORD WINAPI IOCTL_SetPzCornerRect(DWORD legacyDevice, DWORD leading, DWORD /* reserved */,
                                   const DWORD rectangle[4], DWORD trailing) {
    if (!rectangle) return TACTO_ERROR_INVALID_PARAMETER;
    CornerRectBlock block{};
    block.Leading = LOWORD(leading);
    CopyMemory(block.Rectangle, rectangle, sizeof block.Rectangle);
    block.Trailing = trailing;
    return SendWrapperRequest(legacyDevice, KovoControlCode(KOVO_FUNCTION_SetPzCornerRect), &block,
                              sizeof block, nullptr, 0);
}

DWORD WINAPI IOCTL_GetPzWebAssistRect(DWORD /* legacyDevice: not passed on */, LPVOID reply,
                                      DWORD replySize) {
    return SendRectQuery<AssistRectQueryBlock>(0, KovoControlCode(KOVO_FUNCTION_GetPzWebAssistRect),
                                               reply, replySize);
}

DWORD WINAPI IOCTL_SetPzWebAssistRect(DWORD legacyDevice, const DWORD region[2], DWORD trailing) {
    if (!region) return TACTO_ERROR_INVALID_PARAMETER;
    AssistRectSetBlock block{};
    CopyMemory(block.Region, region, sizeof block.Region);
    block.Trailing = trailing;
    return SendWrapperRequest(legacyDevice, KovoControlCode(KOVO_FUNCTION_SetPzWebAssistRect),
                              &block, sizeof block, nullptr, 0);
}

DWORD WINAPI IOCTL_GetPzScrollRect(DWORD legacyDevice, LPVOID reply, DWORD replySize) {
    return SendRectQuery<ScrollRectQueryBlock>(
        legacyDevice, KovoControlCode(KOVO_FUNCTION_GetPzScrollRect), reply, replySize);
}

DWORD WINAPI IOCTL_SetPzScrollRect(DWORD legacyDevice, const DWORD region[6], DWORD leading) {
    if (!region) return TACTO_ERROR_INVALID_PARAMETER;
    ScrollRectSetBlock block{};
    block.Leading = leading;
    CopyMemory(block.Region, region, sizeof block.Region);
    return SendWrapperRequest(legacyDevice, KovoControlCode(KOVO_FUNCTION_SetPzScrollRect), &block,
                              sizeof block, nullptr, 0);
}

DWORD WINAPI IOCTL_SetEdgeFilter(DWORD value0, DWORD value1, DWORD value2, DWORD value3,
                                 DWORD value4, DWORD value5) {
    const EdgeFilterBlock block{{value0, value1, value2, value3, value4, value5}};
    return SendSettingBlock(0, KovoControlCode(KOVO_FUNCTION_SetEdgeFilter), block);
}

DWORD WINAPI IOCTL_GetEdgeFilter(LPDWORD value0, LPDWORD value1, LPDWORD value2, LPDWORD value3,
                                 LPDWORD value4, LPDWORD value5) {
    LPDWORD const values[TACTO_EDGE_FILTER_VALUES] = {value0, value1, value2,
                                                      value3, value4, value5};
    for (LPDWORD value : values) {
        if (!value) return TACTO_STATUS_FAILURE;  // no request; the last error is left alone
    }
    EdgeFilterBlock reply{};
    const DWORD status = SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_GetEdgeFilter),
                                            nullptr, 0, &reply, sizeof reply);
    // The caller's variables keep their values unless the driver answered.
    if (status == TACTO_STATUS_SUCCESS) {
        for (DWORD i = 0; i < TACTO_EDGE_FILTER_VALUES; ++i) *values[i] = reply.Values[i];
    }
    return status;
}

DWORD WINAPI IOCTL_SetEdgeActionSettings(const DWORD* settings) {
    if (!settings) return TACTO_ERROR_INVALID_PARAMETER;
    // The caller's four bytes are the block.
    return SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_SetEdgeActionSettings), settings,
                              sizeof *settings, nullptr, 0);
}
