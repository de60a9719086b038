/* What every part of the Tacto interface shares: the Windows types, the calling convention, the
 * status results and the macros that declare an operation under its export names. */
#ifndef TACTO_COMMON_H
#define TACTO_COMMON_H

#if defined(_WIN32)
#include <windows.h>
#else
/* The host build of the library: the simulated platform gives the same Windows names. */
#include "sim/win32.h"
#endif

#ifdef __cplusplus
#define TACTO_EXTERN extern "C"
#else
#define TACTO_EXTERN extern
#endif

#if defined(__cplusplus) && __cplusplus >= 201103L
#define TACTO_STATIC_ASSERT(condition, message) static_assert(condition, message)
#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
#define TACTO_STATIC_ASSERT(condition, message) _Static_assert(condition, message)
#else
#define TACTO_STATIC_ASSERT(condition, message) \
    typedef char tacto_static_assert_##__LINE__[(condition) ? 1 : -1]
#endif

/* Results. */
#define TACTO_STATUS_SUCCESS 0u
#define TACTO_STATUS_FAILURE 0xFFFFFFFFu
/* An argument refused by the library itself: no request is made and the last-error value is
 * left as it was. */
#define TACTO_ERROR_INVALID_PARAMETER 87u

/* One export. Every argument takes a 32-bit slot; where an operation reads only the low 8 or
 * 16 bits of an argument, its comment says so. */
#define TACTO_EXPORT(name, params) TACTO_EXTERN DWORD WINAPI name params

/* An operation under all three names. */
#define TACTO_OPERATION(op, params) \
    TACTO_EXPORT(IOCTL_##op, params);   \
    TACTO_EXPORT(Vxd_##op, params);     \
    TACTO_EXPORT(Kovo_##op, params)
/* An operation exported as IOCTL_X and Kovo_X only. */
#define TACTO_OPERATION_KOVO(op, params) \
    TACTO_EXPORT(IOCTL_##op, params);        \
    TACTO_EXPORT(Kovo_##op, params)
/* An operation exported as IOCTL_X and Vxd_X only. */
#define TACTO_OPERATION_VXD(op, params) \
    TACTO_EXPORT(IOCTL_##op, params);       \
    TACTO_EXPORT(Vxd_##op, params)
/* An operation exported only as Kovo_X. */
#define TACTO_OPERATION_KOVO_ONLY(op, params) TACTO_EXPORT(Kovo_##op, params)

#endif
