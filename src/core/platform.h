// The platform seam: the Win32 names that the library uses. The DLL build takes them from
// <windows.h>; the host build from the simulated platform, which declares the same subset.
#ifndef TACTO_CORE_PLATFORM_H
#define TACTO_CORE_PLATFORM_H

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <stddef.h>
#include <string.h>
#include <windows.h>
#include <winioctl.h>
// The replay table lives in a data section that Windows shares between every process that
// loads the library; everything else is per process.
#define TACTO_SHARED_DATA __attribute__((section(".SHARED"), shared))
#define TACTO_PROCESS_DATA
#else
#include "sim/win32.h"
// The simulated loader maps these sections: a fresh copy of the process-wide data for every
// process that loads the library, one copy of the shared data for all of them.
#define TACTO_SHARED_DATA __attribute__((section("tacto_shared"), used))
#define TACTO_PROCESS_DATA __attribute__((section("tacto_process"), used))
#endif

// Every variable that lives longer than a call is marked with one of the two, and initialised.

#endif
