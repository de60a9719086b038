/* Tacto.dll: the user-mode interface to the Kovo pointing-device filter driver.
 *
 * Every operation is a flat call with the Windows API calling convention that sends one
 * device-control request to the driver and returns a 32-bit result: for most operations the
 * status result, TACTO_STATUS_SUCCESS (0) or TACTO_STATUS_FAILURE (0xFFFFFFFF) with the Windows
 * last-error value left for the caller; TACTO_ERROR_INVALID_PARAMETER (87) for an argument the
 * library refuses without a request. TactoStatusText (tacto/results.h) puts a result and its
 * last error into words. Operations X are exported as IOCTL_X and, where listed, also as Vxd_X
 * and Kovo_X: one function under several names. An argument named legacyDevice is not read by
 * any operation: pass 0. TACTO_VERSION_STRING (tacto/version.h) is the version of this header
 * and of the Tacto.dll it comes with.
 *
 * Link with Tacto.lib (MSVC) or libTacto.dll.a (MinGW), or find the package with CMake
 * (find_package(Tacto) with Tacto_DIR=<Tacto>/lib/cmake/Tacto, then target_link_libraries(app
 * PRIVATE Tacto::Tacto)) or pkg-config (tacto). Tacto.dll goes beside the program. */
#ifndef TACTO_H
#define TACTO_H

#include "tacto/common.h"
#include "tacto/device.h"
#include "tacto/events.h"
#include "tacto/input.h"
#include "tacto/pointer.h"
#include "tacto/results.h"
#include "tacto/settings.h"
#include "tacto/version.h"
/* Every export, one declaration per name. */
#include "tacto/operations.h"

#endif
