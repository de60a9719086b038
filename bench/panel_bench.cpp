// How long Tacto Panel takes to show under Wine against the simulated filter driver: from the
// start of its process to its window, and to "Ready" beside its Close button, once every page
// has what it reads when it opens (the requests of tacto info and tacto settings). Starts it
// RUNS times, one after the other, and prints the median, the fastest and the slowest of each.
// Then what a poll of the live page costs: the panel started once more with Wine's trace on its
// standard error, which this program's goes to (the file TRACE), polling every 10 ms for
// POLLS polls; the requests, the opens of the driver's device and of Tacto's registry keys that
// the trace shows, per poll.
//   tacto_panel_bench [RUNS [TRACE [POLLS]]]        (default 10, none, 100)
// Run it with the driver installed: scripts/wine-driver.sh PREFIX run kovo_filter.sys ...
// Exits with 1 when the panel does not show, does not get ready or does not poll.
#include <windows.h>
// after windows.h, which it needs
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "resource.h"
#include "wine_trace.h"

namespace {

constexpr DWORD kTimeoutMs = 30000;
constexpr DWORD kLookMs = 2;

double Seconds() {
    static const double frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return double(f.QuadPart);
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return double(now.QuadPart) / frequency;
}

struct Search {
    DWORD process;
    HWND found;
};

BOOL CALLBACK FindSheet(HWND window, LPARAM parameter) {
    auto search = reinterpret_cast<Search*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t title[32] = L"";
    GetWindowTextW(window, title, 32);
    if (owner != search->process || !IsWindowVisible(window) || lstrcmpW(title, L"Tacto Panel"))
        return TRUE;
    search->found = window;
    return FALSE;
}

std::wstring BusyText(HWND sheet) {
    wchar_t text[64] = L"";
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(GetDlgItem(sheet, IDC_BUSY), WM_GETTEXT, 64, reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, kTimeoutMs, &copied);
    return text;
}

// One start: the seconds to the window and to Ready; false when either did not come. With
// `poll`, the panel polls meanwhile, as it does for each result of Measure.
bool Start(const std::string& program, double* shown, double* ready,
           const std::function<bool(HWND)>& poll = nullptr) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    std::string command = "\"" + program + "\"";
    const double start = Seconds();
    if (!CreateProcessA(program.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return false;
    CloseHandle(process.hThread);
    Search search = {process.dwProcessId, nullptr};
    bool done = false;
    while (Seconds() - start < kTimeoutMs / 1000.0) {
        if (!search.found) {
            EnumWindows(FindSheet, reinterpret_cast<LPARAM>(&search));
            if (search.found) *shown = Seconds() - start;
        } else if (BusyText(search.found) == L"Ready") {
            *ready = Seconds() - start;
            done = !poll || poll(search.found);
            break;
        }
        Sleep(kLookMs);
    }
    if (search.found) PostMessageW(search.found, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.hProcess, kTimeoutMs) != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hProcess);
    return done;
}

// The live page polled every 10 ms until the trace shows `polls` polls' requests, then paused;
// what the trace shows from the first click to the pause's last request.
bool Poll(HWND sheet, const std::wstring& trace, size_t polls, tacto_wine::TraceCounts* counts) {
    SendMessageW(sheet, PSM_SETCURSEL, TACTO_PAGE_LIVE, 0);
    HWND page = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_INDEXTOHWND, TACTO_PAGE_LIVE, 0));
    if (!page) return false;
    SendMessageW(GetDlgItem(page, IDC_INTERVAL), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"10"));
    const size_t from = tacto_wine::TraceMark(trace);
    SendMessageW(GetDlgItem(page, IDC_START_PAUSE), BM_CLICK, 0, 0);
    const double start = Seconds();
    const auto requests = [&] {
        return tacto_wine::CountTrace(trace, from, tacto_wine::TraceMark(trace)).requests;
    };
    while (requests() < 3 * polls) {
        if (Seconds() - start > kTimeoutMs / 1000.0) return false;
        Sleep(kLookMs);
    }
    SendMessageW(GetDlgItem(page, IDC_START_PAUSE), BM_CLICK, 0, 0);
    // The poll in flight at the pause: done once the trace grows no more for a while.
    for (size_t size = 0; size != tacto_wine::TraceMark(trace);) {
        size = tacto_wine::TraceMark(trace);
        Sleep(200);
    }
    *counts = tacto_wine::CountTrace(trace, from, tacto_wine::TraceMark(trace));
    return true;
}

void Print(const char* what, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    std::printf("%-24s %8.0f %8.0f %8.0f\n", what, 1000 * times[times.size() / 2],
                1000 * times.front(), 1000 * times.back());
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string program = path;
    program = program.substr(0, program.find_last_of("\\/") + 1) + "tacto-panel.exe";
    std::vector<double> shown, ready;
    for (int run = 0; run < runs; ++run) {
        double to_window = 0, to_ready = 0;
        if (!Start(program, &to_window, &to_ready)) {
            std::printf("tacto-panel.exe did not show or did not get ready\n");
            return 1;
        }
        shown.push_back(to_window);
        ready.push_back(to_ready);
    }
    std::printf("%d starts of tacto-panel.exe, one after the other\n", runs);
    std::printf("%-24s %8s %8s %8s\n", "ms from the start to", "median", "fastest", "slowest");
    Print("the window", shown);
    Print("Ready (every page read)", ready);
    if (argc <= 2) return 0;
    const std::string trace_path = argv[2];
    const std::wstring trace(trace_path.begin(), trace_path.end());
    const size_t polls = argc > 3 ? size_t(std::max(1, std::atoi(argv[3]))) : 100;
    tacto_wine::TraceCounts counts;
    double to_window = 0, to_ready = 0;
    SetEnvironmentVariableA("WINEDEBUG", tacto_wine::kTraceChannels);
    const bool polled = Start(program, &to_window, &to_ready,
                              [&](HWND sheet) { return Poll(sheet, trace, polls, &counts); });
    SetEnvironmentVariableA("WINEDEBUG", "-all");
    if (!polled || counts.requests == 0) {
        std::printf("the live page did not poll\n");
        return 1;
    }
    // Three queries a poll.
    const double done = double(counts.requests) / 3;
    std::printf("%.0f polls of the live page, every 10 ms\n", done);
    std::printf("per poll: %.2f requests, %.2f opens of the device, %.2f registry reads\n",
                double(counts.requests) / done, double(counts.opens) / done,
                double(counts.registry_reads) / done);
    return 0;
}
