// tacto watch: polls the status queries and prints each change with a time stamp, until it is
// interrupted or has polled --count times.
#ifndef TACTO_TOOLS_WATCH_H
#define TACTO_TOOLS_WATCH_H

#include <functional>
#include <string>
#include <vector>

#include "core/platform.h"

namespace tacto_tool {

// One status query: its result (TACTO_STATUS_SUCCESS or not) and, on success, its reply words;
// the last error is read after it.
struct WatchQuery {
    const char* name;
    std::function<DWORD(std::vector<DWORD>* words)> query;
};

// Touchpad status, device status and absolute data, through the library.
std::vector<WatchQuery> StatusQueries();

// What the watch waits with and stamps its lines with: real time in the tool, a script in tests.
struct WatchClock {
    std::function<double()> seconds;  // since the watch started
    std::function<void(DWORD milliseconds)> wait;
};
WatchClock RealClock();

struct WatchResult {
    int exit = 0;       // 0, or 1 when a query failed; 2 for a usage error
    std::string usage;  // the usage error, or empty
};

// The arguments after `watch`: [--interval MS] [--count N]. Each line is printed and flushed
// as it happens; with --json each change is one JSON object on a line (JSON Lines).
WatchResult WatchCommand(const std::vector<std::string>& args, bool json,
                         const std::vector<WatchQuery>& queries, const WatchClock& clock);

}  // namespace tacto_tool

#endif
