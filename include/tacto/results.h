/* Results in words, for a program's messages and logs: a short text for each status result and
 * for each last-error value that the library's requests leave behind. Header-only; include
 * tacto.h. The results that are not status results are read by their numbers, as their
 * declarations in tacto/operations.h say. */
#ifndef TACTO_RESULTS_H
#define TACTO_RESULTS_H

#include "tacto/common.h"
#include "tacto/own.h"

#ifdef __cplusplus
#define TACTO_INLINE inline
#else
#define TACTO_INLINE __inline
#endif

/* The last-error value after TACTO_STATUS_FAILURE: what the open of the driver's device or the
 * request left (GetLastError() right after the call). */
static TACTO_INLINE const char* TactoLastErrorText(DWORD lastError) {
    switch (lastError) {
        case 0:
            return "no error";
        case 1: /* ERROR_INVALID_FUNCTION */
            return "the driver does not know the request";
        case 2: /* ERROR_FILE_NOT_FOUND: the device cannot be opened */
        case 3: /* ERROR_PATH_NOT_FOUND */
            return "the driver is not loaded";
        case 5: /* ERROR_ACCESS_DENIED */
            return "access to the driver is denied";
        case 8:  /* ERROR_NOT_ENOUGH_MEMORY */
        case 14: /* ERROR_OUTOFMEMORY */
            return "not enough memory";
        case 31: /* ERROR_GEN_FAILURE */
            return "the device does not work";
        case 32: /* ERROR_SHARING_VIOLATION */
            return "the driver is held by another program";
        case 50: /* ERROR_NOT_SUPPORTED */
            return "the driver does not support the request";
        case 87: /* ERROR_INVALID_PARAMETER: the library or the driver refused the block */
            return "refused: invalid parameter";
        case 122: /* ERROR_INSUFFICIENT_BUFFER */
        case 234: /* ERROR_MORE_DATA */
            return "the reply does not fit the buffer";
        case 998: /* ERROR_NOACCESS */
            return "the driver cannot read the caller's memory";
        case 1111: /* ERROR_BUS_RESET: still so after the library's retries */
            return "the driver is busy";
        case 1167: /* ERROR_DEVICE_NOT_CONNECTED */
            return "the device is not connected";
        default:
            return "unexpected Windows error";
    }
}

/* The words for a status result, the result of every operation whose declaration in
 * tacto/operations.h gives it as a status result, with GetLastError() taken right after the
 * call: "done" for TACTO_STATUS_SUCCESS; for TACTO_STATUS_FAILURE the words of the last error
 * (which is 87, "refused: invalid parameter", when the library refused a block that is not
 * there); "refused: invalid parameter" for TACTO_ERROR_INVALID_PARAMETER, an argument that the
 * library refused without a request. Any other number it reads as the Windows error code that
 * FindStrPhysMemory returns when it cannot allocate its block. It is for status results only:
 * the other results (a stored setting, a written flag of 1 or 0, the on/off utility's answer,
 * the button monitor's 0 or 1) are not status results, and read as one the words would say
 * nothing of them. */
static TACTO_INLINE const char* TactoStatusText(DWORD status, DWORD lastError) {
    if (status == TACTO_STATUS_SUCCESS) return "done";
    if (status == TACTO_ERROR_INVALID_PARAMETER) return "refused: invalid parameter";
    if (status == TACTO_STATUS_FAILURE) return TactoLastErrorText(lastError);
    return TactoLastErrorText(status);
}

/* What TactoReadSetting or TactoWriteSetting returned, in words; the block's Error says why,
 * in the words of TactoLastErrorText, where the outcome has one. */
static TACTO_INLINE const char* TactoOutcomeText(DWORD outcome) {
    switch (outcome) {
        case TACTO_OUTCOME_STORED:
            return "stored";
        case TACTO_OUTCOME_NOT_STORED:
            return "not stored there";
        case TACTO_OUTCOME_NOT_A_SETTING:
            return "not a setting id";
        case TACTO_OUTCOME_NO_USER_KEY:
            return "the per-user key does not exist";
        case TACTO_OUTCOME_USER_KEY_ERROR:
            return "the per-user key cannot be used";
        case TACTO_OUTCOME_DRIVER_UNREACHABLE:
            return "the driver's device does not open";
        case TACTO_OUTCOME_DRIVER_REFUSED:
            return "the driver refused the request";
        case TACTO_ERROR_INVALID_PARAMETER:
            return "refused: invalid parameter";
        default:
            return "unexpected outcome";
    }
}

#endif
