// The persisted settings as the library keeps them: every row of the settings table, each read
// and written through the library with an honest outcome (a value not stored is told from a
// stored 0, a write the library counts as done is read back), and a set of values applied with
// an outcome for each setting.
#ifndef TACTO_TOOLS_SETTINGS_H
#define TACTO_TOOLS_SETTINGS_H

#include <string>
#include <vector>

#include "core/platform.h"

namespace tacto_tool {

// A row of the settings table.
struct Setting {
    DWORD id;
    const char* name;
};
const std::vector<Setting>& Settings();

// The setting of a name (in any case) or an id (decimal or 0x hex), or null.
const Setting* FindSetting(const std::string& text);

// Whether the setting lives under the per-user key in this machine's store mode, else under
// the mouse class key, through the driver.
bool UnderUserKey(DWORD id);

// Where a setting lives, as the JSON outputs and the settings files name it: "user" or "class".
inline const char* PlaceToken(bool user_key) { return user_key ? "user" : "class"; }
// Where a setting lives, in words.
std::string PlaceText(bool user_key);

// A setting as the tool read it.
struct SettingRow {
    DWORD id;
    const char* name;
    bool user_key;        // under the per-user key, else under the mouse class key
    bool read = false;    // the value was read (or found not stored)
    bool stored = false;  // stored; otherwise `value` is the default
    DWORD value = 0;
    std::string error;  // why it could not be read
};

// Reads a setting through the library. Two reads with different defaults tell a stored value
// from the default; the last error, cleared before the reads, tells a failed read from a value
// that is not stored. A per-user key that exists but does not open for reading is left alone:
// the library would write the default into it.
SettingRow ReadSetting(const Setting& setting);
// Every setting (or only those under the per-user key, which need no driver); false with the
// first reason one cannot be read.
bool ReadAllSettings(std::vector<SettingRow>* rows, std::string* error, bool user_key_only = false);
// Every setting, also those that cannot be read; each reason why not once in `problems`.
std::vector<SettingRow> ReadEverySetting(std::vector<std::string>* problems);

// Writes a setting through the library; false with the reason when it was not written (the
// library gives none, and counts a write handed to the driver as done).
bool WriteSetting(const Setting& setting, DWORD value, std::string* error);

// A value for a setting, as a settings file or a front-end's form gives it.
struct SettingValue {
    Setting setting;
    DWORD value;
};

// What applying one value came to.
enum class ApplyOutcome {
    Changed,      // written, and read back as the value
    Equal,        // already stored with the value: nothing written
    Failed,       // not written, or read back otherwise; `error` says why
    WouldChange,  // differs, and a plan writes nothing
};
// "changed", "equal", "failed", "would change": as the JSON outputs name them.
const char* OutcomeToken(ApplyOutcome outcome);

struct ApplyStep {
    SettingValue wanted;
    SettingRow before;
    ApplyOutcome outcome = ApplyOutcome::Failed;
    std::string error;
};

// Each value in turn: read, and unless `plan`, written when it differs and read back.
std::vector<ApplyStep> ApplySettings(const std::vector<SettingValue>& values, bool plan);
// The steps of a plan without those already equal: what differs, and what cannot be read.
void DropEqualSteps(std::vector<ApplyStep>* steps);

// A value as read: the number, or "not stored".
std::string ShownValue(const SettingRow& row);
// What a step came to, as a restore reports it: "changed 0 -> 5", "would change 0 -> 5",
// "already equal (5)", "failed: REASON"; as a comparison (`diff`): "here 0, in the file 5".
std::string StepText(const ApplyStep& step, bool diff);
// What the steps came to together: "2 changed, 1 already equal, 0 failed" (a plan's: "would
// change"); a comparison's: "2 of the file's settings differ from this machine's".
std::string StepsSummary(const std::vector<ApplyStep>& steps, bool diff);

}  // namespace tacto_tool

#endif
