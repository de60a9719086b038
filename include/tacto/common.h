/* What every part of the Tacto interface shares: the Windows types, the calling convention, the
 * status results. The declarations of the exports are in tacto/operations.h. */
#ifndef TACTO_COMMON_H
#define TACTO_COMMON_H

/* Tacto.dll is a 32-bit Windows library: a program for any other platform cannot load it. */
#if defined(_WIN64)
#error "Tacto.dll is a 32-bit Windows library: build this program for 32-bit Windows, not 64-bit"
#endif
#if !defined(_WIN32) && defined(__has_include)
#if !__has_include(<windows.h>)
#error "Tacto.dll is a 32-bit Windows library: build this program for 32-bit Windows (i686/x86)"
#endif
#endif

#include <windows.h>

/* The host build's own <windows.h>, the simulated platform, stands for 32-bit Windows. */
#if !defined(_WIN32) && !defined(TACTO_SIMULATED_WIN32)
#error "Tacto.dll is a 32-bit Windows library: build this program for 32-bit Windows (i686/x86)"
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
/* Before C11: an array type whose size is negative when the condition fails, under a name of its
 * own for each assertion, so that the assertions of the several headers never redefine a type. */
#ifdef __COUNTER__
#define TACTO_STATIC_ASSERT_ID __COUNTER__
#else
#define TACTO_STATIC_ASSERT_ID __LINE__
#endif
#define TACTO_STATIC_ASSERT_PASTE(a, b) a##b
#define TACTO_STATIC_ASSERT_NAME(id) TACTO_STATIC_ASSERT_PASTE(tacto_static_assert_, id)
#define TACTO_STATIC_ASSERT(condition, message) \
    typedef char TACTO_STATIC_ASSERT_NAME(TACTO_STATIC_ASSERT_ID)[(condition) ? 1 : -1]
#endif

/* The status result, which most operations return: success, or failure with the Windows
 * last-error value of the failed step (the open of the device, or the request) left for the
 * caller. The declarations of tacto/operations.h say which operations return something else. */
#define TACTO_STATUS_SUCCESS 0u
#define TACTO_STATUS_FAILURE 0xFFFFFFFFu
/* The result of most refusals: an argument refused by the library itself, with no request and
 * the last-error value left as it was. Some refusals give TACTO_STATUS_FAILURE instead, with the
 * last error set to 87 or left as it was; each declaration says how its operation refuses. */
#define TACTO_ERROR_INVALID_PARAMETER 87u

#endif
