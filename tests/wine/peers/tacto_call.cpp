// A process of its own that loads Tacto.dll, as a program does, and calls one export:
//   tacto_call EXPORT [ARG...]
// Each ARG is a number (decimal, or hexadecimal after 0x), buf:N for a pointer to N zero bytes
// of this process, or block:N for the same with N in its first u32 (a block that starts with its
// size word). Prints "result R" and "error E" (the last error after the call),
// then "buffer HEX" for each buffer; exits with 0, or with 2 when the DLL, the export or an
// argument is not understood.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kMaxArguments = 8;

DWORD Call(FARPROC function, const DWORD* a, int count) {
    // The exports remove their own arguments: each count is a type of its own.
    void* f = reinterpret_cast<void*>(function);
    using D = DWORD;
    switch (count) {
        case 0:
            return reinterpret_cast<D(WINAPI*)()>(f)();
        case 1:
            return reinterpret_cast<D(WINAPI*)(D)>(f)(a[0]);
        case 2:
            return reinterpret_cast<D(WINAPI*)(D, D)>(f)(a[0], a[1]);
        case 3:
            return reinterpret_cast<D(WINAPI*)(D, D, D)>(f)(a[0], a[1], a[2]);
        case 4:
            return reinterpret_cast<D(WINAPI*)(D, D, D, D)>(f)(a[0], a[1], a[2], a[3]);
        case 5:
            return reinterpret_cast<D(WINAPI*)(D, D, D, D, D)>(f)(a[0], a[1], a[2], a[3], a[4]);
        case 6:
            return reinterpret_cast<D(WINAPI*)(D, D, D, D, D, D)>(f)(a[0], a[1], a[2], a[3], a[4],
                                                                     a[5]);
        case 7:
            return reinterpret_cast<D(WINAPI*)(D, D, D, D, D, D, D)>(f)(a[0], a[1], a[2], a[3],
                                                                        a[4], a[5], a[6]);
        default:
            return reinterpret_cast<D(WINAPI*)(D, D, D, D, D, D, D, D)>(f)(a[0], a[1], a[2], a[3],
                                                                           a[4], a[5], a[6], a[7]);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc - 2 > kMaxArguments) {
        std::fprintf(stderr, "usage: tacto_call EXPORT [ARG...] (at most %d)\n", kMaxArguments);
        return 2;
    }
    HMODULE dll = LoadLibraryA("Tacto.dll");
    FARPROC function = dll ? GetProcAddress(dll, argv[1]) : nullptr;
    if (!function) {
        std::fprintf(stderr, "no export %s: %lu\n", argv[1], GetLastError());
        return 2;
    }
    std::vector<std::vector<BYTE>> buffers;
    buffers.reserve(kMaxArguments);  // the pointers handed out stay valid
    DWORD arguments[kMaxArguments] = {};
    const int count = argc - 2;
    for (int i = 0; i < count; ++i) {
        const char* text = argv[i + 2];
        char* end = nullptr;
        const bool block = std::strncmp(text, "block:", 6) == 0;
        if (block || std::strncmp(text, "buf:", 4) == 0) {
            const DWORD size = std::strtoul(text + (block ? 6 : 4), &end, 0);
            buffers.emplace_back(size < 4 && block ? 4 : size, BYTE(0));
            if (block) std::memcpy(buffers.back().data(), &size, sizeof size);
            arguments[i] = DWORD(reinterpret_cast<ULONG_PTR>(buffers.back().data()));
        } else {
            arguments[i] = DWORD(std::strtoul(text, &end, 0));
        }
        if (!end || *end) {
            std::fprintf(stderr, "argument %d not understood: %s\n", i + 1, text);
            return 2;
        }
    }
    SetLastError(0);
    const DWORD result = Call(function, arguments, count);
    const DWORD error = GetLastError();
    std::printf("result 0x%08lX\nerror %lu\n", result, error);
    for (const auto& buffer : buffers) {
        std::printf("buffer ");
        for (BYTE b : buffer) std::printf("%02X", b);
        std::printf("\n");
    }
    return 0;
}
