// tacto watch: the status queries polled at an interval; each one's first answer and every
// change after it printed with the time since the start, as a device event tester does.
#include "watch.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "invoke.h"
#include "output.h"
#include "tacto.h"

namespace tacto_tool {
namespace {

// Polls a list of query callbacks in turn and prints an answer only when it differs from the last
// one printed for that query. WatchCommand checks its whole command line before the first poll,
// then keeps one remembered Answer per query, matched by index. The queries and the clock are
// passed in, so the loop runs the same on StatusQueries and RealClock as on scripted ones.
constexpr DWORD kDefaultInterval = 100;  // milliseconds
// Longer waits are a mistyped interval rather than a watch anyone waits through.
constexpr DWORD kLongestInterval = 3600000;

// What one query answered, as compared between polls.
struct Answer {
    bool succeeded = false;
    DWORD error = 0;
    std::vector<DWORD> words;
    // The error counts too: a query that keeps failing with error 5 prints once, and again if the
    // error becomes 6.
    bool operator!=(const Answer& other) const {
        return succeeded != other.succeeded || error != other.error || words != other.words;
    }
};

void Print(double seconds, const char* name, const Answer& answer, bool json) {
    std::string words;
    for (DWORD word : answer.words) {
        words += (words.empty() ? "" : json ? ", " : " ") + std::to_string(word);
    }
    if (json) {
        // The temporary strings behind c_str() live until the end of this full expression, so they
        // outlast the printf call. The name goes in unescaped and must need no JSON escaping.
        std::printf("{\"time\": %.3f, \"query\": \"%s\", \"words\": %s, \"error\": %s}\n", seconds,
                    name, answer.succeeded ? ("[" + words + "]").c_str() : "null",
                    answer.succeeded ? "null" : std::to_string(answer.error).c_str());
    } else if (answer.succeeded) {
        std::printf("%10.3f  %-16s %s\n", seconds, name, words.c_str());
    } else {
        std::printf("%10.3f  %-16s failed, error %lu\n", seconds, name,
                    static_cast<unsigned long>(answer.error));
    }
    // Piped output is usually block buffered, and an endless watch stops by interrupt, which could
    // lose lines still in the buffer.
    std::fflush(stdout);
}

}  // namespace

std::vector<WatchQuery> StatusQueries() {
    return {
        {"touchpad status",
         [](std::vector<DWORD>* words) {
             // Zeroed so that the words are defined even when the call fails; WatchCommand drops
             // them in that case.
             BYTE reply[4] = {};
             const DWORD result = IOCTL_GetTouchPadStatus(0, reinterpret_cast<LPDWORD>(reply));
             *words = Words32(std::vector<BYTE>(reply, reply + sizeof reply), 0, sizeof reply);
             return result;
         }},
        {"device status",
         [](std::vector<DWORD>* words) {
             BYTE reply[16] = {};
             const DWORD result = IOCTL_GetDeviceStatus(0, reply, sizeof reply);
             *words = Words32(std::vector<BYTE>(reply, reply + sizeof reply), 0, sizeof reply);
             return result;
         }},
        {"absolute data",
         [](std::vector<DWORD>* words) {
             BYTE reply[16] = {};
             const DWORD result = IOCTL_GetAbsData(reply, sizeof reply);
             *words = Words32(std::vector<BYTE>(reply, reply + sizeof reply), 0, sizeof reply);
             return result;
         }},
    };
}

WatchClock RealClock() {
    // Copied into the first lambda, so time zero is this call, not the first poll. A steady clock
    // ignores changes to the system time.
    const auto start = std::chrono::steady_clock::now();
    return {
        [start] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        },
        [](DWORD milliseconds) {
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        }};
}

WatchResult WatchCommand(const std::vector<std::string>& args, bool json,
                         const std::vector<WatchQuery>& queries, const WatchClock& clock) {
    DWORD interval = kDefaultInterval, count = 0;  // 0: until interrupted
    for (size_t i = 0; i < args.size(); ++i) {
        const bool is_interval = args[i] == "--interval";
        if (!is_interval && args[i] != "--count")
            return {kExitUsage, "watch: unknown argument '" + args[i] + "'"};
        DWORD value = 0;
        // The size test comes first, so a trailing option never reads past the end of args.
        if (i + 1 == args.size() || !ParseNumber(args[i + 1], &value))
            return {kExitUsage, "watch: " + args[i] + " takes a number"};
        ++i;
        if (is_interval && value > kLongestInterval)
            return {kExitUsage,
                    "watch: --interval is at most " + std::to_string(kLongestInterval) + " ms"};
        // Zero is refused because count uses it for an endless watch. A zero interval is accepted
        // and polls without a pause.
        if (!is_interval && value == 0) return {kExitUsage, "watch: --count is at least 1"};
        (is_interval ? interval : count) = value;
    }
    if (!json) {
        std::printf(
            "watching %zu status queries every %lu ms%s\n", queries.size(),
            static_cast<unsigned long>(interval),
            count ? (", " + std::to_string(count) + " times").c_str() : "; interrupt to stop");
        std::fflush(stdout);
    }
    std::vector<Answer> last(queries.size());
    std::vector<bool> seen(queries.size(), false);
    bool failed = false;
    for (DWORD poll = 0; count == 0 || poll < count; ++poll) {
        // Waits between polls only: three polls at 100 ms wait twice, with no delay before the
        // first or after the last.
        if (poll > 0) clock.wait(interval);
        // Read once per round, so changes found in the same round share a time stamp.
        const double now = clock.seconds();
        for (size_t i = 0; i < queries.size(); ++i) {
            Answer answer;
            // Keeps a query that fails without setting an error from reporting one left by an
            // earlier call.
            SetLastError(ERROR_SUCCESS);
            std::vector<DWORD> words;
            answer.succeeded = queries[i].query(&words) == TACTO_STATUS_SUCCESS;
            if (answer.succeeded) {
                answer.words = words;
            } else {
                answer.error = GetLastError();
                // Never reset, so one failure decides the exit status even if the query later
                // recovers.
                failed = true;
            }
            // A default Answer equals a failure with error 0, so without seen such a first answer
            // would go unprinted.
            if (seen[i] && !(answer != last[i])) continue;
            Print(now, queries[i].name, answer, json);
            last[i] = answer;
            seen[i] = true;
        }
    }
    return {failed ? kExitFailed : kExitOk, ""};
}

}  // namespace tacto_tool
