/* The public header as a C program includes it, on the host's <windows.h>: compiled as C99 with
 * pedantic errors, so that nothing of C++ or of a later C creeps into it. */
#include "tacto.h"
