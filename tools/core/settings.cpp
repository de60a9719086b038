#include "settings.h"

#include <algorithm>
#include <map>

#include "device.h"
#include "invoke.h"
#include "settings/setting_routes.h"
#include "tacto.h"

namespace tacto_tool {

const std::vector<Setting>& Settings() {
    static const std::vector<Setting> settings = {
#define TACTO_SETTING_ROW(id, name, mode2, mode3) {id, #name},
#include "tacto/settings.inc"
#undef TACTO_SETTING_ROW
    };
    return settings;
}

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

SettingRow ReadSetting(const Setting& setting) {
    SettingRow row;
    row.id = setting.id;
    row.name = setting.name;
    row.user_key = UnderUserKey(setting.id);
    if (row.user_key) {
        const LSTATUS status = OpenUserKeyError(KEY_READ);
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
        if (written) return true;
        const LSTATUS status = OpenUserKeyError(KEY_WRITE);
        *error = status == ERROR_SUCCESS ? "the library did not write it"
                                         : UserKeyProblem(status, "writing");
        return false;
    }
    if (last_error == ERROR_SUCCESS) return true;
    const DWORD open_error = OpenDriverError();
    *error = open_error ? DriverNotLoaded(open_error)
                        : "the driver refused the write (error " + std::to_string(last_error) + ")";
    return false;
}

const char* OutcomeToken(ApplyOutcome outcome) {
    switch (outcome) {
        case ApplyOutcome::Changed:
            return "changed";
        case ApplyOutcome::Equal:
            return "equal";
        case ApplyOutcome::Failed:
            return "failed";
        case ApplyOutcome::WouldChange:
            return "would change";
    }
    return "failed";
}

std::vector<ApplyStep> ApplySettings(const std::vector<SettingValue>& values, bool plan) {
    std::vector<ApplyStep> steps;
    for (const auto& wanted : values) {
        ApplyStep step{wanted, ReadSetting(wanted.setting), ApplyOutcome::Failed, ""};
        if (!step.before.read) {
            step.error = "cannot be read: " + step.before.error;
        } else if (step.before.stored && step.before.value == wanted.value) {
            step.outcome = ApplyOutcome::Equal;
        } else if (plan) {
            step.outcome = ApplyOutcome::WouldChange;
        } else if (WriteSetting(wanted.setting, wanted.value, &step.error)) {
            // The library counts a write handed to the driver as done: read it back.
            const SettingRow after = ReadSetting(wanted.setting);
            if (after.read && after.stored && after.value == wanted.value) {
                step.outcome = ApplyOutcome::Changed;
            } else {
                step.error = !after.read ? "written, but cannot be read back: " + after.error
                             : after.stored
                                 ? "written, but reads back as " + std::to_string(after.value)
                                 : "written, but reads back as not stored";
            }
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

std::string StepText(const ApplyStep& step, bool diff) {
    const std::string value = std::to_string(step.wanted.value);
    if (diff) return "here " + ShownValue(step.before) + ", in the file " + value;
    if (step.outcome == ApplyOutcome::Equal) return "already equal (" + value + ")";
    if (step.outcome == ApplyOutcome::Failed) return "failed: " + step.error;
    return std::string(OutcomeToken(step.outcome)) + " " + ShownValue(step.before) + " -> " + value;
}

std::string StepsSummary(const std::vector<ApplyStep>& steps, bool diff) {
    if (diff)
        return std::to_string(steps.size()) + " of the file's settings differ from this machine's";
    std::map<ApplyOutcome, size_t> counts;
    for (const auto& step : steps) ++counts[step.outcome];
    const bool plan = counts.count(ApplyOutcome::WouldChange) != 0;
    return std::to_string(counts[ApplyOutcome::Changed] + counts[ApplyOutcome::WouldChange]) +
           (plan ? " would change, " : " changed, ") + std::to_string(counts[ApplyOutcome::Equal]) +
           " already equal, " + std::to_string(counts[ApplyOutcome::Failed]) + " failed";
}

}  // namespace tacto_tool
