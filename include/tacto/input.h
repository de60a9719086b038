/* Buttons, tapping, scrolling, pad regions and edge filters, and the pointing stick. */
#ifndef TACTO_INPUT_H
#define TACTO_INPUT_H

#include "tacto/common.h"

/* ---- Buttons, button areas and LEDs ----------------------------------------------------- */

/* The caller's button-function block of the extended button-function operations: the library
 * sends its first TACTO_BUTTON_FUNCTION_SIZE bytes as they are; their layout is the driver's. */
#define TACTO_BUTTON_FUNCTION_SIZE 132u
typedef struct TactoButtonFunctionBlock {
    BYTE Data[TACTO_BUTTON_FUNCTION_SIZE];
} TactoButtonFunctionBlock;
TACTO_STATIC_ASSERT(sizeof(TactoButtonFunctionBlock) == TACTO_BUTTON_FUNCTION_SIZE,
                    "button-function block size");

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

#endif
