// tacto play FILE [--loop] | play --stop: a recording played by the simulated driver, which
// from then on answers the recorded queries as the recorded device did.
#include <cstdio>

#include "command.h"
#include "output.h"
#include "recording.h"

namespace tacto_tool {

int PlayCommand(Context& context, const Arguments& args) {
    const Command& command = *FindCommand("play");
    if (context.Has("--stop")) {
        if (!args.empty() || context.Has("--loop"))
            return context.UsageError("play: --stop takes no file and no --loop", command.usage);
        std::string error;
        if (!StopPlaying(&error)) return context.Failure(error);
        if (context.options.json)
            PrintJson({{"playing", false}});
        else
            std::printf("stopped playing: the driver answers with its own contents again\n");
        return kExitOk;
    }
    if (args.size() != 1) return WrongArguments(context, command, args);
    const std::string& path = args[0];
    const RecordingLoad load = LoadRecordingFile(path);
    if (load.status != RecordingLoad::Loaded) return context.UsageError(load.error, command.usage);
    const Recording& recording = load.recording;
    const bool loop = context.Has("--loop");
    const PlayResult played = PlayRecording(recording, loop);
    if (played.status == PlayResult::Refused)
        return context.UsageError(path + ": " + played.error, command.usage);
    if (played.status == PlayResult::NotTaken) return context.Failure(played.error);
    if (context.options.json) {
        PrintJson(
            {{"file", path},
             {"playing", true},
             {"loop", loop},
             {"polls", recording.polls.size()},
             {"duration", recording.duration},
             {"answers", played.answers},
             {"user_settings", played.user_settings},
             {"error", played.user_problem.empty() ? Json(nullptr) : Json(played.user_problem)}});
    } else {
        std::printf("playing %s: %zu polls over %.3f s, recorded %s in store mode %u at %s%s\n",
                    path.c_str(), recording.polls.size(), recording.duration / 1000.0,
                    recording.time.c_str(), unsigned(recording.store_mode),
                    recording.device_path.c_str(), loop ? ", looping" : "");
        std::printf(
            "the driver answers the recorded queries as recorded from now on (%zu "
            "answers); tacto play --stop ends it\n",
            played.answers);
        if (played.user_settings)
            std::printf("%zu per-user settings written as recorded\n", played.user_settings);
    }
    if (!played.user_problem.empty()) {
        context.Tell(played.user_problem);
        return kExitFailed;
    }
    return kExitOk;
}

}  // namespace tacto_tool
