// What the tool's own options print when they stand alone: --version, and --reset without a
// command (the state file was replaced before the run started).
#include <cstdio>

#include "command.h"
#include "output.h"
#include "tacto/version.h"

namespace tacto_tool {

// Prints the answers for the two options from what the backend reports. An empty string from the
// backend means there is nothing to name: it becomes null in JSON and a wording of its own in
// text. ResetOutput performs no reset, it only tells where the state is kept.
int VersionOutput(Context& context) {
    const std::string library = context.backend.Description();
    const std::string version = context.backend.LibraryVersion();
    if (context.options.json) {
        PrintJson({{"tool", TACTO_VERSION_STRING},
                   {"library", library},
                   {"library_version", version.empty() ? Json(nullptr) : Json(version)}});
        return kExitOk;
    }
    std::printf("tacto %s\nlibrary  %s\nversion  %s\n", TACTO_VERSION_STRING, library.c_str(),
                version.empty() ? "none (the library has no version resource)" : version.c_str());
    return kExitOk;
}

int ResetOutput(Context& context) {
    // The line number is 0 for a whole run and counts from 1 in a session, so any other value than
    // 0 means a session line, where --reset is refused.
    if (context.line)
        return context.UsageError("--reset starts a whole run afresh, not one session line",
                                  kUsageLine);
    const std::string path = context.backend.StatePath();
    if (context.options.json) {
        PrintJson({{"reset", true}, {"state_file", path.empty() ? Json(nullptr) : Json(path)}});
    } else if (path.empty()) {
        std::printf("a fresh simulated machine, kept nowhere (TACTO_STATE_FILE is empty)\n");
    } else {
        std::printf("a fresh simulated machine, kept in %s from now on\n", path.c_str());
    }
    return kExitOk;
}

}  // namespace tacto_tool
