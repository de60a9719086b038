// The files written from the operation table: the reference in Markdown, the module-definition
// file and the public header's declarations.
#include "generated_files.h"

#include "catalogue.h"
#include "core/driver_channel.h"
#include "cpp_header.h"
#include "meaning.h"

namespace tacto_tool {
namespace {

const char kTableSource[] = "src/core/operations.inc";

// Wraps a text into comment lines of at most `width` columns, each starting with `lead`.
std::string Wrap(const std::string& text, const std::string& first, const std::string& lead,
                 size_t width) {
    std::string out, line = first;
    size_t start = 0;
    bool empty = true;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        if (!empty && line.size() + 1 + word.size() > width) {
            out += line + "\n";
            line = lead;
            empty = true;
        }
        line += (empty ? "" : " ") + word;
        empty = false;
        start = end + 1;
    }
    return out + line;
}

std::string DefinitionFile() {
    std::string def =
        "; The exports of Tacto.dll. Each operation X is the function IOCTL_X@N (N: bytes of "
        "arguments,\n"
        "; stdcall); Vxd_X and Kovo_X are aliases of it, one function at one address. Linked with\n"
        "; --kill-at, so the exported names carry no decoration; import libraries made from this "
        "file\n"
        "; keep the decoration that stdcall callers link against.\n"
        "; Generated from " +
        std::string(kTableSource) +
        " by tacto_generate: do not edit.\n"
        "LIBRARY Tacto.dll\nEXPORTS\n";
    for (const auto& operation : Operations()) {
        if (operation.starts_family) {
            const char* family = operation.family;
            def += std::string("\n; ") + family + "\n";
        }
        const std::string bytes = "@" + std::to_string(4 * operation.params.size());
        const std::vector<std::string> names = ExportNames(operation);
        const std::string definition = names[0] + bytes;
        def += definition + "\n";
        for (size_t i = 1; i < names.size(); ++i)
            def += names[i] + bytes + " = " + definition + "\n";
    }
    return def;
}

std::string Declaration(const std::string& name, const Operation& operation) {
    std::string params;
    for (const auto& param : operation.params) {
        params += (params.empty() ? "" : ", ") + std::string(param.type) + " " + param.name;
    }
    return "TACTO_EXTERN DWORD WINAPI " + name + "(" + (params.empty() ? "void" : params) + ");\n";
}

std::string DeclarationsHeader() {
    std::string h =
        "/* Every export of Tacto.dll, one declaration per name, with what its result means and "
        "what\n"
        " * the library refuses. Generated from " +
        std::string(kTableSource) +
        " by tacto_generate: do not edit;\n"
        " * include tacto.h. */\n"
        "#ifndef TACTO_OPERATIONS_H\n#define TACTO_OPERATIONS_H\n\n"
        "/* One declaration per line, so that grep finds each name: not for clang-format. */\n"
        "/* clang-format off */\n"
        "#include \"tacto/common.h\"\n#include \"tacto/device.h\"\n#include \"tacto/events.h\"\n"
        "#include \"tacto/input.h\"\n#include \"tacto/pointer.h\"\n#include \"tacto/settings.h\"\n";
    for (const auto& operation : Operations()) {
        if (operation.starts_family) {
            const char* family = operation.family;
            h += "\n/* ---- " + std::string(family) + " " +
                 std::string(100 - 12 - std::string(family).size(), '-') + " */\n";
        }
        std::string about = AboutText(operation);
        if (operation.result.kind != ResultKind::Status) {
            about +=
                (about.empty() ? "" : " ") + std::string("Result: ") + ResultText(operation) + ".";
        }
        h += "\n";
        if (!about.empty())
            h += Wrap(std::string(operation.name) + ": " + about, "/* ", " * ", 97) + " */\n";
        for (const auto& name : ExportNames(operation)) h += Declaration(name, operation);
    }
    return h + "\n/* clang-format on */\n\n#endif\n";
}

}  // namespace

std::string ReferenceMarkdown() {
    std::string md =
        "# Tacto operation reference\n\n"
        "Every operation of Tacto.dll: its export names, arguments, driver function and control "
        "code, the input block that reaches the driver (the channel puts a 16-bit zero word in "
        "front of every non-empty block), where the reply lands, and the result. Every argument "
        "takes a 32-bit slot. Generated from the operation table, " +
        std::string(kTableSource) + ", by tacto_generate: do not edit.\n";
    for (const auto& operation : Operations()) {
        if (operation.starts_family) {
            const char* family = operation.family;
            md += std::string("\n## ") + family + "\n";
        }
        std::string names;
        for (const auto& name : ExportNames(operation))
            names += (names.empty() ? "`" : ", `") + name + "`";
        md += std::string("\n### ") + operation.name + "\n\n";
        if (operation.note[0]) md += std::string(operation.note) + "\n\n";
        md += "- Exported as: " + names + "\n";
        md += "- Function: 0x" + Hex(operation.function, 3).substr(2) + ", control code " +
              Hex(KovoControlCode(operation.function)) + "\n";
        if (operation.params.empty())
            md += "- Arguments: none\n";
        else
            md += "- Arguments:\n";
        for (const auto& param : operation.params) {
            md += std::string("  - `") + param.name + "`: " + ArgKindText(param) + "\n";
        }
        md += "- Input: " + InputText(operation) + "\n";
        md += "- Output: " + OutputText(operation) + "\n";
        md += "- Result: " + ResultText(operation) + "\n";
        const std::string behaviour = BehaviourText(operation);
        if (!behaviour.empty()) md += "- Refusals and bits: " + behaviour + "\n";
    }
    return md;
}

std::vector<GeneratedFile> GeneratedFiles() {
    return {{"src/resources/Tacto.def", DefinitionFile()},
            {"include/tacto/operations.h", DeclarationsHeader()},
            {"docs/operations.md", ReferenceMarkdown()},
            {"include/tacto.hpp", CppHeader()}};
}

}  // namespace tacto_tool
