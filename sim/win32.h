/* The simulated platform: the subset of the Win32 API that Tacto uses, declared with the same
 * names, types and calling convention as on Windows, for the native 32-bit host build. The
 * implementation (the sources beside it) is a small Windows of our own: registry, devices, windows
 * and messages, clock, message boxes, heap, string resources and loader. Tests drive it through
 * sim/machine.h. */
#ifndef TACTO_SIM_WIN32_H
#define TACTO_SIM_WIN32_H

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#if !defined(__i386__)
#error "the simulated platform is 32-bit, like the DLL: build the host with -m32"
#endif

/* The callee pops its own arguments under stdcall, so a definition, its declaration and each
   function pointer type that reaches it must agree; a mismatch leaves the caller's stack pointer
   wrong. */
#define WINAPI __attribute__((stdcall))
#define WINAPIV
#define CALLBACK WINAPI
#define CONST const

#ifdef __cplusplus
/* C linkage keeps the names unmangled, so C and C++ sources that include this header link to the
   same functions. */
#define SIM_EXTERN_C extern "C"
#else
#define SIM_EXTERN_C extern
#endif

typedef int BOOL;
typedef unsigned char BYTE;
typedef unsigned short WORD;
typedef unsigned long DWORD; /* 32 bits on i386, as on Windows */
typedef long LONG;
typedef unsigned long ULONG;
typedef int INT;
typedef unsigned int UINT;
typedef char CHAR;
/* UTF-16, as on Windows: wchar_t is 4 bytes on Linux. C has no char16_t before C11's <uchar.h>,
 * where it is uint_least16_t. */
#ifdef __cplusplus
typedef char16_t WCHAR;
#else
typedef uint_least16_t WCHAR;
#endif
/* The _PTR integers are as wide as a pointer, 4 bytes in this build, so a pointer or handle passes
   through WPARAM, LPARAM or LRESULT without losing bits. */
typedef uintptr_t ULONG_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t UINT_PTR;
typedef ULONG_PTR SIZE_T;
typedef ULONG_PTR DWORD_PTR;
typedef DWORD_PTR* PDWORD_PTR;
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
typedef WORD ATOM;
/* Registry calls return their error code directly in this type, so callers compare the result with
   ERROR_SUCCESS and do not ask GetLastError. */
typedef LONG LSTATUS;
typedef DWORD REGSAM;

typedef void* LPVOID;
typedef const void* LPCVOID;
typedef void* PVOID;
typedef BYTE* LPBYTE;
typedef const BYTE* LPCBYTE;
typedef DWORD* LPDWORD;
typedef WORD* LPWORD;
typedef BOOL* LPBOOL;
typedef LONG* LPLONG;
typedef CHAR* LPSTR;
typedef const CHAR* LPCSTR;
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;

typedef void* HANDLE;
/* Pointers to distinct, undefined structs: passing an HWND where an HKEY is expected fails to
   compile, which plain HANDLE, being void*, would not catch. */
typedef struct HKEY__* HKEY;
typedef HKEY* PHKEY;
typedef struct HWND__* HWND;
typedef struct HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;
typedef struct HICON__* HICON;
typedef HICON HCURSOR;
typedef struct HBRUSH__* HBRUSH;
typedef struct HMENU__* HMENU;
typedef HANDLE HGLOBAL;
typedef int(WINAPI* FARPROC)(void);
typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);

typedef struct _OVERLAPPED {
    ULONG_PTR Internal;
    ULONG_PTR InternalHigh;
    DWORD Offset;
    DWORD OffsetHigh;
    HANDLE hEvent;
} OVERLAPPED, *LPOVERLAPPED;

typedef struct _SECURITY_ATTRIBUTES {
    DWORD nLength;
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
} SECURITY_ATTRIBUTES, *LPSECURITY_ATTRIBUTES;

typedef struct tagWNDCLASSEXA {
    /* Must hold sizeof(WNDCLASSEXA), 48 bytes here for twelve 4-byte fields; registration refuses
       another size with ERROR_INVALID_PARAMETER. */
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
    HICON hIconSm;
} WNDCLASSEXA;

#define TRUE 1
#define FALSE 0
#ifndef NULL
#define NULL 0
#endif
#define MAX_PATH 260

/* The casts go through DWORD_PTR so that pointers and message parameters are accepted too. For
   0x00120034, LOWORD gives 0x0034, HIWORD 0x0012 and LOBYTE 0x34. */
#define LOBYTE(w) ((BYTE)((DWORD_PTR)(w)&0xff))
#define LOWORD(l) ((WORD)((DWORD_PTR)(l)&0xffff))
#define HIWORD(l) ((WORD)((DWORD_PTR)(l) >> 16))
#define CopyMemory(d, s, n) memcpy((d), (s), (n))
#define ZeroMemory(d, n) memset((d), 0, (n))

/* A failed CreateFileA gives this all-ones value and not null, so a null test would take the
   failure for an open device. */
#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)
#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define OPEN_EXISTING 3
#define FILE_ATTRIBUTE_NORMAL 0x80
#define FILE_FLAG_OVERLAPPED 0x40000000u

#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3

#define ERROR_SUCCESS 0
#define ERROR_FILE_NOT_FOUND 2
#define ERROR_ACCESS_DENIED 5
#define ERROR_INVALID_HANDLE 6
#define ERROR_NOT_ENOUGH_MEMORY 8
#define ERROR_GEN_FAILURE 31
#define ERROR_INVALID_PARAMETER 87
#define ERROR_INSUFFICIENT_BUFFER 122
#define ERROR_MOD_NOT_FOUND 126
#define ERROR_PROC_NOT_FOUND 127
#define ERROR_MORE_DATA 234
#define ERROR_NOACCESS 998
/* The one error on which BusyRetry sends the request again; other failures end its loop at once. */
#define ERROR_BUS_RESET 1111
#define ERROR_INVALID_WINDOW_HANDLE 1400
#define ERROR_CANNOT_FIND_WND_CLASS 1407
#define ERROR_CLASS_ALREADY_EXISTS 1410
#define ERROR_TIMEOUT 1460
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814

#define HKEY_CURRENT_USER ((HKEY)(ULONG_PTR)0x80000001u)
#define HKEY_LOCAL_MACHINE ((HKEY)(ULONG_PTR)0x80000002u)
#define KEY_READ 0x20019
#define KEY_WRITE 0x20006
#define REG_NONE 0
#define REG_SZ 1
#define REG_BINARY 3
#define REG_DWORD 4

#define METHOD_BUFFERED 0
#define FILE_ANY_ACCESS 0
/* The method takes bits 0 and 1, the function starts at bit 2, the access at 14 and the type at
   16. CTL_CODE(0x22, 0x800, METHOD_BUFFERED, FILE_ANY_ACCESS) is 0x220000 | 0x2000 = 0x222000.
   Nothing is masked, so a function of 0x1000 or more would spill into the access bits. */
#define CTL_CODE(type, function, method, access) \
    (((DWORD)(type) << 16) | ((DWORD)(access) << 14) | ((DWORD)(function) << 2) | (DWORD)(method))

#define GMEM_FIXED 0
#define CP_ACP 0
#define MB_PRECOMPOSED 1
#define GET_MODULE_HANDLE_EX_FLAG_PIN 0x1
/* With this flag the name argument of GetModuleHandleExA is an address inside the wanted module,
   cast to LPCSTR, and not text. */
#define GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS 0x4

#define MB_OK 0x0
#define MB_ICONEXCLAMATION 0x30
#define IDOK 1

#define WM_NULL 0x0000
#define WM_DESTROY 0x0002
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_COMMAND 0x0111
#define WM_USER 0x0400
#define WM_WTSSESSION_CHANGE 0x02B1
#define WTS_CONSOLE_CONNECT 0x1
#define WTS_CONSOLE_DISCONNECT 0x2
#define WTS_SESSION_LOGON 0x5
#define NOTIFY_FOR_THIS_SESSION 0

/* Kernel services. */
SIM_EXTERN_C DWORD WINAPI GetLastError(void);
/* The last error survives until some later call overwrites it, so code that cleans up before
   returning saves the value first and sets it again, as SendDriverRequest does around CloseHandle. */
SIM_EXTERN_C void WINAPI SetLastError(DWORD error);
SIM_EXTERN_C HANDLE WINAPI CreateFileA(LPCSTR path, DWORD access, DWORD share,
                                       LPSECURITY_ATTRIBUTES security, DWORD disposition,
                                       DWORD flags, HANDLE templateFile);
SIM_EXTERN_C BOOL WINAPI DeviceIoControl(HANDLE device, DWORD code, LPVOID input, DWORD inputSize,
                                         LPVOID output, DWORD outputSize, LPDWORD bytesReturned,
                                         LPOVERLAPPED overlapped);
SIM_EXTERN_C BOOL WINAPI CloseHandle(HANDLE handle);
SIM_EXTERN_C void WINAPI Sleep(DWORD milliseconds);
SIM_EXTERN_C DWORD WINAPI GetTickCount(void);
SIM_EXTERN_C DWORD WINAPI GetCurrentProcessId(void);
SIM_EXTERN_C DWORD WINAPI GetCurrentThreadId(void);
SIM_EXTERN_C HGLOBAL WINAPI GlobalAlloc(UINT flags, SIZE_T bytes);
SIM_EXTERN_C HGLOBAL WINAPI GlobalFree(HGLOBAL memory);
SIM_EXTERN_C int WINAPI lstrlenA(LPCSTR text);
SIM_EXTERN_C LPSTR WINAPI lstrcpyA(LPSTR destination, LPCSTR source);
/* The input length counts bytes and the output length counts WCHARs, so passing sizeof a wide
   buffer would promise twice the room there is. */
SIM_EXTERN_C int WINAPI MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int textBytes,
                                            LPWSTR wide, int wideChars);
SIM_EXTERN_C HMODULE WINAPI LoadLibraryA(LPCSTR name);
SIM_EXTERN_C FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR name);
SIM_EXTERN_C BOOL WINAPI FreeLibrary(HMODULE module);
SIM_EXTERN_C BOOL WINAPI GetModuleHandleExA(DWORD flags, LPCSTR name, HMODULE* module);
/* Gives the value found in the target before the call; the exchange took place exactly when that
   equals the comparand. */
SIM_EXTERN_C LONG WINAPI InterlockedCompareExchange(LONG volatile* target, LONG exchange,
                                                    LONG comparand);
SIM_EXTERN_C LONG WINAPI InterlockedExchange(LONG volatile* target, LONG value);
SIM_EXTERN_C LONG WINAPI InterlockedIncrement(LONG volatile* target);
SIM_EXTERN_C BOOL WINAPI SwitchToThread(void);

/* User services. */
SIM_EXTERN_C int WINAPI LoadStringA(HINSTANCE module, UINT id, LPSTR buffer, int bufferMax);
/* Variadic, so the caller must clear the stack: this one cannot be stdcall like its neighbours. */
SIM_EXTERN_C int WINAPIV wsprintfA(LPSTR buffer, LPCSTR format, ...);
SIM_EXTERN_C int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
SIM_EXTERN_C HWND WINAPI FindWindowA(LPCSTR className, LPCSTR windowName);
SIM_EXTERN_C BOOL WINAPI PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
SIM_EXTERN_C LRESULT WINAPI SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
#define SMTO_ABORTIFHUNG 0x0002
#define SMTO_NOTIMEOUTIFNOTHUNG 0x0008
/* Gives zero on failure and nonzero on success, with the procedure's answer stored through result;
   an answer of zero is thus distinct from a failure. */
SIM_EXTERN_C LRESULT WINAPI SendMessageTimeoutA(HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam, UINT flags, UINT timeout,
                                                PDWORD_PTR result);
SIM_EXTERN_C ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* windowClass);
SIM_EXTERN_C BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE module);
SIM_EXTERN_C HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName,
                                         DWORD style, int x, int y, int width, int height,
                                         HWND parent, HMENU menu, HINSTANCE module, LPVOID param);
SIM_EXTERN_C BOOL WINAPI DestroyWindow(HWND window);
SIM_EXTERN_C LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/* Registry. */
SIM_EXTERN_C LSTATUS WINAPI RegOpenKeyExA(HKEY root, LPCSTR path, DWORD options, REGSAM access,
                                          PHKEY key);
SIM_EXTERN_C LSTATUS WINAPI RegQueryValueExA(HKEY key, LPCSTR name, LPDWORD reserved, LPDWORD type,
                                             LPBYTE data, LPDWORD dataSize);
SIM_EXTERN_C LSTATUS WINAPI RegSetValueExA(HKEY key, LPCSTR name, DWORD reserved, DWORD type,
                                           const BYTE* data, DWORD dataSize);
SIM_EXTERN_C LSTATUS WINAPI RegDeleteValueA(HKEY key, LPCSTR name);
SIM_EXTERN_C LSTATUS WINAPI RegCloseKey(HKEY key);

#endif
