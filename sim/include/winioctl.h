/* <winioctl.h> of the host build: the device-control names (CTL_CODE, METHOD_BUFFERED,
 * FILE_ANY_ACCESS) are part of the simulated platform's Win32 subset. */
#ifndef TACTO_SIM_WINIOCTL_H
#define TACTO_SIM_WINIOCTL_H

#include "../win32.h"

#endif
