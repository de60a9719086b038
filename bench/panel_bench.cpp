// How long Tacto Panel takes to show under Wine against the simulated filter driver: from the
// start of its process to its window, and to "Ready" beside its Close button, once every page
// has what it reads when it opens (the requests of tacto info and tacto settings). Starts it
// RUNS times, one after the other, and prints the median, the fastest and the slowest of each.
//   tacto_panel_bench [RUNS]        (default 10)
// Run it with the driver installed: scripts/wine-driver.sh PREFIX run kovo_filter.sys ...
// Exits with 1 when the panel does not show or does not get ready.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "resource.h"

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

// One start: the seconds to the window and to Ready; false when either did not come.
bool Start(const std::string& program, double* shown, double* ready) {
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
            done = true;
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
    return 0;
}
