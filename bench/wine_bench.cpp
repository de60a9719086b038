// What a request through Tacto.dll costs against the simulated filter driver under Wine,
// compared with the bare request: for each case, CreateFileA, DeviceIoControl and CloseHandle
// sending exactly the request of the DLL's operation, the operation itself, and the same
// operation through tacto.hpp, one request each way in turn (which goes first rotates), so that
// all meet the same load. Prints the rates, the ratios of the DLL to the bare request and of the
// C++ face to the DLL's export, and the same ratios of the median request times, which a stray
// slow request does not move.
//   tacto_wine_bench [PAIRS]
// Run it with the driver installed: scripts/wine-driver.sh PREFIX run kovo_filter.sys ...
// Exits with 1 when a request fails; the figures themselves never fail it.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <numeric>
#include <vector>

#include "driver/model.h"
#include "tacto.hpp"

namespace {

// One request as the channel sends it: the input already framed, the output buffer's size.
struct BareRequest {
    DWORD code;
    std::vector<BYTE> input;
    DWORD output_size;
};

struct Case {
    const char* name;
    BareRequest bare;
    std::function<DWORD()> operation;     // TACTO_STATUS_SUCCESS when the request went through
    std::function<tacto::Status()> face;  // the same through tacto.hpp
};

// Open, control, close: what one request of the DLL costs at the least.
bool SendBare(const BareRequest& request, BYTE* output) {
    HANDLE device = CreateFileA("\\\\.\\Pdfiltr", GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (device == INVALID_HANDLE_VALUE) return false;
    DWORD returned = 0;
    OVERLAPPED overlapped{};
    LPVOID input = request.input.empty() ? nullptr : const_cast<BYTE*>(request.input.data());
    BOOL ok = DeviceIoControl(device, request.code, input, DWORD(request.input.size()), output,
                              request.output_size, &returned, &overlapped);
    CloseHandle(device);
    return ok != FALSE;
}

// The time one request takes, in seconds; negative when it failed.
double Time(const std::function<bool()>& request) {
    static const double frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return double(f.QuadPart);
    }();
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    const bool ok = request();
    QueryPerformanceCounter(&end);
    return ok ? double(end.QuadPart - start.QuadPart) / frequency : -1;
}

double Median(std::vector<double> times) {
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

// The export of that name, with the type of its declaration in tacto.h; null without the DLL.
template <class Function>
Function* Export(HMODULE dll, const char* name) {
    if (!dll) return nullptr;
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(dll, name)));
}

}  // namespace

int main(int argc, char** argv) {
    const int pairs = argc > 1 ? std::atoi(argv[1]) : 2000;
    if (pairs <= 0) {
        std::fprintf(stderr, "usage: tacto_wine_bench [PAIRS]\n");
        return 2;
    }
    HMODULE dll = LoadLibraryA("Tacto.dll");
    auto setSensitivity = Export<decltype(Kovo_SetSensitivity)>(dll, "Kovo_SetSensitivity");
    auto diagnostics = Export<decltype(Kovo_Diagnostics)>(dll, "Kovo_Diagnostics");
    auto getDeviceType = Export<decltype(Kovo_GetDeviceType)>(dll, "Kovo_GetDeviceType");
    if (!setSensitivity || !diagnostics || !getDeviceType) {
        std::fprintf(stderr, "Tacto.dll or its exports not found: %lu\n", GetLastError());
        return 1;
    }

    // The output buffers of both ways: the large transfer lands in the caller's block.
    auto block = std::make_unique<TactoDiagnosticsBlock>();
    block->Size = TACTO_DIAGNOSTICS_SIZE;
    std::vector<BYTE> output(TACTO_DIAGNOSTICS_SIZE);
    BYTE deviceType[8];

    const Case cases[] = {
        // The low 16 bits of the value behind the zero word; a discarded reply word.
        {"SetSensitivity",
         {KOVO_CONTROL_CODE(0x90B), {0, 0, 0x34, 0x12}, 2},
         [&] { return setSensitivity(0, 0x1234); },
         [] { return tacto::SetSensitivity(0x1234); }},
        // No input; the whole diagnostics block back.
        {"Diagnostics",
         {KOVO_CONTROL_CODE(0xAB6), {}, TACTO_DIAGNOSTICS_SIZE},
         [&] { return diagnostics(block.get()); },
         [&] { return tacto::Diagnostics(*block); }},
        // The retry loop's first try, answered at once: an empty 16-byte query block.
        {"GetDeviceType",
         {KOVO_CONTROL_CODE(0x902), std::vector<BYTE>(18, 0), 8},
         [&] { return getDeviceType(0, deviceType, sizeof deviceType); },
         [&] { return tacto::GetDeviceType(deviceType); }},
    };

    std::printf("%d requests each way, in turn\n", pairs);
    // Ratios of the rates, from the total times and from the median times: above 1 the way named
    // first is the faster.
    std::printf("%-16s %8s %8s %8s %9s %8s %13s %12s\n", "case", "bare/s", "dll/s", "hpp/s",
                "dll/bare", "hpp/dll", "med dll/bare", "med hpp/dll");
    int status = 0;
    for (const Case& c : cases) {
        const std::function<bool()> ways[] = {
            [&] { return SendBare(c.bare, output.data()); },
            [&] { return c.operation() == TACTO_STATUS_SUCCESS; },
            [&] { return c.face().ok(); },
        };
        std::vector<double> times[3];
        // A first request each way that is not counted: the driver's log fills, caches warm up.
        bool failed = Time(ways[0]) < 0 || Time(ways[1]) < 0 || Time(ways[2]) < 0;
        for (int pair = 0; pair < pairs && !failed; ++pair) {
            for (int turn = 0; turn < 3 && !failed; ++turn) {
                const int way = (pair + turn) % 3;
                const double time = Time(ways[way]);
                failed = time < 0;
                times[way].push_back(time);
            }
        }
        if (failed) {
            std::fprintf(stderr, "%s: a request failed: %lu\n", c.name, GetLastError());
            status = 1;
            continue;
        }
        const double bare = std::accumulate(times[0].begin(), times[0].end(), 0.0);
        const double viaDll = std::accumulate(times[1].begin(), times[1].end(), 0.0);
        const double viaFace = std::accumulate(times[2].begin(), times[2].end(), 0.0);
        std::printf("%-16s %8.0f %8.0f %8.0f %9.3f %8.3f %13.3f %12.3f\n", c.name, pairs / bare,
                    pairs / viaDll, pairs / viaFace, bare / viaDll, viaDll / viaFace,
                    Median(times[0]) / Median(times[1]), Median(times[1]) / Median(times[2]));
    }
    return status;
}
