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

#endif
