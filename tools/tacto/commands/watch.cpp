// tacto watch [--interval MS] [--count N]: the status queries polled, each change as it comes.
#include "watch.h"

#include <cmath>
#include <cstdio>

#include "command.h"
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
    for (const char* option : {"--interval", "--count"}) {
        if (!context.Has(option)) continue;
        DWORD value = 0;
        if (!ParseNumber(context.Value(option), &value))
            return context.UsageError("watch: " + std::string(option) + " takes a number",
                                      command.usage);
        const bool is_interval = option[2] == 'i';
        if (is_interval && value > kLongestWatchInterval)
            return context.UsageError(
                "watch: --interval is at most " + std::to_string(kLongestWatchInterval) + " ms",
                command.usage);
        if (!is_interval && value == 0)
            return context.UsageError("watch: --count is at least 1", command.usage);
        (is_interval ? interval : count) = value;
    }
    // The status queries change nothing that the state file keeps: it gets what this run has
    // changed and is let go before the first poll, so that a run in another terminal is not kept
    // waiting while this one watches, and is taken again afterwards, with what that run wrote.
    std::string error;
    if (!context.backend.SaveState(&error)) return context.Failure(error);
    StatusWatch watch(StatusQueries());
    if (!context.options.json) {
        std::printf(
            "watching %zu status queries every %lu ms%s\n", watch.size(),
            static_cast<unsigned long>(interval),
            count ? (", " + std::to_string(count) + " times").c_str() : "; interrupt to stop");
        std::fflush(stdout);
    }
    const bool answered =
        RunWatch(watch, interval, count, RealClock(), &context.backend,
                 [&](const WatchChange& change) { PrintChange(context, change); });
    const auto tell = [&](const std::string& note) { context.Tell(note); };
    if (!context.backend.KeepState(false, tell, &error)) return context.Failure(error);
    return answered ? kExitOk : kExitFailed;
}

}  // namespace tacto_tool
