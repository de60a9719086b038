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
// Where a setting lives, in words; and how the library reaches it there.
std::string PlaceText(bool user_key);
std::string ReachedText(bool user_key);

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
// library gives none, and counts a write handed to the driver as done), with what to do about it
// where the user can (the per-user key missing: how to make it).
bool WriteSetting(const Setting& setting, DWORD value, std::string* error);

// Removes a setting's value, so that it is not stored: false with the reason when it cannot be.
// Only a value under the per-user key can be removed: the library has no request that removes a
// value under the mouse class key, which only the driver writes.
bool RemoveSetting(const Setting& setting, std::string* error);

// What a setting should be, as a settings file or a front-end's form gives it: stored with the
// value, or not stored (a file saved where it was not).
struct SettingValue {
    Setting setting;
    DWORD value;
    bool stored = true;
};

// What applying one value came to.
enum class ApplyOutcome {
    Changed,       // written, and read back as the value
    Removed,       // stored, wanted not stored: removed, and read back as not stored
    Equal,         // already as wanted (stored with the value, or not stored): nothing done
    Failed,        // not written or not removed, or read back otherwise; `error` says why
    WouldChange,   // differs, and a plan writes nothing
    WouldRemove,   // stored, wanted not stored, and a plan removes nothing
    CannotRemove,  // stored under the mouse class key, wanted not stored: it cannot be removed
};
// "changed", "removed", "equal", "failed", "would change", "would remove", "cannot remove": as
// the JSON outputs name them.
const char* OutcomeToken(ApplyOutcome outcome);
// Whether the setting does not end as wanted: failed, or cannot be removed.
bool LeftOtherwise(ApplyOutcome outcome);

struct ApplyStep {
    SettingValue wanted;
    SettingRow before;
    SettingRow after;  // what the setting is after the step: read back, or `before` untouched
    ApplyOutcome outcome = ApplyOutcome::Failed;
    std::string error;  // why it failed or cannot be removed, and what to do where the user can
};

// Each value in turn: read, and unless `plan`, written (or removed) when it differs and read
// back.
std::vector<ApplyStep> ApplySettings(const std::vector<SettingValue>& values, bool plan);
// The steps of a plan without those already equal: what differs, and what cannot be read.
void DropEqualSteps(std::vector<ApplyStep>* steps);

// A value as read: the number, or "not stored".
std::string ShownValue(const SettingRow& row);
// A wanted value: the number, or "not stored".
std::string ShownValue(const SettingValue& value);
// How steps are read: as done by a restore or an Apply, as a restore's plan (a dry run, or the
// question before a restore), or as a comparison of a file with this machine.
enum class StepsView { Done, Plan, Comparison };

// What a step came to, in words that say what the setting became: "changed to 5 (was not
// stored)", "would change to 5 (now 3)", "removed (was 5), not stored as in the file", "would
// be removed (now 5)", "stays 5: REASON", "already equal (5)", "failed: REASON; still 3". As a
// comparison: "here 3, in the file 5", "here 5, in the file not stored: restore removes
// it" (or says why it cannot).
std::string StepText(const ApplyStep& step, StepsView view);
// What the steps came to together, each setting that did not end as wanted named: "2 changed, 1
// already equal, 1 failed: SnapTo" (with "N removed" and "N cannot be removed: NAMES" where there
// are such; a plan's: "would change", "would be removed"); a comparison's: "2 of the file's
// settings differ from this machine's" (and those that a restore cannot remove).
std::string StepsSummary(const std::vector<ApplyStep>& steps, StepsView view);

}  // namespace tacto_tool

#endif
