// JSON as the tool writes it, through nlohmann-json: members in the order they were added, and
// on one line with a space after each comma and colon; a document may break its outer levels
// onto lines of their own, indented by two, as a settings file does.
#ifndef TACTO_TOOLS_JSON_TEXT_H
#define TACTO_TOOLS_JSON_TEXT_H

#include <nlohmann/json.hpp>
#include <string>

namespace tacto_tool {

using Json = nlohmann::ordered_json;

// The value as text; objects less deep than `broken_levels` have a line for each member.
std::string JsonText(const Json& value, int broken_levels = 0);

}  // namespace tacto_tool

#endif
