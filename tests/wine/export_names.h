// Every export of Tacto.def with the function that it names, as the build lists them
// (exports.inc, written from the module-definition file).
#ifndef TACTO_TESTS_WINE_EXPORT_NAMES_H
#define TACTO_TESTS_WINE_EXPORT_NAMES_H

namespace tacto_wine {

struct ExportName {
    const char* name;
    const char* function;
};

inline constexpr ExportName kExports[] = {
#define TACTO_EXPORT_NAME(name, function) {name, function},
#include "exports.inc"
#undef TACTO_EXPORT_NAME
};

}  // namespace tacto_wine

#endif
