// What the scribbler writes into the shared section of Tacto.dll, so that a test can tell that
// it reached the section of every process that maps the DLL.
#ifndef TACTO_TESTS_WINE_PEERS_SHARED_SCRIBBLER_H
#define TACTO_TESTS_WINE_PEERS_SHARED_SCRIBBLER_H

#include <windows.h>

namespace scribbler {

// The program beside the test program: shared_scribbler.exe. It loads the DLL, writes these
// words over the input size and the control code of each replay slot, and ends with 0.
constexpr char kProgram[] = "shared_scribbler.exe";
constexpr DWORD kInputSizes[5] = {0xFFFFFFFF, 20, 0, 2050, 0x80000000};
constexpr DWORD kControlCodes[5] = {0xD8262404, 0xD8262408, 0, 0xFFFFFFFF, 0xD826248C};

}  // namespace scribbler

#endif
