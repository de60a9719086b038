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

#endif
