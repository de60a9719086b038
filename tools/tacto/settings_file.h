// tacto settings --save, --restore and --diff: every setting with its value and where it lives,
// in a JSON file with a format version; and the per-user values as a .reg file for reg import.
#ifndef TACTO_TOOLS_SETTINGS_FILE_H
#define TACTO_TOOLS_SETTINGS_FILE_H

#include <functional>
#include <string>
#include <vector>

#include "output.h"

namespace tacto_tool {

// What the commands need of the tool: the settings table, and reading and writing one setting
// through the library, with the reason when it cannot be done.
struct SettingsAccess {
    struct Entry {
        DWORD id;
        const char* name;
    };
    std::vector<Entry> settings;
    WORD store_mode = 2;
    std::function<SettingRow(const Entry&)> read;
    std::function<bool(const Entry&, DWORD value, std::string* error)> write;
};

// What a settings file command came to: its exit status (0 done, 1 a setting could not be read
// or written, 2 a usage error or a file that is refused whole) and, when it did not finish, why.
struct SettingsFileResult {
    int exit = 0;
    std::string error;
    bool usage = false;  // `error` is about the command line
};

// The arguments after `settings`: --save FILE [--reg], --restore FILE [--dry-run], --diff FILE.
SettingsFileResult SettingsFileCommand(const std::vector<std::string>& args,
                                       const SettingsAccess& access, bool json);

// A restore file's settings, checked whole: false with the reason, naming the key, for a file
// that a restore must refuse. Values that the file leaves unstored (null) are not in `values`.
struct RestoreEntry {
    SettingsAccess::Entry setting;
    DWORD value;
};
bool ParseSettingsFile(const std::string& text, const SettingsAccess& access,
                       std::vector<RestoreEntry>* values, std::string* error);

}  // namespace tacto_tool

#endif
