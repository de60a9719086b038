/* Tacto.dll: the user-mode interface to the Kovo pointing-device filter driver.
 *
 * Every operation is a flat call with the Windows API calling convention that sends one
 * device-control request to the driver and returns a 32-bit result: for most operations the
 * status result, TACTO_STATUS_SUCCESS (0) or TACTO_STATUS_FAILURE (0xFFFFFFFF) with the Windows
 * last-error value left for the caller; TACTO_ERROR_INVALID_PARAMETER (87) for an argument the
 * library refuses without a request. Operations X are exported as IOCTL_X and, where listed,
 * also as Vxd_X and Kovo_X: one function under several names.
 *
 * Link with Tacto.lib (MSVC) or libTacto.dll.a (MinGW), or find the package with CMake:
 * find_package(Tacto) and target_link_libraries(app PRIVATE Tacto::Tacto). */
#ifndef TACTO_H
#define TACTO_H

#include "tacto/common.h"
#include "tacto/device.h"
#include "tacto/events.h"
#include "tacto/input.h"
#include "tacto/pointer.h"
#include "tacto/settings.h"
/* Every export, one declaration per name. */
#include "tacto/operations.h"

#endif
