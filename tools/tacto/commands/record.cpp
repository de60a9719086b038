// tacto record FILE [--interval MS] [--duration S | --count N]: the device's answers to the
// queries that change nothing, polled and written to a recording file.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "command.h"
#include "files.h"
#include "invoke.h"
#include "output.h"
#include "recording.h"

namespace tacto_tool {
namespace {

constexpr DWORD kDefaultInterval = 100;  // milliseconds
// A recording for longer than a day is a mistyped duration.
constexpr DWORD kLongestDuration = 86400;  // seconds

std::atomic<bool> interrupted{false};

void Interrupt(int) { interrupted = true; }

// The real clock, whose waits end early once the user interrupts.
WatchClock InterruptibleClock() {
    WatchClock clock = RealClock();
    clock.wait = [](DWORD milliseconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (!interrupted && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
                std::chrono::milliseconds(20), end - std::chrono::steady_clock::now()));
    };
    return clock;
}

}  // namespace

int RecordCommand(Context& context, const Arguments& args) {
    const Command& command = *FindCommand("record");
    if (args.size() != 1) return WrongArguments(context, command, args);
    const std::string& path = args[0];
    RecordingRun run;
    run.interval = kDefaultInterval;
    if (context.Has("--duration") && context.Has("--count"))
        return context.UsageError("record: give --duration or --count, not both", command.usage);
    std::string error;
    if (context.Has("--interval") &&
        !ParseWatchInterval(context.Value("--interval"), &run.interval, &error))
        return context.UsageError("record: --interval: " + error, command.usage);
    for (const char* option : {"--count", "--duration"}) {
        if (!context.Has(option)) continue;
        DWORD value = 0;
        if (!ParseNumber(context.Value(option), &value))
            return context.UsageError("record: " + std::string(option) + " takes a number",
                                      command.usage);
        const std::string name = option;
        if (name == "--count" && value == 0)
            return context.UsageError("record: --count is at least 1", command.usage);
        if (name == "--duration" && (value == 0 || value > kLongestDuration))
            return context.UsageError(
                "record: --duration is from 1 to " + std::to_string(kLongestDuration) + " s",
                command.usage);
        if (name == "--count") run.count = value;
        if (name == "--duration") run.duration = value * 1000;
    }
    if (IsDirectory(path)) return context.UsageError(path + " is a directory", command.usage);

    // The queries change nothing that the state file keeps: it is let go while the recording
    // runs, as by watch, and taken again afterwards.
    if (!context.backend.SaveState(&error)) return context.Failure(error);
    // Ctrl+C ends the recording, which is then written, from the moment the user hears of it.
    interrupted = false;
    const auto previous = std::signal(SIGINT, Interrupt);
    if (!context.options.json) {
        std::string until = run.count      ? ", " + std::to_string(run.count) + " times"
                            : run.duration ? " for " + std::to_string(run.duration / 1000) + " s"
                                           : "; interrupt to stop";
        std::printf(
            "recording to %s: the identity queries, every setting, then %zu status "
            "queries every %lu ms%s\n",
            path.c_str(), StatusQueries().size(), static_cast<unsigned long>(run.interval),
            until.c_str());
        std::fflush(stdout);
    }
    size_t failures = 0;
    const Recording recording = RunRecording(
        run, InterruptibleClock(), [] { return interrupted.load(); },
        context.backend.LibraryVersion(),
        [&](const RecordedPoll& poll) {
            for (const auto& answer : poll.answers) failures += !answer.succeeded;
        });
    std::signal(SIGINT, previous);
    const auto tell = [&](const std::string& note) { context.Tell(note); };
    if (!context.backend.KeepState(false, tell, &error)) return context.Failure(error);

    const std::string text = RecordingText(recording);
    if (!WriteFileWhole(path, text, &error)) return context.UsageError(error, command.usage);
    bool answered = false;
    for (const auto& answer : recording.identity) answered = answered || answer.succeeded;
    for (const auto& poll : recording.polls) {
        for (const auto& answer : poll.answers) answered = answered || answer.succeeded;
    }
    const size_t polls = recording.polls.size();
    if (context.options.json) {
        PrintJson({{"file", path},
                   {"polls", polls},
                   {"duration", recording.duration},
                   {"bytes", text.size()},
                   {"failures", failures}});
    } else {
        std::printf("recorded %zu polls over %.3f s to %s (%zu bytes)\n", polls,
                    recording.duration / 1000.0, path.c_str(), text.size());
        if (failures)
            std::printf("%zu answers were failures, recorded with their errors\n", failures);
    }
    if (answered) return kExitOk;
    context.Tell("no query was answered: the recording holds only failures");
    return kExitFailed;
}

}  // namespace tacto_tool
