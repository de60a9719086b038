// The files that tacto_generate writes from the operation table and the blocks' layouts and keeps
// in the repository: Tacto.def, the header's declarations, the C++ face (tacto.hpp),
// docs/operations.md and docs/results.md.
#ifndef TACTO_TOOLS_GENERATED_FILES_H
#define TACTO_TOOLS_GENERATED_FILES_H

#include <string>
#include <vector>

namespace tacto_tool {

// A file that is generated from the operation table and kept in the repository.
struct GeneratedFile {
    const char* path;  // relative to the source tree
    std::string text;
};
std::vector<GeneratedFile> GeneratedFiles();

// The whole reference, as docs/operations.md holds it.
std::string ReferenceMarkdown();
// The page on results and errors, docs/results.md.
std::string ResultsMarkdown();

}  // namespace tacto_tool

#endif
