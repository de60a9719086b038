/* Event delivery: the replayable registrations, event masks and injected events, and the
 * driver's event channels. */
#ifndef TACTO_EVENTS_H
#define TACTO_EVENTS_H

#include "tacto/common.h"

/* ---- Replayable registrations ------------------------------------------------------------
 * Their blocks are the library's own, made from the arguments; how the library stores them and
 * sends them again after a console connect is said above their declarations in
 * tacto/operations.h. */

/* ---- Event masks and injected events ---------------------------------------------------- */

/* The 16-byte mouse event record that SetMouseEvent hands to the driver unchanged. */
#define TACTO_MOUSE_EVENT_SIZE 16u
typedef struct TactoMouseEventRecord {
    BYTE Data[TACTO_MOUSE_EVENT_SIZE];
} TactoMouseEventRecord;
TACTO_STATIC_ASSERT(sizeof(TactoMouseEventRecord) == TACTO_MOUSE_EVENT_SIZE,
                    "mouse event record size");

/* ---- Driver event channels -------------------------------------------------------------- */

/* The APC data that the driver writes into the caller's buffer. */
#define TACTO_APC_DATA_SIZE 1604u
typedef struct TactoApcData {
    BYTE Data[TACTO_APC_DATA_SIZE];
} TactoApcData;
TACTO_STATIC_ASSERT(sizeof(TactoApcData) == TACTO_APC_DATA_SIZE, "APC data size");

/* The source input buffer of GetSrcInput: the caller sets Size to TACTO_SRCINPUT_SIZE; the
 * driver may write its reply over the whole buffer, the size included. */
#define TACTO_SRCINPUT_SIZE 29208u
typedef struct TactoSrcInputBuffer {
    DWORD Size;
    BYTE Input[TACTO_SRCINPUT_SIZE - 4];
} TactoSrcInputBuffer;
TACTO_STATIC_ASSERT(sizeof(TactoSrcInputBuffer) == TACTO_SRCINPUT_SIZE, "source input size");

/* The multi-user blocks, sent to the driver unchanged. */
#define TACTO_MULTIUSER_SIZE 1284u
typedef struct TactoMultiUserBlock {
    BYTE Data[TACTO_MULTIUSER_SIZE];
} TactoMultiUserBlock;
TACTO_STATIC_ASSERT(sizeof(TactoMultiUserBlock) == TACTO_MULTIUSER_SIZE, "multi-user block size");

#define TACTO_MULTIUSER_EX_SIZE 1544u
typedef struct TactoMultiUserExBlock {
    BYTE Data[TACTO_MULTIUSER_EX_SIZE];
} TactoMultiUserExBlock;
TACTO_STATIC_ASSERT(sizeof(TactoMultiUserExBlock) == TACTO_MULTIUSER_EX_SIZE,
                    "extended multi-user block size");

#endif
