// tacto.hpp: Tacto.dll for C++17 and later. One function per operation, in namespace tacto,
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

// ---- Device identity and status queries ---------------------------------------------------------

inline Status GetVersion(Buffer replyBuffer) noexcept {
    return detail::returned(::IOCTL_GetVersion(0, replyBuffer.data(), replyBuffer.size()));
}

inline Status GetDeviceType(Buffer replyBuffer) noexcept {
    return detail::returned(::IOCTL_GetDeviceType(0, replyBuffer.data(), replyBuffer.size()));
}

inline Status GetDeviceType2(Buffer replyBuffer) noexcept {
    return detail::returned(::IOCTL_GetDeviceType2(0, replyBuffer.data(), replyBuffer.size()));
}

inline Status GetTouchPadStatus(DWORD& status) noexcept {
    return detail::returned(::IOCTL_GetTouchPadStatus(0, &status));
}

inline Status GetDeviceStatus(Buffer replyBuffer) noexcept {
    return detail::returned(::IOCTL_GetDeviceStatus(0, replyBuffer.data(), replyBuffer.size()));
}

inline Status GetDrvSettings(Buffer replyBuffer) noexcept {
    return detail::returned(::IOCTL_GetDrvSettings(0, replyBuffer.data(), replyBuffer.size()));
}

inline Status GetDeviceID(Buffer replyBuffer) noexcept {
    return detail::returned(::IOCTL_GetDeviceID(0, replyBuffer.data(), replyBuffer.size()));
}

inline Status SearchDevices(Buffer replyBuffer) noexcept {
    return detail::returned(::IOCTL_SearchDevices(0, replyBuffer.data(), replyBuffer.size()));
}

inline Status GetButtonCount(DWORD secondArgument, DWORD& value) noexcept {
    return detail::returned(::IOCTL_GetButtonCount(0, secondArgument, &value));
}

inline Status MouseGetInitStatus(DWORD& status) noexcept {
    return detail::returned(::IOCTL_MouseGetInitStatus(&status));
}

inline Status GetDevCaps(TactoDevCapsBlock& capabilitiesBlock) noexcept {
    detail::set_size_word(capabilitiesBlock);
    return detail::returned(::IOCTL_GetDevCaps(&capabilitiesBlock));
}

inline Status GetPacketFormat(WORD value, WORD& reply) noexcept {
    return detail::returned(::IOCTL_GetPacketFormat(value, &reply));
}

// ---- Device lifecycle, ports and power ----------------------------------------------------------

inline Status Init_Device() noexcept {
    return detail::returned(::IOCTL_Init_Device());
}

inline Status ReInitDevice(DWORD value) noexcept {
    return detail::returned(::IOCTL_ReInitDevice(value));
}

inline Status ReInitialize() noexcept {
    return detail::returned(::IOCTL_ReInitialize(0));
}

inline Status RefreshSettings(DWORD device) noexcept {
    return detail::returned(::IOCTL_RefreshSettings(device));
}

inline Status SelectDevice(DWORD device) noexcept {
    return detail::returned(::IOCTL_SelectDevice(device));
}

inline Status NotifyPnPIDNumber(DWORD identityNumber) noexcept {
    return detail::returned(::IOCTL_NotifyPnPIDNumber(0, identityNumber));
}

inline Status ChangePacketFormat(WORD firstValue, WORD secondValue) noexcept {
    return detail::returned(::IOCTL_ChangePacketFormat(firstValue, secondValue));
}

inline Status SetDeviceToXYZZMode(DWORD value) noexcept {
    return detail::returned(::IOCTL_SetDeviceToXYZZMode(value));
}

inline Status SetPowerStatus(DWORD powerState) noexcept {
    return detail::returned(::IOCTL_SetPowerStatus(powerState));
}

inline Status GetPort(WORD portNumber, DWORD& value) noexcept {
    return detail::returned(::IOCTL_GetPort(0, portNumber, &value));
}

inline Status SetPort(WORD portNumber, BYTE value) noexcept {
    return detail::returned(::IOCTL_SetPort(0, portNumber, value));
}

inline Status RequestGPIOPort(BYTE first, BYTE second, BYTE third) noexcept {
    return detail::returned(::IOCTL_RequestGPIOPort(0, first, second, third));
}

// ---- Raw device access and diagnostics ----------------------------------------------------------

inline Status SendCommandSet(TactoCommandSetBlock& commandSetBlock) noexcept {
    return detail::returned(::IOCTL_SendCommandSet(&commandSetBlock));
}

inline Status SendCommandSet_I2C(TactoI2CCommandSetBlock& i2cCommandSetBlock) noexcept {
    detail::set_size_word(i2cCommandSetBlock);
    return detail::returned(::IOCTL_SendCommandSet_I2C(&i2cCommandSetBlock));
}

inline Status ReadPhysMemory(DWORD physicalAddress, Buffer replyBuffer) noexcept {
    return detail::returned(::IOCTL_ReadPhysMemory(physicalAddress, replyBuffer.data(), replyBuffer.size()));
}

inline Status FindStrPhysMemory(DWORD firstValue, DWORD secondValue, const char* text, DWORD& result) noexcept {
    return detail::returned(::IOCTL_FindStrPhysMemory(firstValue, secondValue, text, &result));
}

inline Status GetAbsData(Buffer replyBuffer) noexcept {
    return detail::returned(::IOCTL_GetAbsData(replyBuffer.data(), replyBuffer.size()));
}

inline Status GetInitLog(Buffer replyBuffer) noexcept {
    return detail::returned(::Kovo_GetInitLog(replyBuffer.data(), replyBuffer.size()));
}

inline Status Diagnostics(TactoDiagnosticsBlock& diagnosticsBlock) noexcept {
    detail::set_size_word(diagnosticsBlock);
    return detail::returned(::IOCTL_Diagnostics(&diagnosticsBlock));
}

// ---- Speed, sensitivity and acceleration --------------------------------------------------------

inline Status GetSensitivity(Buffer replyBuffer) noexcept {
    return detail::returned(::IOCTL_GetSensitivity(0, replyBuffer.data(), replyBuffer.size()));
}

inline Status SetSensitivity(WORD value) noexcept {
    return detail::returned(::IOCTL_SetSensitivity(0, value));
}

inline Status GetBallisticCurve(Buffer replyBuffer) noexcept {
    return detail::returned(::IOCTL_GetBallisticCurve(0, replyBuffer.data(), replyBuffer.size()));
}

inline Status SetBallisticCurve(WORD value) noexcept {
    return detail::returned(::IOCTL_SetBallisticCurve(0, value));
}

inline Status SetRotation(WORD value) noexcept {
    return detail::returned(::IOCTL_SetRotation(0, value));
}

inline Status GetSpeed(DWORD speedSelector, DWORD& value) noexcept {
    return detail::returned(::IOCTL_GetSpeed(0, speedSelector, &value));
}

inline Status SetSpeed(DWORD speedSelector, DWORD value) noexcept {
    return detail::returned(::IOCTL_SetSpeed(0, speedSelector, value));
}

inline Status SetVariableAccTable(const TactoVariableAccTable& table) noexcept {
    return detail::returned(::IOCTL_SetVariableAccTable(&table));
}

inline Status GetVariableAccTable(TactoVariableAccTable& table) noexcept {
    return detail::returned(::IOCTL_GetVariableAccTable(&table));
}

inline Status SetVariableAccTableIndex(DWORD index) noexcept {
    return detail::returned(::IOCTL_SetVariableAccTableIndex(index));
}

inline Status GetVariableAccTableIndex(DWORD& index) noexcept {
    return detail::returned(::IOCTL_GetVariableAccTableIndex(&index));
}

inline Status Set_SpRaw_Acc(ConstBuffer buffer) noexcept {
    return detail::returned(::IOCTL_Set_SpRaw_Acc(buffer.data(), buffer.size()));
}

inline Status Get_SpRaw_Acc(Buffer buffer) noexcept {
    return detail::returned(::IOCTL_Get_SpRaw_Acc(buffer.data(), buffer.size()));
}

// ---- Touch detection and pressure ---------------------------------------------------------------

inline Status SetTouchSensitivity(DWORD value) noexcept {
    return detail::returned(::IOCTL_SetTouchSensitivity(value));
}

inline Status GetTouchSensitivity(DWORD& reply) noexcept {
    return detail::returned(::IOCTL_GetTouchSensitivity(&reply));
}

inline Status SetZThresholdMode(DWORD mode) noexcept {
    return detail::returned(::IOCTL_SetZThresholdMode(mode));
}

inline Status GetZThresholdMode(DWORD& reply) noexcept {
    return detail::returned(::IOCTL_GetZThresholdMode(&reply));
}

inline Status SetPressSelect(DWORD value) noexcept {
    return detail::returned(::IOCTL_SetPressSelect(value));
}

inline Status SetSpZThreshold(DWORD threshold) noexcept {
    return detail::returned(::IOCTL_SetSpZThreshold(threshold));
}

inline Status SetTouch(WORD value) noexcept {
    return detail::returned(::IOCTL_SetTouch(0, value));
}

inline Status EnabeTouchMode(DWORD value) noexcept {
    return detail::returned(::IOCTL_EnabeTouchMode(value));
}

inline Status ForceCompensation() noexcept {
    return detail::returned(::IOCTL_ForceCompensation());
}

// ---- Motion modes and tracking ------------------------------------------------------------------

inline Status EnableMovement(DWORD value) noexcept {
    return detail::returned(::IOCTL_EnableMovement(value));
}

inline Status SetDisplayMode(WORD firstValue, WORD secondValue) noexcept {
    return detail::returned(::IOCTL_SetDisplayMode(0, firstValue, secondValue));
}

inline Status SetAbsolute(BYTE value) noexcept {
    return detail::returned(::IOCTL_SetAbsolute(0, value));
}

inline Status EnableInertialMovement(DWORD value) noexcept {
    return detail::returned(::IOCTL_EnableInertialMovement(value));
}

inline Status SetDisableTracking(DWORD value) noexcept {
    return detail::returned(::IOCTL_SetDisableTracking(0, value));
}

inline Status GetDisableTracking(DWORD& reply) noexcept {
    return detail::returned(::IOCTL_GetDisableTracking(0, &reply));
}

inline Status SetMuShortening(DWORD value) noexcept {
    return detail::returned(::IOCTL_SetMuShortening(value));
}

inline Status GetMuShortening(DWORD& reply) noexcept {
    return detail::returned(::IOCTL_GetMuShortening(&reply));
}

inline Status SetGlideExtendSetting(const TactoGlideExtendSettings& settings) noexcept {
    return detail::returned(::IOCTL_SetGlideExtendSetting(&settings));
}

inline Status GetGlideExtendSetting(TactoGlideExtendSettings& settings) noexcept {
    return detail::returned(::IOCTL_GetGlideExtendSetting(&settings));
}

// ---- Multi-touch and usability parameter blocks -------------------------------------------------

inline Status SetMultiTouchParams(const MultiTouchParamsBlock& block) noexcept {
    const MultiTouchParamsBlock sized = detail::with_size_word(block);
    return detail::returned(::IOCTL_SetMultiTouchParams(&sized));
}

inline Status GetMultiTouchParams(MultiTouchParamsBlock& block) noexcept {
    detail::set_size_word(block);
    return detail::returned(::IOCTL_GetMultiTouchParams(&block));
}

inline Status SetUsabilityParam(const TactoUsabilityParams& block) noexcept {
    return detail::returned(::Kovo_SetUsabilityParam(&block));
}

// ---- Touchpad on/off state ----------------------------------------------------------------------

inline Status DisableTouchpad(DWORD value) noexcept {
    return detail::returned(::IOCTL_DisableTouchpad(value));
}

inline Status SetTouchPadDisable(DWORD value) noexcept {
    return detail::returned(::IOCTL_SetTouchPadDisable(value));
}

inline Status GetTouchPadDisable(DWORD& reply) noexcept {
    return detail::returned(::IOCTL_GetTouchPadDisable(&reply));
}

inline Status SetTPOnOffStatus(DWORD value) noexcept {
    return detail::returned(::IOCTL_SetTPOnOffStatus(value));
}

inline OemAnswer GetTPOnOffStatus() noexcept {
    return OemAnswer(::IOCTL_GetTPOnOffStatus());
}

inline Status TypingInhibit(DWORD first, DWORD second, DWORD third) noexcept {
    return detail::returned(::IOCTL_TypingInhibit(first, second, third));
}

// ---- Tapping ------------------------------------------------------------------------------------

inline Status Tapping(BYTE value) noexcept {
    return detail::returned(::IOCTL_Tapping(0, value));
}

inline Status GetTapping(DWORD& reply) noexcept {
    return detail::returned(::IOCTL_GetTapping(&reply));
}

inline Status SetTapSettings(BYTE value) noexcept {
    return detail::returned(::IOCTL_SetTapSettings(0, value));
}

inline Status SetTapEventFlags(DWORD flags) noexcept {
    return detail::returned(::IOCTL_SetTapEventFlags(flags));
}

inline Status EnableHwTapping(BYTE value) noexcept {
    return detail::returned(::IOCTL_EnableHwTapping(0, value));
}

inline Status SetCornerTapOffset(WORD firstOffset, WORD secondOffset) noexcept {
    return detail::returned(::IOCTL_SetCornerTapOffset(0, firstOffset, secondOffset));
}

inline Status GetCornerTapOffset(DWORD& reply) noexcept {
    return detail::returned(::IOCTL_GetCornerTapOffset(&reply));
}

inline Status SetCornerDTap(DWORD value) noexcept {
    return detail::returned(::IOCTL_SetCornerDTap(value));
}

inline Status SetCornerDTap_UR(DWORD value) noexcept {
    return detail::returned(::IOCTL_SetCornerDTap_UR(value));
}

inline Status SetCornerDTapTime(DWORD value) noexcept {
    return detail::returned(::IOCTL_SetCornerDTapTime(value));
}

// ---- Buttons, button areas and LEDs -------------------------------------------------------------

inline Status SetMbutton(WORD value) noexcept {
    return detail::returned(::IOCTL_SetMbutton(0, value));
}

inline Status SwapButtons(BYTE value) noexcept {
    return detail::returned(::IOCTL_SwapButtons(0, value));
}

inline Status SetButtonFunction(DWORD value) noexcept {
    return detail::returned(::IOCTL_SetButtonFunction(0, value));
}

inline Status RightBtnEmulation(BYTE value) noexcept {
    return detail::returned(::IOCTL_RightBtnEmulation(0, value));
}

inline Status SetPZButtonFunctionEx(const TactoButtonFunctionBlock& block) noexcept {
    return detail::returned(::IOCTL_SetPZButtonFunctionEx(0, &block));
}

inline Status SetSPButtonFunctionEx(const TactoButtonFunctionBlock& block) noexcept {
    return detail::returned(::IOCTL_SetSPButtonFunctionEx(0, &block));
}

inline Status SetMiceButtonFunctionEx(const TactoButtonFunctionBlock& block) noexcept {
    return detail::returned(::IOCTL_SetMiceButtonFunctionEx(0, &block));
}

inline Status SetButtonLED(DWORD value) noexcept {
    return detail::returned(::IOCTL_SetButtonLED(0, value));
}

inline Status GetButtonLED(DWORD& reply) noexcept {
    return detail::returned(::IOCTL_GetButtonLED(0, &reply));
}

inline Status SetEcoLed(DWORD value) noexcept {
    return detail::returned(::IOCTL_SetEcoLed(value));
}

inline Status DisableButtonClick(DWORD value) noexcept {
    return detail::returned(::IOCTL_DisableButtonClick(value));
}

inline Status SwapButtonArea(WORD value) noexcept {
    return detail::returned(::IOCTL_SwapButtonArea(0, value));
}

inline Status SetButtonZoneFilter(DWORD value) noexcept {
    return detail::returned(::IOCTL_SetButtonZoneFilter(value));
}

// ---- Scrolling and wheel ------------------------------------------------------------------------

inline Status SetWheelMode(WORD value) noexcept {
    return detail::returned(::IOCTL_SetWheelMode(value));
}

inline Status EnableWheel(WORD value) noexcept {
    return detail::returned(::IOCTL_EnableWheel(value));
}

inline Status EnablePadScrollHV(WORD value) noexcept {
    return detail::returned(::IOCTL_EnablePadScrollHV(value));
}

inline Status SetScrollThreshold(const BYTE (&thresholds)[4]) noexcept {
    return detail::returned(::IOCTL_SetScrollThreshold(thresholds));
}

inline Status EnableTrackingOnScrollArea(DWORD value) noexcept {
    return detail::returned(::IOCTL_EnableTrackingOnScrollArea(0, value));
}

inline Status SetScrollPadSensitivity(DWORD value) noexcept {
    return detail::returned(::IOCTL_SetScrollPadSensitivity(value));
}

// ---- Pad regions and edge filters ---------------------------------------------------------------

inline Status GetArea(Buffer replyBuffer) noexcept {
    return detail::returned(::IOCTL_GetArea(0, replyBuffer.data(), replyBuffer.size()));
}

inline Status SetAreaSwitchRect(DWORD first, DWORD second, DWORD third, DWORD fourth) noexcept {
    return detail::returned(::IOCTL_SetAreaSwitchRect(first, second, third, fourth));
}

inline Status GetAreaSwitchRect(DWORD& reply) noexcept {
    return detail::returned(::IOCTL_GetAreaSwitchRect(&reply));
}

inline Status EnableAreaSwitch(DWORD value) noexcept {
    return detail::returned(::IOCTL_EnableAreaSwitch(value));
}

inline Status SetPzCornerRect(WORD leadingValue, const DWORD (&rectangle)[4], DWORD trailingValue) noexcept {
    return detail::returned(::IOCTL_SetPzCornerRect(0, leadingValue, 0, rectangle, trailingValue));
}

inline Status GetPzWebAssistRect(Buffer replyBuffer) noexcept {
    if (replyBuffer.size() < 8) return detail::refused();
    return detail::returned(::IOCTL_GetPzWebAssistRect(0, replyBuffer.data(), replyBuffer.size()));
}

inline Status SetPzWebAssistRect(const DWORD (&region)[2], DWORD trailingValue) noexcept {
    return detail::returned(::IOCTL_SetPzWebAssistRect(0, region, trailingValue));
}

inline Status GetPzScrollRect(Buffer replyBuffer) noexcept {
    if (replyBuffer.size() < 20) return detail::refused();
    return detail::returned(::IOCTL_GetPzScrollRect(0, replyBuffer.data(), replyBuffer.size()));
}

inline Status SetPzScrollRect(const DWORD (&region)[6], DWORD leadingValue) noexcept {
    return detail::returned(::IOCTL_SetPzScrollRect(0, region, leadingValue));
}

inline Status SetEdgeFilter(DWORD first, DWORD second, DWORD third, DWORD fourth, DWORD fifth, DWORD sixth) noexcept {
    return detail::returned(::IOCTL_SetEdgeFilter(first, second, third, fourth, fifth, sixth));
}

inline Status GetEdgeFilter(DWORD& first, DWORD& second, DWORD& third, DWORD& fourth, DWORD& fifth, DWORD& sixth) noexcept {
    return detail::returned(::IOCTL_GetEdgeFilter(&first, &second, &third, &fourth, &fifth, &sixth));
}

inline Status SetEdgeActionSettings(const DWORD& settings) noexcept {
    return detail::returned(::IOCTL_SetEdgeActionSettings(&settings));
}

// ---- Pointing stick settings --------------------------------------------------------------------

inline Status EnableFB(DWORD value) noexcept {
    return detail::returned(::IOCTL_EnableFB(value));
}

inline Status SetSPTapping(DWORD value) noexcept {
    return detail::returned(::IOCTL_SetSPTapping(value));
}

inline Status SetSPHwTapping(DWORD value) noexcept {
    return detail::returned(::IOCTL_SetSPHwTapping(value));
}

inline Status SetSPTapSettings(DWORD value) noexcept {
    return detail::returned(::IOCTL_SetSPTapSettings(value));
}

inline Status SetSPFunction(DWORD value) noexcept {
    return detail::returned(::IOCTL_SetSPFunction(value));
}

inline Status SetSPScroll(DWORD value) noexcept {
    return detail::returned(::IOCTL_SetSPScroll(value));
}

inline Status SPEnableFB(DWORD value) noexcept {
    return detail::returned(::IOCTL_SPEnableFB(value));
}

inline Status SetSPLeftRightButtonAreaRect(DWORD first, DWORD second, DWORD third, DWORD fourth, DWORD fifth) noexcept {
    return detail::returned(::IOCTL_SetSPLeftRightButtonAreaRect(first, second, third, fourth, fifth));
}

inline Status GetSP_ButtonPresence(DWORD& reply) noexcept {
    return detail::returned(::IOCTL_GetSP_ButtonPresence(&reply));
}

// ---- Replay table and session relay -------------------------------------------------------------

inline Status SetPostMsgInfo(DWORD first, DWORD second, DWORD third) noexcept {
    return detail::returned(::IOCTL_SetPostMsgInfo(first, second, third));
}

inline Status SetCoordinateMode(DWORD first, WORD second, WORD third, WORD fourth, WORD fifth, WORD sixth, DWORD seventh) noexcept {
    return detail::returned(::IOCTL_SetCoordinateMode(first, second, third, fourth, fifth, sixth, seventh));
}

inline Status SetMouseMonitor(DWORD first, WORD second, WORD third, DWORD fourth) noexcept {
    return detail::returned(::IOCTL_SetMouseMonitor(first, second, third, fourth));
}

inline Status NotifyPluggedinPS2Device(DWORD first, BYTE second, DWORD third) noexcept {
    return detail::returned(::IOCTL_NotifyPluggedinPS2Device(first, second, third));
}

inline MonitorFlag SetButtonMonitor(DWORD first, DWORD second) noexcept {
    return MonitorFlag(::IOCTL_SetButtonMonitor(first, second));
}

// ---- Event masks and injected events ------------------------------------------------------------

inline Status SetButtonEventMask(DWORD mask) noexcept {
    return detail::returned(::IOCTL_SetButtonEventMask(mask));
}

inline Status GetButtonEventMask(DWORD& reply) noexcept {
    return detail::returned(::IOCTL_GetButtonEventMask(&reply));
}

inline Status SetAPCParam(DWORD first, DWORD second) noexcept {
    return detail::returned(::IOCTL_SetAPCParam(first, second));
}

inline Status SetWheelEvent(DWORD value) noexcept {
    return detail::returned(::IOCTL_SetWheelEvent(value));
}

inline Status SetMouseEvent(const TactoMouseEventRecord& record) noexcept {
    return detail::returned(::IOCTL_SetMouseEvent(&record));
}

// ---- Driver event channels ----------------------------------------------------------------------

inline Status ApcCreateEvent() noexcept {
    return detail::returned(::IOCTL_ApcCreateEvent());
}

inline Status ApcDeleteEvent() noexcept {
    return detail::returned(::IOCTL_ApcDeleteEvent());
}

inline Status ApcSetUserModeEvent(DWORD event) noexcept {
    return detail::returned(::IOCTL_ApcSetUserModeEvent(event));
}

inline Status ApcGetData(TactoApcData& buffer) noexcept {
    return detail::returned(::IOCTL_ApcGetData(&buffer));
}

inline Status SetSrcIputEvent(DWORD event) noexcept {
    return detail::returned(::IOCTL_SetSrcIputEvent(event));
}

inline Status DelSrcIputEvent() noexcept {
    return detail::returned(::IOCTL_DelSrcIputEvent());
}

inline Status GetSrcInput(TactoSrcInputBuffer& buffer) noexcept {
    detail::set_size_word(buffer);
    return detail::returned(::IOCTL_GetSrcInput(&buffer));
}

inline Status Request_MultiUser(const TactoMultiUserBlock& block) noexcept {
    return detail::returned(::IOCTL_Request_MultiUser(&block));
}

inline Status Request_MultiUserEx(const TactoMultiUserExBlock& block) noexcept {
    return detail::returned(::IOCTL_Request_MultiUserEx(0, &block));
}

// ---- Setting registry access --------------------------------------------------------------------

inline StoredValue ReadRegDw(Setting setting, DWORD fallback) noexcept {
    return StoredValue(::IOCTL_ReadRegDw(static_cast<DWORD>(setting), fallback));
}

inline Written WriteRegDw(Setting setting, DWORD value) noexcept {
    return Written(::IOCTL_WriteRegDw(static_cast<DWORD>(setting), value));
}

// ---- Driver registry maintenance ----------------------------------------------------------------

inline Status UpdateKovoHKLM(const TactoUpdateBlock& block) noexcept {
    return detail::returned(::IOCTL_UpdateKovoHKLM(&block));
}

inline Status UpdateKovoHKLM_SubKey(const TactoUpdateBlock& block) noexcept {
    return detail::returned(::IOCTL_UpdateKovoHKLM_SubKey(&block));
}

inline Status InitRegOnFirstRun() noexcept {
    return detail::returned(::IOCTL_InitRegOnFirstRun());
}

// ---- Tacto's own exports ------------------------------------------------------------------------

inline SettingResult ReadSetting(Setting setting) noexcept {
    TactoSettingResult result{};
    detail::set_size_word(result);
    return SettingResult(::TactoReadSetting(static_cast<DWORD>(setting), &result), result);
}

inline SettingResult WriteSetting(Setting setting, DWORD value) noexcept {
    TactoSettingResult result{};
    detail::set_size_word(result);
    return SettingResult(::TactoWriteSetting(static_cast<DWORD>(setting), value, &result), result);
}

inline Status GetConfiguration(TactoConfiguration& configuration) noexcept {
    detail::set_size_word(configuration);
    return detail::returned(::TactoGetConfiguration(&configuration));
}

inline PreviousMode SetWarningBox(WarningBox mode) noexcept {
    return PreviousMode(::TactoSetWarningBox(static_cast<DWORD>(mode)));
}

inline WarningCode TakeWarningCode() noexcept {
    return WarningCode(::TactoTakeWarningCode());
}

// clang-format on

}  // namespace tacto

#endif
