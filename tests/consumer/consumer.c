/* A program that links Tacto.dll through its import library, the way a control panel does, and
 * calls operations of the library's families with no driver present. Its exit code is the number
 * of calls that did not answer as documented. Plain C, no run-time library calls, so that it
 * builds for both the MinGW and the MSVC ABI. */
#include "tacto.h"

static int failures;

static void expect(int ok) {
    if (!ok) ++failures;
}

/* With no driver loaded a request fails with the open's error, ERROR_FILE_NOT_FOUND. */
static void expect_no_driver(DWORD result) {
    expect(result == TACTO_STATUS_FAILURE && GetLastError() == 2);
}

int tacto_consumer_run(void);

int tacto_consumer_run(void) {
    BYTE reply[16];
    DWORD value = 5;

    expect_no_driver(IOCTL_GetVersion(0, reply, sizeof reply));
    expect_no_driver(Vxd_GetButtonCount(0, 2, &value));
    expect(value == 5);
    expect(Kovo_GetDevCaps(NULL) == TACTO_ERROR_INVALID_PARAMETER);
    expect_no_driver(Vxd_SelectDevice(1));
    expect(IOCTL_Diagnostics(NULL) == TACTO_ERROR_INVALID_PARAMETER);

    expect_no_driver(Kovo_SetSensitivity(0, 0x1234));
    expect(Kovo_SetMultiTouchParams(NULL) == TACTO_ERROR_INVALID_PARAMETER);
    expect_no_driver(Vxd_SetTPOnOffStatus(1));

    expect_no_driver(IOCTL_Tapping(0, 1));
    expect(Kovo_GetEdgeFilter(&value, &value, &value, &value, &value, NULL) ==
           TACTO_STATUS_FAILURE);
    expect(value == 5);

    expect_no_driver(Kovo_SetButtonEventMask(0x80000001));
    expect(IOCTL_GetSrcInput(NULL) == TACTO_ERROR_INVALID_PARAMETER);
    /* Inverted: 1 when the monitor could not be registered. */
    expect(Vxd_SetButtonMonitor(1, 2) == 1);

    /* A class-key setting without a driver reads as the default; a write counts as handed on. */
    expect(Vxd_ReadRegDw(TACTO_SETTING_EnableFB, 9) == 9);
    expect(Kovo_WriteRegDw(TACTO_SETTING_EnableFB, 1) == 1);
    expect_no_driver(IOCTL_InitRegOnFirstRun());
    return failures;
}
