/* Tacto.dll: the user-mode interface to the Kovo pointing-device filter driver.
 *
 * Every operation is a flat call with the Windows API calling convention that sends one
 * device-control request to the driver (a few send none, or retry) and returns a 32-bit result.
 * For most operations it is the status result: TACTO_STATUS_SUCCESS (0), or TACTO_STATUS_FAILURE
 * (0xFFFFFFFF) with the Windows last-error value left for the caller. Four return something else
 * (a stored setting, a written flag, the on/off utility's answer, the button monitor's 0 or 1),
 * and an operation that refuses an argument without a request returns 87 or
 * TACTO_STATUS_FAILURE: each declaration in tacto/operations.h says which, and what its blocks
 * hold. TactoStatusText (tacto/results.h) puts a status result and its last error into words.
 * Operations X are exported as IOCTL_X and, where listed, also as Vxd_X and Kovo_X: one function
 * under several names. An argument named legacyDevice is not read by any operation: pass 0.
 * TACTO_VERSION_STRING (tacto/version.h) is the version of this header and of the Tacto.dll it
 * comes with.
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
#include "tacto/own.h"
#include "tacto/pointer.h"
#include "tacto/results.h"
#include "tacto/settings.h"
#include "tacto/version.h"
/* Every export, one declaration per name. */
#include "tacto/operations.h"

#endif
