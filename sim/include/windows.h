/* <windows.h> of the host build: the simulated platform's Win32 names. The host targets put this
 * directory on their include path, so the library and the public header include <windows.h> in
 * both builds; the DLL build never sees it and takes the real header. */
#ifndef TACTO_SIM_WINDOWS_H
#define TACTO_SIM_WINDOWS_H

#include "../win32.h"

/* The public header accepts the simulated platform in place of 32-bit Windows. */
#define TACTO_SIMULATED_WIN32 1

#endif
