// The files written from the operation table and the blocks' layouts: the reference in Markdown,
// the page on results and errors, the module-definition file and the public header's
// declarations.
#include "generated_files.h"

#include <cctype>

#include "catalogue.h"
#include "core/driver_channel.h"
#include "cpp_header.h"
#include "meaning.h"

namespace tacto_tool {
namespace {

const char kTableSource[] = "src/core/operations.inc";
const char kLayoutSource[] = "src/core/blocks.inc";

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

// A comment of the header: each paragraph wrapped and starting a line of its own, with a line
// " *" between them where `spaced`.
std::string Comment(const std::vector<std::string>& paragraphs, bool spaced) {
    std::string text;
    for (const auto& paragraph : paragraphs) {
        if (paragraph.empty()) continue;
        if (text.empty()) {
            text = Wrap(paragraph, "/* ", " * ", 97);
        } else {
            text += (spaced ? "\n *\n" : "\n") + Wrap(paragraph, " * ", " * ", 97);
        }
    }
    return text.empty() ? "" : text + " */\n";
}

// The text without the Markdown quotes of code, for the header's comments.
std::string Plain(std::string text) {
    std::string plain;
    for (char c : text) {
        if (c != '`') plain += c;
    }
    return plain;
}

// The anchor that GitHub gives a heading.
std::string Anchor(const std::string& heading) {
    std::string anchor;
    for (char c : heading) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (std::isalnum(u)) anchor += char(std::tolower(u));
        if (c == ' ' || c == '-') anchor += '-';
    }
    return anchor;
}

bool ReadsSettings(const Operation& operation) { return FindParam(operation, "settingId"); }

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

// What a declaration's comment says of its result: the kind, and for a result that is not a
// status result what its values mean and what it cannot show.
std::string ResultNote(const Operation& operation) {
    const ResultKindWords& words = WordsOf(operation.result.kind);
    if (ReportsStatus(operation)) return std::string("Result: ") + words.meaning + ".";
    return "Result, not a status result (TactoStatusText does not read it). " + words.values + " " +
           words.unseen;
}

std::string DeclarationsHeader() {
    std::vector<std::string> top = {
        "Every export of Tacto.dll, one declaration per name, with the blocks that it sends and "
        "receives, what its result means and what the library refuses. Generated from " +
            std::string(kTableSource) + " and " + kLayoutSource +
            " by tacto_generate: do not edit; include tacto.h. docs/operations.md and "
            "docs/results.md say the same at more length.",
        "Blocks are laid out as \"at OFFSET WIDTH CONTENT\", little-endian, without the 16-bit "
        "zero "
        "word that the channel puts in front of every block it sends."};
    for (const auto& paragraph : ChannelParagraphs()) top.push_back(paragraph);
    std::string h = Comment(top, true) +
                    "#ifndef TACTO_OPERATIONS_H\n#define TACTO_OPERATIONS_H\n\n"
                    "/* One declaration per line, so that grep finds each name: not for "
                    "clang-format. */\n"
                    "/* clang-format off */\n"
                    "#include \"tacto/common.h\"\n#include \"tacto/device.h\"\n#include "
                    "\"tacto/events.h\"\n"
                    "#include \"tacto/input.h\"\n#include \"tacto/own.h\"\n#include "
                    "\"tacto/pointer.h\"\n#include \"tacto/settings.h\"\n";
    for (const auto& operation : Operations()) {
        if (operation.starts_family) {
            const std::string family = operation.family;
            h += "\n/* ---- " + family + " " + std::string(100 - 12 - family.size(), '-') + " */\n";
            std::vector<std::string> notes = {operation.family_note};
            if (ReadsSettings(operation)) notes.push_back(SettingPlacesText());
            h += Comment(notes, true);
        }
        std::vector<std::string> paragraphs = {std::string(operation.name) + ":" +
                                               (operation.note[0] ? " " : "") + operation.note};
        if (operation.input.kind != BlockKind::None) {
            paragraphs.push_back("Input: " + Plain(LayoutText(operation, operation.input)) + ".");
        }
        if (operation.output.kind != BlockKind::None) {
            paragraphs.push_back("Output: " + Plain(LayoutText(operation, operation.output)) + ".");
        }
        for (const auto& param : operation.params) {
            if (const Block* block = CallerBlock(param)) {
                paragraphs.push_back(std::string(param.name) + ": " +
                                     Plain(LayoutText(operation, *block)) + ".");
            }
        }
        paragraphs.push_back(ResultNote(operation));
        paragraphs.push_back(BehaviourText(operation));
        h += "\n" + Comment(paragraphs, false);
        for (const auto& name : ExportNames(operation)) h += Declaration(name, operation);
    }
    return h + "\n/* clang-format on */\n\n#endif\n";
}

std::string LayoutTable(const Operation& operation, const Block& block) {
    std::string md = "| Offset | Width | Content |\n|---|---|---|\n";
    for (const auto& field : LayoutFields(operation, block)) {
        md += "| " + field.offset + " | " + field.width + " | " + field.content + " |\n";
    }
    return md;
}

// A block in the operation's list: one line for a block of one field, else the line and a
// table below the list.
std::string BlockLine(const Operation& operation, const Block& block, const char* label,
                      std::string* tables) {
    std::string line = std::string("- ") + label + ": " +
                       (label[0] == 'I' ? InputText(operation) : OutputText(operation));
    if (block.kind == BlockKind::None) return line + "\n";
    const bool same = label[0] == 'O' && operation.input.layout.name == block.layout.name;
    if (same) return line + ", the same block as the input\n";
    if (block.layout.fields.size() == 1) {
        return "- " + std::string(label) + ": " + LayoutText(operation, block) + "\n";
    }
    *tables +=
        std::string("\n") + label + ", " + block.what + ":\n\n" + LayoutTable(operation, block);
    return line + " (below)\n";
}

std::string SettingsTable() {
    std::string md = "\n| Id | Setting | Store mode 2 | Store mode 3 |\n|---|---|---|---|\n";
    auto place = [](bool user_key) { return user_key ? "per-user key" : "mouse class key"; };
    for (const auto& setting : SettingPlaces()) {
        md += "| " + std::to_string(setting.id) + " | `" + setting.name + "` | " +
              place(setting.user_key_mode2) + " | " + place(setting.user_key_mode3) + " |\n";
    }
    return md;
}

}  // namespace

std::string ReferenceMarkdown() {
    std::string md =
        "# Tacto operation reference\n\n"
        "Every operation of Tacto.dll: its export names, arguments, driver function and control "
        "code, the block that reaches the driver and where the reply lands, each laid out by "
        "offset, width and content (little-endian, without the 16-bit zero word that the channel "
        "puts in front of every block it sends), its result and what the library refuses. Every "
        "argument takes a 32-bit slot. What each result means, the refusals and the warning box: "
        "[results.md](results.md). Generated from the operation table, " +
        std::string(kTableSource) + ", and the blocks' layouts, " + kLayoutSource +
        ", by tacto_generate: do not edit.\n\n## Every call\n";
    for (const auto& paragraph : ChannelParagraphs()) md += "\n" + paragraph + "\n";
    for (const auto& operation : Operations()) {
        if (operation.starts_family) {
            md += std::string("\n## ") + operation.family + "\n";
            if (operation.family_note[0]) md += std::string("\n") + operation.family_note + "\n";
            if (ReadsSettings(operation)) md += "\n" + SettingPlacesText() + "\n" + SettingsTable();
        }
        std::string names;
        for (const auto& name : ExportNames(operation))
            names += (names.empty() ? "`" : ", `") + name + "`";
        md += std::string("\n### ") + operation.name + "\n\n";
        if (operation.note[0]) md += std::string(operation.note) + "\n\n";
        md += "- Exported as: " + names + "\n";
        md += "- Function: " + FunctionText(operation) + "\n";
        if (operation.params.empty())
            md += "- Arguments: none\n";
        else
            md += "- Arguments:\n";
        for (const auto& param : operation.params) {
            md += std::string("  - `") + param.name + "`: " + ArgKindText(param) + "\n";
        }
        std::string tables;
        md += BlockLine(operation, operation.input, "Input", &tables);
        md += BlockLine(operation, operation.output, "Output", &tables);
        for (const auto& param : operation.params) {
            if (const Block* block = CallerBlock(param)) {
                md += "- The block at `" + std::string(param.name) +
                      "`: " + std::to_string(block->size) + " bytes, " + block->what +
                      ", which the library fills (below)\n";
                tables += "\nThe block at `" + std::string(param.name) + "`, " + block->what +
                          ":\n\n" + LayoutTable(operation, *block);
            }
        }
        const ResultKindWords& words = WordsOf(operation.result.kind);
        md += "- Result: " + ResultText(operation) + " ([what it means](results.md#" +
              Anchor(words.title) + "))\n";
        const std::string behaviour = BehaviourText(operation);
        if (!behaviour.empty()) md += "- Refusals and bits: " + behaviour + "\n";
        md += tables;
    }
    return md;
}

std::string ResultsMarkdown() {
    std::string md =
        "# Results and errors\n\n"
        "Every operation of Tacto.dll returns a 32-bit result, whose meaning depends on the "
        "operation's result kind; some refuse an argument before any request, and some can show "
        "a warning box that blocks the calling thread. This page says what each result means and "
        "which operations give it; each declaration of `tacto/operations.h` says the same for its "
        "operation, and [operations.md](operations.md) has every operation in full. Generated "
        "from the operation table, " +
        std::string(kTableSource) + ", by tacto_generate: do not edit.\n\n## Result kinds\n";
    for (const ResultKind kind : ResultKinds()) {
        const ResultKindWords& words = WordsOf(kind);
        md += std::string("\n### ") + words.title + "\n\n" + words.values + "\n";
        if (!words.unseen.empty())
            md += "\n**What the result cannot show.** " + words.unseen + "\n";
        md += "\n`TactoStatusText` reads it: ";
        md += IsStatusKind(kind)
                  ? "yes, with `GetLastError()` taken right after the call.\n"
                  : "no: it is not a status result, and read as one it would say nothing of it.\n";
        md += "\nOperations: " + std::string(kind == ResultKind::Status ? "every one not named "
                                                                          "under another kind.\n"
                                                                        : "");
        if (kind != ResultKind::Status) {
            std::string names;
            for (const auto& operation : Operations()) {
                if (operation.result.kind != kind) continue;
                names += (names.empty() ? "`" : ", `") + std::string(operation.name) + "`";
            }
            md += names + ".\n";
        }
    }

    md +=
        "\n## Refusals\n\n"
        "An operation refuses an argument before any request in one of three forms. No other "
        "argument is checked: a null pointer that the library does not check reaches the system "
        "with the request, which fails it (a status result, with the system's error), and a "
        "setting id that is no setting gives the default or 0, as `ReadRegDw` and `WriteRegDw` "
        "say.\n";
    struct Form {
        const char* title;
        bool (*takes)(const Operation&);
    };
    const Form forms[] = {
        {"87, without a request, the last error untouched",
         [](const Operation& o) {
             return o.result.refusal == Refusal::Null ||
                    o.result.refusal == Refusal::NullOrSizeWord ||
                    o.result.refusal == Refusal::LongText ||
                    o.result.refusal == Refusal::SizeAboveFrame;
         }},
        {"0xFFFFFFFF with last error 87, without a request",
         [](const Operation& o) {
             return o.result.refusal == Refusal::NullInputFails ||
                    (o.result.refusal == Refusal::None && !RefusalConditionText(o).empty());
         }},
        {"0xFFFFFFFF without a request, the last error untouched",
         [](const Operation& o) { return o.result.refusal == Refusal::NullFails; }},
    };
    for (const Form& form : forms) {
        md += std::string("\n### ") + form.title + "\n\n";
        for (const auto& operation : Operations()) {
            if (!form.takes(operation)) continue;
            md += std::string("- `") + operation.name + "`, when " +
                  RefusalConditionText(operation) + "\n";
        }
    }

    md += "\n## The warning box\n\n" + BoxParagraph() +
          "\n\n| Operation | Code | Shown when |\n|---|---|---|\n";
    for (const auto& operation : Operations()) {
        if (operation.result.box == Box::None) continue;
        md += std::string("| `") + operation.name + "` | " +
              std::to_string(operation.result.box_code) + " | " + BoxConditionText(operation) +
              " |\n";
    }

    md +=
        "\n## Last errors\n\n"
        "After `TACTO_STATUS_FAILURE`, `GetLastError()` right after the call is the error of the "
        "step that failed: the open of the device, or the request, with the driver's error as "
        "Windows gives it. `TactoLastErrorText(error)` puts these into words; any other value is "
        "\"" +
        std::string(TactoLastErrorText(0xFFFFFFFF)) + "\".\n\n| Error | Words |\n|---|---|\n";
    for (DWORD error = 0; error < 20000; ++error) {
        const std::string words = TactoLastErrorText(error);
        if (words == TactoLastErrorText(0xFFFFFFFF)) continue;
        md += "| " + std::to_string(error) + " | " + words + " |\n";
    }
    return md;
}

std::vector<GeneratedFile> GeneratedFiles() {
    return {{"src/resources/Tacto.def", DefinitionFile()},
            {"include/tacto/operations.h", DeclarationsHeader()},
            {"docs/operations.md", ReferenceMarkdown()},
            {"docs/results.md", ResultsMarkdown()},
            {"include/tacto.hpp", CppHeader()}};
}

}  // namespace tacto_tool
