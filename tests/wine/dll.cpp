/*
 * Loads Tacto.dll on the first call and returns the same module handle from then on.
 */
#include "dll.h"

namespace tacto_wine {

HMODULE Dll() {
    static HMODULE module = LoadLibraryA("Tacto.dll");
    return module;
}

}  // namespace tacto_wine
