// The files written from the operation table and the blocks' layouts: the reference in Markdown,
// the page on results and errors, the module-definition file and the public header's
// declarations (the release's are in release_files.cpp). Their fixed text and their prose stand
// in templates (tools/generate/templates/); what is written here is what the rows give.
#include "generated_files.h"

#include <cctype>

#include "catalogue.h"
#include "core/config.h"
#include "core/driver_channel.h"
#include "cpp_header.h"
#include "meaning.h"
#include "release_files.h"
#include "settings/setting_routes.h"
#include "tacto.h"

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

// Where text comes from, as a message about a difference names it.
std::string FromRow(const Operation& operation, bool in_words = true) {
    return std::string("the row ") + operation.name + " of the operation table, " + kTableSource +
           (in_words ? ", in the words of tools/core/meaning.cpp" : "");
}
std::string FromText(const std::string& file, const std::string& name) {
    return "the text '@@ " + name + "' of the template " + Templates::PathOf(file);
}
const char kFromSettings[] = "the settings table, include/tacto/settings.inc";
const char kFromWords[] = "the words of tools/core/meaning.cpp";

// The names of the operations of which `pick` holds, in words.
template <class Pick>
std::string OperationNames(Pick pick) {
    std::vector<std::string> names;
    for (const auto& operation : Operations()) {
        if (pick(operation)) names.push_back(operation.name);
    }
    return ListText(names);
}

// A string of the library's string table, by its id.
std::string LibraryString(unsigned id) {
    struct Row {
        unsigned id;
        const char* text;
    };
    static const Row rows[] = {
#define TACTO_STRING(id, text) {id, text},
#include "resources/strings.inc"
#undef TACTO_STRING
    };
    for (const Row& row : rows) {
        if (row.id == id) return row.text;
    }
    return "";
}

}  // namespace

Fields ReferenceFields() {
    const Operation* class_key_read = FindOperation("ReadRegDw");
    std::string box_text = LibraryString(60);
    box_text.replace(box_text.find("%d"), 2, "<code>");
    return {
        {"table_source", kTableSource},
        {"layout_source", kLayoutSource},
        // The filter device, and the one that "KovoDeviceIFSupport" 1 selects.
        {"device_path", FilterDevicePathFor(0)},
        {"other_device_path", FilterDevicePathFor(1)},
        {"machine_key", std::string("HKEY_LOCAL_MACHINE\\") + kPadrixKeyPath},
        {"user_key", std::string("HKEY_CURRENT_USER\\") + kPadrixKeyPath},
        {"busy_retry_tries", std::to_string(kBusyRetryTries)},
        {"busy_retry_delay", std::to_string(kBusyRetryDelay)},
        {"busy_retry_seconds", std::to_string(kBusyRetryTries * kBusyRetryDelay / 1000)},
        {"max_input_block", std::to_string(kMaxInputBlockSize)},
        {"first_setting_id", std::to_string(kFirstSettingId)},
        {"last_setting_id", std::to_string(kFirstSettingId + kSettingCount - 1)},
        // The function of the class-key request, which ReadRegDw and WriteRegDw make.
        {"class_key_function", "0x" + Hex(class_key_read->function, 3).substr(2)},
        {"onoff_utility_class", TACTO_ONOFF_UTILITY_CLASS},
        // The outcomes of the library's own reads and writes, each with its number.
        {"outcome_stored", "TACTO_OUTCOME_STORED (" + std::to_string(TACTO_OUTCOME_STORED) + ")"},
        {"outcome_not_stored",
         "TACTO_OUTCOME_NOT_STORED (" + std::to_string(TACTO_OUTCOME_NOT_STORED) + ")"},
        {"outcome_not_a_setting",
         "TACTO_OUTCOME_NOT_A_SETTING (" + std::to_string(TACTO_OUTCOME_NOT_A_SETTING) + ")"},
        {"outcome_no_user_key",
         "TACTO_OUTCOME_NO_USER_KEY (" + std::to_string(TACTO_OUTCOME_NO_USER_KEY) + ")"},
        {"outcome_user_key_error",
         "TACTO_OUTCOME_USER_KEY_ERROR (" + std::to_string(TACTO_OUTCOME_USER_KEY_ERROR) + ")"},
        {"outcome_driver_unreachable", "TACTO_OUTCOME_DRIVER_UNREACHABLE (" +
                                           std::to_string(TACTO_OUTCOME_DRIVER_UNREACHABLE) + ")"},
        {"outcome_driver_refused",
         "TACTO_OUTCOME_DRIVER_REFUSED (" + std::to_string(TACTO_OUTCOME_DRIVER_REFUSED) + ")"},
        {"box_show", std::to_string(TACTO_WARNING_BOX_SHOW)},
        {"box_hide", std::to_string(TACTO_WARNING_BOX_HIDE)},
        // The code of each operation's warning box.
        {"box_codes",
         [] {
             std::vector<std::string> codes;
             for (const auto& operation : Operations()) {
                 if (operation.result.box == Box::None) continue;
                 codes.push_back(std::to_string(operation.result.box_code) + " for " +
                                 operation.name);
             }
             return ListText(codes);
         }()},
        {"box_title", LibraryString(50)},
        {"box_text", box_text},
        {"unknown_error", TactoLastErrorText(0xFFFFFFFF)},
        {"retried_operations", OperationNames([](const Operation& o) {
             return o.result.kind == ResultKind::RetriedStatus;
         })},
        {"reply_operations",
         OperationNames([](const Operation& o) { return !BlockPlace(o, o.output).empty(); })},
        {"size_word_operations", OperationNames([](const Operation& o) {
             for (const auto& param : o.params) {
                 if (param.size_field_bits && param.kind == Arg::InOut) return true;
             }
             return false;
         })},
    };
}

namespace {

// What the reference says of every call, in paragraphs: the device, one request, the input, the
// reply.
std::vector<std::string> EveryCall(Templates& templates) {
    return templates.Paragraphs("reference.txt", "every call", ReferenceFields());
}

// Where the settings live, in one paragraph: those under the per-user key in both store modes,
// those that store mode 3 moves there, and the rest under the mouse class key.
std::string SettingPlacesText(Templates& templates) {
    std::vector<std::string> both, to_user, to_class;
    for (const auto& setting : SettingPlaces()) {
        const std::string name =
            std::string(setting.name) + " (" + std::to_string(setting.id) + ")";
        if (setting.user_key_mode2 && setting.user_key_mode3) both.push_back(name);
        if (!setting.user_key_mode2 && setting.user_key_mode3) to_user.push_back(name);
        if (setting.user_key_mode2 && !setting.user_key_mode3) to_class.push_back(name);
    }
    std::vector<std::string> sentences;
    const std::pair<const char*, const std::vector<std::string>*> groups[] = {
        {"settings under the per-user key", &both},
        {"settings that store mode 3 moves to the per-user key", &to_user},
        {"settings that store mode 3 moves to the class key", &to_class}};
    for (const auto& group : groups) {
        // Each text is asked for, so that a stale one is found, but written only with names.
        const std::string sentence = templates.Paragraph("reference.txt", group.first,
                                                         {{"settings", ListText(*group.second)}});
        if (!group.second->empty()) sentences.push_back(sentence);
    }
    sentences.push_back(templates.Paragraph("reference.txt", "every other setting", {}));
    return Joined(sentences, " ");
}

// The note of a family, in paragraphs; none for a family without one.
std::vector<std::string> FamilyNote(Templates& templates, const Operation& first) {
    return templates.Paragraphs("families.txt", first.family, ReferenceFields(), true);
}

Document DefinitionFile(Templates& templates) {
    Document exports;
    for (const auto& operation : Operations()) {
        exports.From(FromRow(operation, false));
        if (operation.starts_family) {
            const char* family = operation.family;
            exports += std::string("\n; ") + family + "\n";
        }
        const std::string bytes = "@" + std::to_string(4 * operation.params.size());
        const std::vector<std::string> names = ExportNames(operation);
        const std::string definition = names[0] + bytes;
        exports += definition + "\n";
        for (size_t i = 1; i < names.size(); ++i)
            exports += names[i] + bytes + " = " + definition + "\n";
    }
    return templates.File("Tacto.def.in", ReferenceFields(), {{"exports", exports}});
}

std::string Declaration(const std::string& name, const Operation& operation) {
    std::string params;
    for (const auto& param : operation.params) {
        params += (params.empty() ? "" : ", ") + std::string(param.type) + " " + param.name;
    }
    return "TACTO_EXTERN DWORD WINAPI " + name + "(" + (params.empty() ? "void" : params) + ");\n";
}

// What a result kind's values mean, and what the result cannot show (a second paragraph).
std::vector<std::string> KindTexts(Templates& templates, ResultKind kind) {
    return templates.Paragraphs("result-kinds.txt", WordsOf(kind).title, ReferenceFields());
}

// What a declaration's comment says of its result: the kind, and for a result that is not a
// status result what its values mean and what it cannot show.
std::string ResultNote(Templates& templates, const Operation& operation) {
    const ResultKindWords& words = WordsOf(operation.result.kind);
    if (ReportsStatus(operation)) return std::string("Result: ") + words.meaning + ".";
    const std::vector<std::string> kind = KindTexts(templates, operation.result.kind);
    return "Result, not a status result (TactoStatusText does not read it). " + kind[0] + " " +
           (kind.size() > 1 ? kind[1] : "");
}

Document DeclarationsHeader(Templates& templates) {
    std::vector<std::string> top =
        templates.Paragraphs("reference.txt", "declarations", ReferenceFields());
    for (const auto& paragraph : EveryCall(templates)) top.push_back(paragraph);
    Document head;
    head.From(FromText("reference.txt", "declarations") + " and '@@ every call'");
    head += Comment(top, true);
    Document h;
    for (const auto& operation : Operations()) {
        if (operation.starts_family) {
            const std::string family = operation.family;
            h.From(FromRow(operation));
            h += "\n/* ---- " + family + " " + std::string(100 - 12 - family.size(), '-') + " */\n";
            std::vector<std::string> notes = FamilyNote(templates, operation);
            if (!notes.empty()) h.From(FromText("families.txt", family));
            if (ReadsSettings(operation)) notes.push_back(SettingPlacesText(templates));
            h += Comment(notes, true);
        }
        h.From(FromRow(operation));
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
        paragraphs.push_back(ResultNote(templates, operation));
        paragraphs.push_back(BehaviourText(operation));
        h += "\n" + Comment(paragraphs, false);
        for (const auto& name : ExportNames(operation)) h += Declaration(name, operation);
    }
    return templates.File("operations.h.in", ReferenceFields(),
                          {{"head_comment", head}, {"declarations", h}});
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

// One operation's section of the reference.
std::string OperationSection(const Operation& operation) {
    std::string md;
    std::vector<std::string> names;
    for (const auto& name : ExportNames(operation)) names.push_back("`" + name + "`");
    md += std::string("\n### ") + operation.name + "\n\n";
    if (operation.note[0]) md += std::string(operation.note) + "\n\n";
    md += "- Exported as: " + Joined(names, ", ") + "\n";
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
            tables += "\nThe block at `" + std::string(param.name) + "`, " + block->what + ":\n\n" +
                      LayoutTable(operation, *block);
        }
    }
    const ResultKindWords& words = WordsOf(operation.result.kind);
    md += "- Result: " + ResultText(operation) + " ([what it means](results.md#" +
          Anchor(words.title) + "))\n";
    const std::string behaviour = BehaviourText(operation);
    if (!behaviour.empty()) md += "- Refusals and bits: " + behaviour + "\n";
    return md + tables;
}

}  // namespace

Document ReferenceMarkdown(Templates& templates) {
    Document every_call;
    every_call.From(FromText("reference.txt", "every call"));
    for (const auto& paragraph : EveryCall(templates)) every_call += "\n" + paragraph + "\n";
    Document md;
    for (const auto& operation : Operations()) {
        if (operation.starts_family) {
            md.From(FromRow(operation));
            md += std::string("\n## ") + operation.family + "\n";
            const std::vector<std::string> note = FamilyNote(templates, operation);
            md.From(FromText("families.txt", operation.family));
            for (const auto& paragraph : note) md += "\n" + paragraph + "\n";
            if (ReadsSettings(operation)) {
                md.From(FromText("reference.txt", "settings under the per-user key") + ", and " +
                        kFromSettings);
                md += "\n" + SettingPlacesText(templates) + "\n" + SettingsTable();
            }
        }
        md.From(FromRow(operation));
        md += OperationSection(operation);
    }
    return templates.File("operations.md.in", ReferenceFields(),
                          {{"every_call", every_call}, {"operations", md}});
}

Document ResultsMarkdown(Templates& templates) {
    const Fields fields = ReferenceFields();
    Document kinds;
    for (const ResultKind kind : ResultKinds()) {
        const ResultKindWords& words = WordsOf(kind);
        const std::vector<std::string> text = KindTexts(templates, kind);
        kinds.From(FromText("result-kinds.txt", words.title));
        kinds += std::string("\n### ") + words.title + "\n\n" + text[0] + "\n";
        if (text.size() > 1) kinds += "\n**What the result cannot show.** " + text[1] + "\n";
        kinds += "\n`TactoStatusText` reads it: " +
                 templates.Paragraph(
                     "result-kinds.txt",
                     IsStatusKind(kind) ? "read as a status" : "not read as a status", fields) +
                 "\n";
        const std::string others =
            templates.Paragraph("result-kinds.txt", "every other operation", fields);
        kinds.From(kFromWords);
        std::vector<std::string> names;
        for (const auto& operation : Operations()) {
            if (operation.result.kind == kind)
                names.push_back("`" + std::string(operation.name) + "`");
        }
        kinds += "\nOperations: " +
                 (kind == ResultKind::Status ? others + "\n" : Joined(names, ", ") + ".\n");
    }

    struct Form {
        const char* title;
        bool (*takes)(const Operation&);
    };
    const Form forms[] = {
        {"87, without a request, the last error untouched",
         [](const Operation& o) {
             return o.result.refusal == Refusal::Null ||
                    o.result.refusal == Refusal::NullOrSizeWord ||
                    o.result.refusal == Refusal::UnknownMode ||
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
    Document refusals;
    refusals.From(std::string("the rows' refusals in the operation table, ") + kTableSource +
                  ", in the words of tools/generate/generated_files.cpp");
    for (const Form& form : forms) {
        refusals += std::string("\n### ") + form.title + "\n\n";
        for (const auto& operation : Operations()) {
            if (!form.takes(operation)) continue;
            refusals += std::string("- `") + operation.name + "`, when " +
                        RefusalConditionText(operation) + "\n";
        }
    }

    Document box_rows;
    box_rows.From(std::string("the rows' warning box in the operation table, ") + kTableSource);
    for (const auto& operation : Operations()) {
        if (operation.result.box == Box::None) continue;
        box_rows += std::string("| `") + operation.name + "` | " +
                    std::to_string(operation.result.box_code) + " | " +
                    BoxConditionText(operation) + " |\n";
    }

    Document errors;
    errors.From("the library's words of the last errors, TactoLastErrorText");
    for (DWORD error = 0; error < 20000; ++error) {
        const std::string words = TactoLastErrorText(error);
        if (words == TactoLastErrorText(0xFFFFFFFF)) continue;
        errors += "| " + std::to_string(error) + " | " + words + " |\n";
    }
    return templates.File("results.md.in", fields,
                          {{"result_kinds", kinds},
                           {"refusals", refusals},
                           {"box_rows", box_rows},
                           {"errors", errors}});
}

std::vector<GeneratedFile> GeneratedFiles(Templates& templates) {
    std::vector<GeneratedFile> files = {
        {"src/resources/Tacto.def", DefinitionFile(templates)},
        {"include/tacto/operations.h", DeclarationsHeader(templates)},
        {"docs/operations.md", ReferenceMarkdown(templates)},
        {"docs/results.md", ResultsMarkdown(templates)},
        {"include/tacto.hpp", CppHeader(templates, ReferenceFields())},
        {"release/policy/Tacto.admx", PolicyDefinitions(templates)},
        {"release/policy/en-US/Tacto.adml", PolicyResources(templates)},
        {"release/Tacto.wxs", InstallerSource(templates)}};
    templates.CheckEveryTextUsed();
    return files;
}

}  // namespace tacto_tool
