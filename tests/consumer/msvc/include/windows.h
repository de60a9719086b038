/* A minimal stand-in for the Windows SDK's <windows.h>, which this machine does not have: the
 * types and calling convention that tacto.h needs, as an MSVC-ABI compiler sees them. */
#ifndef TACTO_CONSUMER_WINDOWS_H
#define TACTO_CONSUMER_WINDOWS_H

#define WINAPI __stdcall
#ifndef NULL
#define NULL ((void*)0)
#endif
typedef int BOOL;
typedef unsigned char BYTE;
typedef unsigned short WORD;
typedef unsigned long DWORD;
typedef long LONG;
typedef unsigned int UINT;
typedef char CHAR;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef BYTE* LPBYTE;
typedef WORD* LPWORD;
typedef DWORD* LPDWORD;
typedef CHAR* LPSTR;
typedef const CHAR* LPCSTR;
typedef struct HWND__* HWND;

__declspec(dllimport) DWORD WINAPI GetLastError(void);

#endif
