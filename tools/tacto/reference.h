// The texts written from the operation table: the words of the reference for each field, and
// the three files that tacto_generate keeps in the repository (Tacto.def, the header's
// declarations and docs/operations.md).
#ifndef TACTO_TOOLS_REFERENCE_H
#define TACTO_TOOLS_REFERENCE_H

#include <string>
#include <vector>

#include "catalogue.h"
#include "core/platform.h"

namespace tacto_tool {

// A number as 0x and `digits` upper-case hex digits.
std::string Hex(DWORD value, int digits = 8);
// What an argument slot takes, in words.
std::string ArgKindText(const Param& param);
// The input block, where the reply lands, and the result, in words.
std::string InputText(const Operation& operation);
std::string OutputText(const Operation& operation);
std::string ResultText(const Operation& operation);
// The fixed phrases of the operation's behaviour (bits read, refusals, the warning box), each a
// sentence, after its note.
std::string BehaviourText(const Operation& operation);
// The operation's note followed by its behaviour: what a caller must know about it.
std::string AboutText(const Operation& operation);

// A file that is generated from the operation table and kept in the repository.
struct GeneratedFile {
    const char* path;  // relative to the source tree
    std::string text;
};
std::vector<GeneratedFile> GeneratedFiles();

// The whole reference, as docs/operations.md holds it.
std::string ReferenceMarkdown();

}  // namespace tacto_tool

#endif
