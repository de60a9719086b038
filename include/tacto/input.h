/* Buttons, tapping, scrolling, pad regions and edge filters, and the pointing stick. */
#ifndef TACTO_INPUT_H
#define TACTO_INPUT_H

#include "tacto/common.h"

/* ---- Tapping ---------------------------------------------------------------------------- */

/* value: only the low byte is read. */
TACTO_OPERATION(Tapping, (DWORD legacyDevice, DWORD value));
/* The driver's 4-byte reply lands in *reply. */
TACTO_OPERATION(GetTapping, (LPDWORD reply));
/* value: only the low byte is read. */
TACTO_OPERATION(SetTapSettings, (DWORD legacyDevice, DWORD value));
TACTO_OPERATION(SetTapEventFlags, (DWORD flags));
/* value: only the low byte is read. */
TACTO_OPERATION(EnableHwTapping, (DWORD legacyDevice, DWORD value));
/* first, second: only the low 16 bits of each are read. */
TACTO_OPERATION(SetCornerTapOffset, (DWORD legacyDevice, DWORD first, DWORD second));
/* The driver's 4-byte reply lands in *reply. */
TACTO_OPERATION(GetCornerTapOffset, (LPDWORD reply));
TACTO_OPERATION(SetCornerDTap, (DWORD value));
TACTO_OPERATION(SetCornerDTap_UR, (DWORD value));
TACTO_OPERATION(SetCornerDTapTime, (DWORD value));

/* ---- Buttons, button areas and LEDs ----------------------------------------------------- */

/* The caller's button-function block of the extended button-function operations: the library
 * sends its first TACTO_BUTTON_FUNCTION_SIZE bytes as they are; their layout is the driver's. */
#define TACTO_BUTTON_FUNCTION_SIZE 132u
typedef struct TactoButtonFunctionBlock {
    BYTE Data[TACTO_BUTTON_FUNCTION_SIZE];
} TactoButtonFunctionBlock;
TACTO_STATIC_ASSERT(sizeof(TactoButtonFunctionBlock) == TACTO_BUTTON_FUNCTION_SIZE,
                    "button-function block size");

/* value: only the low 16 bits are read. */
TACTO_OPERATION(SetMbutton, (DWORD legacyDevice, DWORD value));
/* value: only the low byte is read. */
TACTO_OPERATION(SwapButtons, (DWORD legacyDevice, DWORD value));
TACTO_OPERATION(SetButtonFunction, (DWORD legacyDevice, DWORD value));
/* value: only the low byte is read. */
TACTO_OPERATION(RightBtnEmulation, (DWORD legacyDevice, DWORD value));
/* The extended button functions of the touchpad, the pointing stick and mice. 87 for a null
 * block. */
TACTO_OPERATION(SetPZButtonFunctionEx, (DWORD legacyDevice, const TactoButtonFunctionBlock* block));
TACTO_OPERATION(SetSPButtonFunctionEx, (DWORD legacyDevice, const TactoButtonFunctionBlock* block));
TACTO_OPERATION(SetMiceButtonFunctionEx,
                (DWORD legacyDevice, const TactoButtonFunctionBlock* block));
TACTO_OPERATION(SetButtonLED, (DWORD legacyDevice, DWORD value));
/* The driver's 4-byte reply lands in *reply. */
TACTO_OPERATION(GetButtonLED, (DWORD legacyDevice, LPDWORD reply));
TACTO_OPERATION(SetEcoLed, (DWORD value));
TACTO_OPERATION(DisableButtonClick, (DWORD value));
/* value: only the low 16 bits are read. */
TACTO_OPERATION(SwapButtonArea, (DWORD legacyDevice, DWORD value));
TACTO_OPERATION(SetButtonZoneFilter, (DWORD value));

/* ---- Scrolling and wheel ---------------------------------------------------------------- */

/* value: only the low 16 bits are read, by each of these three. */
TACTO_OPERATION(SetWheelMode, (DWORD value));
TACTO_OPERATION(EnableWheel, (DWORD value));
TACTO_OPERATION(EnablePadScrollHV, (DWORD value));
/* Sends the four threshold bytes in memory order. 87 for a null pointer. */
TACTO_OPERATION(SetScrollThreshold, (const BYTE thresholds[4]));
TACTO_OPERATION(EnableTrackingOnScrollArea, (DWORD legacyDevice, DWORD value));
TACTO_OPERATION(SetScrollPadSensitivity, (DWORD value));

/* ---- Pad regions and edge filters ------------------------------------------------------- */

/* The six edge filter values, in the order of SetEdgeFilter's arguments and GetEdgeFilter's
 * pointers. */
#define TACTO_EDGE_FILTER_VALUES 6u
#define TACTO_EDGE_FILTER_SIZE 24u
typedef struct EdgeFilterBlock {
    DWORD Values[TACTO_EDGE_FILTER_VALUES];
} EdgeFilterBlock;
TACTO_STATIC_ASSERT(sizeof(EdgeFilterBlock) == TACTO_EDGE_FILTER_SIZE, "edge filter block size");

/* The query forms read this many bytes of the caller's reply buffer before the request, whatever
 * the reply size: the buffer must hold at least that much. */
#define TACTO_ASSIST_RECT_QUERY_SIZE 8u
#define TACTO_SCROLL_RECT_QUERY_SIZE 20u

/* The area reply, into the caller's buffer of replySize bytes. */
TACTO_OPERATION(GetArea, (DWORD legacyDevice, LPVOID reply, DWORD replySize));
TACTO_OPERATION(SetAreaSwitchRect, (DWORD first, DWORD second, DWORD third, DWORD fourth));
/* The driver's 4-byte reply lands in *reply. */
TACTO_OPERATION(GetAreaSwitchRect, (LPDWORD reply));
TACTO_OPERATION(EnableAreaSwitch, (DWORD value));
/* leading: only the low 16 bits are read; reserved is not read. 87 for a null rectangle. */
TACTO_OPERATION(SetPzCornerRect, (DWORD legacyDevice, DWORD leading, DWORD reserved,
                                  const DWORD rectangle[4], DWORD trailing));
/* Sends the first two words of the reply buffer with replySize; the reply then overwrites the
 * buffer. The legacy device argument is not passed on. 87 for a null buffer. */
TACTO_OPERATION(GetPzWebAssistRect, (DWORD legacyDevice, LPVOID reply, DWORD replySize));
/* 87 for a null region. */
TACTO_OPERATION(SetPzWebAssistRect, (DWORD legacyDevice, const DWORD region[2], DWORD trailing));
/* Sends the first five words of the reply buffer with replySize; the reply then overwrites the
 * buffer. 87 for a null buffer. */
TACTO_OPERATION(GetPzScrollRect, (DWORD legacyDevice, LPVOID reply, DWORD replySize));
/* 87 for a null region. */
TACTO_OPERATION(SetPzScrollRect, (DWORD legacyDevice, const DWORD region[6], DWORD leading));
TACTO_OPERATION(SetEdgeFilter, (DWORD value0, DWORD value1, DWORD value2, DWORD value3,
                                DWORD value4, DWORD value5));
/* TACTO_STATUS_FAILURE, without a request and with the last-error value left as it was, when
 * any pointer is null. The six variables are written only when the request succeeds. */
TACTO_OPERATION(GetEdgeFilter, (LPDWORD value0, LPDWORD value1, LPDWORD value2, LPDWORD value3,
                                LPDWORD value4, LPDWORD value5));
/* Sends the u32 at *settings. 87 for a null pointer. */
TACTO_OPERATION(SetEdgeActionSettings, (const DWORD* settings));

/* ---- Pointing stick --------------------------------------------------------------------- */

TACTO_OPERATION(EnableFB, (DWORD value));
TACTO_OPERATION(SetSPTapping, (DWORD value));
TACTO_OPERATION(SetSPHwTapping, (DWORD value));
TACTO_OPERATION(SetSPTapSettings, (DWORD value));
TACTO_OPERATION(SetSPFunction, (DWORD value));
TACTO_OPERATION(SetSPScroll, (DWORD value));
TACTO_OPERATION(SPEnableFB, (DWORD value));
TACTO_OPERATION_VXD(SetSPLeftRightButtonAreaRect,
                    (DWORD first, DWORD second, DWORD third, DWORD fourth, DWORD fifth));
/* The driver's 4-byte reply lands in *reply. */
TACTO_OPERATION_VXD(GetSP_ButtonPresence, (LPDWORD reply));

#endif
