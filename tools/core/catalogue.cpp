// The catalogue's entries: the rows of the operation table, in the order of the families.
#include "catalogue.h"

#include <cctype>

#include "core/blocks.inc"
#include "tacto.h"

namespace tacto_tool {

// A kind left out of this list counts as a pointer, so a new number kind must be added here. Size
// is a number too, although its value describes the buffer argument before it.
bool IsNumber(Arg kind) {
    switch (kind) {
        case Arg::U32:
        case Arg::U16:
        case Arg::U8:
        case Arg::Unused:
        case Arg::Legacy:
        case Arg::Size:
            return true;
        default:
            return false;
    }
}

namespace {

// A line of a layout as core/blocks.inc writes it: the block first, then its fields.
struct LayoutLine {
    const char* block;  // null for a field
    unsigned size;
    const char* title;
    Field field;
};

// Folds the flat list into one layout: a line with a block name sets the name, size and title, and
// each other line appends its field in the order given. The layout keeps the `const char*`
// pointers as they are, so the strings must outlive it, as the literals made by the macros below
// do.
Layout MakeLayout(const char* name, const std::vector<LayoutLine>& lines) {
    Layout layout{name, "", 0, "", {}};
    for (const auto& line : lines) {
        if (line.block) {
            layout.block = line.block;
            layout.size = line.size;
            layout.title = line.title;
        } else {
            layout.fields.push_back(line.field);
        }
    }
    return layout;
}

// The block that a row names by its layout: no block for the layout None, the caller's size
// for a layout of size 0, a text's length more for one with a text. A block without a title is
// called by its struct's name.
Block MakeBlock(const Layout& layout) {
    // This test comes before the one on the size: a layout without lines also has size 0 and would
    // otherwise pass for a block of the caller's size.
    if (layout.fields.empty()) return Block{BlockKind::None, 0, "", layout};
    BlockKind kind = layout.size == 0 ? BlockKind::Caller : BlockKind::Fixed;
    // A text field overrides the kind chosen from the size, so `size` then counts the bytes that
    // come on top of the text.
    for (const auto& field : layout.fields) {
        if (field.content == Content::TextAt) kind = BlockKind::Text;
    }
    const std::string what = layout.title[0] ? layout.title : "`" + std::string(layout.block) + "`";
    return Block{kind, layout.size, what, layout};
}

}  // namespace

// The layouts' contents, as core/blocks.inc writes them.
// clang-format off
#define ZEROS Content::Zeros, "", 0, 0, ""
#define CONSTANT(value, what) Content::Constant, "", 0, value, what
#define ARGUMENT(name, bits) Content::Argument, #name, bits, 0, ""
#define VALUE_ARGUMENT(bits) Content::ValueArgument, "", bits, 0, ""
#define BYTES_AT(name) Content::BytesAt, #name, 0, 0, ""
#define TEXT_AT(name) Content::TextAt, #name, 0, 0, ""
#define ADDRESS_OF(what) Content::AddressOf, "", 0, 0, what
#define SIZE_WORD Content::SizeWord, "", 0, 0, ""
#define PASSED_THROUGH Content::PassedThrough, "", 0, 0, ""
#define DRIVER_WRITES(what) Content::DriverWrites, "", 0, 0, what
#define LIBRARY_WRITES(what) Content::LibraryWrites, "", 0, 0, what
#define REPLY_TO_CALLER Content::ReplyToCaller, "", 0, 0, ""
#define LAYOUT_BLOCK(block, size, title) LayoutLine{#block, size, title, {}},
#define LAYOUT_FIELD(member, offset, width, content) \
    LayoutLine{nullptr, 0, "", Field{#member, offset, width, content}},
#define LAYOUT(layout) \
    MakeBlock(MakeLayout(#layout, {TACTO_LAYOUT_##layout(LAYOUT_BLOCK, LAYOUT_FIELD)}))
// clang-format on

const std::vector<Operation>& Operations() {
    static const std::vector<Operation> operations = [] {
        std::vector<Operation> rows;
        const char* family = "";
        bool starts_family = false;
        // clang-format off
#define TACTO_FAMILY(title) family = title; starts_family = true;
#define ARGS(...) {__VA_ARGS__}
#define NO_ARGS {}
#define ARG(kind, type, name) Param{#name, Arg::kind, 0, 0, #type}
#define ARGN(kind, type, name, size, sizeBits) Param{#name, Arg::kind, size, sizeBits, #type}
#define INPUT_BLOCK(layout) LAYOUT(layout)
#define OUTPUT_BLOCK(layout) LAYOUT(layout)
#define RESULT(kind, refusal, box, code) Result{ResultKind::kind, Refusal::refusal, Box::box, code}
#define TACTO_OPERATION(name, exports, function, args, input, output, result, note)            \
    rows.push_back(Operation{#name, TACTO_EXPORTS_##exports, function, family,   \
                             starts_family, std::vector<Param> args, input, output, result,    \
                             note});                                                           \
    starts_family = false;
        // clang-format on
#include "core/operations.inc"
#undef TACTO_OPERATION
#undef RESULT
#undef OUTPUT_BLOCK
#undef INPUT_BLOCK
#undef ARGN
#undef ARG
#undef NO_ARGS
#undef ARGS
#undef TACTO_FAMILY
        return rows;
    }();
    return operations;
}

const Block* CallerBlock(const Param& param) {
    static const std::vector<Block> blocks = {
#define CALLER_LAYOUT(layout) LAYOUT(layout),
        TACTO_CALLER_LAYOUTS(CALLER_LAYOUT)
#undef CALLER_LAYOUT
    };
    std::string type = param.type;
    if (type.compare(0, 6, "const ") == 0) type = type.substr(6);
    for (const auto& block : blocks) {
        if (type == std::string(block.layout.block) + "*") return &block;
    }
    return nullptr;
}

#undef LAYOUT
#undef LAYOUT_FIELD
#undef LAYOUT_BLOCK
#undef REPLY_TO_CALLER
#undef LIBRARY_WRITES
#undef DRIVER_WRITES
#undef PASSED_THROUGH
#undef SIZE_WORD
#undef ADDRESS_OF
#undef TEXT_AT
#undef BYTES_AT
#undef VALUE_ARGUMENT
#undef ARGUMENT
#undef CONSTANT
#undef ZEROS

std::vector<std::string> ExportNames(const Operation& operation) {
    std::vector<std::string> names;
    if (operation.names & TACTO_EXPORT_IOCTL)
        names.push_back(std::string("IOCTL_") + operation.name);
    if (operation.names & TACTO_EXPORT_VXD) names.push_back(std::string("Vxd_") + operation.name);
    if (operation.names & TACTO_EXPORT_KOVO) names.push_back(std::string("Kovo_") + operation.name);
    if (operation.names & TACTO_EXPORT_TACTO) names.push_back(operation.name);
    return names;
}

namespace {

bool SameLetters(const std::string& a, const std::string& b) {
    // Equal lengths are what keep the index into `b` within range below.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // std::tolower is defined for unsigned char values and EOF, so a negative char must be
        // converted first.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

// The first row that matches wins, and within a row the bare name is tried before the export
// names. "ioctl_getversion" sets `export_name` to "IOCTL_GetVersion". Without a match
// `export_name` keeps what it held.
const Operation* FindOperation(const std::string& name, std::string* export_name) {
    for (const auto& operation : Operations()) {
        const std::vector<std::string> names = ExportNames(operation);
        if (SameLetters(name, operation.name)) {
            // Each row needs at least one export bit for this first entry to exist.
            if (export_name) *export_name = names[0];
            return &operation;
        }
        for (const auto& candidate : names) {
            if (SameLetters(name, candidate)) {
                if (export_name) *export_name = candidate;
                return &operation;
            }
        }
    }
    return nullptr;
}

bool ReportsStatus(const Operation& operation) { return IsStatusKind(operation.result.kind); }

bool IsStatusKind(ResultKind kind) {
    switch (kind) {
        case ResultKind::Status:
        case ResultKind::RetriedStatus:
        case ResultKind::TextSearch:
        case ResultKind::OpenStatus:
            return true;
        default:
            return false;
    }
}

// The match is exact, unlike the one in FindOperation: a difference in case gives null.
const Param* FindParam(const Operation& operation, const std::string& name) {
    for (const auto& param : operation.params) {
        if (name == param.name) return &param;
    }
    return nullptr;
}

const Param* ArgumentOf(const Operation& operation, const Field& field) {
    if (field.content != Content::ValueArgument) return FindParam(operation, field.argument);
    const Param* value = nullptr;
    for (const auto& param : operation.params) {
        // Legacy, Unused and Size are passed over although IsNumber accepts them. Arguments of the
        // kinds Legacy, U32, Size give the U32 one; U32 and U8 together give null.
        if (param.kind != Arg::U32 && param.kind != Arg::U16 && param.kind != Arg::U8) continue;
        if (value) return nullptr;  // more than one: the layout must name it
        value = &param;
    }
    return value;
}

const Param* ReplyParam(const Operation& operation) {
    const Param* reply = nullptr;
    for (const auto& param : operation.params) {
        // These are the four kinds that the operation or the driver writes through; In, InSized
        // and Text are read.
        if (param.kind != Arg::Out && param.kind != Arg::OutSized && param.kind != Arg::InOut &&
            param.kind != Arg::InOutSized) {
            continue;
        }
        if (reply) return nullptr;  // several: the reply lands in a block of the operation
        reply = &param;
    }
    return reply;
}

const Param* BlockParam(const Operation& operation, const Layout& layout) {
    const std::string block = layout.block;
    for (const auto& param : operation.params) {
        std::string type = param.type;
        // Drops the six characters of "const " so that input and output blocks compare alike:
        // "const TactoDevCapsBlock*" becomes "TactoDevCapsBlock*".
        if (type.compare(0, 6, "const ") == 0) type = type.substr(6);
        if (type == block + "*") return &param;
    }
    // A buffer of the caller's size is the operation's one buffer argument.
    if (layout.size == 0) {
        for (const auto& param : operation.params) {
            if (param.kind == Arg::InSized) return &param;
        }
    }
    return nullptr;
}

}  // namespace tacto_tool
