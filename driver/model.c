/* The Kovo filter driver's behaviour: every function the library uses, with the block it takes
 * and the reply it gives. Freestanding C: no library beyond what is defined here.
 *
 * A request with input carries a 16-bit zero word and then the function's block; a request
 * without input carries nothing. The model refuses with KOVO_INVALID_PARAMETER a request whose
 * input is not framed so, whose block is not of the function's size, whose size word is wrong
 * (the two command-set and multi-touch blocks that carry one), or whose output buffer is
 * smaller than the function's fixed reply. A function it does not know gets
 * KOVO_INVALID_FUNCTION. Discarded reply words are left as they are (0 bytes returned).
 *
 * What the queries answer (u32 words unless said otherwise):
 *
 *   Function  Query                        Reply
 *   0x901     GetVersion                   16, up to the caller's size: 8, 2, 1040, 0
 *   0x902     GetDeviceType                8, up to the caller's size: 3 (touchpad and stick), 1
 *   0xAAB     GetDeviceType2               8, up to the caller's size: 3, 0x0102
 *   0xA32     GetTouchPadStatus            4: 1
 *   0x905     GetDeviceStatus              16, up to the caller's size: 1, 0, 0, 0
 *   0x906     GetDrvSettings               16, up to the caller's size: 1, 3, 0, 0
 *   0x91A     GetDeviceID                  16, up to the caller's size: "KOV0420\0", 0x10000, 0
 *   0x91B     SearchDevices                8, up to the caller's size: 2, 3
 *   0xA9B     GetButtonCount               4: 3
 *   0xAA6     MouseGetInitStatus           4: 1
 *   0xAAC     GetDevCaps                   92: 92, 0x1F, 1472, 5472, 1408, 4448, 255, 3, 5, then 0
 *   0xAB3     GetPacketFormat              2: the format ChangePacketFormat gave this value, or 1
 *   0xAA5     GetPort                      4: the value SetPort gave this port, or 0
 *   0xA96     GetSpeed                     4: the value SetSpeed gave this selector, or 5
 *   0x982     GetAbsData                   16, up to the caller's size: 3472, 2928, 0, 0
 *   0xA3D     GetInitLog                   the text below with its zero, up to the caller's size
 *   0x983     ReadPhysMemory               the caller's size (at most 64 KiB): byte i is the
 *                                          low byte of address + i
 *   0x984     FindStrPhysMemory            4: the first value, or 0 for an empty text
 *   0xAB6     Diagnostics                  196624: 196624, 1, 8, then 0
 *   0x9D2     ApcGetData                   1604: 0 (no event), then 0
 *   0xAAF     GetSrcInput                  29208: 29208, 0 (no input), then 0
 *   0xAC3     GetSP_ButtonPresence         4: 1
 *   0x917     GetArea                      16, up to the caller's size: 1472, 1408, 5472, 4448
 *   0x91F     SetButtonMonitor             up to 4: 1 (registered)
 *   0xA34     SendCommandSet               340: the command set sent
 *   0xAF4     SendCommandSet_I2C           1096: the command set sent
 *   0x978     class-key request            read: 4, the value stored under the name, or
 *                                          KOVO_NOT_FOUND; write: stores it, no reply
 *
 * Every get answers the block of its set (zero-extended to the reply), see kFunctions. The
 * settings start at 0 but for those in kStartValues. */
#include "model.h"

#include <stddef.h>

#include "core/operation_table.h"

/* ---- Small helpers ------------------------------------------------------------------------ */

static void copy_bytes(uint8_t* to, const uint8_t* from, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) to[i] = from[i];
}

static void fill_bytes(uint8_t* to, uint8_t value, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) to[i] = value;
}

static uint32_t read_le(const uint8_t* bytes, uint32_t width) {
    uint32_t value = 0;
    for (uint32_t i = width; i-- > 0;) value = (value << 8) | bytes[i];
    return value;
}

static void write_le(uint8_t* bytes, uint32_t value, uint32_t width) {
    for (uint32_t i = 0; i < width; ++i) bytes[i] = (uint8_t)(value >> (8 * i));
}

static uint32_t min_u32(uint32_t a, uint32_t b) { return a < b ? a : b; }

static uint32_t pad4(uint32_t n) { return (n + 3u) & ~3u; }

static uint16_t fold_unit(uint16_t unit) {
    return (unit >= 'a' && unit <= 'z') ? (uint16_t)(unit - 'a' + 'A') : unit;
}

/* ---- The fixed answers -------------------------------------------------------------------- */

#define W(v) (uint8_t)(v), (uint8_t)((v) >> 8), (uint8_t)((v) >> 16), (uint8_t)((v) >> 24)

static const uint8_t kVersion[] = {W(8), W(2), W(1040), W(0)};
static const uint8_t kDeviceType[] = {W(3), W(1)};
static const uint8_t kDeviceType2[] = {W(3), W(0x0102)};
static const uint8_t kOne[] = {W(1)};
static const uint8_t kThree[] = {W(3)};
static const uint8_t kDeviceStatus[] = {W(1), W(0), W(0), W(0)};
static const uint8_t kDrvSettings[] = {W(1), W(3), W(0), W(0)};
static const uint8_t kDeviceId[] = {'K', 'O', 'V', '0', '4', '2', '0', 0, W(0x10000), W(0)};
static const uint8_t kSearch[] = {W(2), W(3)};
static const uint8_t kCaps[] = {W(92),   W(0x1F), W(1472), W(5472), W(1408),
                                W(4448), W(255),  W(3),    W(5)};
static const uint8_t kAbsData[] = {W(3472), W(2928), W(0), W(0)};
static const uint8_t kInitLog[] =
    "Pdfiltr 8.2.1040: touchpad found on the PS/2 port\r\n"
    "Pdfiltr 8.2.1040: pointing stick found behind the touchpad\r\n"
    "Pdfiltr 8.2.1040: settings loaded from the class key\r\n";
static const uint8_t kDiagnostics[] = {W(196624), W(1), W(8)};
static const uint8_t kApcData[] = {W(0)};
static const uint8_t kSrcInput[] = {W(29208), W(0)};
static const uint8_t kArea[] = {W(1472), W(1408), W(5472), W(4448)};

typedef struct KovoAnswer {
    const uint8_t* bytes;
    uint32_t length; /* the reply goes on with zeros up to its size */
} KovoAnswer;

enum {
    kAnswerVersion,
    kAnswerDeviceType,
    kAnswerDeviceType2,
    kAnswerOne,
    kAnswerThree,
    kAnswerDeviceStatus,
    kAnswerDrvSettings,
    kAnswerDeviceId,
    kAnswerSearch,
    kAnswerCaps,
    kAnswerAbsData,
    kAnswerInitLog,
    kAnswerDiagnostics,
    kAnswerApcData,
    kAnswerSrcInput,
    kAnswerArea,
};

/* clang-format off */
static const KovoAnswer kAnswers[] = {
    {kVersion, sizeof kVersion},         {kDeviceType, sizeof kDeviceType},
    {kDeviceType2, sizeof kDeviceType2}, {kOne, sizeof kOne},
    {kThree, sizeof kThree},             {kDeviceStatus, sizeof kDeviceStatus},
    {kDrvSettings, sizeof kDrvSettings}, {kDeviceId, sizeof kDeviceId},
    {kSearch, sizeof kSearch},           {kCaps, sizeof kCaps},
    {kAbsData, sizeof kAbsData},         {kInitLog, sizeof kInitLog},
    {kDiagnostics, sizeof kDiagnostics}, {kApcData, sizeof kApcData},
    {kSrcInput, sizeof kSrcInput},       {kArea, sizeof kArea},
};
/* clang-format on */

/* ---- The functions ------------------------------------------------------------------------ */

enum {
    kCommand,      /* carries its block, if any; nothing to keep */
    kKeep,         /* keeps its block: the setting it sets */
    kKeepVariable, /* keeps a block of up to `input` bytes */
    kRecall,       /* replies `length` bytes from `offset` of the block the setter `source` keeps */
    kRecallVariable,
    kKeySet,  /* keeps the value at offset + length under the key at offset (both `length`
                 bytes wide) */
    kKeyGet,  /* replies the value the setter `source` keeps under the key of its block */
    kAnswer,  /* replies kAnswers[source] */
    kEcho,    /* replies the block it was sent */
    kMonitor, /* keeps its block, replies 1 */
    kClassKey,
    kFindText,
    kReadMemory,
};

/* One function of the library: the fields a row leaves out are 0. */
typedef struct KovoFunction {
    uint16_t function; /* KOVO_FUNCTION_<operation> */
    uint8_t action;
    uint8_t flags;   /* KOVO_CALLER_SIZE, KOVO_ANY_INPUT, KOVO_SIZE_WORD */
    uint16_t input;  /* size of the block behind the prefix */
    uint32_t output; /* size of the reply; 0: none, or a reply word left as it is */
    uint16_t source; /* kRecall, kKeyGet: the setter; kAnswer: the answer */
    uint16_t offset;
    uint16_t length;
    uint32_t start; /* kKeyGet: the value of a key never set */
} KovoFunction;

/* clang-format off */
static const KovoFunction kFunctions[] = {
    /* Identity and status queries. */
    {.function = KOVO_FUNCTION_GetVersion, .action = kAnswer, .flags = KOVO_CALLER_SIZE,
     .input = 16, .output = 16, .source = kAnswerVersion},
    {.function = KOVO_FUNCTION_GetDeviceType, .action = kAnswer, .flags = KOVO_CALLER_SIZE,
     .input = 16, .output = 8, .source = kAnswerDeviceType},
    {.function = KOVO_FUNCTION_GetDeviceType2, .action = kAnswer, .flags = KOVO_CALLER_SIZE,
     .input = 16, .output = 8, .source = kAnswerDeviceType2},
    {.function = KOVO_FUNCTION_GetTouchPadStatus, .action = kAnswer, .output = 4,
     .source = kAnswerOne},
    {.function = KOVO_FUNCTION_GetDeviceStatus, .action = kAnswer, .flags = KOVO_CALLER_SIZE,
     .input = 16, .output = 16, .source = kAnswerDeviceStatus},
    {.function = KOVO_FUNCTION_GetDrvSettings, .action = kAnswer, .flags = KOVO_CALLER_SIZE,
     .input = 16, .output = 16, .source = kAnswerDrvSettings},
    {.function = KOVO_FUNCTION_GetDeviceID, .action = kAnswer, .flags = KOVO_CALLER_SIZE,
     .input = 16, .output = 16, .source = kAnswerDeviceId},
    {.function = KOVO_FUNCTION_SearchDevices, .action = kAnswer, .flags = KOVO_CALLER_SIZE,
     .input = 16, .output = 8, .source = kAnswerSearch},
    {.function = KOVO_FUNCTION_GetButtonCount, .action = kAnswer, .input = 12, .output = 4,
     .source = kAnswerThree},
    {.function = KOVO_FUNCTION_MouseGetInitStatus, .action = kAnswer, .output = 4,
     .source = kAnswerOne},
    {.function = KOVO_FUNCTION_GetDevCaps, .action = kAnswer, .output = 92, .source = kAnswerCaps},
    {.function = KOVO_FUNCTION_GetPacketFormat, .action = kKeyGet, .input = 4, .output = 2,
     .source = KOVO_FUNCTION_ChangePacketFormat, .length = 2, .start = 1},
    /* Lifecycle, ports and power. */
    {.function = KOVO_FUNCTION_Init_Device, .action = kCommand},
    {.function = KOVO_FUNCTION_ReInitDevice, .action = kKeep, .input = 4},
    {.function = KOVO_FUNCTION_ReInitialize, .action = kCommand, .input = 2},
    {.function = KOVO_FUNCTION_RefreshSettings, .action = kKeep, .input = 4},
    {.function = KOVO_FUNCTION_SelectDevice, .action = kKeep, .input = 4},
    {.function = KOVO_FUNCTION_NotifyPnPIDNumber, .action = kKeep, .input = 4},
    {.function = KOVO_FUNCTION_ChangePacketFormat, .action = kKeySet, .input = 8, .length = 2},
    {.function = KOVO_FUNCTION_SetDeviceToXYZZMode, .action = kKeep, .input = 4},
    {.function = KOVO_FUNCTION_SetPowerStatus, .action = kKeep, .input = 4},
    {.function = KOVO_FUNCTION_GetPort, .action = kKeyGet, .input = 2, .output = 4,
     .source = KOVO_FUNCTION_SetPort, .length = 2},
    {.function = KOVO_FUNCTION_SetPort, .action = kKeySet, .input = 4, .length = 2},
    {.function = KOVO_FUNCTION_RequestGPIOPort, .action = kKeep, .input = 4},
    /* Raw access and diagnostics. */
    {.function = KOVO_FUNCTION_SendCommandSet, .action = kEcho, .input = 340, .output = 340},
    {.function = KOVO_FUNCTION_SendCommandSet_I2C, .action = kEcho, .flags = KOVO_SIZE_WORD,
     .input = 1096, .output = 1096},
    {.function = KOVO_FUNCTION_ReadPhysMemory, .action = kReadMemory, .flags = KOVO_CALLER_SIZE,
     .input = 4, .output = 0x10000},
    {.function = KOVO_FUNCTION_FindStrPhysMemory, .action = kFindText, .flags = KOVO_ANY_INPUT,
     .input = 2050, .output = 4},
    {.function = KOVO_FUNCTION_GetAbsData, .action = kAnswer, .flags = KOVO_CALLER_SIZE,
     .output = 16, .source = kAnswerAbsData},
    {.function = KOVO_FUNCTION_GetInitLog, .action = kAnswer, .flags = KOVO_CALLER_SIZE,
     .output = sizeof kInitLog, .source = kAnswerInitLog},
    {.function = KOVO_FUNCTION_Diagnostics, .action = kAnswer, .output = 196624,
     .source = kAnswerDiagnostics},
    /* Speed, sensitivity and acceleration. */
    {.function = KOVO_FUNCTION_GetSensitivity, .action = kRecall, .flags = KOVO_CALLER_SIZE,
     .output = 4, .source = KOVO_FUNCTION_SetSensitivity, .length = 2},
    {.function = KOVO_FUNCTION_SetSensitivity, .action = kKeep, .input = 2},
    {.function = KOVO_FUNCTION_GetBallisticCurve, .action = kRecall, .flags = KOVO_CALLER_SIZE,
     .output = 4, .source = KOVO_FUNCTION_SetBallisticCurve, .length = 2},
    {.function = KOVO_FUNCTION_SetBallisticCurve, .action = kKeep, .input = 2},
    {.function = KOVO_FUNCTION_SetRotation, .action = kKeep, .input = 2},
    {.function = KOVO_FUNCTION_GetSpeed, .action = kKeyGet, .input = 12, .output = 4,
     .source = KOVO_FUNCTION_SetSpeed, .offset = 4, .length = 4, .start = 5},
    {.function = KOVO_FUNCTION_SetSpeed, .action = kKeySet, .input = 12, .offset = 4, .length = 4},
    {.function = KOVO_FUNCTION_SetVariableAccTable, .action = kKeep, .input = 198},
    {.function = KOVO_FUNCTION_GetVariableAccTable, .action = kRecall, .input = 198, .output = 198,
     .source = KOVO_FUNCTION_SetVariableAccTable, .length = 198},
    {.function = KOVO_FUNCTION_SetVariableAccTableIndex, .action = kKeep, .input = 4},
    {.function = KOVO_FUNCTION_GetVariableAccTableIndex, .action = kRecall, .output = 4,
     .source = KOVO_FUNCTION_SetVariableAccTableIndex, .length = 4},
    {.function = KOVO_FUNCTION_Set_SpRaw_Acc, .action = kKeepVariable, .flags = KOVO_ANY_INPUT,
     .input = 2050},
    {.function = KOVO_FUNCTION_Get_SpRaw_Acc, .action = kRecallVariable, .flags = KOVO_CALLER_SIZE,
     .output = 2050, .source = KOVO_FUNCTION_Set_SpRaw_Acc},
    /* Touch detection and pressure. */
    {.function = KOVO_FUNCTION_SetTouchSensitivity, .action = kKeep, .input = 4},
    {.function = KOVO_FUNCTION_GetTouchSensitivity, .action = kRecall, .output = 4,
     .source = KOVO_FUNCTION_SetTouchSensitivity, .length = 4},
    {.function = KOVO_FUNCTION_SetZThresholdMode, .action = kKeep, .input = 4},
    {.function = KOVO_FUNCTION_GetZThresholdMode, .action = kRecall, .output = 4,
     .source = KOVO_FUNCTION_SetZThresholdMode, .length = 4},
    {.function = KOVO_FUNCTION_SetPressSelect, .action = kKeep, .input = 4},
    {.function = KOVO_FUNCTION_SetSpZThreshold, .action = kKeep, .input = 4},
    {.function = KOVO_FUNCTION_SetTouch, .action = kKeep, .input = 2},
    {.function = KOVO_FUNCTION_EnabeTouchMode, .action = kKeep, .input = 4},
    {.function = KOVO_FUNCTION_ForceCompensation, .action = kCommand},
    /* Motion modes and tracking. */
    {.function = KOVO_FUNCTION_EnableMovement, .action = kKeep, .input = 4},
    {.function = KOVO_FUNCTION_SetDisplayMode, .action = kKeep, .input = 4},
    {.function = KOVO_FUNCTION_SetAbsolute, .action = kKeep, .input = 2},
    {.function = KOVO_FUNCTION_EnableInertialMovement, .action = kKeep, .input = 4},
    {.function = KOVO_FUNCTION_SetDisableTracking, .action = kKeep, .input = 4},
    {.function = KOVO_FUNCTION_GetDisableTracking, .action = kRecall, .output = 4,
     .source = KOVO_FUNCTION_SetDisableTracking, .length = 4},
    {.function = KOVO_FUNCTION_SetMuShortening, .action = kKeep, .input = 4},
    {.function = KOVO_FUNCTION_GetMuShortening, .action = kRecall, .output = 4,
     .source = KOVO_FUNCTION_SetMuShortening, .length = 4},
    {.function = KOVO_FUNCTION_SetGlideExtendSetting, .action = kKeep, .input = 32},
    {.function = KOVO_FUNCTION_GetGlideExtendSetting, .action = kRecall, .output = 32,
     .source = KOVO_FUNCTION_SetGlideExtendSetting, .length = 32},
    /* Multi-touch and usability parameter blocks. */
    {.function = KOVO_FUNCTION_SetMultiTouchParams, .action = kKeep, .flags = KOVO_SIZE_WORD,
     .input = 664},
    {.function = KOVO_FUNCTION_GetMultiTouchParams, .action = kRecall, .output = 664,
     .source = KOVO_FUNCTION_SetMultiTouchParams, .length = 664},
    {.function = KOVO_FUNCTION_SetUsabilityParam, .action = kKeep, .input = 500},
    /* Touchpad on/off state. */
    {.function = KOVO_FUNCTION_DisableTouchpad, .action = kKeep, .input = 4},
    /* SetTouchPadDisable and SetTPOnOffStatus: one function */
    {.function = KOVO_FUNCTION_SetTouchPadDisable, .action = kKeep, .input = 4},
    /* GetTouchPadDisable and GetTPOnOffStatus: one function */
    {.function = KOVO_FUNCTION_GetTouchPadDisable, .action = kRecall, .output = 4,
     .source = KOVO_FUNCTION_SetTouchPadDisable, .length = 4},
    {.function = KOVO_FUNCTION_TypingInhibit, .action = kKeep, .input = 12},
    /* Tapping. */
    {.function = KOVO_FUNCTION_Tapping, .action = kKeep, .input = 2},
    {.function = KOVO_FUNCTION_GetTapping, .action = kRecall, .output = 4,
     .source = KOVO_FUNCTION_Tapping, .length = 2},
    {.function = KOVO_FUNCTION_SetTapSettings, .action = kKeep, .input = 2},
    {.function = KOVO_FUNCTION_SetTapEventFlags, .action = kKeep, .input = 4},
    {.function = KOVO_FUNCTION_EnableHwTapping, .action = kKeep, .input = 2},
    {.function = KOVO_FUNCTION_SetCornerTapOffset, .action = kKeep, .input = 4},
    {.function = KOVO_FUNCTION_GetCornerTapOffset, .action = kRecall, .input = 2, .output = 4,
     .source = KOVO_FUNCTION_SetCornerTapOffset, .length = 4},
    {.function = KOVO_FUNCTION_SetCornerDTap, .action = kKeep, .input = 4},
    {.function = KOVO_FUNCTION_SetCornerDTap_UR, .action = kKeep, .input = 4},
    {.function = KOVO_FUNCTION_SetCornerDTapTime, .action = kKeep, .input = 4},
    /* Buttons, button areas and LEDs. */
    {.function = KOVO_FUNCTION_SetMbutton, .action = kKeep, .input = 2},
    {.function = KOVO_FUNCTION_SwapButtons, .action = kKeep, .input = 2},
    {.function = KOVO_FUNCTION_SetButtonFunction, .action = kKeep, .input = 4},
    {.function = KOVO_FUNCTION_RightBtnEmulation, .action = kKeep, .input = 4},
    {.function = KOVO_FUNCTION_SetPZButtonFunctionEx, .action = kKeep, .input = 264},
    {.function = KOVO_FUNCTION_SetSPButtonFunctionEx, .action = kKeep, .input = 264},
    {.function = KOVO_FUNCTION_SetMiceButtonFunctionEx, .action = kKeep, .input = 264},
    {.function = KOVO_FUNCTION_SetButtonLED, .action = kKeep, .input = 4},
    {.function = KOVO_FUNCTION_GetButtonLED, .action = kRecall, .output = 4,
     .source = KOVO_FUNCTION_SetButtonLED, .length = 4},
    {.function = KOVO_FUNCTION_SetEcoLed, .action = kKeep, .input = 4},
    {.function = KOVO_FUNCTION_DisableButtonClick, .action = kKeep, .input = 4},
    {.function = KOVO_FUNCTION_SwapButtonArea, .action = kKeep, .input = 2},
    {.function = KOVO_FUNCTION_SetButtonZoneFilter, .action = kKeep, .input = 4},
    /* Scrolling and wheel. */
    {.function = KOVO_FUNCTION_SetWheelMode, .action = kKeep, .input = 2},
    {.function = KOVO_FUNCTION_EnableWheel, .action = kKeep, .input = 2},
    {.function = KOVO_FUNCTION_EnablePadScrollHV, .action = kKeep, .input = 2},
    {.function = KOVO_FUNCTION_SetScrollThreshold, .action = kKeep, .input = 4},
    {.function = KOVO_FUNCTION_EnableTrackingOnScrollArea, .action = kKeep, .input = 4},
    {.function = KOVO_FUNCTION_SetScrollPadSensitivity, .action = kKeep, .input = 4},
    /* Pad regions and edge filters: the region queries answer the region words last set. */
    {.function = KOVO_FUNCTION_GetArea, .action = kAnswer, .flags = KOVO_CALLER_SIZE, .output = 16,
     .source = kAnswerArea},
    {.function = KOVO_FUNCTION_SetAreaSwitchRect, .action = kKeep, .input = 16},
    {.function = KOVO_FUNCTION_GetAreaSwitchRect, .action = kRecall, .input = 2, .output = 4,
     .source = KOVO_FUNCTION_SetAreaSwitchRect, .length = 4},
    {.function = KOVO_FUNCTION_EnableAreaSwitch, .action = kKeep, .input = 4},
    {.function = KOVO_FUNCTION_SetPzCornerRect, .action = kKeep, .input = 28},
    {.function = KOVO_FUNCTION_GetPzWebAssistRect, .action = kRecall, .flags = KOVO_CALLER_SIZE,
     .input = 16, .output = 12, .source = KOVO_FUNCTION_SetPzWebAssistRect, .offset = 4,
     .length = 12},
    {.function = KOVO_FUNCTION_SetPzWebAssistRect, .action = kKeep, .input = 16},
    {.function = KOVO_FUNCTION_GetPzScrollRect, .action = kRecall, .flags = KOVO_CALLER_SIZE,
     .input = 28, .output = 24, .source = KOVO_FUNCTION_SetPzScrollRect, .offset = 4, .length = 24},
    {.function = KOVO_FUNCTION_SetPzScrollRect, .action = kKeep, .input = 28},
    {.function = KOVO_FUNCTION_SetEdgeFilter, .action = kKeep, .input = 24},
    {.function = KOVO_FUNCTION_GetEdgeFilter, .action = kRecall, .output = 24,
     .source = KOVO_FUNCTION_SetEdgeFilter, .length = 24},
    {.function = KOVO_FUNCTION_SetEdgeActionSettings, .action = kKeep, .input = 4},
    /* Pointing stick settings. */
    {.function = KOVO_FUNCTION_EnableFB, .action = kKeep, .input = 4},
    {.function = KOVO_FUNCTION_SetSPTapping, .action = kKeep, .input = 4},
    {.function = KOVO_FUNCTION_SetSPHwTapping, .action = kKeep, .input = 4},
    {.function = KOVO_FUNCTION_SetSPTapSettings, .action = kKeep, .input = 4},
    {.function = KOVO_FUNCTION_SetSPFunction, .action = kKeep, .input = 4},
    {.function = KOVO_FUNCTION_SetSPScroll, .action = kKeep, .input = 4},
    {.function = KOVO_FUNCTION_SPEnableFB, .action = kKeep, .input = 4},
    {.function = KOVO_FUNCTION_SetSPLeftRightButtonAreaRect, .action = kKeep, .input = 20},
    {.function = KOVO_FUNCTION_GetSP_ButtonPresence, .action = kAnswer, .output = 4,
     .source = kAnswerOne},
    /* Registrations that the library replays (with no output) after a console connect. */
    {.function = KOVO_FUNCTION_SetPostMsgInfo, .action = kKeep, .input = 12},
    {.function = KOVO_FUNCTION_SetCoordinateMode, .action = kKeep, .input = 18},
    {.function = KOVO_FUNCTION_SetMouseMonitor, .action = kKeep, .input = 12},
    {.function = KOVO_FUNCTION_NotifyPluggedinPS2Device, .action = kKeep, .input = 12},
    {.function = KOVO_FUNCTION_SetButtonMonitor, .action = kMonitor, .flags = KOVO_CALLER_SIZE,
     .input = 8, .output = 4},
    /* Event masks and injected events. */
    {.function = KOVO_FUNCTION_SetButtonEventMask, .action = kKeep, .input = 4},
    {.function = KOVO_FUNCTION_GetButtonEventMask, .action = kRecall, .input = 4, .output = 4,
     .source = KOVO_FUNCTION_SetButtonEventMask, .length = 4},
    {.function = KOVO_FUNCTION_SetAPCParam, .action = kKeep, .input = 8},
    {.function = KOVO_FUNCTION_SetWheelEvent, .action = kCommand, .input = 4},
    {.function = KOVO_FUNCTION_SetMouseEvent, .action = kCommand, .input = 16},
    /* Event channels. */
    {.function = KOVO_FUNCTION_ApcCreateEvent, .action = kCommand},
    {.function = KOVO_FUNCTION_ApcDeleteEvent, .action = kCommand},
    {.function = KOVO_FUNCTION_ApcSetUserModeEvent, .action = kKeep, .input = 4},
    {.function = KOVO_FUNCTION_ApcGetData, .action = kAnswer, .output = 1604,
     .source = kAnswerApcData},
    {.function = KOVO_FUNCTION_SetSrcIputEvent, .action = kKeep, .input = 4},
    {.function = KOVO_FUNCTION_DelSrcIputEvent, .action = kCommand},
    {.function = KOVO_FUNCTION_GetSrcInput, .action = kAnswer, .output = 29208,
     .source = kAnswerSrcInput},
    {.function = KOVO_FUNCTION_Request_MultiUser, .action = kKeep, .input = 1284},
    {.function = KOVO_FUNCTION_Request_MultiUserEx, .action = kKeep, .input = 1544},
    /* Settings under the mouse class key, and the driver's registry maintenance. */
    /* ReadRegDw and WriteRegDw: one function */
    {.function = KOVO_FUNCTION_ReadRegDw, .action = kClassKey, .input = 20, .output = 4},
    {.function = KOVO_FUNCTION_UpdateKovoHKLM, .action = kKeep, .input = 24},
    {.function = KOVO_FUNCTION_UpdateKovoHKLM_SubKey, .action = kKeep, .input = 24},
    {.function = KOVO_FUNCTION_InitRegOnFirstRun, .action = kCommand},

};
/* clang-format on */

#define KOVO_FUNCTIONS (sizeof kFunctions / sizeof kFunctions[0])

/* Settings that do not start at 0: the low bytes of the setter's block. */
typedef struct KovoStartValue {
    uint16_t function;
    uint16_t width;
    uint32_t value;
} KovoStartValue;

static const KovoStartValue kStartValues[] = {
    {KOVO_FUNCTION_SetSensitivity, 2, 5},
    {KOVO_FUNCTION_SetBallisticCurve, 2, 2},
    {KOVO_FUNCTION_SetTouchSensitivity, 4, 3},
    {KOVO_FUNCTION_SetZThresholdMode, 4, 1},     /* pressure threshold mode */
    {KOVO_FUNCTION_Tapping, 2, 1},               /* tapping on */
    {KOVO_FUNCTION_SetMultiTouchParams, 2, 664}, /* the block's size word */
};

static const KovoFunction* find_function(uint32_t function) {
    for (uint32_t i = 0; i < KOVO_FUNCTIONS; ++i) {
        if (kFunctions[i].function == function) return &kFunctions[i];
    }
    return NULL;
}

static int keeps_block(const KovoFunction* f) {
    return f->action == kKeep || f->action == kKeepVariable || f->action == kMonitor;
}

/* Where the block that a setter keeps lives in the store, or KOVO_BLOCK_STORE. */
static uint32_t block_of(uint32_t setter) {
    uint32_t offset = 0;
    for (uint32_t i = 0; i < KOVO_FUNCTIONS; ++i) {
        const KovoFunction* f = &kFunctions[i];
        if (!keeps_block(f)) continue;
        if (f->function == setter) return offset;
        offset += f->input;
    }
    return KOVO_BLOCK_STORE;
}

/* ---- Class-key values --------------------------------------------------------------------- */

/* Reads the zero-terminated UTF-16 name at `address` of the caller into the record, a page at a
 * time so that a name near the end of readable memory is read all the same. */
static uint32_t read_name(KovoModel* model, uint32_t process, uint32_t address,
                          KovoRecord* record) {
    uint8_t bytes[KOVO_NAME_UNITS * 2];
    uint32_t have = 0;
    if (!model->host.read_caller || address == 0) return KOVO_NO_ACCESS;
    while (have < sizeof bytes) {
        uint32_t at = address + have;
        uint32_t chunk = min_u32(4096u - (at & 4095u), (uint32_t)sizeof bytes - have);
        uint32_t status =
            model->host.read_caller(model->host.context, process, at, bytes + have, chunk);
        if (status != KOVO_OK) return status;
        uint32_t from = have / 2;
        have += chunk;
        for (uint32_t unit = from; unit < have / 2; ++unit) {
            uint16_t value = (uint16_t)read_le(bytes + 2 * unit, 2);
            if (value == 0) {
                if (unit == 0) return KOVO_INVALID_PARAMETER;
                record->name_units = unit;
                return KOVO_OK;
            }
            record->name[unit] = value;
        }
    }
    return KOVO_INVALID_PARAMETER; /* no terminating zero within the name's room */
}

static KovoClassKeyValue* find_value(KovoModel* model, const KovoRecord* record) {
    for (uint32_t i = 0; i < KOVO_CLASS_KEY_VALUES; ++i) {
        KovoClassKeyValue* v = &model->class_key[i];
        if (v->units != record->name_units) continue;
        uint32_t unit = 0;
        while (unit < v->units && fold_unit(v->name[unit]) == fold_unit(record->name[unit])) ++unit;
        if (unit == v->units) return v;
    }
    return NULL;
}

/* ReadRegDw and WriteRegDw, one function: operation 1 reads, 2 writes; the key selector 3 is
 * the mouse class key. */
static uint32_t serve_class_key(KovoModel* model, const uint8_t* block, uint32_t process,
                                KovoRecord* record, uint8_t* output, uint32_t* returned) {
    uint32_t operation = read_le(block, 4);
    uint32_t selector = read_le(block + 4, 4);
    uint32_t value = read_le(block + 16, 4);
    if ((operation != 1 && operation != 2) || selector != 3) return KOVO_INVALID_PARAMETER;
    uint32_t status = read_name(model, process, read_le(block + 12, 4), record);
    if (status != KOVO_OK) return status;
    KovoClassKeyValue* stored = find_value(model, record);
    if (operation == 1) {
        if (!stored) return KOVO_NOT_FOUND;
        write_le(output, stored->value, 4);
        *returned = 4;
        return KOVO_OK;
    }
    for (uint32_t i = 0; !stored && i < KOVO_CLASS_KEY_VALUES; ++i) {
        if (model->class_key[i].units == 0) stored = &model->class_key[i];
    }
    if (!stored) return KOVO_NO_MEMORY;
    stored->units = record->name_units;
    for (uint32_t unit = 0; unit < record->name_units; ++unit)
        stored->name[unit] = record->name[unit];
    stored->value = value;
    return KOVO_OK;
}

/* ---- Keyed values ------------------------------------------------------------------------- */

static KovoKeyedValue* find_keyed(KovoModel* model, uint32_t setter, uint32_t key) {
    for (uint32_t i = 0; i < KOVO_KEYED_VALUES; ++i) {
        KovoKeyedValue* v = &model->keyed[i];
        if (v->function == setter && v->key == key) return v;
    }
    return NULL;
}

static uint32_t keep_keyed(KovoModel* model, const KovoFunction* f, const uint8_t* block) {
    uint32_t key = read_le(block + f->offset, f->length);
    KovoKeyedValue* v = find_keyed(model, f->function, key);
    if (!v) v = find_keyed(model, 0, 0);
    if (!v) return KOVO_NO_MEMORY;
    v->function = f->function;
    v->key = key;
    v->value = read_le(block + f->offset + f->length, f->length);
    return KOVO_OK;
}

/* ---- Recordings --------------------------------------------------------------------------- */

static uint32_t clock_now(const KovoModel* model) {
    return model->host.milliseconds ? model->host.milliseconds(model->host.context) : 0;
}

/* Where the answers of a checked image begin: after its header and its settings. */
static uint32_t first_answer(const uint8_t* image) {
    uint32_t at = KOVO_RECORDING_HEADER_SIZE;
    for (uint32_t i = read_le(image + 16, 4); i > 0; --i)
        at += 8 + pad4(read_le(image + at + 4, 4) * 2);
    return at;
}

static int same_folded(const uint8_t* a, const uint8_t* b, uint32_t units) {
    for (uint32_t unit = 0; unit < units; ++unit) {
        if (fold_unit((uint16_t)read_le(a + 2 * unit, 2)) !=
            fold_unit((uint16_t)read_le(b + 2 * unit, 2)))
            return 0;
    }
    return 1;
}

/* Checks an image whole against what model.h allows, every length before the bytes it counts. */
static uint32_t check_recording(const uint8_t* image, uint32_t length) {
    if (length < KOVO_RECORDING_HEADER_SIZE || length > KOVO_RECORDING_IMAGE)
        return KOVO_INVALID_PARAMETER;
    uint32_t duration = read_le(image + 12, 4);
    uint32_t settings = read_le(image + 16, 4);
    uint32_t answers = read_le(image + 20, 4);
    if (read_le(image, 4) != KOVO_RECORDING_MAGIC ||
        read_le(image + 4, 4) != KOVO_RECORDING_VERSION ||
        (read_le(image + 8, 4) & ~KOVO_RECORDING_LOOP) || settings > KOVO_CLASS_KEY_VALUES ||
        answers > KOVO_RECORDING_ANSWERS)
        return KOVO_INVALID_PARAMETER;
    uint32_t at = KOVO_RECORDING_HEADER_SIZE;
    uint32_t names[KOVO_CLASS_KEY_VALUES];
    for (uint32_t i = 0; i < settings; ++i) {
        if (length - at < 8) return KOVO_INVALID_PARAMETER;
        uint32_t units = read_le(image + at + 4, 4);
        if (units == 0 || units >= KOVO_NAME_UNITS || length - at - 8 < pad4(units * 2))
            return KOVO_INVALID_PARAMETER;
        for (uint32_t unit = 0; unit < units; ++unit) {
            if (read_le(image + at + 8 + 2 * unit, 2) == 0) return KOVO_INVALID_PARAMETER;
        }
        for (uint32_t j = 0; j < i; ++j) {
            if (read_le(image + names[j] + 4, 4) == units &&
                same_folded(image + names[j] + 8, image + at + 8, units))
                return KOVO_INVALID_PARAMETER;
        }
        names[i] = at;
        at += 8 + pad4(units * 2);
    }
    uint32_t previous = 0;
    for (uint32_t i = 0; i < answers; ++i) {
        if (length - at < 12) return KOVO_INVALID_PARAMETER;
        uint32_t time = read_le(image + at, 4);
        const KovoFunction* f = find_function(read_le(image + at + 4, 2));
        uint32_t reply = read_le(image + at + 6, 2);
        uint32_t status = read_le(image + at + 8, 4);
        if (!f || f->action != kAnswer || time < previous || time > duration || reply > f->output ||
            status > 0xFFFFu || (status != KOVO_OK && reply != 0) || length - at - 12 < pad4(reply))
            return KOVO_INVALID_PARAMETER;
        previous = time;
        at += 12 + pad4(reply);
    }
    return at == length ? KOVO_OK : KOVO_INVALID_PARAMETER;
}

/* The answer recorded for a function at the time since the image was loaded: gives 1 with its
 * status and reply, or 0 when nothing is played or the image does not name the function. */
static int recorded_answer(const KovoModel* model, uint32_t function, uint32_t* status,
                           const uint8_t** reply, uint32_t* length) {
    if (model->recording_length == 0) return 0;
    const uint8_t* image = model->recording;
    uint32_t duration = read_le(image + 12, 4);
    uint32_t elapsed = clock_now(model) - model->recording_started;
    if ((read_le(image + 8, 4) & KOVO_RECORDING_LOOP) && duration) elapsed %= duration;
    int found = 0;
    uint32_t at = first_answer(image);
    for (uint32_t i = read_le(image + 20, 4); i > 0; --i) {
        uint32_t time = read_le(image + at, 4);
        uint32_t size = read_le(image + at + 6, 2);
        if (read_le(image + at + 4, 2) == function) {
            if (found && time > elapsed) break;
            *status = read_le(image + at + 8, 4);
            *reply = image + at + 12;
            *length = size;
            found = 1;
        }
        at += 12 + pad4(size);
    }
    return found;
}

static uint32_t take_recording(KovoModel* model, const uint8_t* image, uint32_t length,
                               uint32_t started, int settings) {
    uint32_t status = check_recording(image, length);
    if (status != KOVO_OK) return status;
    if (settings) {
        fill_bytes((uint8_t*)model->class_key, 0, sizeof model->class_key);
        uint32_t at = KOVO_RECORDING_HEADER_SIZE;
        for (uint32_t i = 0; i < read_le(image + 16, 4); ++i) {
            KovoClassKeyValue* v = &model->class_key[i];
            v->value = read_le(image + at, 4);
            v->units = read_le(image + at + 4, 4);
            for (uint32_t unit = 0; unit < v->units; ++unit)
                v->name[unit] = (uint16_t)read_le(image + at + 8 + 2 * unit, 2);
            at += 8 + pad4(v->units * 2);
        }
    }
    copy_bytes(model->recording, image, length);
    model->recording_length = length;
    model->recording_started = started;
    return KOVO_OK;
}

uint32_t kovo_model_play(KovoModel* model, const uint8_t* image, uint32_t length) {
    return take_recording(model, image, length, clock_now(model), 1);
}

uint32_t kovo_model_resume(KovoModel* model, const uint8_t* image, uint32_t length,
                           uint32_t started) {
    return take_recording(model, image, length, started, 0);
}

void kovo_model_stop_playing(KovoModel* model) { model->recording_length = 0; }

const uint8_t* kovo_model_playing(const KovoModel* model, uint32_t* length, uint32_t* started) {
    *length = model->recording_length;
    *started = model->recording_started;
    return model->recording_length ? model->recording : NULL;
}

/* ---- Serving a request -------------------------------------------------------------------- */

static uint32_t serve(KovoModel* model, const KovoFunction* f, const uint8_t* block, uint32_t size,
                      uint32_t process, KovoRecord* record, uint8_t* output, uint32_t output_length,
                      uint32_t* returned) {
    uint32_t reply = f->output;
    if (f->flags & KOVO_CALLER_SIZE)
        reply = min_u32(output_length, f->output);
    else if (output_length < f->output)
        return KOVO_INVALID_PARAMETER;

    switch (f->action) {
        case kCommand:
            return KOVO_OK;
        case kKeep:
        case kKeepVariable: {
            uint32_t at = block_of(f->function);
            copy_bytes(model->blocks + at, block, size);
            if (f->action == kKeepVariable) model->variable_length = size;
            return KOVO_OK;
        }
        case kMonitor:
            copy_bytes(model->blocks + block_of(f->function), block, size);
            fill_bytes(output, 0, reply);
            write_le(output, 1, reply);
            break;
        case kRecall:
            fill_bytes(output, 0, reply);
            copy_bytes(output, model->blocks + block_of(f->source) + f->offset,
                       min_u32(reply, f->length));
            break;
        case kRecallVariable:
            reply = min_u32(reply, model->variable_length);
            copy_bytes(output, model->blocks + block_of(f->source), reply);
            break;
        case kKeySet:
            return keep_keyed(model, f, block);
        case kKeyGet: {
            const KovoKeyedValue* v =
                find_keyed(model, f->source, read_le(block + f->offset, f->length));
            write_le(output, v ? v->value : f->start, reply);
            break;
        }
        case kAnswer: {
            const KovoAnswer* answer = &kAnswers[f->source];
            const uint8_t* recorded = NULL;
            uint32_t recorded_length = 0, status = KOVO_OK;
            fill_bytes(output, 0, reply);
            if (recorded_answer(model, f->function, &status, &recorded, &recorded_length)) {
                if (status != KOVO_OK) return status;
                copy_bytes(output, recorded, min_u32(reply, recorded_length));
            } else {
                copy_bytes(output, answer->bytes, min_u32(reply, answer->length));
            }
            break;
        }
        case kEcho:
            copy_bytes(output, block, reply);
            break;
        case kClassKey:
            return serve_class_key(model, block, process, record, output, returned);
        case kFindText:
            /* first value, second value, then the text and its zero */
            if (size < 9 || block[size - 1] != 0) return KOVO_INVALID_PARAMETER;
            write_le(output, block[8] ? read_le(block, 4) : 0, 4);
            break;
        case kReadMemory: {
            uint32_t address = read_le(block, 4);
            for (uint32_t i = 0; i < reply; ++i) output[i] = (uint8_t)(address + i);
            break;
        }
        default:
            return KOVO_INVALID_FUNCTION;
    }
    *returned = reply;
    return KOVO_OK;
}

/* Checks the framing and the block of a request to one of the library's functions and
 * serves it. */
static uint32_t serve_request(KovoModel* model, const KovoRequest* request, KovoRecord* record,
                              uint8_t* output, uint32_t output_length, uint32_t* returned) {
    const KovoFunction* f = find_function((request->code >> 2) & 0xFFFu);
    if (!f || KOVO_CONTROL_CODE(f->function) != request->code) return KOVO_INVALID_FUNCTION;
    uint32_t length = request->input_length;
    const uint8_t* framed = model->staging;
    if (length == 1 || (length >= 2 && (framed[0] || framed[1]))) return KOVO_INVALID_PARAMETER;
    uint32_t size = length >= 2 ? length - 2 : 0;
    int any_input = (f->flags & KOVO_ANY_INPUT) != 0;
    if (any_input ? size > f->input : size != f->input) return KOVO_INVALID_PARAMETER;
    if ((f->flags & KOVO_SIZE_WORD) && read_le(framed + 2, 2) != size) {
        return KOVO_INVALID_PARAMETER;
    }
    return serve(model, f, framed + 2, size, request->process, record, output, output_length,
                 returned);
}

/* The next scripted answer, if any: gives 1 and the status when it took the request. */
static int take_script(KovoModel* model, uint8_t* output, uint32_t output_length,
                       uint32_t* returned, uint32_t* status) {
    if (model->script_count == 0) return 0;
    KovoScriptAnswer* next = &model->script[0];
    *status = next->status;
    if (next->status == KOVO_OK) {
        *returned = min_u32(next->reply_length, output_length);
        copy_bytes(output, next->reply, *returned);
    }
    if (next->status == KOVO_OK || --next->times == 0) {
        for (uint32_t i = 1; i < model->script_count; ++i) model->script[i - 1] = model->script[i];
        --model->script_count;
    }
    return 1;
}

static KovoRecord* start_record(KovoModel* model, const KovoRequest* request) {
    if (model->log_count == KOVO_LOG_CAPACITY) {
        ++model->log_lost;
        return NULL;
    }
    KovoRecord* record = &model->log[model->log_count++];
    record->device = request->device;
    record->code = request->code;
    record->process = request->process;
    record->status = KOVO_OK;
    record->input_length = request->input_length;
    record->output_length = request->output_length;
    record->name_units = 0;
    copy_bytes(record->input, request->input, min_u32(request->input_length, KOVO_MAX_INPUT));
    return record;
}

/* Writes whole log records into a READ_LOG reply and drops them from the log. */
static uint32_t read_log(KovoModel* model, uint8_t* output, uint32_t output_length,
                         uint32_t* returned) {
    if (output_length < sizeof(KovoLogHeader)) return KOVO_INVALID_PARAMETER;
    uint32_t at = sizeof(KovoLogHeader);
    uint32_t taken = 0;
    while (taken < model->log_count) {
        const KovoRecord* record = &model->log[taken];
        uint32_t input = min_u32(record->input_length, KOVO_MAX_INPUT);
        uint32_t size = sizeof(KovoLogEntry) + pad4(input) + pad4(record->name_units * 2);
        if (output_length - at < size) break;
        uint8_t* entry = output + at;
        const uint32_t words[] = {
            size,           record->device,       record->code,          record->process,
            record->status, record->input_length, record->output_length, record->name_units};
        fill_bytes(entry, 0, size);
        for (uint32_t i = 0; i < sizeof words / sizeof words[0]; ++i)
            write_le(entry + 4 * i, words[i], 4);
        copy_bytes(entry + sizeof(KovoLogEntry), record->input, input);
        uint8_t* name = entry + sizeof(KovoLogEntry) + pad4(input);
        for (uint32_t unit = 0; unit < record->name_units; ++unit)
            write_le(name + 2 * unit, record->name[unit], 2);
        at += size;
        ++taken;
    }
    write_le(output, taken, 4);
    write_le(output + 4, model->log_lost, 4);
    for (uint32_t i = taken; i < model->log_count; ++i) model->log[i - taken] = model->log[i];
    model->log_count -= taken;
    if (model->log_count == 0) model->log_lost = 0;
    *returned = at;
    return KOVO_OK;
}

static uint32_t serve_private(KovoModel* model, uint32_t length, uint8_t* output,
                              uint32_t output_length, uint32_t* returned) {
    if (length < sizeof(KovoPrivateBlock)) return KOVO_INVALID_PARAMETER;
    const uint8_t* block = model->staging;
    uint32_t first = read_le(block + 4, 4);
    uint32_t second = read_le(block + 8, 4);
    switch (read_le(block, 4)) {
        case KOVO_PRIVATE_RESET:
            kovo_model_reset(model);
            return KOVO_OK;
        case KOVO_PRIVATE_READ_LOG:
            return read_log(model, output, output_length, returned);
        case KOVO_PRIVATE_FAIL:
            return kovo_model_fail(model, first, second);
        case KOVO_PRIVATE_REPLY:
            if (first > length - sizeof(KovoPrivateBlock)) return KOVO_INVALID_PARAMETER;
            return kovo_model_reply(model, block + sizeof(KovoPrivateBlock), first);
        case KOVO_PRIVATE_PLAY_PART:
            if (second > length - sizeof(KovoPrivateBlock)) return KOVO_INVALID_PARAMETER;
            if (first == 0) model->parts_length = 0;
            if (first != model->parts_length || second > KOVO_RECORDING_IMAGE - first)
                return KOVO_INVALID_PARAMETER;
            copy_bytes(model->parts + first, block + sizeof(KovoPrivateBlock), second);
            model->parts_length = first + second;
            return KOVO_OK;
        case KOVO_PRIVATE_PLAY: {
            uint32_t status = first == model->parts_length && first > 0
                                  ? kovo_model_play(model, model->parts, first)
                                  : KOVO_INVALID_PARAMETER;
            model->parts_length = 0;
            return status;
        }
        case KOVO_PRIVATE_STOP_PLAYING:
            kovo_model_stop_playing(model);
            return KOVO_OK;
        case KOVO_PRIVATE_DROP_LINK:
        case KOVO_PRIVATE_RESTORE_LINK:
            if (first >= KOVO_DEVICES) return KOVO_INVALID_PARAMETER;
            if (model->host.set_link) {
                model->host.set_link(model->host.context, first,
                                     read_le(block, 4) == KOVO_PRIVATE_RESTORE_LINK);
            }
            return KOVO_OK;
        default:
            return KOVO_INVALID_PARAMETER;
    }
}

uint32_t kovo_model_control(KovoModel* model, const KovoRequest* request, uint32_t* returned) {
    uint32_t length = request->input_length;
    uint8_t* output = request->output;
    uint32_t output_length = output ? request->output_length : 0;
    *returned = 0;
    if (length && !request->input) return KOVO_INVALID_PARAMETER;

    /* The input is taken first: with METHOD_BUFFERED the reply is written over it. */
    if (request->code == KOVO_PRIVATE_CODE) {
        if (length > KOVO_STAGING) return KOVO_INVALID_PARAMETER;
        copy_bytes(model->staging, request->input, length);
        return serve_private(model, length, output, output_length, returned);
    }
    KovoRecord* record = start_record(model, request);
    uint32_t status = KOVO_INVALID_PARAMETER;
    if (length <= KOVO_STAGING) {
        copy_bytes(model->staging, request->input, length);
        if (!take_script(model, output, output_length, returned, &status)) {
            status = serve_request(model, request, record ? record : &model->spare, output,
                                   output_length, returned);
        }
    }
    if (status != KOVO_OK) *returned = 0;
    if (record) record->status = status;
    return status;
}

/* ---- Start values and scripting ----------------------------------------------------------- */

void kovo_model_reset(KovoModel* model) {
    fill_bytes(model->blocks, 0, sizeof model->blocks);
    for (uint32_t i = 0; i < sizeof kStartValues / sizeof kStartValues[0]; ++i) {
        const KovoStartValue* start = &kStartValues[i];
        write_le(model->blocks + block_of(start->function), start->value, start->width);
    }
    model->variable_length = 0;
    fill_bytes((uint8_t*)model->keyed, 0, sizeof model->keyed);
    fill_bytes((uint8_t*)model->class_key, 0, sizeof model->class_key);
    model->script_count = 0;
    model->recording_length = 0;
    model->parts_length = 0;
    kovo_model_clear_log(model);
    for (uint32_t device = 0; model->host.set_link && device < KOVO_DEVICES; ++device) {
        model->host.set_link(model->host.context, device, 1);
    }
}

uint32_t kovo_model_init(KovoModel* model, const KovoHost* host) {
    uint32_t end = 0;
    for (uint32_t i = 0; i < KOVO_FUNCTIONS; ++i) {
        if (keeps_block(&kFunctions[i])) end += kFunctions[i].input;
    }
    if (end > KOVO_BLOCK_STORE) return KOVO_NO_MEMORY;
    model->host = *host;
    kovo_model_reset(model);
    return KOVO_OK;
}

uint32_t kovo_model_fail(KovoModel* model, uint32_t status, uint32_t times) {
    if (status == KOVO_OK) return KOVO_INVALID_PARAMETER;
    if (times == 0) return KOVO_OK;
    if (model->script_count == KOVO_SCRIPT_ANSWERS) return KOVO_NO_MEMORY;
    KovoScriptAnswer* answer = &model->script[model->script_count++];
    answer->status = status;
    answer->times = times;
    answer->reply_length = 0;
    return KOVO_OK;
}

uint32_t kovo_model_reply(KovoModel* model, const uint8_t* bytes, uint32_t length) {
    if (length > KOVO_SCRIPT_REPLY) return KOVO_INVALID_PARAMETER;
    if (model->script_count == KOVO_SCRIPT_ANSWERS) return KOVO_NO_MEMORY;
    KovoScriptAnswer* answer = &model->script[model->script_count++];
    answer->status = KOVO_OK;
    answer->times = 1;
    answer->reply_length = length;
    copy_bytes(answer->reply, bytes, length);
    return KOVO_OK;
}

void kovo_model_clear_log(KovoModel* model) {
    model->log_count = 0;
    model->log_lost = 0;
}

int kovo_model_describe(uint32_t function, uint32_t* input, uint32_t* output, uint32_t* flags) {
    const KovoFunction* f = function == KOVO_PRIVATE_FUNCTION ? NULL : find_function(function);
    if (!f) return 0;
    *input = f->input;
    *output = f->output;
    *flags = f->flags;
    return 1;
}

/* ---- Settings kept between runs ----------------------------------------------------------- */

/* The image, field by field: the setters' blocks, the variable block's length, the keyed values
 * (function, key, value) and the class-key values (units, the name's units, value), every word
 * little-endian. */

static uint32_t variable_limit(void) {
    uint32_t limit = 0;
    for (uint32_t i = 0; i < KOVO_FUNCTIONS; ++i) {
        if (kFunctions[i].action == kKeepVariable && kFunctions[i].input > limit)
            limit = kFunctions[i].input;
    }
    return limit;
}

void kovo_model_save_settings(const KovoModel* model, uint8_t* image) {
    uint8_t* at = image;
    copy_bytes(at, model->blocks, KOVO_BLOCK_STORE);
    at += KOVO_BLOCK_STORE;
    write_le(at, model->variable_length, 4);
    at += 4;
    for (uint32_t i = 0; i < KOVO_KEYED_VALUES; ++i, at += KOVO_KEYED_IMAGE_SIZE) {
        write_le(at, model->keyed[i].function, 4);
        write_le(at + 4, model->keyed[i].key, 4);
        write_le(at + 8, model->keyed[i].value, 4);
    }
    for (uint32_t i = 0; i < KOVO_CLASS_KEY_VALUES; ++i, at += KOVO_CLASS_KEY_IMAGE_SIZE) {
        const KovoClassKeyValue* v = &model->class_key[i];
        write_le(at, v->units, 4);
        for (uint32_t unit = 0; unit < KOVO_NAME_UNITS; ++unit)
            write_le(at + 4 + 2 * unit, v->name[unit], 2);
        write_le(at + 4 + 2 * KOVO_NAME_UNITS, v->value, 4);
    }
}

uint32_t kovo_model_load_settings(KovoModel* model, const uint8_t* image, uint32_t length) {
    /* Checked whole before anything is taken: a value the model could never have kept (a
     * variable block longer than its setter takes, a name longer than a request can carry)
     * would make later answers read past what the model holds. */
    if (length != KOVO_SETTINGS_IMAGE_SIZE) return KOVO_INVALID_PARAMETER;
    const uint8_t* keyed = image + KOVO_BLOCK_STORE + 4;
    const uint8_t* class_key = keyed + KOVO_KEYED_VALUES * KOVO_KEYED_IMAGE_SIZE;
    if (read_le(image + KOVO_BLOCK_STORE, 4) > variable_limit()) return KOVO_INVALID_PARAMETER;
    for (uint32_t i = 0; i < KOVO_CLASS_KEY_VALUES; ++i) {
        if (read_le(class_key + i * KOVO_CLASS_KEY_IMAGE_SIZE, 4) >= KOVO_NAME_UNITS)
            return KOVO_INVALID_PARAMETER;
    }

    copy_bytes(model->blocks, image, KOVO_BLOCK_STORE);
    model->variable_length = read_le(image + KOVO_BLOCK_STORE, 4);
    for (uint32_t i = 0; i < KOVO_KEYED_VALUES; ++i, keyed += KOVO_KEYED_IMAGE_SIZE) {
        model->keyed[i].function = read_le(keyed, 4);
        model->keyed[i].key = read_le(keyed + 4, 4);
        model->keyed[i].value = read_le(keyed + 8, 4);
    }
    for (uint32_t i = 0; i < KOVO_CLASS_KEY_VALUES; ++i, class_key += KOVO_CLASS_KEY_IMAGE_SIZE) {
        KovoClassKeyValue* v = &model->class_key[i];
        v->units = read_le(class_key, 4);
        for (uint32_t unit = 0; unit < KOVO_NAME_UNITS; ++unit)
            v->name[unit] = unit < v->units ? (uint16_t)read_le(class_key + 4 + 2 * unit, 2) : 0;
        v->value = read_le(class_key + 4 + 2 * KOVO_NAME_UNITS, 4);
    }
    return KOVO_OK;
}
