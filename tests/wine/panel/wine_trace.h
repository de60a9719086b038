// What a program did, as Wine's trace says it on the standard error that the program inherited:
// the requests to the filter driver, the opens of its device and of Tacto's registry keys.
// The program is started with kTraceChannels as its WINEDEBUG, and its standard error goes to a
// file (the process that starts it has its own there); counting runs between two places of that
// file. For the Tacto Panel test of what a poll costs and for its benchmark.
#ifndef TACTO_TESTS_WINE_PANEL_WINE_TRACE_H
#define TACTO_TESTS_WINE_PANEL_WINE_TRACE_H

#include <windows.h>

#include <cstddef>
#include <string>

namespace tacto_wine {

constexpr char kTraceChannels[] = "trace+file,trace+reg";

struct TraceCounts {
    size_t requests = 0;  // device controls of the filter driver's device type
    size_t opens = 0;     // CreateFile of its device paths
    // Opens of a key under SOFTWARE\Kovo, to read what it holds (Wine's own reads of other keys,
    // the time zone's for a time of day, are not the program's).
    size_t registry_reads = 0;
};

// The file's size now: a place to count from or up to.
inline size_t TraceMark(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    return size_t(data.nFileSizeLow);
}

// What the whole lines between the two places say.
inline TraceCounts CountTrace(const std::wstring& path, size_t from, size_t to) {
    TraceCounts counts;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE || to <= from) {
        if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
        return counts;
    }
    std::string text(to - from, '\0');
    DWORD read = 0;
    SetFilePointer(file, LONG(from), nullptr, FILE_BEGIN);
    ReadFile(file, &text[0], DWORD(text.size()), &read, nullptr);
    CloseHandle(file);
    text.resize(read);
    // "0190:trace:file:KERNEL32_DeviceIoControl (00000064,0xd8262404,...)"
    // "0190:trace:file:CreateFileW L"\\\\.\\Pdfiltr" GENERIC_READ ..."
    // "010c:trace:reg:NtOpenKeyEx (0x1c,L"SOFTWARE\\Kovo\\Padrix",20019,0x72fa10)"
    for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
        const std::string line = text.substr(at, end - at);
        if (line.find(":trace:file:KERNEL32_DeviceIoControl (") != std::string::npos &&
            line.find(",0xd826") != std::string::npos)
            ++counts.requests;
        if (line.find(":trace:file:CreateFileW L\"\\\\\\\\.\\\\Pd") != std::string::npos)
            ++counts.opens;
        if (line.find(":trace:reg:NtOpenKeyEx (") != std::string::npos &&
            line.find("\\\\Kovo") != std::string::npos)
            ++counts.registry_reads;
    }
    return counts;
}

}  // namespace tacto_wine

#endif
