// tacto: the command-line front-end of the tool's core, for service engineers and the developers
// of programs that use the library. On the host it runs the library against the simulated Kovo
// filter driver; as tacto.exe it calls the real Tacto.dll. The commands are the table of
// commands.cpp, each in a file of its own under commands/.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "backend.h"
#include "command.h"

int main(int argc, char** argv) {
    using namespace tacto_tool;
    std::unique_ptr<Backend> backend = MakeBackend();
    CommandLine line;
    std::string error;
    const bool parsed = ParseCommandLine({argv + 1, argv + argc}, Options{}, &line, &error);
    Context context{*backend, line.options, line.given, 0};
    if (!parsed) return context.UsageError(error, UsageOf(line));
    if (line.options.no_driver && !backend->RemoveDriver())
        return context.UsageError(
            "--no-driver works only in the host tool, against its simulated driver; tacto.exe "
            "uses the driver that the machine has",
            kUsageLine);
    // Nobody may be there to answer the library's warning box, which would block the call; at a
    // terminal the user answers it, and hears that it shows.
    const bool attended = isatty(0) && isatty(1) && !line.options.unattended &&
                          !line.options.json && DisplayShowsBoxes();
    backend->WatchBoxes(
        attended ? BoxPolicy::Leave : BoxPolicy::Answer, [&context, attended](const BoxEntry& box) {
            if (!attended) return;
            context.Tell("the library shows its warning box \"" + box.title + "\": " + box.text +
                         "; the call waits until it is answered (--unattended "
                         "answers it with OK)");
        });
    if (line.options.version) return RunCommandLine(context, line);
    // On the host, the simulated machine that earlier runs left, kept in the state file.
    const auto tell = [&context](const std::string& note) { context.Tell(note); };
    if (!backend->KeepState(line.options.reset, tell, &error)) return context.Failure(error);
    int status = RunCommandLine(context, line);
    if (!backend->SaveState(&error)) {
        context.Tell(error);
        if (status == kExitOk) status = kExitFailed;
    }
    return status;
}
