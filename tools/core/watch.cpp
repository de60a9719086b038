#include "watch.h"

#include <chrono>
#include <thread>

#include "invoke.h"
#include "tacto.h"

namespace tacto_tool {

std::vector<WatchQuery> StatusQueries() {
    return {
        {"touchpad status", "GetTouchPadStatus",
         [](std::vector<DWORD>* words) {
             BYTE reply[4] = {};
             const DWORD result = IOCTL_GetTouchPadStatus(0, reinterpret_cast<LPDWORD>(reply));
             *words = Words32(std::vector<BYTE>(reply, reply + sizeof reply), 0, sizeof reply);
             return result;
         }},
        {"device status", "GetDeviceStatus",
         [](std::vector<DWORD>* words) {
             BYTE reply[16] = {};
             const DWORD result = IOCTL_GetDeviceStatus(0, reply, sizeof reply);
             *words = Words32(std::vector<BYTE>(reply, reply + sizeof reply), 0, sizeof reply);
             return result;
         }},
        {"absolute data", "GetAbsData",
         [](std::vector<DWORD>* words) {
             BYTE reply[16] = {};
             const DWORD result = IOCTL_GetAbsData(reply, sizeof reply);
             *words = Words32(std::vector<BYTE>(reply, reply + sizeof reply), 0, sizeof reply);
             return result;
         }},
    };
}

bool ParseWatchInterval(const std::string& text, DWORD* interval, std::string* error) {
    if (!ParseNumber(text, interval)) {
        *error = NumberProblem(text);
        return false;
    }
    if (*interval >= kShortestWatchInterval && *interval <= kLongestWatchInterval) return true;
    *error = "the interval is from " + std::to_string(kShortestWatchInterval) + " to " +
             std::to_string(kLongestWatchInterval) + " ms, not " + std::to_string(*interval);
    return false;
}

WatchClock RealClock() {
    const auto start = std::chrono::steady_clock::now();
    return {
        [start] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        },
        [](DWORD milliseconds) {
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        }};
}

std::vector<WatchChange> StatusWatch::Poll(double time, Backend* backend) {
    std::vector<WatchChange> changes;
    const bool first = last_.empty();
    last_.resize(queries_.size());
    for (size_t i = 0; i < queries_.size(); ++i) {
        // Drops requests left from before, so that the second TakeTrace gives this query's own.
        if (backend) backend->TakeTrace();
        WatchAnswer answer;
        std::vector<DWORD> words;
        // Cleared so that a failure that sets no last error is not reported with an older one.
        SetLastError(ERROR_SUCCESS);
        answer.succeeded = queries_[i].query(&words) == TACTO_STATUS_SUCCESS;
        if (answer.succeeded) {
            answer.words = words;
        } else {
            answer.error = GetLastError();
            failed_ = true;
        }
        std::vector<TraceEntry> requests;
        if (backend) requests = backend->TakeTrace();
        // On the first poll last_ holds only blank answers, so each query is reported without a
        // comparison.
        if (!first && answer == last_[i]) continue;
        changes.push_back({time, queries_[i].name, answer, std::move(requests)});
        last_[i] = answer;
    }
    return changes;
}

bool RunWatch(StatusWatch& watch, DWORD interval, DWORD count, const WatchClock& clock,
              Backend* backend, const std::function<void(const WatchChange&)>& changed) {
    for (DWORD poll = 0; count == 0 || poll < count; ++poll) {
        // The wait comes before each poll but the first: a count of 3 waits twice.
        if (poll > 0) clock.wait(interval);
        for (const auto& change : watch.Poll(clock.seconds(), backend)) changed(change);
    }
    return !watch.failed();
}

}  // namespace tacto_tool
