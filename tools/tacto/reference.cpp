// The texts written from the operation table: the reference in Markdown, the module-definition
// file and the public header's declarations.
#include "reference.h"

#include <cstdio>
#include <initializer_list>

#include "core/driver_channel.h"

namespace tacto_tool {
namespace {

const char kTableSource[] = "src/core/operations.inc";

std::string Names(const std::vector<const Param*>& params) {
    std::string text;
    for (size_t i = 0; i < params.size(); ++i) {
        text += (i == 0                   ? ""
                 : i + 1 == params.size() ? " and "
                                          : ", ") +
                std::string(params[i]->name);
    }
    return text;
}

// The arguments of any of these kinds, in their order.
std::vector<const Param*> ParamsOf(const Operation& operation, std::initializer_list<Arg> kinds) {
    std::vector<const Param*> params;
    for (const auto& param : operation.params) {
        for (const Arg kind : kinds) {
            if (param.kind == kind) params.push_back(&param);
        }
    }
    return params;
}

std::string Pointers(const Operation& operation) {
    std::vector<const Param*> pointers;
    for (const auto& param : operation.params) {
        if (!IsNumber(param.kind)) pointers.push_back(&param);
    }
    std::string text = Names(pointers);
    return pointers.size() > 1 ? "any of " + text : text;
}

// The size word that a block starts with, as the caller must set it.
std::string SizeWordText(const Operation& operation) {
    for (const auto& param : operation.params) {
        if (param.size_field_bits) return std::to_string(param.size);
    }
    return "";
}

std::string BlockText(const Block& block) {
    const std::string what = block.what[0] ? std::string(": ") + block.what : "";
    switch (block.kind) {
        case BlockKind::None:
            return "none";
        case BlockKind::Fixed:
            return std::to_string(block.size) + " bytes" + what;
        case BlockKind::Caller:
            return "the caller's size" + what;
        case BlockKind::Text:
            return "the text's length + " + std::to_string(block.size) + " bytes" + what;
    }
    return "";
}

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

std::string Hex(DWORD value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*lX", digits, static_cast<unsigned long>(value));
    return text;
}

std::string ArgKindText(const Param& param) {
    const std::string bytes = "pointer to " + std::to_string(param.size) + " bytes";
    const std::string sized = "pointer to a buffer of the next argument's size";
    const std::string field = param.size_field_bits ? ", starting with its u" +
                                                          std::to_string(param.size_field_bits) +
                                                          " size " + std::to_string(param.size)
                                                    : "";
    switch (param.kind) {
        case Arg::U32:
            return "u32";
        case Arg::U16:
            return "u16 (the low 16 bits of the slot)";
        case Arg::U8:
            return "u8 (the low 8 bits of the slot)";
        case Arg::Unused:
            return "u32, not read";
        case Arg::Legacy:
            return "u32, not read (pass 0)";
        case Arg::Size:
            return "u32, the size of the buffer before it";
        case Arg::In:
            return bytes + ", read" + field;
        case Arg::Out:
            return bytes + ", written";
        case Arg::InOut:
            return bytes + ", read and written" + field;
        case Arg::InSized:
            return sized + ", read";
        case Arg::OutSized:
            return sized + ", written";
        case Arg::InOutSized:
            return sized + " and at least " + std::to_string(param.size) +
                   " bytes, read and written";
        case Arg::Text:
            return "pointer to a zero-terminated text";
    }
    return "";
}

std::string InputText(const Operation& operation) { return BlockText(operation.input); }

std::string OutputText(const Operation& operation) { return BlockText(operation.output); }

std::string ResultText(const Operation& operation) {
    switch (operation.result.kind) {
        case ResultKind::Status:
            return "the status result";
        case ResultKind::RetriedStatus:
            return "the status result of the last try: the request is sent up to 25 times, 200 ms "
                   "apart, while it fails because the device bus is being reset";
        case ResultKind::TextSearch:
            return "the status result, or the Windows error code of the allocation when the "
                   "library cannot allocate the request's block";
        case ResultKind::StoredValue:
            return "the stored value, or the default when it cannot be read";
        case ResultKind::Written:
            return "1 when written (or handed to the driver), 0 when not";
        case ResultKind::OemAnswer:
            return "the on/off utility's answer (32 bits), 0 without one";
        case ResultKind::ButtonMonitor:
            return "0 when the driver accepted the request and replied with a word that is not 0, "
                   "otherwise 1";
    }
    return "";
}

std::string BehaviourText(const Operation& operation) {
    std::vector<std::string> sentences;
    const auto low16 = ParamsOf(operation, {Arg::U16});
    const auto low8 = ParamsOf(operation, {Arg::U8});
    const auto unused = ParamsOf(operation, {Arg::Legacy, Arg::Unused});
    if (!low16.empty()) sentences.push_back(Names(low16) + ": only the low 16 bits are read.");
    if (!low8.empty()) sentences.push_back(Names(low8) + ": only the low 8 bits are read.");
    if (!unused.empty()) sentences.push_back(Names(unused) + ": not read.");
    const std::string box =
        "after the warning box with " + std::to_string(operation.result.box_code);
    switch (operation.result.refusal) {
        case Refusal::None:
            break;
        case Refusal::Null:
            sentences.push_back("Refused with 87 without a request when " + Pointers(operation) +
                                " is null.");
            break;
        case Refusal::NullOrSizeWord:
            sentences.push_back("Refused with 87 without a request when " + Pointers(operation) +
                                " is null, or (" + box + ") when its size word is not " +
                                SizeWordText(operation) + ".");
            break;
        case Refusal::LongText:
            sentences.push_back(
                "Refused with 87 without a request when the text is longer than "
                "TACTO_FIND_TEXT_MAX_LENGTH characters.");
            break;
        case Refusal::SizeAboveFrame:
            sentences.push_back("Refused with 87 without a request when the size is above " +
                                std::to_string(kMaxInputBlockSize) +
                                ", the most that one request carries.");
            break;
        case Refusal::NullFails:
            sentences.push_back(
                "Fails with 0xFFFFFFFF without a request, the last error untouched, "
                "when " +
                Pointers(operation) + " is null.");
            break;
        case Refusal::NullInputFails:
            sentences.push_back(
                "Fails with 0xFFFFFFFF and last error 87, without a request, when " +
                Pointers(operation) + " is null.");
            break;
    }
    if (operation.result.box == Box::SizeWordOrRefusal) {
        sentences.push_back(
            "The driver refusing the block with 87 also shows the warning box with " +
            std::to_string(operation.result.box_code) + ".");
    }
    std::string text;
    for (const auto& sentence : sentences) text += (text.empty() ? "" : " ") + sentence;
    return text;
}

std::string AboutText(const Operation& operation) {
    const std::string behaviour = BehaviourText(operation);
    if (behaviour.empty()) return operation.note;
    return operation.note[0] ? std::string(operation.note) + " " + behaviour : behaviour;
}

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
            {"docs/operations.md", ReferenceMarkdown()}};
}

}  // namespace tacto_tool
