// The settings file, written and read through nlohmann-json. A restore reads the whole file
// and refuses it, naming the key, before it writes anything.
#include "settings_file.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "device.h"
#include "files.h"
#include "invoke.h"
#include "json_text.h"

namespace tacto_tool {
namespace {

const char kFormatName[] = "tacto settings";
constexpr int kFormatVersion = 1;

// Stops a parse that goes deeper than a settings file does.
struct TooDeep {};

// A key that a JSON object names twice: nlohmann-json keeps one of the two, so the parser's
// callback notes the first such key, with the path of the object that holds it.
struct Duplicate {
    std::vector<std::string> path;
    std::string key;
};

std::string PathText(const std::vector<std::string>& path, const std::string& key) {
    std::string text;
    for (const auto& part : path) text += part + ".";
    return text + key;
}

// A JSON number that is a whole number from 0 to 0xFFFFFFFF.
bool Dword(const Json& value, DWORD* result) {
    if (!value.is_number_unsigned() || value.get<unsigned long long>() > 0xFFFFFFFFull)
        return false;
    *result = DWORD(value.get<unsigned long long>());
    return true;
}

// A value as the file wrote it, for a message.
std::string Shown(const Json& value) { return JsonText(value); }

bool Fail(std::string* error, const std::string& key, const std::string& why) {
    *error = key + ": " + why;
    return false;
}

// The text as JSON, refused when it is not JSON, nests deeper than a settings file does, or
// names a key twice in one object (which nlohmann-json would take as one of the two).
bool ParseJson(const std::string& text, Json* root, std::string* error) {
    // The keys of the objects open at each depth, to find a key named twice.
    std::vector<std::vector<std::string>> keys;
    std::vector<std::string> path;
    std::unique_ptr<Duplicate> duplicate;
    const auto noted = [&](int depth, Json::parse_event_t event, Json& parsed) {
        const bool opens =
            event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        if (opens && depth >= kDeepestSettingsFile) throw TooDeep{};
        switch (event) {
            case Json::parse_event_t::object_start:
                keys.emplace_back();
                break;
            case Json::parse_event_t::key: {
                const std::string key = parsed.get<std::string>();
                std::vector<std::string>& seen = keys.back();
                path.resize(size_t(depth) - 1);
                for (const auto& other : seen) {
                    if (other == key && !duplicate) duplicate.reset(new Duplicate{path, key});
                }
                seen.push_back(key);
                path.push_back(key);
                break;
            }
            case Json::parse_event_t::object_end:
                keys.pop_back();
                break;
            default:
                break;
        }
        return true;
    };
    try {
        *root = Json::parse(text, noted);
    } catch (const TooDeep&) {
        *error = "not JSON of a settings file: nested deeper than " +
                 std::to_string(kDeepestSettingsFile) + " levels";
        return false;
    } catch (const Json::exception& refused) {
        // "[json.exception.parse_error.101] parse error at line 1, column 2: ...", or a number
        // beyond what a double holds: "[json.exception.out_of_range.406] number overflow ...".
        const std::string why = refused.what();
        const size_t at = why.find("at line ");
        const size_t words = why.find("] ");
        *error = "not JSON: " + (at != std::string::npos      ? why.substr(at + 3)
                                 : words != std::string::npos ? why.substr(words + 2)
                                                              : why);
        return false;
    }
    if (!duplicate) return true;
    if (duplicate->path.size() == 1 && duplicate->path[0] == "settings")
        return Fail(error, "settings." + duplicate->key, duplicate->key + " is named twice");
    return Fail(error, PathText(duplicate->path, duplicate->key), "given twice");
}

// The keys around the settings: a format name and version of this tool's, a store mode, and
// the settings as an object.
bool CheckHead(const Json& root, std::string* error) {
    if (!root.is_object()) return Fail(error, "the file", "not a JSON object");
    for (const auto& [key, value] : root.items()) {
        if (key == "store_mode") {
            DWORD mode = 0;
            if (!Dword(value, &mode) || (mode != 2 && mode != 3))
                return Fail(error, key, "not a store mode (2 or 3)");
        } else if (key != "format" && key != "version" && key != "settings") {
            return Fail(error, key, "not a key of a settings file");
        }
    }
    const auto format = root.find("format");
    if (format == root.end() || !format->is_string() || *format != kFormatName)
        return Fail(
            error, "format",
            std::string("missing or not \"") + kFormatName + "\": not a tacto settings file");
    const auto version = root.find("version");
    DWORD number = 0;
    if (version == root.end() || !Dword(*version, &number) || number != kFormatVersion)
        return Fail(error, "version",
                    (version == root.end() ? std::string("missing") : Shown(*version)) +
                        ", but this tacto reads settings files of version " +
                        std::to_string(kFormatVersion));
    const auto entries = root.find("settings");
    if (entries == root.end() || !entries->is_object())
        return Fail(error, "settings", "missing or not an object of settings by name");
    return true;
}

// The setting that a file names by an id: the one of `setting`'s name, else why not.
bool CheckId(const Json& content, const std::vector<Setting>& settings, const Setting& setting,
             const std::string& key, std::string* error) {
    DWORD id = 0;
    if (!Dword(content, &id)) return Fail(error, key, "not a setting id");
    const Setting* owner = nullptr;
    for (const auto& candidate : settings) {
        if (candidate.id == id) owner = &candidate;
    }
    if (!owner) {
        return Fail(error, key,
                    std::to_string(id) + " is outside the settings (" +
                        std::to_string(settings.front().id) + " to " +
                        std::to_string(settings.back().id) + ")");
    }
    if (owner != &setting) {
        return Fail(
            error, key,
            std::to_string(id) + " is the id of " + owner->name + ", not of " + setting.name);
    }
    return true;
}

// One entry of the settings: a setting named once, its fields known and its value a 32-bit
// number or null (not stored when the file was saved).
bool TakeEntry(const std::string& name, const Json& entry, const std::vector<Setting>& settings,
               std::vector<SettingValue>* values, std::string* error) {
    const std::string key = "settings." + name;
    const Setting* setting = nullptr;
    for (const auto& candidate : settings) {
        if (SameName(name, candidate.name)) setting = &candidate;
    }
    if (!setting) return Fail(error, key, "not a setting (tacto settings lists them)");
    for (const auto& value : *values) {
        if (value.setting.id == setting->id)
            return Fail(error, key, std::string(setting->name) + " is named twice");
    }
    if (!entry.is_object()) return Fail(error, key, "not an object with the setting's value");
    for (const auto& [field, content] : entry.items()) {
        const std::string field_key = key + "." + field;
        if (field == "id") {
            if (!CheckId(content, settings, *setting, field_key, error)) return false;
        } else if (field == "place") {
            if (!content.is_string() ||
                (content != PlaceToken(true) && content != PlaceToken(false)))
                return Fail(error, field_key, "not \"user\" or \"class\"");
        } else if (field != "value") {
            return Fail(error, field_key, "not a key of a setting");
        }
    }
    const auto value = entry.find("value");
    if (value == entry.end()) return Fail(error, key + ".value", "missing");
    if (value->is_null()) {
        values->push_back({*setting, 0, false});
        return true;
    }
    DWORD dword = 0;
    if (!Dword(*value, &dword))
        return Fail(error, key + ".value",
                    Shown(*value) + " is not a 32-bit number (0 to 4294967295)");
    values->push_back({*setting, dword, true});
    return true;
}

}  // namespace

std::string SettingsFileText(const std::vector<SettingRow>& rows, WORD store_mode) {
    Json settings = Json::object();
    for (const auto& row : rows) {
        settings[row.name] = {{"id", row.id},
                              {"value", row.stored ? Json(row.value) : Json(nullptr)},
                              {"place", PlaceToken(row.user_key)}};
    }
    const Json file = {{"format", kFormatName},
                       {"version", kFormatVersion},
                       {"store_mode", store_mode},
                       {"settings", settings}};
    return JsonText(file, 2) + "\n";
}

std::string RegFileText(const std::vector<SettingRow>& rows, size_t* count) {
    // What reg import takes: the per-user key, created if need be, and its DWORD values.
    std::string text =
        "Windows Registry Editor Version 5.00\r\n\r\n"
        "[HKEY_CURRENT_USER\\SOFTWARE\\Kovo\\Padrix]\r\n";
    *count = 0;
    for (const auto& row : rows) {
        if (!row.user_key || !row.stored) continue;
        char line[96];
        std::snprintf(line, sizeof line, "\"%s\"=dword:%08lx\r\n", row.name,
                      static_cast<unsigned long>(row.value));
        text += line;
        ++*count;
    }
    return text;
}

bool ParseSettingsFile(const std::string& text, const std::vector<Setting>& settings,
                       std::vector<SettingValue>* values, std::string* error) {
    Json root;
    if (!ParseJson(text, &root, error) || !CheckHead(root, error)) return false;
    values->clear();
    for (const auto& [name, entry] : root["settings"].items()) {
        if (!TakeEntry(name, entry, settings, values, error)) return false;
    }
    return true;
}

SaveResult SaveSettings(const std::string& path, bool reg) {
    SaveResult result;
    std::vector<SettingRow> rows;
    // A .reg file holds the per-user values: those under the class key are not read, so that
    // it needs no driver.
    if (!ReadAllSettings(&rows, &result.error, reg)) {
        result.status = SaveResult::NotRead;
        result.error += "; nothing saved";
        return result;
    }
    std::string text;
    if (reg) {
        text = RegFileText(rows, &result.stored);
        result.settings = result.stored;
    } else {
        text = SettingsFileText(rows, StoreMode());
        result.settings = rows.size();
        for (const auto& row : rows) result.stored += row.stored;
    }
    if (!WriteFileWhole(path, text, &result.error)) result.status = SaveResult::NotWritten;
    return result;
}

std::string SavedText(const SaveResult& result, const std::string& path, bool reg) {
    if (reg) {
        return "saved " + std::to_string(result.stored) + " per-user values to " + path +
               ", for reg import (the values under the mouse class key are not in it)";
    }
    return "saved " + std::to_string(result.settings) + " settings to " + path + " (" +
           std::to_string(result.stored) + " stored, store mode " + std::to_string(StoreMode()) +
           ")";
}

LoadResult LoadSettingsFile(const std::string& path) {
    LoadResult result;
    std::vector<BYTE> bytes;
    switch (ReadFileBytes(path, kLargestSettingsFile, &bytes, &result.error)) {
        case FileRead::Done:
            break;
        case FileRead::TooLarge:
            result.status = LoadResult::Refused;
            result.error = path + " is larger than a settings file (" +
                           std::to_string(kLargestSettingsFile) +
                           " bytes at most); nothing written";
            return result;
        case FileRead::Failed:
            result.status = LoadResult::Unreadable;
            return result;
    }
    const std::string text(bytes.begin(), bytes.end());
    if (!ParseSettingsFile(text, Settings(), &result.values, &result.error)) {
        result.status = LoadResult::Refused;
        result.error = path + ": " + result.error + "; nothing written";
        return result;
    }
    for (const auto& setting : Settings()) {
        bool named = false;
        for (const auto& value : result.values) named = named || value.setting.id == setting.id;
        result.left += !named;
    }
    return result;
}

}  // namespace tacto_tool
