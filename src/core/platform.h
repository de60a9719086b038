// The platform seam: the Win32 names that the library uses, from <windows.h> and <winioctl.h>.
// The DLL build takes the real headers; the host build has the simulated platform's own on its
// include path (sim/include), which declare the same subset.
#ifndef TACTO_CORE_PLATFORM_H
#define TACTO_CORE_PLATFORM_H

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <stddef.h>
#include <string.h>
#include <windows.h>
#include <winioctl.h>

#if defined(_WIN32)
// The replay table lives in a data section that Windows shares between every process that
// loads the library (the link marks it read, write and shared: /SECTION:.SHARED,RWS);
// everything else is per process.
#define TACTO_SHARED_DATA __attribute__((section(".SHARED")))
#define TACTO_PROCESS_DATA
#else
// The simulated loader maps these sections: a fresh copy of the process-wide data for every
// process that loads the library, one copy of the shared data for all of them.
#define TACTO_SHARED_DATA __attribute__((section("tacto_shared"), used))
#define TACTO_PROCESS_DATA __attribute__((section("tacto_process"), used))
#endif

// Every variable that lives longer than a call is marked with one of the two, or is
// thread_local where each thread keeps its own, and is initialised.

#endif
