/* Reads the driver's version, then reads and changes one persisted setting, the touch
 * sensitivity, through the settings store. Says plainly when the driver is not loaded.
 * Exit status: 0 done, 1 the driver did not answer. */
#include <stdio.h>

#include "tacto.h"

int main(void) {
    DWORD version[4] = {0, 0, 0, 0};
    DWORD status;
    DWORD before;
    DWORD after;

    printf("Tacto %s\n", TACTO_VERSION_STRING);

    status = IOCTL_GetVersion(0, version, sizeof version);
    if (status != TACTO_STATUS_SUCCESS) {
        DWORD error = GetLastError();
        printf("cannot read the driver's version: %s (error %lu)\n", TactoStatusText(status, error),
               (unsigned long)error);
        return 1;
    }
    printf("driver version %lu.%lu.%lu\n", (unsigned long)version[0], (unsigned long)version[1],
           (unsigned long)version[2]);

    /* A read falls back to the given default when the setting has never been stored. */
    before = Kovo_ReadRegDw(TACTO_SETTING_TouchSensitivity, 3);
    if (!Kovo_WriteRegDw(TACTO_SETTING_TouchSensitivity, before + 1)) {
        printf("cannot store TouchSensitivity\n");
        return 1;
    }
    after = Kovo_ReadRegDw(TACTO_SETTING_TouchSensitivity, 3);
    printf("TouchSensitivity %lu -> %lu\n", (unsigned long)before, (unsigned long)after);
    return after == before + 1 ? 0 : 1;
}
