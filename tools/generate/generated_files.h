// The files that tacto_generate writes from the operation table, the blocks' layouts and the
// settings table and keeps in the repository: Tacto.def, the header's declarations, the C++ face
// (tacto.hpp), docs/operations.md and docs/results.md, the policy template and the installer's
// WiX source, each from its template in tools/generate/templates/.
#ifndef TACTO_TOOLS_GENERATED_FILES_H
#define TACTO_TOOLS_GENERATED_FILES_H

#include <string>
#include <vector>

#include "templates.h"

namespace tacto_tool {

// A file that is generated from the operation table and kept in the repository.
struct GeneratedFile {
    const char* path;  // relative to the source tree
    Document text;
};
// Every generated file; throws TemplateError for a mistake of a template.
std::vector<GeneratedFile> GeneratedFiles(Templates& templates);

// The fields of every template: facts of the tables and the library's constants that the prose
// names.
Fields ReferenceFields();

// The whole reference, as docs/operations.md holds it.
Document ReferenceMarkdown(Templates& templates);
// The page on results and errors, docs/results.md.
Document ResultsMarkdown(Templates& templates);

}  // namespace tacto_tool

#endif
