#include "settings.h"

#include <algorithm>
#include <map>

#include "core/config.h"
#include "core/operation_table.h"
#include "device.h"
#include "invoke.h"
#include "meaning.h"
#include "settings/setting_routes.h"
#include "tacto.h"

namespace tacto_tool {

const std::vector<Setting>& Settings() {
    // Built once, on the first call, and never changed after, so pointers into it stay good. The
    // two store mode columns of the row are dropped here; UnderUserKey asks the library for the
    // place instead.
    static const std::vector<Setting> settings = {
#define TACTO_SETTING_ROW(id, name, mode2, mode3) {id, #name},
#include "tacto/settings.inc"
#undef TACTO_SETTING_ROW
    };
    return settings;
}

// Text that parses as a number is matched by id alone, and other text by name. The result points
// into the static list, so the caller must not free it; null means no match.
const Setting* FindSetting(const std::string& text) {
    DWORD id = 0;
    const bool numeric = ParseNumber(text, &id);
    for (const auto& setting : Settings()) {
        if (numeric ? setting.id == id : SameName(text, setting.name)) return &setting;
    }
    return nullptr;
}

bool UnderUserKey(DWORD id) { return SettingKeyIndexFor(id, StoreMode()) == kUserKey; }

std::string PlaceText(bool user_key) {
    return user_key ? "per-user key HKCU\\SOFTWARE\\Kovo\\Padrix"
                    : "mouse class key, through the driver";
}

std::string ReachedText(bool user_key) {
    if (user_key) {
        return "in the registry, with no request, and only where the key exists: the library "
               "never creates it";
    }
    return "through the driver alone, by the class-key request (function " +
           Hex(KOVO_FUNCTION_ReadRegDw, 3) + ") with the value's name";
}

SettingRow ReadSetting(const Setting& setting) {
    SettingRow row;
    row.id = setting.id;
    row.name = setting.name;
    row.user_key = UnderUserKey(setting.id);
    if (row.user_key) {
        const LSTATUS status = OpenUserKeyError(KEY_READ);
        // A missing key is no failure: it only means that nothing is stored there yet, so the read
        // goes on.
        if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) {
            row.error = UserKeyProblem(status, "reading");
            return row;
        }
    } else if (const DWORD error = OpenDriverError()) {
        row.error = DriverNotLoaded(error);
        return row;
    }
    SetLastError(ERROR_SUCCESS);
    const DWORD first = IOCTL_ReadRegDw(setting.id, 0);
    // Zero is ambiguous, as it may be the stored value or the default just passed, so a second
    // read passes another default. A stored 0 gives 0 twice, while an absent value gives 0 and
    // then 0xFFFFFFFF, and the mismatch marks it as not stored. A nonzero first answer, say 5,
    // needs no second read.
    const DWORD second = first == 0 ? IOCTL_ReadRegDw(setting.id, 0xFFFFFFFF) : first;
    const DWORD error = GetLastError();
    row.read = true;
    row.stored = first == second;
    row.value = first;
    // The driver answers a value never written with ERROR_FILE_NOT_FOUND: not stored.
    if (!row.stored && error != ERROR_SUCCESS && error != ERROR_FILE_NOT_FOUND) {
        row.read = false;
        row.error = "the driver refused the read (error " + std::to_string(error) + ")";
    }
    return row;
}

bool ReadAllSettings(std::vector<SettingRow>* rows, std::string* error, bool user_key_only) {
    for (const auto& setting : Settings()) {
        if (user_key_only && !UnderUserKey(setting.id)) continue;
        rows->push_back(ReadSetting(setting));
        if (!rows->back().read) {
            *error = std::string(setting.name) + " cannot be read: " + rows->back().error;
            return false;
        }
    }
    return true;
}

std::vector<SettingRow> ReadEverySetting(std::vector<std::string>* problems) {
    std::vector<SettingRow> rows;
    for (const auto& setting : Settings()) {
        rows.push_back(ReadSetting(setting));
        // The same cause can fail many settings, so each distinct problem is listed once. The
        // reference is good only until the next push_back.
        const std::string& problem = rows.back().error;
        if (!problem.empty() &&
            std::find(problems->begin(), problems->end(), problem) == problems->end())
            problems->push_back(problem);
    }
    return rows;
}

bool WriteSetting(const Setting& setting, DWORD value, std::string* error) {
    const bool user_key = UnderUserKey(setting.id);
    SetLastError(ERROR_SUCCESS);
    const DWORD written = IOCTL_WriteRegDw(setting.id, value);
    const DWORD last_error = GetLastError();
    if (user_key) {
        // Under the per-user key the return value decides; the key is opened again only to find a
        // reason for the failure.
        if (written) return true;
        const LSTATUS status = OpenUserKeyError(KEY_WRITE);
        *error = status == ERROR_SUCCESS ? "the library did not write it"
                                         : UserKeyProblem(status, "writing");
        return false;
    }
    // Through the driver the last error decides, and the returned value is not looked at.
    if (last_error == ERROR_SUCCESS) return true;
    const DWORD open_error = OpenDriverError();
    *error = open_error ? DriverNotLoaded(open_error)
                        : "the driver refused the write (error " + std::to_string(last_error) + ")";
    return false;
}

bool RemoveSetting(const Setting& setting, std::string* error) {
    if (!UnderUserKey(setting.id)) {
        *error =
            "the library cannot remove a value under the mouse class key (only the driver "
            "writes that key)";
        return false;
    }
    HKEY key;
    LSTATUS status = RegOpenKeyExA(HKEY_CURRENT_USER, kPadrixKeyPath, 0, KEY_WRITE, &key);
    if (status != ERROR_SUCCESS) {
        *error = UserKeyProblem(status, "writing");
        return false;
    }
    status = RegDeleteValueA(key, setting.name);
    RegCloseKey(key);
    // A value that is not there is as the file wants it.
    if (status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND) return true;
    *error = "the per-user value cannot be removed (error " + std::to_string(status) + ")";
    return false;
}

const char* OutcomeToken(ApplyOutcome outcome) {
    switch (outcome) {
        case ApplyOutcome::Changed:
            return "changed";
        case ApplyOutcome::Removed:
            return "removed";
        case ApplyOutcome::Equal:
            return "equal";
        case ApplyOutcome::Failed:
            return "failed";
        case ApplyOutcome::WouldChange:
            return "would change";
        case ApplyOutcome::WouldRemove:
            return "would remove";
        case ApplyOutcome::CannotRemove:
            return "cannot remove";
    }
    return "failed";
}

bool LeftOtherwise(ApplyOutcome outcome) {
    return outcome == ApplyOutcome::Failed || outcome == ApplyOutcome::CannotRemove;
}

namespace {

bool IsWanted(const SettingRow& row, const SettingValue& wanted) {
    return row.read && row.stored == wanted.stored && (!wanted.stored || row.value == wanted.value);
}

// Writes the wanted value, or removes the value that is not wanted, and reads it back: the
// library counts a write handed to the driver as done.
void Apply(ApplyStep* step) {
    const SettingValue& wanted = step->wanted;
    const bool done = wanted.stored ? WriteSetting(wanted.setting, wanted.value, &step->error)
                                    : RemoveSetting(wanted.setting, &step->error);
    if (!done) return;
    step->after = ReadSetting(wanted.setting);
    const SettingRow& after = step->after;
    if (IsWanted(after, wanted)) {
        step->outcome = wanted.stored ? ApplyOutcome::Changed : ApplyOutcome::Removed;
        return;
    }
    const std::string done_words = wanted.stored ? "written" : "removed";
    step->error = !after.read    ? done_words + ", but cannot be read back: " + after.error
                  : after.stored ? done_words + ", but reads back as " + std::to_string(after.value)
                                 : done_words + ", but reads back as not stored";
}

}  // namespace

std::vector<ApplyStep> ApplySettings(const std::vector<SettingValue>& values, bool plan) {
    std::vector<ApplyStep> steps;
    for (const auto& wanted : values) {
        ApplyStep step{wanted, ReadSetting(wanted.setting), {}, ApplyOutcome::Failed, ""};
        step.after = step.before;
        if (!step.before.read) {
            step.error = "cannot be read: " + step.before.error;
        } else if (IsWanted(step.before, wanted)) {
            step.outcome = ApplyOutcome::Equal;
        } else if (!wanted.stored && !step.before.user_key) {
            step.outcome = ApplyOutcome::CannotRemove;
            RemoveSetting(wanted.setting, &step.error);
        } else if (plan) {
            step.outcome = wanted.stored ? ApplyOutcome::WouldChange : ApplyOutcome::WouldRemove;
        } else {
            Apply(&step);
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

void DropEqualSteps(std::vector<ApplyStep>* steps) {
    steps->erase(
        std::remove_if(steps->begin(), steps->end(),
                       [](const ApplyStep& step) { return step.outcome == ApplyOutcome::Equal; }),
        steps->end());
}

std::string ShownValue(const SettingRow& row) {
    return row.stored ? std::to_string(row.value) : std::string("not stored");
}

std::string ShownValue(const SettingValue& value) {
    return value.stored ? std::to_string(value.value) : std::string("not stored");
}

std::string StepText(const ApplyStep& step, StepsView view) {
    const std::string now = ShownValue(step.before);
    const std::string value = ShownValue(step.wanted);
    if (step.outcome == ApplyOutcome::Failed && !step.before.read) return "failed: " + step.error;
    if (view == StepsView::Comparison) {
        const std::string text = "here " + now + ", in the file " + value;
        if (step.wanted.stored) return text;
        return text + (step.outcome == ApplyOutcome::CannotRemove
                           ? ": restore leaves it, as " + step.error
                           : ": restore removes it");
    }
    switch (step.outcome) {
        case ApplyOutcome::Changed:
            return "changed to " + value + " (was " + now + ")";
        case ApplyOutcome::Removed:
            return "removed (was " + now + "), not stored as in the file";
        case ApplyOutcome::Equal:
            return "already equal (" + value + ")";
        case ApplyOutcome::WouldChange:
            return "would change to " + value + " (now " + now + ")";
        case ApplyOutcome::WouldRemove:
            return "would be removed (now " + now + "), not stored as in the file";
        case ApplyOutcome::CannotRemove:
            return "stays " + now + ", not stored in the file: " + step.error;
        case ApplyOutcome::Failed:
            break;
    }
    // Not done, or done and read back otherwise: what the setting is now.
    const bool untouched = step.after.read && step.after.stored == step.before.stored &&
                           step.after.value == step.before.value;
    return "failed: " + step.error + (untouched ? "; still " + now : "");
}

std::string StepsSummary(const std::vector<ApplyStep>& steps, StepsView view) {
    std::map<ApplyOutcome, std::vector<std::string>> names;
    for (const auto& step : steps) names[step.outcome].push_back(step.wanted.setting.name);
    const auto count = [&](ApplyOutcome outcome) { return std::to_string(names[outcome].size()); };
    const auto listed = [&](ApplyOutcome outcome) {
        std::string text;
        for (const auto& name : names[outcome]) text += (text.empty() ? ": " : ", ") + name;
        return text;
    };
    const std::string kept = names[ApplyOutcome::CannotRemove].empty()
                                 ? ""
                                 : count(ApplyOutcome::CannotRemove) + " cannot be removed" +
                                       listed(ApplyOutcome::CannotRemove);
    if (view == StepsView::Comparison) {
        std::string text =
            std::to_string(steps.size()) + " of the file's settings differ from this machine's";
        if (!kept.empty()) {
            text += "; a restore cannot remove " + count(ApplyOutcome::CannotRemove) +
                    " of them (under the mouse class key)" + listed(ApplyOutcome::CannotRemove);
        }
        return text;
    }
    const bool plan = view == StepsView::Plan;
    const ApplyOutcome changed = plan ? ApplyOutcome::WouldChange : ApplyOutcome::Changed;
    const ApplyOutcome removed = plan ? ApplyOutcome::WouldRemove : ApplyOutcome::Removed;
    std::string text = count(changed) + (plan ? " would change, " : " changed, ");
    if (!names[removed].empty())
        text += count(removed) + (plan ? " would be removed, " : " removed, ");
    return text + count(ApplyOutcome::Equal) + " already equal, " + count(ApplyOutcome::Failed) +
           " failed" + listed(ApplyOutcome::Failed) + (kept.empty() ? "" : ", " + kept);
}

}  // namespace tacto_tool
