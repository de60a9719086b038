// A text as a JSON string, quoted and escaped: what every JSON output of the tool writes.
#ifndef TACTO_TOOLS_JSON_H
#define TACTO_TOOLS_JSON_H

#include <string>

namespace tacto_tool {

std::string JsonString(const std::string& text);

}  // namespace tacto_tool

#endif
