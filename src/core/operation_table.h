/* The operation table, src/core/operations.inc, as the C and C++ code of both builds reads it:
 * the export names of a row, and the driver function number and warning box code of every
 * operation as named constants, so that no source writes one of them a second time.
 *
 * The table is a list of rows used as an X-macro. A reader defines TACTO_FAMILY(title) and
 * TACTO_OPERATION(name, exports, function, args, input, output, result, note), and the field
 * macros that it expands (ARGS, NO_ARGS, ARG, ARGN, INPUT_BLOCK, OUTPUT_BLOCK, RESULT), includes
 * the table, and undefines them again; operations.inc says what each field holds. */
#ifndef TACTO_CORE_OPERATION_TABLE_H
#define TACTO_CORE_OPERATION_TABLE_H

/* The names an operation X is exported under: IOCTL_X, Vxd_X, Kovo_X; or X itself, for the
 * library's own exports, which stand beside the driver interface's operations, are named TactoX
 * and are exported under that one name. */
#define TACTO_EXPORT_IOCTL 1u
#define TACTO_EXPORT_VXD 2u
#define TACTO_EXPORT_KOVO 4u
#define TACTO_EXPORT_TACTO 8u
#define TACTO_EXPORTS_IVK (TACTO_EXPORT_IOCTL | TACTO_EXPORT_VXD | TACTO_EXPORT_KOVO)
#define TACTO_EXPORTS_IK (TACTO_EXPORT_IOCTL | TACTO_EXPORT_KOVO)
#define TACTO_EXPORTS_IV (TACTO_EXPORT_IOCTL | TACTO_EXPORT_VXD)
#define TACTO_EXPORTS_K TACTO_EXPORT_KOVO
#define TACTO_EXPORTS_T TACTO_EXPORT_TACTO

/* The function number of an operation that sends no request to the driver. */
#define TACTO_NO_REQUEST 0

/* The function that the library defines for an operation: IOCTL_X, Kovo_X for an operation
 * exported under that name alone, or the library's own X; its other names are aliases of it. */
#define TACTO_DEFINITION_IVK(name) IOCTL_##name
#define TACTO_DEFINITION_IK(name) IOCTL_##name
#define TACTO_DEFINITION_IV(name) IOCTL_##name
#define TACTO_DEFINITION_K(name) Kovo_##name
#define TACTO_DEFINITION_T(name) name

/* KOVO_FUNCTION_<X>: the driver function number of operation X (control code 0xD826xxxx), or
 * TACTO_NO_REQUEST. */
enum KovoFunctionNumber {
#define TACTO_FAMILY(title)
#define TACTO_OPERATION(name, exports, function, ...) KOVO_FUNCTION_##name = function,
#include "operations.inc"
#undef TACTO_OPERATION
#undef TACTO_FAMILY
    KOVO_FUNCTION_NONE = 0
};

/* TACTO_BOX_<X>: the code that operation X shows in its warning box; 0 for one that shows none. */
enum TactoBoxCode {
#define TACTO_FAMILY(title)
#define RESULT(kind, refusal, box, code) code
#define TACTO_OPERATION(name, exports, function, args, input, output, result, note) \
    TACTO_BOX_##name = result,
#include "operations.inc"
#undef TACTO_OPERATION
#undef RESULT
#undef TACTO_FAMILY
    TACTO_BOX_NONE = 0
};

#endif
