// Checks, at compile time, every row of the operation table against the library's definition of
// the operation: the definition takes as many argument bytes as the row's arguments (each a
// 32-bit slot), which is the @N that Tacto.def gives its exports, and each export name is
// declared with the definition's type. A row that does not fit fails the build with a message
// that names the operation. The caller's blocks of the public header are checked here against
// their layouts too; the library's own blocks are checked beside their code.
#include <initializer_list>
#include <type_traits>

#include "core/driver_channel.h"

namespace {

// The bytes of arguments of a function with the Windows API calling convention: what the
// callee takes off the stack, and the @N of its decorated name.
template <class... Args>
constexpr DWORD ArgumentBytes(DWORD(WINAPI*)(Args...)) {
    return (DWORD(0) + ... + DWORD((sizeof(Args) + 3) / 4 * 4));
}

#define TACTO_FAMILY(title)
#define ARGS(...) (std::initializer_list<int>{__VA_ARGS__}.size())
#define NO_ARGS 0
#define ARG(kind, type, name) 0
#define ARGN(kind, type, name, size, sizeBits) 0
#define TACTO_ALIAS_CHECK(prefix, name, definition)                                    \
    static_assert(std::is_same<decltype(&prefix##name), decltype(&definition)>::value, \
                  #name ": " #prefix #name " is declared with another type than the definition");
#define TACTO_ALIAS_CHECKS_IVK(name) \
    TACTO_ALIAS_CHECK(Vxd_, name, IOCTL_##name) TACTO_ALIAS_CHECK(Kovo_, name, IOCTL_##name)
#define TACTO_ALIAS_CHECKS_IK(name) TACTO_ALIAS_CHECK(Kovo_, name, IOCTL_##name)
#define TACTO_ALIAS_CHECKS_IV(name) TACTO_ALIAS_CHECK(Vxd_, name, IOCTL_##name)
#define TACTO_ALIAS_CHECKS_K(name)
#define TACTO_ALIAS_CHECKS_T(name)
#define TACTO_OPERATION(name, exports, function, args, input, output, result, note)        \
    static_assert(ArgumentBytes(&TACTO_DEFINITION_##exports(name)) == 4 * args,            \
                  #name ": the table's arguments take other bytes than the definition's"); \
    TACTO_ALIAS_CHECKS_##exports(name)
#include "core/operations.inc"
#undef TACTO_OPERATION
#undef TACTO_ALIAS_CHECKS_T
#undef TACTO_ALIAS_CHECKS_K
#undef TACTO_ALIAS_CHECKS_IV
#undef TACTO_ALIAS_CHECKS_IK
#undef TACTO_ALIAS_CHECKS_IVK
#undef TACTO_ALIAS_CHECK
#undef ARGN
#undef ARG
#undef NO_ARGS
#undef ARGS
#undef TACTO_FAMILY

TACTO_CHECK_LAYOUT(TactoDevCapsBlock);
TACTO_CHECK_LAYOUT(TactoCommandSetBlock);
TACTO_CHECK_LAYOUT(TactoI2CCommandSetBlock);
TACTO_CHECK_LAYOUT(TactoDiagnosticsBlock);
TACTO_CHECK_LAYOUT(TactoVariableAccTable);
TACTO_CHECK_LAYOUT(TactoGlideExtendSettings);
TACTO_CHECK_LAYOUT(MultiTouchParamsBlock);
TACTO_CHECK_LAYOUT(TactoUsabilityParams);
TACTO_CHECK_LAYOUT(EdgeFilterBlock);
TACTO_CHECK_LAYOUT(TactoMouseEventRecord);
TACTO_CHECK_LAYOUT(TactoApcData);
TACTO_CHECK_LAYOUT(TactoSrcInputBuffer);
TACTO_CHECK_LAYOUT(TactoMultiUserBlock);
TACTO_CHECK_LAYOUT(TactoMultiUserExBlock);
TACTO_CHECK_LAYOUT(TactoUpdateBlock);
#define TACTO_CHECK_CALLER_LAYOUT(layout) TACTO_CHECK_LAYOUT(layout);
TACTO_CALLER_LAYOUTS(TACTO_CHECK_CALLER_LAYOUT)
#undef TACTO_CHECK_CALLER_LAYOUT

}  // namespace
