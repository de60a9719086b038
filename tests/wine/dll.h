// Tacto.dll loaded as a program loads it, for the tests under Wine.
#ifndef TACTO_TESTS_WINE_DLL_H
#define TACTO_TESTS_WINE_DLL_H

#include <windows.h>

#include "tacto.h"

namespace tacto_wine {

// The DLL beside the test program, loaded once.
HMODULE Dll();

// The export of that name, with the type of its declaration in tacto.h.
template <class Function>
Function* Export(const char* name) {
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(Dll(), name)));
}

#define TACTO_DLL_EXPORT(name) (::tacto_wine::Export<decltype(name)>(#name))

}  // namespace tacto_wine

#endif
