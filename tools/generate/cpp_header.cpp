// include/tacto.hpp: a function in namespace tacto for every row of the operation table, calling
// the row's export with the arguments it takes and giving its result the type of its result
// kind. What the face adds of its own is written once, in the fixed text around the rows.
#include "cpp_header.h"

#include <vector>

#include "catalogue.h"

namespace tacto_tool {
namespace {

const char kPreamble[] =
    R"(// tacto.hpp: Tacto.dll for C++17 and later. One function per operation, in namespace tacto,
// calls the export that tacto.h declares and gives its result a type that says what it is.
// Header-only: link as for tacto.h. Generated from src/core/operations.inc by tacto_generate: do
// not edit.
//
// What each operation does, and what the library refuses: its declaration in tacto/operations.h,
// IOCTL_X (or Kovo_X where that is its only name). The C++ function takes the same arguments,
// but for these:
//   - the legacy device argument, and any argument that the operation does not read, is left
//     out (the face passes 0);
//   - a number of which the operation reads the low 16 or 8 bits is a WORD or a BYTE;
//   - a pointer to a value, an array or a block is a reference;
//   - memory of the caller's size is a tacto::Buffer or tacto::ConstBuffer, made from a pointer
//     and a size in bytes, or from a contiguous container (an array, std::array, std::vector...);
//     where the library reads the first bytes of it before the request, a smaller one is
//     refused with TACTO_ERROR_INVALID_PARAMETER and no request;
//   - a block that starts with its own size word gets the right one from the face, so that no
//     warning box shows for a size word (the face writes it into the caller's block, or into a
//     copy where the block is only read);
//   - a setting id is a tacto::Setting.
//
// Results, each a [[nodiscard]] type whose value() is what the export returned:
//   - Status, for most operations: ok(), last_error() (taken right after the call), message()
//     (TactoStatusText) and error(), a std::error_code of tacto::category(), to which it also
//     converts; tacto::check() throws it as std::system_error;
//   - StoredValue (ReadRegDw), Written (WriteRegDw), OemAnswer (GetTPOnOffStatus) and
//     MonitorFlag (SetButtonMonitor), which are not statuses and do not convert to one;
//   - for Tacto's own exports: SettingResult (ReadSetting, WriteSetting: the outcome with the
//     block that the library filled, which the face supplies), Status (GetConfiguration),
//     PreviousMode (SetWarningBox, which takes a tacto::WarningBox) and WarningCode
//     (TakeWarningCode).
// No function throws; tacto::check() exists only where the program is built with exceptions.
#ifndef TACTO_HPP
#define TACTO_HPP

#if !(__cplusplus >= 201703L || (defined(_MSVC_LANG) && _MSVC_LANG >= 201703L))
#error "tacto.hpp needs C++17 or later: with an older language, include tacto.h"
#endif

#include <iterator>
#include <string>
#include <system_error>
#include <type_traits>

#include "tacto.h"

namespace tacto {

// ---- Results ------------------------------------------------------------------------------------

// The errors of the tacto category: the Windows last-error values that the library's requests
// leave, and the Windows error codes that an operation returns itself, in the words of
// TactoLastErrorText.
class ErrorCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "tacto"; }
    std::string message(int code) const override {
        return TactoLastErrorText(static_cast<DWORD>(code));
    }
};

inline const std::error_category& category() noexcept {
    static const ErrorCategory instance;
    return instance;
}

// The outcomes of ReadSetting and WriteSetting (TACTO_OUTCOME_*), in the words of
// TactoOutcomeText.
class OutcomeCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "tacto outcome"; }
    std::string message(int code) const override {
        return TactoOutcomeText(static_cast<DWORD>(code));
    }
};

inline const std::error_category& outcome_category() noexcept {
    static const OutcomeCategory instance;
    return instance;
}

// A status result with the last error that the call left.
class [[nodiscard]] Status {
public:
    constexpr Status(DWORD result, DWORD last_error) noexcept
        : result_(result), last_error_(last_error) {}

    constexpr bool ok() const noexcept { return result_ == TACTO_STATUS_SUCCESS; }
    constexpr DWORD value() const noexcept { return result_; }
    // What GetLastError() gave right after the call: why a TACTO_STATUS_FAILURE failed. Left as
    // it was by a refusal of the library (TACTO_ERROR_INVALID_PARAMETER) and by a success.
    constexpr DWORD last_error() const noexcept { return last_error_; }
    const char* message() const noexcept { return TactoStatusText(result_, last_error_); }

    // No error after success; else the last error after TACTO_STATUS_FAILURE, or the result
    // itself (TACTO_ERROR_INVALID_PARAMETER, an allocation's error code). A failure that left no
    // last error keeps the failure's value, so that it is never read as success.
    std::error_code error() const noexcept {
        if (ok()) return std::error_code();
        const DWORD code =
            result_ == TACTO_STATUS_FAILURE && last_error_ != 0 ? last_error_ : result_;
        return std::error_code(static_cast<int>(code), category());
    }
    operator std::error_code() const noexcept { return error(); }

private:
    DWORD result_;
    DWORD last_error_;
};

#if defined(__cpp_exceptions) || defined(_CPPUNWIND)
// Throws std::system_error with the status's error unless it is ok; `what` names the call.
inline void check(const Status& status) {
    if (!status.ok()) throw std::system_error(status.error());
}
inline void check(const Status& status, const char* what) {
    if (!status.ok()) throw std::system_error(status.error(), what);
}
#endif

namespace detail {

// A result that is a plain 32-bit value, the export's result.
class Value {
public:
    constexpr explicit Value(DWORD value) noexcept : value_(value) {}
    constexpr DWORD value() const noexcept { return value_; }

private:
    DWORD value_;
};

}  // namespace detail

// ReadRegDw: the stored value, or the default that the caller gave when it cannot be read.
class [[nodiscard]] StoredValue : public detail::Value {
public:
    using Value::Value;
};

// WriteRegDw: 1 written, 0 not. A setting under the mouse class key counts as written once it
// has been handed to the driver, whatever the driver did with it.
class [[nodiscard]] Written : public detail::Value {
public:
    using Value::Value;
    constexpr bool written() const noexcept { return value() != 0; }
};

// GetTPOnOffStatus: the on/off utility's answer to the driver's state, 0 when no utility runs.
// It tells nothing of whether the request reached the driver.
class [[nodiscard]] OemAnswer : public detail::Value {
public:
    using Value::Value;
};

// SetButtonMonitor: 0 when the driver accepted the monitor and replied with a word that is not
// 0, otherwise 1.
class [[nodiscard]] MonitorFlag : public detail::Value {
public:
    using Value::Value;
    constexpr bool registered() const noexcept { return value() == 0; }
};

// ---- Memory of the caller's size ----------------------------------------------------------------

namespace detail {

// The element type of a contiguous container whose bytes can be handed to the driver.
template <class Container>
using ElementOf = std::remove_pointer_t<decltype(std::data(std::declval<Container&>()))>;

template <class Container, class = void>
struct IsBytes : std::false_type {};
template <class Container>
struct IsBytes<Container,
               std::void_t<ElementOf<Container>, decltype(std::size(std::declval<Container&>()))>>
    : std::is_trivially_copyable<ElementOf<Container>> {};

template <class Container>
DWORD size_in_bytes(Container& container) noexcept {
    return static_cast<DWORD>(std::size(container) * sizeof(ElementOf<Container>));
}

}  // namespace detail

// Memory that the driver writes: a pointer and its size in bytes, or a contiguous container.
class Buffer {
public:
    constexpr Buffer(LPVOID data, DWORD size) noexcept : data_(data), size_(size) {}
    template <class Container,
              class = std::enable_if_t<detail::IsBytes<Container>::value &&
                                       !std::is_const_v<detail::ElementOf<Container>>>>
    Buffer(Container& container) noexcept
        : Buffer(std::data(container), detail::size_in_bytes(container)) {}

    constexpr LPVOID data() const noexcept { return data_; }
    constexpr DWORD size() const noexcept { return size_; }

private:
    LPVOID data_;
    DWORD size_;
};

// Memory that the library reads: a pointer and its size in bytes, or a contiguous container.
class ConstBuffer {
public:
    constexpr ConstBuffer(LPCVOID data, DWORD size) noexcept : data_(data), size_(size) {}
    constexpr ConstBuffer(Buffer buffer) noexcept : data_(buffer.data()), size_(buffer.size()) {}
    template <class Container, class = std::enable_if_t<detail::IsBytes<const Container>::value>>
    ConstBuffer(const Container& container) noexcept
        : ConstBuffer(std::data(container), detail::size_in_bytes(container)) {}

    constexpr LPCVOID data() const noexcept { return data_; }
    constexpr DWORD size() const noexcept { return size_; }

private:
    LPCVOID data_;
    DWORD size_;
};

// ---- Settings -----------------------------------------------------------------------------------

// The persisted settings, each named after its registry value (the ids of tacto/settings.inc).
enum class Setting : DWORD {
#define TACTO_SETTING_ROW(id, name, mode2, mode3) name = id,
#include "tacto/settings.inc"
#undef TACTO_SETTING_ROW
};

// Where a setting lives: under the mouse device class key, which the library reaches through
// the driver, or under HKEY_CURRENT_USER\SOFTWARE\Kovo\Padrix; None for an id that is no
// setting (the library reads the default for it and writes nothing). The values are the
// TACTO_PLACE_* of a TactoSettingResult.
enum class Place : DWORD {
    None = TACTO_PLACE_NONE,
    ClassKey = TACTO_PLACE_CLASS_KEY,
    UserKey = TACTO_PLACE_USER_KEY
};

// The store mode that the library chose when it was loaded, from "EnableMultiUser" (tacto info
// shows it): 3, multi-user, moves some settings to the per-user key.
enum class StoreMode : DWORD { SingleUser = 2, MultiUser = 3 };

constexpr Place place_of(Setting setting, StoreMode mode) noexcept {
    switch (setting) {
#define TACTO_SETTING_ROW(id, name, mode2, mode3) \
    case Setting::name:                           \
        return mode == StoreMode::MultiUser ? Place::mode3 : Place::mode2;
#include "tacto/settings.inc"
#undef TACTO_SETTING_ROW
    }
    return Place::None;
}

// The registry value name of a setting; null for an id that is no setting.
constexpr const char* name_of(Setting setting) noexcept {
    switch (setting) {
#define TACTO_SETTING_ROW(id, name, mode2, mode3) \
    case Setting::name:                           \
        return #name;
#include "tacto/settings.inc"
#undef TACTO_SETTING_ROW
    }
    return nullptr;
}

// ---- The results of Tacto's own exports ---------------------------------------------------------

// ReadSetting and WriteSetting: what became of the setting, value() (a TACTO_OUTCOME_*), with
// the block that the library filled: where the setting lives, its value and the Windows error
// behind the outcome.
class [[nodiscard]] SettingResult {
public:
    constexpr SettingResult(DWORD outcome, const TactoSettingResult& block) noexcept
        : outcome_(outcome), block_(block) {}

    constexpr DWORD value() const noexcept { return outcome_; }
    constexpr bool stored() const noexcept { return outcome_ == TACTO_OUTCOME_STORED; }
    // Read: the stored value, 0 unless stored(); write: the value given.
    constexpr DWORD stored_value() const noexcept { return block_.Value; }
    constexpr Place place() const noexcept { return static_cast<Place>(block_.Place); }
    // The outcome as an error of tacto::outcome_category(), in the words of TactoOutcomeText;
    // none when the setting is stored.
    std::error_code error() const noexcept {
        if (stored()) return std::error_code();
        return std::error_code(static_cast<int>(outcome_), outcome_category());
    }
    // The Windows error behind the outcome (the block's Error), 0 when it has none: read it with
    // the outcome, since 2 is the driver not loaded for one and a value not stored for another.
    constexpr DWORD windows_error() const noexcept { return block_.Error; }
    const char* message() const noexcept { return TactoOutcomeText(outcome_); }
    constexpr const TactoSettingResult& block() const noexcept { return block_; }

private:
    DWORD outcome_;
    TactoSettingResult block_;
};

// The warning box's modes, for the whole process: Show, the mode a process starts in, or Hide.
enum class WarningBox : DWORD { Show = TACTO_WARNING_BOX_SHOW, Hide = TACTO_WARNING_BOX_HIDE };

// SetWarningBox: the mode before the call, which a caller that means to put it back keeps; a
// caller that sets a mode for good may drop it, so it is not [[nodiscard]].
class PreviousMode : public detail::Value {
public:
    using Value::Value;
    constexpr WarningBox mode() const noexcept { return static_cast<WarningBox>(value()); }
    // A mode that is none of the library's (only a cast makes one): nothing changed.
    constexpr bool refused() const noexcept { return value() == TACTO_ERROR_INVALID_PARAMETER; }
};

// TakeWarningCode: the code that the last warning box kept away from the calling thread would
// have shown, 0 when none.
class [[nodiscard]] WarningCode : public detail::Value {
public:
    using Value::Value;
    constexpr bool kept() const noexcept { return value() != 0; }
};

// ---- What every function shares -----------------------------------------------------------------

namespace detail {

// The status of the call that returned this result: its last error is taken before anything
// else can change it.
inline Status returned(DWORD result) noexcept { return Status(result, ::GetLastError()); }

// The library's own refusal: no request, the last error as it was.
inline Status refused() noexcept { return Status(TACTO_ERROR_INVALID_PARAMETER, ::GetLastError()); }

// The size word at the start of a block, as the library requires it: the block's size.
template <class Block>
void set_size_word(Block& block) noexcept {
    block.Size = static_cast<decltype(block.Size)>(sizeof block);
}
template <class Block>
Block with_size_word(const Block& block) noexcept {
    Block sized = block;
    set_size_word(sized);
    return sized;
}

}  // namespace detail

// ---- The operations, in the order of the table --------------------------------------------------

// One function per operation, each in the same shape: not for clang-format.
// clang-format off
)";

const char kEnd[] = R"(
// clang-format on

}  // namespace tacto

#endif
)";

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
    return text.compare(0, start.size(), start) == 0;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The type that a pointer argument points to, without const: LPDWORD gives DWORD,
// const TactoUpdateBlock* gives TactoUpdateBlock.
std::string PointeeOf(std::string type) {
    if (StartsWith(type, "const ")) type = type.substr(6);
    if (EndsWith(type, "*")) return type.substr(0, type.size() - 1);
    if (StartsWith(type, "LP")) return type.substr(2);
    return type;
}

// The bytes of one element of an array argument; 0 for a block, which is one element whole.
unsigned WidthOf(const std::string& pointee) {
    if (pointee == "DWORD") return 4;
    if (pointee == "WORD") return 2;
    if (pointee == "BYTE") return 1;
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
    const bool read_only = param.kind == Arg::In;
    const std::string pointee = PointeeOf(param.type);
    std::string name = param.name;
    if (EndsWith(name, "Pointer")) name = name.substr(0, name.size() - 7);
    const std::string type = (read_only ? "const " : "") + pointee;
    const unsigned width = WidthOf(pointee);
    if (width && param.size > width) {
        function.params.push_back(type + " (&" + name + ")[" + std::to_string(param.size / width) +
                                  "]");
        function.arguments.push_back(name);
        return;
    }
    function.params.push_back(type + "& " + name);
    if (!param.size_field_bits) {
        function.arguments.push_back("&" + name);
    } else if (read_only) {
        function.before.push_back("const " + pointee + " sized = detail::with_size_word(" + name +
                                  ");");
        function.arguments.push_back("&sized");
    } else {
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

std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const auto& part : parts) text += (text.empty() ? "" : ", ") + part;
    return text;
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
                       Joined(function.params) + ") noexcept {\n";
    for (const auto& statement : function.before) text += "    " + statement + "\n";
    const std::string carried = function.carried.empty() ? "" : ", " + function.carried;
    text += "    return " + std::string(result.make) + "(::" + ExportNames(operation)[0] + "(" +
            Joined(function.arguments) + ")" + carried + ");\n}\n";
    return text;
}

}  // namespace

std::string CppHeader() {
    std::string h = kPreamble;
    for (const auto& operation : Operations()) {
        if (operation.starts_family) {
            const std::string family = operation.family;
            h += "\n// ---- " + family + " " + std::string(100 - 9 - family.size(), '-') + "\n";
        }
        h += "\n" + Definition(operation);
    }
    return h + kEnd;
}

}  // namespace tacto_tool
