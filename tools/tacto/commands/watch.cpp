// tacto watch [--interval MS] [--count N]: the status queries polled, each change as it comes.
#include "watch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "command.h"
#include "device.h"
#include "invoke.h"
#include "output.h"

namespace tacto_tool {
namespace {

constexpr DWORD kDefaultInterval = 100;  // milliseconds

void PrintChange(const Context& context, const WatchChange& change) {
    const WatchAnswer& answer = change.answer;
    const std::vector<TraceEntry>* requests = context.options.trace ? &change.requests : nullptr;
    if (context.options.json) {
        Json object = {{"time", std::round(change.time * 1000) / 1000},
                       {"query", change.query},
                       {"words", answer.succeeded ? Json(answer.words) : Json(nullptr)},
                       {"error", answer.succeeded ? Json(nullptr) : Json(answer.error)}};
        AddRequests(&object, requests, context.backend.CanTrace());
        PrintJson(object);
    } else {
        std::string words;
        for (DWORD word : answer.words) words += (words.empty() ? "" : " ") + std::to_string(word);
        if (answer.succeeded) {
            std::printf("%10.3f  %-16s %s\n", change.time, change.query, words.c_str());
        } else {
            std::printf("%10.3f  %-16s failed, error %lu\n", change.time, change.query,
                        static_cast<unsigned long>(answer.error));
        }
        PrintRequests(requests, context.backend.CanTrace());
    }
    std::fflush(stdout);
}

}  // namespace

int WatchCommand(Context& context, const Arguments& args) {
    const Command& command = *FindCommand("watch");
    if (!args.empty())
        return context.UsageError("watch: unknown argument '" + args[0] + "'", command.usage);
    DWORD interval = kDefaultInterval, count = 0;  // 0: until interrupted
    std::string error;
    if (context.Has("--interval") &&
        !ParseWatchInterval(context.Value("--interval"), &interval, &error))
        return context.UsageError("watch: --interval: " + error, command.usage);
    if (context.Has("--count")) {
        if (!ParseNumber(context.Value("--count"), &count))
            return context.UsageError("watch: --count: " + NumberProblem(context.Value("--count")),
                                      command.usage);
        if (count == 0) return context.UsageError("watch: --count is at least 1", command.usage);
    }
    // The status queries change nothing that the state file keeps: it gets what this run has
    // changed and is let go before the first poll, so that a run in another terminal is not kept
    // waiting while this one watches, and is taken again afterwards, with what that run wrote.
    if (!context.backend.SaveState(&error)) return context.Failure(error);
    // Interrupted, the watch ends the run as it stands, the state file as it was let go.
    EndOnInterrupt(kInterruptedStatus);
    StatusWatch watch(StatusQueries());
    if (!context.options.json) {
        std::printf(
            "watching %zu status queries every %lu ms%s\n", watch.size(),
            static_cast<unsigned long>(interval),
            count ? (", " + std::to_string(count) + " times").c_str() : "; interrupt to stop");
        std::fflush(stdout);
    }
    // Why a query failed, said once for each reason as it first comes.
    std::vector<std::string> told;
    const bool answered = RunWatch(watch, interval, count, RealClock(), &context.backend,
                                   [&](const WatchChange& change) {
                                       PrintChange(context, change);
                                       if (change.answer.succeeded) return;
                                       const std::string why = RequestFailure(change.answer.error);
                                       if (std::find(told.begin(), told.end(), why) != told.end())
                                           return;
                                       told.push_back(why);
                                       context.Tell(std::string(change.query) + " failed: " + why);
                                   });
    const auto tell = [&](const std::string& note) { context.Tell(note); };
    if (!context.backend.KeepState(false, tell, &error)) return context.Failure(error);
    return answered ? kExitOk : kExitFailed;
}

}  // namespace tacto_tool
