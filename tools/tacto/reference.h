// The operation reference: every operation of the catalogue in Markdown, as docs/operations.md
// holds it, and the text forms it is made of.
#ifndef TACTO_TOOLS_REFERENCE_H
#define TACTO_TOOLS_REFERENCE_H

#include <string>

#include "catalogue.h"
#include "core/platform.h"

namespace tacto_tool {

// A number as 0x and `digits` upper-case hex digits.
std::string Hex(DWORD value, int digits = 8);
// What an argument slot takes, in words.
std::string ArgKindText(const Param& param);
// The whole reference.
std::string ReferenceMarkdown();

}  // namespace tacto_tool

#endif
