// The catalogue's entries: the rows of the operation table, in the order of the families.
#include "catalogue.h"

#include <cctype>

#include "tacto.h"

namespace tacto_tool {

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
#define INPUT_BLOCK(kind, size, what) Block{BlockKind::kind, size, what}
#define OUTPUT_BLOCK(kind, size, what) Block{BlockKind::kind, size, what}
#define RESULT(kind, refusal, box, code) Result{ResultKind::kind, Refusal::refusal, Box::box, code}
#define TACTO_OPERATION(name, exports, function, args, input, output, result, note)            \
    rows.push_back(Operation{#name, TACTO_EXPORTS_##exports, function, family, starts_family,  \
                             std::vector<Param> args, input, output, result, note});           \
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

std::vector<std::string> ExportNames(const Operation& operation) {
    std::vector<std::string> names;
    if (operation.names & TACTO_EXPORT_IOCTL)
        names.push_back(std::string("IOCTL_") + operation.name);
    if (operation.names & TACTO_EXPORT_VXD) names.push_back(std::string("Vxd_") + operation.name);
    if (operation.names & TACTO_EXPORT_KOVO) names.push_back(std::string("Kovo_") + operation.name);
    return names;
}

namespace {

bool SameLetters(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

const Operation* FindOperation(const std::string& name, std::string* export_name) {
    for (const auto& operation : Operations()) {
        const std::vector<std::string> names = ExportNames(operation);
        if (SameLetters(name, operation.name)) {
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

bool ReportsStatus(const Operation& operation) {
    switch (operation.result.kind) {
        case ResultKind::Status:
        case ResultKind::RetriedStatus:
        case ResultKind::TextSearch:
            return true;
        default:
            return false;
    }
}

}  // namespace tacto_tool
