// include/tacto.hpp: a function in namespace tacto for every row of the operation table, calling
// the row's export with the arguments it takes and giving its result the type of its result
// kind. What the face adds of its own is written once, in its template
// (tools/generate/templates/tacto.hpp.in), C++ that compiles as it is.
#include "cpp_header.h"

#include <vector>

#include "catalogue.h"
#include "meaning.h"

namespace tacto_tool {
namespace {

// The type that a result kind is given, and how the function makes it from the export's result.
struct ResultType {
    const char* type;
    const char* make;  // applied to the export's call
    // The result carries the caller's block that the library fills: the face supplies it, and
    // `make` takes it after the export's result.
    bool carries_block = false;
};

ResultType ResultTypeOf(ResultKind kind) {
    switch (kind) {
        case ResultKind::Status:
        case ResultKind::RetriedStatus:
        case ResultKind::TextSearch:
        case ResultKind::OpenStatus:
            return {"Status", "detail::returned"};
        case ResultKind::SettingOutcome:
            return {"SettingResult", "SettingResult", true};
        case ResultKind::PreviousMode:
            return {"PreviousMode", "PreviousMode"};
        case ResultKind::WarningCode:
            return {"WarningCode", "WarningCode"};
        case ResultKind::StoredValue:
            return {"StoredValue", "StoredValue"};
        case ResultKind::Written:
            return {"Written", "Written"};
        case ResultKind::OemAnswer:
            return {"OemAnswer", "OemAnswer"};
        case ResultKind::ButtonMonitor:
            return {"MonitorFlag", "MonitorFlag"};
    }
    return {"Status", "detail::returned"};
}

bool StartsWith(const std::string& text, const std::string& start) {
    // compare cuts the length down to what the text has, so a text shorter than the start simply
    // compares unequal and needs no length test.
    return text.compare(0, start.size(), start) == 0;
}

bool EndsWith(const std::string& text, const std::string& end) {
    // The length test has to come first: for a shorter text the subtraction below would wrap round
    // to a huge position, and compare would throw std::out_of_range.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The type that a pointer argument points to, without const: LPDWORD gives DWORD,
// const TactoUpdateBlock* gives TactoUpdateBlock.
std::string PointeeOf(std::string type) {
    // The qualifier goes first, so that the tests below see the bare type: "const
    // TactoUpdateBlock*" becomes "TactoUpdateBlock*" here and loses its star on the next line.
    // AddReference puts const back by the argument's kind, not by this spelling.
    if (StartsWith(type, "const ")) type = type.substr(6);
    if (EndsWith(type, "*")) return type.substr(0, type.size() - 1);
    // Relies on the Windows naming habit in which the LP prefix marks a pointer to the type named
    // after it. A type with neither a star nor this prefix is returned unchanged.
    if (StartsWith(type, "LP")) return type.substr(2);
    return type;
}

// The bytes of one element of an array argument; 0 for a block, which is one element whole.
unsigned WidthOf(const std::string& pointee) {
    if (pointee == "DWORD") return 4;
    if (pointee == "WORD") return 2;
    if (pointee == "BYTE") return 1;
    // Any other name counts as a block. AddReference takes the 0 as a sign not to divide by the
    // width and passes the whole object by reference, whatever its size in the table.
    return 0;
}

// The C++ type of a number or a text, which the face passes on as it is.
const char* PlainTypeOf(Arg kind) {
    switch (kind) {
        case Arg::U16:
            return "WORD";
        case Arg::U8:
            return "BYTE";
        case Arg::Text:
            return "const char*";
        // Covers Arg::U32, the one remaining kind for which FunctionOf calls this. The narrower
        // types above make the generated signature show how many bits the operation reads.
        default:
            return "DWORD";
    }
}

// One operation's function: its parameters, what it does before the call, the arguments of the
// export, and the block that the face supplies for a result that carries it.
struct Function {
    std::vector<std::string> params;
    std::vector<std::string> before;
    std::vector<std::string> arguments;
    std::string carried;
};

// The argument of a fixed-size pointer (In, Out, InOut): a reference to the value, the array or
// the block.
void AddReference(const Param& param, Function& function) {
    // Only a pure input becomes a const reference. Out and InOut are written through, so a const
    // there would keep the generated call from compiling.
    const bool read_only = param.kind == Arg::In;
    const std::string pointee = PointeeOf(param.type);
    std::string name = param.name;
    // Cuts the seven letters of "Pointer", since the parameter is now a reference. The name
    // appears only in the generated function, and the export receives its arguments by position,
    // so the change has no effect on the call.
    if (EndsWith(name, "Pointer")) name = name.substr(0, name.size() - 7);
    const std::string type = (read_only ? "const " : "") + pointee;
    const unsigned width = WidthOf(pointee);
    // More bytes than one element means an array. A DWORD argument of 16 bytes gives "DWORD
    // (&name)[4]", which makes the compiler reject an array of another length; one of 4 bytes
    // falls through to a plain DWORD&. The division drops any remainder, so a size in the table
    // has to be a whole multiple of the element's width.
    if (width && param.size > width) {
        function.params.push_back(type + " (&" + name + ")[" + std::to_string(param.size / width) +
                                  "]");
        // No ampersand here: the array turns into a pointer to its first element by itself, while
        // &name would be a pointer to the whole array, which is a different type.
        function.arguments.push_back(name);
        return;
    }
    function.params.push_back(type + "& " + name);
    // Tested only for being non-zero, which marks a block that starts with its size. The number of
    // bits is not needed, because set_size_word takes the type from the block's own Size member.
    if (!param.size_field_bits) {
        function.arguments.push_back("&" + name);
    } else if (read_only) {
        // A const block cannot be changed in place, so the generated function fills in a local
        // copy and passes that one's address. The copy's name is fixed, so an operation can have
        // just one such block, and none of its parameters may be called sized.
        function.before.push_back("const " + pointee + " sized = detail::with_size_word(" + name +
                                  ");");
        function.arguments.push_back("&sized");
    } else {
        // Here the caller's own block is changed before the call, so whatever its Size member held
        // is overwritten and the caller does not have to set it.
        function.before.push_back("detail::set_size_word(" + name + ");");
        function.arguments.push_back("&" + name);
    }
}

Function FunctionOf(const Operation& operation, bool carries_block) {
    Function function;
    std::string buffer;  // the buffer whose size the next Size argument is
    for (const auto& param : operation.params) {
        const std::string name = param.name;
        switch (param.kind) {
            case Arg::Legacy:
            case Arg::Unused:
                function.arguments.push_back("0");
                break;
            case Arg::U32:
            case Arg::U16:
            case Arg::U8:
            case Arg::Text:
                // The table names a setting id settingId; the face takes a Setting.
                if (name == "settingId") {
                    function.params.push_back("Setting setting");
                    function.arguments.push_back("static_cast<DWORD>(setting)");
                } else if (name == "boxMode") {
                    function.params.push_back("WarningBox mode");
                    function.arguments.push_back("static_cast<DWORD>(mode)");
                } else {
                    function.params.push_back(std::string(PlainTypeOf(param.kind)) + " " + name);
                    function.arguments.push_back(name);
                }
                break;
            case Arg::InSized:
            case Arg::OutSized:
            case Arg::InOutSized:
                buffer = name;
                function.params.push_back(
                    std::string(param.kind == Arg::InSized ? "ConstBuffer " : "Buffer ") + name);
                function.arguments.push_back(name + ".data()");
                if (param.size) {
                    function.before.push_back("if (" + name + ".size() < " +
                                              std::to_string(param.size) +
                                              ") return detail::refused();");
                }
                break;
            case Arg::Size:
                function.arguments.push_back(buffer + ".size()");
                break;
            case Arg::In:
            case Arg::Out:
            case Arg::InOut:
                if (carries_block && CallerBlock(param)) {
                    function.carried = name;
                    function.before.push_back(PointeeOf(param.type) + " " + name + "{};");
                    function.before.push_back("detail::set_size_word(" + name + ");");
                    function.arguments.push_back("&" + name);
                } else {
                    AddReference(param, function);
                }
                break;
        }
    }
    return function;
}

// The face's name of an operation: X, also for the library's own TactoX, which namespace tacto
// names already.
std::string FaceName(const Operation& operation) {
    const std::string name = operation.name;
    if (operation.names == TACTO_EXPORT_TACTO && StartsWith(name, "Tacto")) return name.substr(5);
    return name;
}

std::string Definition(const Operation& operation) {
    const ResultType result = ResultTypeOf(operation.result.kind);
    const Function function = FunctionOf(operation, result.carries_block);
    std::string text = "inline " + std::string(result.type) + " " + FaceName(operation) + "(" +
                       Joined(function.params, ", ") + ") noexcept {\n";
    for (const auto& statement : function.before) text += "    " + statement + "\n";
    const std::string carried = function.carried.empty() ? "" : ", " + function.carried;
    text += "    return " + std::string(result.make) + "(::" + ExportNames(operation)[0] + "(" +
            Joined(function.arguments, ", ") + ")" + carried + ");\n}\n";
    return text;
}

}  // namespace

Document CppHeader(Templates& templates, const Fields& fields) {
    Document operations;
    for (const auto& operation : Operations()) {
        operations.From(std::string("the row ") + operation.name +
                        " of the operation table, src/core/operations.inc, as "
                        "tools/generate/cpp_header.cpp writes a function");
        if (operation.starts_family) {
            const std::string family = operation.family;
            operations +=
                "\n// ---- " + family + " " + std::string(100 - 9 - family.size(), '-') + "\n";
        }
        operations += "\n" + Definition(operation);
    }
    operations += "\n";
    return templates.File("tacto.hpp.in", fields, {{"operations", operations}});
}

}  // namespace tacto_tool
