// The settings file: a JSON object with a format name and version and every setting by name,
// its id, value (null when it is not stored) and place. A restore reads the whole file and
// refuses it, naming the key, before it writes anything.
#include "settings_file.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <utility>

#include "core/platform.h"
#include "json.h"

namespace tacto_tool {
namespace {

// Save writes this name and the version below, and ParseSettingsFile demands both exactly, so
// changing either one makes files saved earlier unreadable.
const char kFormatName[] = "tacto settings";
constexpr int kFormatVersion = 1;
// A settings file is a few kilobytes; a file far larger is not one, and is not read whole.
constexpr long kLargestFile = 1 << 20;
// Arrays and objects nest no deeper than this in a file the parser accepts.
constexpr int kDeepest = 32;

// ---------------------------------------------------------------------------------------------
// JSON, as much as a settings file needs: every value kind, object members kept in order.

struct Json {
    // The kind says which of the fields below count: text for Bool, Number and String, items for
    // Array, members for Object.
    enum Kind { Null, Bool, Number, String, Array, Object } kind = Null;
    // Numbers stay as text so that Dword can judge the digits as written and messages can show
    // them unchanged.
    std::string text;  // a number as written, a string's contents, true or false
    std::vector<Json> items;
    // A key that the file gives twice is kept twice, which the duplicate check in
    // ParseSettingsFile depends on.
    std::vector<std::pair<std::string, Json>> members;
};

// A recursive-descent parser: Value looks at the next character and hands over to Object, Array,
// String, Number or Literal, and the first two call Value again for what they hold. All of them
// advance at_ past what they accept and return false through Fail. One object parses one text
// once, since at_ and error_ are not reset.
class JsonParser {
public:
    explicit JsonParser(const std::string& text) : text_(text) {}

    // Fills *value and returns true only if the whole text is one JSON value with nothing but
    // blanks around it. On failure *value may be partly filled, and *error gives the place and the
    // reason.
    bool Parse(Json* value, std::string* error) {
        bool parsed = Value(value, 0);
        if (parsed) {
            Blanks();
            if (at_ != text_.size()) parsed = Fail("text after the JSON value");
        }
        if (!parsed) {
            int line = 1, column = 1;
            for (size_t i = 0; i < at_ && i < text_.size(); ++i) {
                column = text_[i] == '\n' ? 1 : column + 1;
                line += text_[i] == '\n';
            }
            *error = "not JSON: line " + std::to_string(line) + ", column " +
                     std::to_string(column) + ": " + error_;
            return false;
        }
        return true;
    }

private:
    // Returns false so that a caller can write `return Fail(...)`. The first reason is kept.
    bool Fail(const std::string& why) {
        if (error_.empty()) error_ = why;
        return false;
    }

    // strchr also finds the terminating zero of its list, so a zero byte in the text needs the
    // separate test to not count as a blank.
    void Blanks() {
        while (at_ < text_.size() && std::strchr(" \t\r\n", text_[at_]) && text_[at_]) ++at_;
    }

    bool Literal(const char* word) {
        const size_t length = std::strlen(word);
        // compare stops at the end of the text, so a cut word such as "tru" is simply unequal.
        // What follows the word is left to the caller: "truex" fails there on the x.
        if (text_.compare(at_, length, word) != 0) return false;
        at_ += length;
        return true;
    }

    // `depth` is the number of arrays and objects already open around this value, 0 at the top.
    bool Value(Json* value, int depth) {
        Blanks();
        if (at_ == text_.size()) return Fail("the text ends where a value should be");
        const char c = text_[at_];
        if (c == '{' || c == '[') {
            // Bounds the recursion, and with it the stack that a file can use: 32 nested
            // containers are accepted and opening the 33rd fails.
            if (depth == kDeepest) return Fail("nested deeper than a settings file is");
            return c == '{' ? Object(value, depth + 1) : Array(value, depth + 1);
        }
        if (c == '"') {
            value->kind = Json::String;
            return String(&value->text);
        }
        if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) return Number(value);
        for (const char* word : {"true", "false", "null"}) {
            if (Literal(word)) {
                // true and false share a kind, so only the text tells them apart.
                value->kind = word[0] == 'n' ? Json::Null : Json::Bool;
                value->text = word;
                return true;
            }
        }
        return Fail(std::string("unexpected '") + c + "'");
    }

    // Skips a run of digits and returns false if there was none, which is how Number notices "-",
    // "1." and "1e".
    bool Digits() {
        const size_t start = at_;
        while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) ++at_;
        return at_ > start;
    }

    // Checks the JSON form of a number without converting it. Value calls it only with a minus or
    // a digit at at_, so the first character can be read without a test for the end.
    bool Number(Json* value) {
        const size_t start = at_;
        if (text_[at_] == '-') ++at_;
        // A leading 0 stands alone. For "01" the number ends after the 0, and the caller then
        // fails on the 1 as something it did not expect.
        if (at_ < text_.size() && text_[at_] == '0') {
            ++at_;
        } else if (!Digits()) {
            return Fail("a number without digits");
        }
        if (at_ < text_.size() && text_[at_] == '.' && (++at_, !Digits()))
            return Fail("a number without digits after its point");
        if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
            ++at_;
            if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
            if (!Digits()) return Fail("a number without digits in its exponent");
        }
        value->kind = Json::Number;
        value->text = text_.substr(start, at_ - start);
        return true;
    }

    // Reads a string from its opening quote to just past the closing one and appends the decoded
    // contents to *out, which the callers pass empty. It serves object keys and string values
    // alike.
    bool String(std::string* out) {
        ++at_;  // the opening quote
        while (at_ < text_.size()) {
            // The byte is taken as unsigned: where char is signed, the bytes of UTF-8 text would
            // be negative and fall under the control-character test below.
            const unsigned char c = static_cast<unsigned char>(text_[at_++]);
            if (c == '"') return true;
            if (c < 0x20) return Fail("a control character in a string");
            if (c != '\\') {
                *out += char(c);
                continue;
            }
            // A text that ends inside an escape leaves the loop and is reported as a string
            // without its closing quote.
            if (at_ == text_.size()) break;
            const char escape = text_[at_++];
            const char* plain = std::strchr("\"\\/bfnrt", escape);
            if (plain && escape) {
                *out += "\"\\/\b\f\n\r\t"[plain - "\"\\/bfnrt"];
            } else if (escape == 'u') {
                // The four digits must all be inside the text before the loop reads them.
                if (at_ + 4 > text_.size()) break;
                unsigned code = 0;
                for (int i = 0; i < 4; ++i, ++at_) {
                    const char digit = char(std::tolower(static_cast<unsigned char>(text_[at_])));
                    const char* found = std::strchr("0123456789abcdef", digit);
                    if (!found || !digit) return Fail("a bad \\u escape");
                    code = code << 4 | unsigned(found - "0123456789abcdef");
                }
                // As UTF-8; names of settings are ASCII, so anything else only has to compare
                // unequal and be shown.
                if (code < 0x80) {
                    *out += char(code);
                } else if (code < 0x800) {
                    *out += char(0xC0 | code >> 6);
                    *out += char(0x80 | (code & 0x3F));
                } else {
                    *out += char(0xE0 | code >> 12);
                    *out += char(0x80 | (code >> 6 & 0x3F));
                    *out += char(0x80 | (code & 0x3F));
                }
            } else {
                return Fail(std::string("a bad escape \\") + escape);
            }
        }
        return Fail("a string without its closing quote");
    }

    // Reads from the opening bracket to just past the closing one. `depth` already counts this
    // array, so it goes to Value unchanged.
    bool Array(Json* value, int depth) {
        value->kind = Json::Array;
        ++at_;
        Blanks();
        if (at_ < text_.size() && text_[at_] == ']') return ++at_, true;
        while (true) {
            // The element is added first and parsed in place. Parsing it grows only its own lists,
            // never this one, so the pointer to it stays valid throughout the call.
            value->items.emplace_back();
            if (!Value(&value->items.back(), depth)) return false;
            Blanks();
            if (at_ < text_.size() && text_[at_] == ',') {
                // Another value must follow the comma: "[1,]" goes round once more and fails in
                // Value on the bracket.
                ++at_;
            } else if (at_ < text_.size() && text_[at_] == ']') {
                return ++at_, true;
            } else {
                return Fail("expected ',' or ']'");
            }
        }
    }

    // The counterpart of Array for key and value pairs. A comma before the closing brace fails
    // too, because the loop then demands another key.
    bool Object(Json* value, int depth) {
        value->kind = Json::Object;
        ++at_;
        Blanks();
        if (at_ < text_.size() && text_[at_] == '}') return ++at_, true;
        while (true) {
            Blanks();
            if (at_ == text_.size() || text_[at_] != '"') return Fail("expected a key in quotes");
            std::string key;
            if (!String(&key)) return false;
            Blanks();
            if (at_ == text_.size() || text_[at_] != ':') return Fail("expected ':'");
            ++at_;
            // Added without looking for an equal key, and parsed in place as in Array.
            value->members.emplace_back(key, Json());
            if (!Value(&value->members.back().second, depth)) return false;
            Blanks();
            if (at_ < text_.size() && text_[at_] == ',') {
                ++at_;
            } else if (at_ < text_.size() && text_[at_] == '}') {
                return ++at_, true;
            } else {
                return Fail("expected ',' or '}'");
            }
        }
    }

    // Held by reference, so the text must outlive the parser.
    const std::string& text_;
    // The index of the next unread character, never past the end of the text; after a failure it
    // gives the reported position.
    size_t at_ = 0;
    std::string error_;
};

// A JSON number that is a whole number from 0 to 0xFFFFFFFF.
bool Dword(const Json& value, DWORD* result) {
    // Ten characters are enough for 4294967295 and keep stoull far from overflow. Allowing digits
    // alone turns away "-1", "1.0" and "1e3", although all three are valid JSON numbers.
    if (value.kind != Json::Number || value.text.size() > 10 ||
        value.text.find_first_not_of("0123456789") != std::string::npos ||
        (value.text.size() > 1 && value.text[0] == '0'))
        return false;
    const unsigned long long number = std::stoull(value.text);
    // Ten digits can still be too many: 4294967296 passes the tests above and stops here.
    if (number > 0xFFFFFFFFull) return false;
    *result = DWORD(number);
    return true;
}

// Appends the file to *text and reports success as an empty *error, so both strings must be empty
// when it is called.
bool ReadFile(const std::string& path, std::string* text, std::string* error) {
    // Binary mode keeps Windows from translating line ends, so the parser and the size limit see
    // the bytes of the file.
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        *error = "cannot open " + path;
        return false;
    }
    char buffer[4096];
    size_t n;
    // The size is tested before each append, so reading stops soon after the limit: the text ends
    // up at most one buffer above 1048576 bytes, which is enough for the size test below to refuse
    // it.
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0 &&
           text->size() <= size_t(kLargestFile))
        text->append(buffer, n);
    // Asked before fclose, after which the stream can no longer be used.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) *error = "cannot read " + path;
    if (text->size() > size_t(kLargestFile))
        *error = path + " is larger than a settings file (" + std::to_string(kLargestFile) +
                 " bytes at most)";
    return error->empty();
}

// Writes the file whole or not at all: the text goes to a file beside it, renamed over it.
bool WriteFile(const std::string& path, const std::string& text, std::string* error) {
    // Being in the same directory, the new file can take the place of the old one by a rename.
    const std::string temporary = path + ".new";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    bool written = file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fwrite may leave data in the stream's buffer, so a full disk can show up only when fclose
    // flushes it. The file must also be closed before it is renamed.
    if (file && std::fclose(file) != 0) written = false;
#ifdef _WIN32
    written = written && MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
#else
    written = written && std::rename(temporary.c_str(), path.c_str()) == 0;
#endif
    // After a failure the file at `path` has not been replaced, and only the temporary one, if it
    // was opened, is removed.
    if (!written) {
        if (file) std::remove(temporary.c_str());
        *error = "cannot write " + path;
    }
    return written;
}

// Every setting as the library reads it now; false with the first reason one cannot be read.
bool ReadAll(const SettingsAccess& access, std::vector<SettingRow>* rows, std::string* error) {
    for (const auto& setting : access.settings) {
        // The row is added before it is tested, so on failure the last row is the one that could
        // not be read.
        rows->push_back(access.read(setting));
        if (!rows->back().read) {
            *error = std::string(setting.name) + " cannot be read: " + rows->back().error;
            return false;
        }
    }
    return true;
}

// The current side of a message: the number, or "not stored" where there is none to show.
std::string Value(const SettingRow& row) {
    return row.stored ? std::to_string(row.value) : std::string("not stored");
}

// ---------------------------------------------------------------------------------------------

SettingsFileResult Save(const std::string& path, bool reg, const SettingsAccess& access,
                        bool json) {
    // All settings are read before the file is touched, so one that cannot be read leaves an
    // earlier save as it was.
    std::vector<SettingRow> rows;
    std::string error;
    if (!ReadAll(access, &rows, &error)) return {kExitFailed, error + "; nothing saved"};
    std::string text;
    size_t count = 0;
    if (reg) {
        // What reg import takes: the per-user key, created if need be, and its DWORD values.
        text =
            "Windows Registry Editor Version 5.00\r\n\r\n"
            "[HKEY_CURRENT_USER\\SOFTWARE\\Kovo\\Padrix]\r\n";
        for (const auto& row : rows) {
            // Rows kept outside the per-user key have no place under the key named above, and a
            // value that is not stored has nothing to import. Neither is counted.
            if (!row.user_key || !row.stored) continue;
            // A name of up to 76 characters fits whole, as the rest of the line takes 19 of the 95
            // that snprintf can write. The value has eight hex digits: 255 becomes dword:000000ff.
            char line[96];
            std::snprintf(line, sizeof line, "\"%s\"=dword:%08lx\r\n", row.name,
                          static_cast<unsigned long>(row.value));
            text += line;
            ++count;
        }
    } else {
        text = "{\n  \"format\": " + JsonString(kFormatName) +
               ",\n  \"version\": " + std::to_string(kFormatVersion) +
               ",\n  \"store_mode\": " + std::to_string(access.store_mode) +
               ",\n  \"settings\": {\n";
        for (size_t i = 0; i < rows.size(); ++i) {
            const SettingRow& row = rows[i];
            // A setting that is not stored is still listed, with null as its value, as in {"id":
            // 3, "value": null, "place": "user"}. A restore then leaves that setting alone.
            text += "    " + JsonString(row.name) + ": {\"id\": " + std::to_string(row.id) +
                    ", \"value\": " + (row.stored ? std::to_string(row.value) : "null") +
                    ", \"place\": \"" + PlaceToken(row.user_key) + "\"}" +
                    (i + 1 < rows.size() ? ",\n" : "\n");
            // Adds 1 for a stored row and 0 otherwise, so the message can give the stored settings
            // beside the total.
            count += row.stored;
        }
        text += "  }\n}\n";
    }
    if (!WriteFile(path, text, &error)) return {kExitFailed, error};
    if (json) {
        std::printf(
            "{\"command\": \"settings\", \"save\": %s, \"format\": \"%s\", \"values\": %zu}\n",
            JsonString(path).c_str(), reg ? "reg" : "json", count);
    } else if (reg) {
        std::printf(
            "saved %zu per-user values to %s, for reg import (the values under the mouse "
            "class key are not in it)\n",
            count, path.c_str());
    } else {
        std::printf("saved %zu settings to %s (%zu stored, store mode %u)\n", rows.size(),
                    path.c_str(), count, static_cast<unsigned>(access.store_mode));
    }
    return {};
}

// One setting of a restore, a dry run or a diff.
struct Step {
    // Points into the list of values that Restore parsed, which must stay unchanged while the
    // steps are in use.
    const RestoreEntry* entry;
    // The setting as it was read before any write to it.
    SettingRow before;
    std::string outcome;  // changed, equal, failed, would change
    std::string error;
};

void PrintSteps(const char* command, const std::string& path, const std::vector<Step>& steps,
                size_t left, bool json, bool diff) {
    std::map<std::string, size_t> counts;
    for (const auto& step : steps) ++counts[step.outcome];
    if (json) {
        // The command word is itself the key of the path, as in "restore": "a.json". The whole
        // document is printed as one line, so the pieces below end without a line break.
        std::printf("{\"command\": \"settings\", \"%s\": %s, \"settings\": [", command,
                    JsonString(path).c_str());
        for (size_t i = 0; i < steps.size(); ++i) {
            const Step& s = steps[i];
            // The strings made for this call live until printf returns, which keeps their c_str()
            // pointers valid.
            std::printf(
                "%s{\"id\": %lu, \"name\": %s, \"outcome\": \"%s\", \"before\": %s, "
                "\"value\": %lu, \"error\": %s}",
                i ? ", " : "", static_cast<unsigned long>(s.entry->setting.id),
                JsonString(s.entry->setting.name).c_str(), s.outcome.c_str(),
                s.before.stored ? std::to_string(s.before.value).c_str() : "null",
                static_cast<unsigned long>(s.entry->value),
                s.error.empty() ? "null" : JsonString(s.error).c_str());
        }
        std::printf("], \"left\": %zu}\n", left);
        return;
    }
    for (const auto& s : steps) {
        const std::string value = std::to_string(s.entry->value);
        std::printf("%lu %s: ", static_cast<unsigned long>(s.entry->setting.id),
                    s.entry->setting.name);
        if (diff) {
            std::printf("here %s, in the file %s\n", Value(s.before).c_str(), value.c_str());
        } else if (s.outcome == "equal") {
            std::printf("already equal (%s)\n", value.c_str());
        } else if (s.outcome == "failed") {
            std::printf("failed: %s\n", s.error.c_str());
        } else {
            // The outcome is part of the sentence: "changed 3 -> 5" after a restore, "would change
            // not stored -> 5" in a dry run.
            std::printf("%s %s -> %s\n", s.outcome.c_str(), Value(s.before).c_str(), value.c_str());
        }
    }
    if (diff) {
        std::printf("%zu of the file's settings differ from this machine's\n", steps.size());
    } else {
        std::printf(
            "%zu %s, %zu already equal, %zu failed; %zu not stored in the file, left as "
            "they are\n",
            counts["changed"] + counts["would change"],
            counts.count("would change") ? "would change" : "changed", counts["equal"],
            counts["failed"], left);
    }
}

// Restore, dry run and diff share this path: read the file, check all of it, then compare each
// value with the current setting. Only a plain restore reaches access.write.
SettingsFileResult Restore(const std::string& path, bool dry_run, bool diff,
                           const SettingsAccess& access, bool json) {
    std::string text, error;
    if (!ReadFile(path, &text, &error)) return {kExitFailed, error};
    // The parse must succeed for the whole file before the loop below makes its first write, so a
    // mistake in the last entry also prevents the earlier ones from being written.
    std::vector<RestoreEntry> values;
    if (!ParseSettingsFile(text, access, &values, &error))
        return {kExitUsage, path + ": " + error + "; nothing written"};
    // Counts the settings for which the file gives no value, whether it omits them or has null for
    // them. With 12 settings and 9 values in the file, `left` is 3.
    size_t left = 0;
    for (const auto& setting : access.settings) {
        bool named = false;
        for (const auto& value : values) named = named || value.setting.id == setting.id;
        left += !named;
    }

    std::vector<Step> steps;
    bool failed = false;
    for (const auto& entry : values) {
        Step step{&entry, access.read(entry.setting), "", ""};
        // A setting that is not stored is never equal, even if it reads as the same number, so a
        // restore stores the value explicitly.
        const bool equal = step.before.stored && step.before.value == entry.value;
        // Tested first, because a setting that could not be read has no value to compare and must
        // not be written over.
        if (!step.before.read) {
            step.outcome = "failed";
            step.error = "cannot be read: " + step.before.error;
        } else if (equal) {
            step.outcome = "equal";
        } else if (dry_run || diff) {
            // This branch comes before the one that writes, which is what keeps a dry run and a
            // diff from changing anything.
            step.outcome = "would change";
        } else if (!access.write(entry.setting, entry.value, &step.error)) {
            step.outcome = "failed";
        } else {
            // The library counts a write handed to the driver as done: read it back.
            const SettingRow after = access.read(entry.setting);
            if (after.read && after.stored && after.value == entry.value) {
                step.outcome = "changed";
            } else {
                step.outcome = "failed";
                // A write of 5 that reads back as 4 fails with "written, but reads back as 4".
                step.error = !after.read ? "written, but cannot be read back: " + after.error
                             : after.stored
                                 ? "written, but reads back as " + std::to_string(after.value)
                                 : "written, but reads back as not stored";
            }
        }
        // A failure does not end the loop: the remaining settings are still tried, and those
        // already changed stay changed.
        failed = failed || step.outcome == "failed";
        // A diff drops the equal settings. The step is moved away here, so its outcome has to be
        // looked at beforehand.
        if (!diff || step.outcome != "equal") steps.push_back(std::move(step));
    }
    PrintSteps(diff ? "diff" : "restore", path, steps, left, json, diff);
    // Differences alone are no failure: a diff or dry run that finds some still ends with kExitOk.
    return {failed ? kExitFailed : kExitOk, ""};
}

}  // namespace

// Parses the text, checks the keys at the top in whatever order they come, then checks each
// setting against access.settings. *values is complete only when the result is true; after a
// failure it may hold the entries accepted so far, so it must not be used.
bool ParseSettingsFile(const std::string& text, const SettingsAccess& access,
                       std::vector<RestoreEntry>* values, std::string* error) {
    Json root;
    if (!JsonParser(text).Parse(&root, error)) return false;
    // Each refusal starts with the path of the key at fault, such as "settings.NAME.id: given
    // twice".
    auto fail = [&](const std::string& key, const std::string& why) {
        *error = key + ": " + why;
        return false;
    };
    if (root.kind != Json::Object) return fail("the file", "not a JSON object");
    const Json* format = nullptr;
    const Json* version = nullptr;
    const Json* settings = nullptr;
    // Members named twice are refused here rather than by the parser, so that the message
    // names the key.
    auto twice = [](const Json& object, size_t index) {
        // Only earlier members are compared, so the first of two equal keys passes and the second
        // is refused.
        for (size_t i = 0; i < index; ++i) {
            if (object.members[i].first == object.members[index].first) return true;
        }
        return false;
    };
    for (size_t index = 0; index < root.members.size(); ++index) {
        // The pointers set below refer to members of root, which is not changed again, so they
        // stay valid after the loop.
        const auto& [key, value] = root.members[index];
        if (twice(root, index)) return fail(key, "given twice");
        if (key == "format") {
            format = &value;
        } else if (key == "version") {
            version = &value;
        } else if (key == "settings") {
            settings = &value;
        } else if (key == "store_mode") {
            // The mode is checked for form and then dropped: it has no effect on what is restored,
            // and a file without it is accepted.
            DWORD mode = 0;
            if (!Dword(value, &mode) || (mode != 2 && mode != 3))
                return fail(key, "not a store mode (2 or 3)");
        } else {
            return fail(key, "not a key of a settings file");
        }
    }
    if (!format || format->kind != Json::String || format->text != kFormatName)
        return fail("format", std::string("missing or not \"") + kFormatName +
                                  "\": not a tacto settings file");
    DWORD number = 0;
    // A file with version 2 is refused with "version: 2, but this tacto reads settings files of
    // version 1".
    if (!version || !Dword(*version, &number) || number != kFormatVersion)
        return fail("version", (version ? version->text : std::string("missing")) +
                                   ", but this tacto reads settings files of version " +
                                   std::to_string(kFormatVersion));
    if (!settings || settings->kind != Json::Object)
        return fail("settings", "missing or not an object of settings by name");

    values->clear();
    // The ids of the settings met so far. Comparing ids instead of keys also catches two keys that
    // SameName matches to the same setting.
    std::vector<DWORD> named;
    for (const auto& [name, entry] : settings->members) {
        const std::string key = "settings." + name;
        const SettingsAccess::Entry* setting = nullptr;
        for (const auto& candidate : access.settings) {
            if (SameName(name, candidate.name)) setting = &candidate;
        }
        if (!setting) return fail(key, "not a setting (tacto settings lists them)");
        for (DWORD id : named) {
            if (id == setting->id) return fail(key, std::string(setting->name) + " is named twice");
        }
        named.push_back(setting->id);
        if (entry.kind != Json::Object) return fail(key, "not an object with the setting's value");
        const Json* value = nullptr;
        for (size_t index = 0; index < entry.members.size(); ++index) {
            const auto& [field, content] = entry.members[index];
            const std::string field_key = key + "." + field;
            if (twice(entry, index)) return fail(field_key, "given twice");
            if (field == "value") {
                value = &content;
            } else if (field == "id") {
                DWORD id = 0;
                // The id may be left out, but if it is there it has to belong to the setting that
                // the key names, so an entry whose name and id disagree is refused instead of one
                // of them being followed.
                if (!Dword(content, &id)) return fail(field_key, "not a setting id");
                const SettingsAccess::Entry* owner = nullptr;
                for (const auto& candidate : access.settings) {
                    if (candidate.id == id) owner = &candidate;
                }
                if (!owner) {
                    // The list has a first and a last entry here, because `setting` was found in
                    // it. The range in the message relies on the list being in the order of the
                    // ids.
                    return fail(field_key, std::to_string(id) + " is outside the settings (" +
                                               std::to_string(access.settings.front().id) + " to " +
                                               std::to_string(access.settings.back().id) + ")");
                }
                // Both pointers lead into access.settings, so comparing addresses tells whether
                // they are the same entry.
                if (owner != setting) {
                    return fail(field_key, std::to_string(id) + " is the id of " + owner->name +
                                               ", not of " + setting->name);
                }
            } else if (field == "place") {
                if (content.kind != Json::String ||
                    (content.text != PlaceToken(true) && content.text != PlaceToken(false)))
                    return fail(field_key, "not \"user\" or \"class\"");
            } else {
                return fail(field_key, "not a key of a setting");
            }
        }
        // A missing value is an error, while null is a valid way to say that nothing was stored.
        if (!value) return fail(key + ".value", "missing");
        if (value->kind == Json::Null) continue;  // not stored when saved: left as it is
        DWORD dword = 0;
        // The message shows a string with its quotes, so "5" given as text can be told from the
        // number 5.
        if (!Dword(*value, &dword))
            return fail(key + ".value",
                        (value->kind == Json::String ? JsonString(value->text) : value->text) +
                            " is not a 32-bit number (0 to 4294967295)");
        values->push_back({*setting, dword});
    }
    return true;
}

// Collects the options first and judges their combination afterwards, so their order does not
// matter. Nothing is read or written until all the checks have passed.
SettingsFileResult SettingsFileCommand(const std::vector<std::string>& args,
                                       const SettingsAccess& access, bool json) {
    std::string save, restore, diff;
    bool reg = false, dry_run = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Picks the string that the next argument goes to; null means the option takes no file
        // name.
        std::string* file = arg == "--save"      ? &save
                            : arg == "--restore" ? &restore
                            : arg == "--diff"    ? &diff
                                                 : nullptr;
        if (file) {
            if (i + 1 == args.size()) return {kExitUsage, arg + " takes a file name", true};
            *file = args[++i];
        } else if (arg == "--reg") {
            reg = true;
        } else if (arg == "--dry-run") {
            dry_run = true;
        } else {
            return {kExitUsage, "settings: unknown argument '" + arg + "'", true};
        }
    }
    // Adds one for each file name that is not empty. `--save a --diff b` gives 2 and is refused,
    // and an empty name counts as not given.
    const int chosen = !save.empty() + !restore.empty() + !diff.empty();
    if (chosen != 1)
        return {kExitUsage, "settings: give one of --save, --restore and --diff", true};
    if (reg && save.empty()) return {kExitUsage, "settings: --reg goes with --save", true};
    if (dry_run && restore.empty())
        return {kExitUsage, "settings: --dry-run goes with --restore", true};
    if (!save.empty()) return Save(save, reg, access, json);
    // Exactly one name is set by now and it is not that of --save, so an empty `restore` means a
    // diff.
    return Restore(restore.empty() ? diff : restore, dry_run, !diff.empty(), access, json);
}

}  // namespace tacto_tool
