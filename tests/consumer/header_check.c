/* The public header alone, as a program includes it: run-header.sh compiles it as C and as C++
 * in every language version the header supports, with every warning an error. */
#include "tacto.h"

typedef char tacto_header_check;
