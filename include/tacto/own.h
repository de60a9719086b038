/* Tacto's own exports, named TactoX, beside the driver interface's operations: what became of a
 * setting read or written by id, the configuration that the library chose when it was loaded,
 * and the warning box kept away from a program that cannot wait for a user. Their declarations
 * are in tacto/operations.h, with the rest. */
#ifndef TACTO_OWN_H
#define TACTO_OWN_H

#include "tacto/common.h"

/* ---- Settings with their outcome --------------------------------------------------------- */

/* What TactoReadSetting and TactoWriteSetting return: what became of the setting. Each outcome
 * but STORED and NOT_A_SETTING comes with the Windows error behind it, in the block's Error.
 *   STORED              read: the value is stored, in Value; write: it is stored at its place
 *                       (the per-user key holds it, or the driver accepted it)
 *   NOT_STORED          read: no value of the setting's name is stored at its place (Error 2)
 *   NOT_A_SETTING       the id is no setting's: nothing read or written
 *   NO_USER_KEY         HKEY_CURRENT_USER\SOFTWARE\Kovo\Padrix does not exist (Error 2); the
 *                       library never creates it
 *   USER_KEY_ERROR      the per-user key or the value cannot be read or written: Error is the
 *                       registry's (5: access denied; 234: a value of more than 4 bytes)
 *   DRIVER_UNREACHABLE  the driver's device does not open: Error is the open's (2: the driver is
 *                       not loaded)
 *   DRIVER_REFUSED      the driver failed the request: Error is its answer */
#define TACTO_OUTCOME_STORED 0u
#define TACTO_OUTCOME_NOT_STORED 1u
#define TACTO_OUTCOME_NOT_A_SETTING 2u
#define TACTO_OUTCOME_NO_USER_KEY 3u
#define TACTO_OUTCOME_USER_KEY_ERROR 4u
#define TACTO_OUTCOME_DRIVER_UNREACHABLE 5u
#define TACTO_OUTCOME_DRIVER_REFUSED 6u

/* Where a setting lives: the mouse class key, which the library reaches through the driver, or
 * HKEY_CURRENT_USER\SOFTWARE\Kovo\Padrix; TACTO_PLACE_NONE for an id that is no setting. */
#define TACTO_PLACE_NONE 0u
#define TACTO_PLACE_CLASS_KEY 4u
#define TACTO_PLACE_USER_KEY 5u

/* The block of TactoReadSetting and TactoWriteSetting: the caller sets Size to
 * TACTO_SETTING_RESULT_SIZE; the library writes the rest. */
#define TACTO_SETTING_RESULT_SIZE 16u
typedef struct TactoSettingResult {
    DWORD Size;
    DWORD Place; /* TACTO_PLACE_* in the store mode of this process */
    DWORD Value; /* read: the stored value, 0 unless STORED; write: the value given */
    DWORD Error; /* the Windows error behind the outcome; 0 for STORED and NOT_A_SETTING */
} TactoSettingResult;
TACTO_STATIC_ASSERT(sizeof(TactoSettingResult) == TACTO_SETTING_RESULT_SIZE,
                    "setting result block size");

/* ---- The configuration ------------------------------------------------------------------- */

/* The block of TactoGetConfiguration: the caller sets Size to TACTO_CONFIGURATION_SIZE; the
 * library writes the rest. What the library read when this process loaded it, which stays so for
 * the life of the process, and whether its device opens now. */
#define TACTO_CONFIGURATION_SIZE 40u
#define TACTO_DEVICE_PATH_SIZE 16u
typedef struct TactoConfiguration {
    DWORD Size;
    DWORD StoreMode;           /* 2, or 3 (multi-user): where the settings live */
    DWORD EnableMultiUser;     /* the value read at load; 0 when it could not be read */
    DWORD KovoDeviceIFSupport; /* the value read at load; 0 when it could not be read */
    DWORD WarningBox;          /* TACTO_WARNING_BOX_SHOW or TACTO_WARNING_BOX_HIDE, as now */
    DWORD OpenError;           /* 0: the device opened (and was closed again); else the open's
                                * error (2: the driver is not loaded) */
    CHAR DevicePath[TACTO_DEVICE_PATH_SIZE]; /* "\\.\Pdfiltr" or "\\.\Pdhfiltr", zero-terminated */
} TactoConfiguration;
TACTO_STATIC_ASSERT(sizeof(TactoConfiguration) == TACTO_CONFIGURATION_SIZE,
                    "configuration block size");

/* ---- The warning box --------------------------------------------------------------------- */

/* The modes of TactoSetWarningBox, for the whole process. SHOW, the mode a process starts in:
 * an operation that meets a wrong size word, or a block that the driver refuses, shows the modal
 * warning box and waits until someone closes it. HIDE: it shows nothing and returns at once what
 * it returns after the box; TactoTakeWarningCode then gives the code that the box would have
 * shown. */
#define TACTO_WARNING_BOX_SHOW 0u
#define TACTO_WARNING_BOX_HIDE 1u

#endif
