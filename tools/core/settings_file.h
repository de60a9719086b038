// The settings file: every setting with its value and where it lives, in a JSON object with a
// format name and version, that a restore checks whole before it writes anything; and the
// per-user values as a .reg file for reg import.
#ifndef TACTO_TOOLS_SETTINGS_FILE_H
#define TACTO_TOOLS_SETTINGS_FILE_H

#include <string>
#include <vector>

#include "settings.h"

namespace tacto_tool {

// A settings file is a few kilobytes; a file far larger is not one, and is not read whole.
constexpr size_t kLargestSettingsFile = 1 << 20;
// Arrays and objects nest no deeper than this in a file that a restore takes.
constexpr int kDeepestSettingsFile = 32;

// The text of a settings file of these rows, saved in this store mode.
std::string SettingsFileText(const std::vector<SettingRow>& rows, WORD store_mode);
// The text of a .reg file of the stored per-user values among the rows; `count` of them.
std::string RegFileText(const std::vector<SettingRow>& rows, size_t* count);

// A settings file's values, checked whole against the settings table: false with the reason,
// naming the key (settings.EnableFB.value: ...), for a file that a restore must refuse. A value
// that the file gives as null (not stored when it was saved) is in `values` as not stored.
bool ParseSettingsFile(const std::string& text, const std::vector<Setting>& settings,
                       std::vector<SettingValue>* values, std::string* error);

// What saving every setting to a file came to.
struct SaveResult {
    enum Status { Saved, NotRead, NotWritten } status = Saved;
    std::string error;
    size_t settings = 0;  // in the file
    size_t stored = 0;    // of them, with a stored value
};
// Reads every setting and writes them all, or (`reg`) the per-user ones, to the file; nothing
// is written when a setting cannot be read.
SaveResult SaveSettings(const std::string& path, bool reg);
// What a save that was done wrote: "saved 63 settings to PATH (2 stored, store mode 2)".
std::string SavedText(const SaveResult& result, const std::string& path, bool reg);

// A settings file read and checked: its values, or why it is refused.
struct LoadResult {
    enum Status { Loaded, Unreadable, Refused } status = Loaded;
    std::string error;
    std::vector<SettingValue> values;
    size_t left = 0;  // settings that the file leaves out
};
LoadResult LoadSettingsFile(const std::string& path);

}  // namespace tacto_tool

#endif
