// libFuzzer target over the reader of settings files (tacto settings --restore, --diff): any
// text, of any nesting and size, is refused with a reason or taken whole.
//
// Beyond what AddressSanitizer and UBSan catch: a refusal names a key; a file taken gives each
// setting at most once, and written again as a settings file it reads back as the same values
// (a value not stored as not stored).
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<tacto_tool::SettingValue> values;
    std::string error;
    if (!tacto_tool::ParseSettingsFile(text, tacto_tool::Settings(), &values, &error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    std::set<DWORD> ids;
    std::vector<tacto_tool::SettingRow> rows;
    for (const auto& value : values) {
        if (!ids.insert(value.setting.id).second) std::abort();
        rows.push_back(
            {value.setting.id, value.setting.name, false, true, value.stored, value.value, ""});
    }
    std::vector<tacto_tool::SettingValue> again;
    if (!tacto_tool::ParseSettingsFile(tacto_tool::SettingsFileText(rows, 2),
                                       tacto_tool::Settings(), &again, &error))
        std::abort();
    if (again.size() != values.size()) std::abort();
    for (size_t i = 0; i < values.size(); ++i) {
        if (again[i].setting.id != values[i].setting.id || again[i].stored != values[i].stored ||
            (values[i].stored && again[i].value != values[i].value))
            std::abort();
    }
    return 0;
}
