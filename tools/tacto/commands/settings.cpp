// tacto settings: every setting, its value and where it lives; --save, --restore and --diff
// keep them in a settings file.
#include <cstdio>

#include "command.h"
#include "output.h"
#include "settings_file.h"

namespace tacto_tool {
namespace {

int List(Context& context) {
    std::vector<std::string> problems;
    const std::vector<SettingRow> rows = ReadEverySetting(&problems);
    if (context.options.json) {
        Json list = Json::array();
        for (const auto& row : rows) list.push_back(JsonSetting(row));
        PrintJson(list);
    } else {
        std::printf("%3s  %-24s %10s  %-10s  %s\n", "Id", "Name", "Value", "State", "Place");
        for (const auto& row : rows) {
            const std::string value = row.read ? std::to_string(row.value) : "-";
            const char* state = !row.read ? "not read" : row.stored ? "" : "not stored";
            std::printf("%3lu  %-24s %10s  %-10s  %s\n", static_cast<unsigned long>(row.id),
                        row.name, value.c_str(), state, PlaceText(row.user_key).c_str());
        }
    }
    for (const auto& problem : problems) context.Tell("not read: " + problem);
    return problems.empty() ? kExitOk : kExitFailed;
}

// The two failures part ways: settings that cannot be read are a plain failure, while a file that
// cannot be written counts as a usage error, since the path came from the command line.
int Save(Context& context, const std::string& path, bool reg) {
    const SaveResult result = SaveSettings(path, reg);
    if (result.status == SaveResult::NotRead) return context.Failure(result.error);
    if (result.status == SaveResult::NotWritten)
        return context.UsageError(result.error, FindCommand("settings")->usage);
    if (context.options.json) {
        PrintJson({{"command", "settings"},
                   {"save", path},
                   {"format", reg ? "reg" : "json"},
                   {"values", result.stored}});
    } else {
        std::printf("%s\n", SavedText(result, path, reg).c_str());
    }
    return kExitOk;
}

Json NullOrValue(bool stored, DWORD value) { return stored ? Json(value) : Json(nullptr); }

void PrintSteps(Context& context, const char* mode, const std::string& path,
                const std::vector<ApplyStep>& steps, size_t left, StepsView view) {
    if (context.options.json) {
        Json list = Json::array();
        for (const auto& step : steps) {
            list.push_back({{"id", step.wanted.setting.id},
                            {"name", step.wanted.setting.name},
                            {"outcome", OutcomeToken(step.outcome)},
                            {"before", NullOrValue(step.before.stored, step.before.value)},
                            {"value", NullOrValue(step.wanted.stored, step.wanted.value)},
                            {"after", NullOrValue(step.after.stored, step.after.value)},
                            {"error", step.error.empty() ? Json(nullptr) : Json(step.error)}});
        }
        PrintJson({{"command", "settings"}, {mode, path}, {"settings", list}, {"left", left}});
        return;
    }
    for (const auto& step : steps) {
        // Nothing stored here nor in the file: nothing to say of it but in the count.
        if (step.outcome == ApplyOutcome::Equal && !step.wanted.stored) continue;
        std::printf("%lu %s: %s\n", static_cast<unsigned long>(step.wanted.setting.id),
                    step.wanted.setting.name, StepText(step, view).c_str());
    }
    if (view == StepsView::Comparison) {
        std::printf("%s\n", StepsSummary(steps, view).c_str());
        return;
    }
    std::printf("%s; %zu not in the file, left as they are\n", StepsSummary(steps, view).c_str(),
                left);
}

int Restore(Context& context, const std::string& path, StepsView view) {
    const LoadResult file = LoadSettingsFile(path);
    if (file.status != LoadResult::Loaded)
        return context.UsageError(file.error, FindCommand("settings")->usage);
    std::vector<ApplyStep> steps = ApplySettings(file.values, view != StepsView::Done);
    // A restore fails when the machine does not end as the file has it; a plan or a comparison
    // when a setting cannot be read.
    std::string otherwise;
    for (const auto& step : steps) {
        const bool counts = view == StepsView::Done ? LeftOtherwise(step.outcome)
                                                    : step.outcome == ApplyOutcome::Failed;
        if (counts)
            otherwise += (otherwise.empty() ? "" : ", ") + std::string(step.wanted.setting.name);
    }
    if (view == StepsView::Comparison) DropEqualSteps(&steps);
    PrintSteps(context, view == StepsView::Comparison ? "diff" : "restore", path, steps, file.left,
               view);
    if (otherwise.empty()) return kExitOk;
    context.Tell(view == StepsView::Done
                     ? "the settings do not end as " + path + " has them: " + otherwise
                     : "not read: " + otherwise);
    return kExitFailed;
}

}  // namespace

int SettingsCommand(Context& context, const Arguments& args) {
    const Command& command = *FindCommand("settings");
    if (!args.empty())
        return context.UsageError("settings: unknown argument '" + args[0] + "'", command.usage);
    const int chosen = context.Has("--save") + context.Has("--restore") + context.Has("--diff");
    if (chosen == 0 && !context.Has("--reg") && !context.Has("--dry-run")) return List(context);
    if (chosen != 1)
        return context.UsageError("settings: give one of --save, --restore and --diff",
                                  command.usage);
    if (context.Has("--reg") && !context.Has("--save"))
        return context.UsageError("settings: --reg goes with --save", command.usage);
    if (context.Has("--dry-run") && !context.Has("--restore"))
        return context.UsageError("settings: --dry-run goes with --restore", command.usage);
    if (context.Has("--save")) return Save(context, context.Value("--save"), context.Has("--reg"));
    if (context.Has("--diff"))
        return Restore(context, context.Value("--diff"), StepsView::Comparison);
    return Restore(context, context.Value("--restore"),
                   context.Has("--dry-run") ? StepsView::Plan : StepsView::Done);
}

}  // namespace tacto_tool
