/*
 * Writes a JSON value by walking it recursively; dump() alone would give either one line without
 * spaces or a break at each level, but it still escapes the keys, leaves and empty containers.
 */
#include "json_text.h"

namespace tacto_tool {
namespace {

void Append(const Json& value, int level, int broken_levels, std::string* text) {
    const bool object = value.is_object();
    if ((!object && !value.is_array()) || value.empty()) {
        // Text that is not UTF-8 (a name as the user typed it) is kept, its bad bytes replaced.
        *text += value.dump(-1, ' ', false, Json::error_handler_t::replace);
        return;
    }
    // Arrays stay on one line but count as a level: with broken_levels 2, an object inside a
    // top-level array is at level 1 and breaks.
    const bool broken = object && level < broken_levels;
    const std::string indent(2 * size_t(level + 1), ' ');
    *text += object ? "{" : "[";
    bool first = true;
    for (auto member = value.begin(); member != value.end(); ++member) {
        *text += first ? "" : ",";
        *text += broken ? "\n" + indent : first ? "" : " ";
        first = false;
        if (object) {
            *text += Json(member.key()).dump(-1, ' ', false, Json::error_handler_t::replace);
            *text += ": ";
        }
        Append(*member, level + 1, broken_levels, text);
    }
    if (broken) *text += "\n" + std::string(2 * size_t(level), ' ');
    *text += object ? "}" : "]";
}

}  // namespace

std::string JsonText(const Json& value, int broken_levels) {
    std::string text;
    Append(value, 0, broken_levels, &text);
    return text;
}

}  // namespace tacto_tool
