/* Event delivery: the replayable registrations, event masks and injected events, and the
 * driver's event channels. */
#ifndef TACTO_EVENTS_H
#define TACTO_EVENTS_H

#include "tacto/common.h"

/* ---- Replayable registrations ------------------------------------------------------------
 * Each of these also stores its request in a table shared by every process that loads the
 * library; when a session is connected to the console, every stored request is sent to the
 * driver again. The first SetPostMsgInfo of a process creates the hidden window that receives
 * the session notifications. The values are passed through; the driver gives them meaning. */

TACTO_OPERATION(SetPostMsgInfo, (DWORD first, DWORD second, DWORD third));
/* second to sixth: only the low 16 bits are read. */
TACTO_OPERATION(SetCoordinateMode, (DWORD first, DWORD second, DWORD third, DWORD fourth,
                                    DWORD fifth, DWORD sixth, DWORD seventh));
/* second, third: only the low 16 bits are read. */
TACTO_OPERATION(SetMouseMonitor, (DWORD first, DWORD second, DWORD third, DWORD fourth));
/* second: only the low 8 bits are read. */
TACTO_OPERATION(NotifyPluggedinPS2Device, (DWORD first, DWORD second, DWORD third));
/* Unlike the others: 0 when the driver accepted the request and replied with a word that is not
 * 0, otherwise 1. */
TACTO_OPERATION(SetButtonMonitor, (DWORD first, DWORD second));

/* ---- Event masks and injected events ---------------------------------------------------- */

/* The 16-byte mouse event record that SetMouseEvent hands to the driver unchanged. */
#define TACTO_MOUSE_EVENT_SIZE 16u
typedef struct TactoMouseEventRecord {
    BYTE Data[TACTO_MOUSE_EVENT_SIZE];
} TactoMouseEventRecord;
TACTO_STATIC_ASSERT(sizeof(TactoMouseEventRecord) == TACTO_MOUSE_EVENT_SIZE,
                    "mouse event record size");

TACTO_OPERATION(SetButtonEventMask, (DWORD mask));
/* The driver's 4-byte mask lands in *mask. */
TACTO_OPERATION(GetButtonEventMask, (LPDWORD mask));
TACTO_OPERATION(SetAPCParam, (DWORD first, DWORD second));
TACTO_OPERATION(SetWheelEvent, (DWORD value));
/* record: 16 readable bytes. */
TACTO_OPERATION(SetMouseEvent, (const TactoMouseEventRecord* record));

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

TACTO_OPERATION(ApcCreateEvent, (void));
TACTO_OPERATION(ApcDeleteEvent, (void));
/* event: a value of the caller, passed through. */
TACTO_OPERATION(ApcSetUserModeEvent, (DWORD event));
TACTO_OPERATION(ApcGetData, (TactoApcData * data));
TACTO_OPERATION_KOVO(SetSrcIputEvent, (DWORD event));
TACTO_OPERATION_KOVO(DelSrcIputEvent, (void));
/* 87 for a null buffer or one whose Size is not TACTO_SRCINPUT_SIZE (the latter after a warning
 * box with 431). */
TACTO_OPERATION_KOVO(GetSrcInput, (TactoSrcInputBuffer * buffer));
TACTO_OPERATION(Request_MultiUser, (const TactoMultiUserBlock* block));
/* first: not used. */
TACTO_OPERATION(Request_MultiUserEx, (DWORD first, const TactoMultiUserExBlock* block));

#endif
