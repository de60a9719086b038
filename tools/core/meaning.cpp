// The words of the reference, the tool and the panel: what each field of an operation's row
// means, what each field of its blocks holds, and what each result kind's values mean.
#include "meaning.h"

#include <cstdio>
#include <initializer_list>

#include "core/config.h"
#include "core/driver_channel.h"
#include "settings/setting_routes.h"
#include "tacto.h"

namespace tacto_tool {
namespace {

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

std::vector<const Param*> PointerParams(const Operation& operation) {
    std::vector<const Param*> pointers;
    for (const auto& param : operation.params) {
        if (!IsNumber(param.kind)) pointers.push_back(&param);
    }
    return pointers;
}

std::string Pointers(const Operation& operation) {
    const std::vector<const Param*> pointers = PointerParams(operation);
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

std::string BlockText(const Operation& operation, const Block& block) {
    std::string what = block.what;
    const std::string place = BlockPlace(operation, block);
    if (!place.empty()) what += " at `" + place + "`";
    switch (block.kind) {
        case BlockKind::None:
            return "none";
        case BlockKind::Fixed:
            return std::to_string(block.size) + " bytes: " + what;
        case BlockKind::Caller:
            return "the caller's size: " + what;
        case BlockKind::Text:
            return "the text's length + " + std::to_string(block.size) + " bytes: " + what;
    }
    return "";
}

std::string Sentences(const std::vector<std::string>& sentences) {
    std::string text;
    for (const auto& sentence : sentences) text += (text.empty() ? "" : " ") + sentence;
    return text;
}

// The operations of which `pick` holds, as a list in words: what `say` gives of each, or their
// names.
template <class Pick, class Say>
std::string OperationNames(Pick pick, Say say) {
    std::vector<std::string> names;
    for (const auto& operation : Operations()) {
        if (pick(operation)) names.push_back(say(operation));
    }
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    }
    return text;
}

template <class Pick>
std::string OperationNames(Pick pick) {
    return OperationNames(pick, [](const Operation& o) { return std::string(o.name); });
}

std::string WidthText(const Field& field, const Layout& layout) {
    if (field.content == Content::TextAt) return "the text's length + 1 bytes";
    switch (field.width) {
        case 0:
            return layout.size == 0 ? "the caller's size" : "0 bytes";
        case 1:
            return "u8";
        case 2:
            return "u16";
        case 4:
            return "u32";
        default:
            return std::to_string(field.width) + " bytes";
    }
}

// What fills a field of a block that the operation sends, or, for its reply, what the driver's
// reply holds there.
std::string ContentText(const Operation& operation, const Layout& layout, const Field& field,
                        bool reply) {
    const Param* argument = ArgumentOf(operation, field);
    const std::string name = "`" + std::string(argument ? argument->name : field.argument) + "`";
    switch (field.content) {
        case Content::Zeros:
            return "0";
        case Content::Constant:
            return std::to_string(field.constant) + " (" + field.what + ")";
        case Content::Argument:
        case Content::ValueArgument: {
            if (argument && !IsNumber(argument->kind)) return "copied to the variable at " + name;
            std::string text = name;
            if (field.bits < 32) text += ", its low " + std::to_string(field.bits) + " bits";
            if (field.bits < 8 * field.width) text += ", zero-extended";
            return text;
        }
        case Content::BytesAt:
            if (field.width == 4) return "the u32 at " + name + ", read before the request";
            return "the first " + std::to_string(field.width) + " bytes at " + name +
                   ", read before the request";
        case Content::TextAt:
            return "the characters of " + name + ", then a zero byte";
        case Content::AddressOf:
            return std::string("the address, in the caller's memory, of ") + field.what;
        case Content::SizeWord:
            return "the block's size, " + std::to_string(layout.size) +
                   ", which the caller sets before the call" +
                   (reply ? "; the driver's reply may write over it" : "");
        case Content::PassedThrough:
            return reply ? "the driver's reply, unchanged" : "the caller's bytes, unchanged";
        case Content::DriverWrites:
        case Content::LibraryWrites:
            return field.what;
        case Content::ReplyToCaller:
            return "the driver's reply, which the library does not read";
    }
    return "";
}

}  // namespace

std::string Hex(DWORD value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*lX", digits, static_cast<unsigned long>(value));
    return text;
}

std::string HexBytes(const std::vector<BYTE>& bytes, size_t limit) {
    std::string text;
    size_t count = limit && bytes.size() > limit ? limit : bytes.size();
    for (size_t i = 0; i < count; ++i) {
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02x", bytes[i]);
        if (i) text += ' ';
        text += pair;
    }
    if (count < bytes.size()) text += " ...";
    return text;
}

std::vector<std::string> DumpLines(const std::vector<BYTE>& bytes) {
    std::vector<std::string> lines;
    for (size_t row = 0; row < bytes.size(); row += 16) {
        char offset[16];
        std::snprintf(offset, sizeof offset, "%04zx ", row);
        std::string line = offset, text;
        for (size_t i = row; i < row + 16; ++i) {
            if (i < bytes.size()) {
                char pair[4];
                std::snprintf(pair, sizeof pair, " %02x", bytes[i]);
                line += pair;
                text += bytes[i] >= 0x20 && bytes[i] < 0x7F ? char(bytes[i]) : '.';
            } else {
                line += "   ";
            }
        }
        lines.push_back(line + "  " + text);
    }
    return lines;
}

std::string ResultMeaning(DWORD result) {
    if (result == TACTO_STATUS_SUCCESS) return "success";
    if (result == TACTO_STATUS_FAILURE) return "failed";
    if (result == TACTO_ERROR_INVALID_PARAMETER) return "refused: invalid parameter";
    return std::to_string(result);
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

std::string FunctionText(const Operation& operation) {
    if (!SendsRequest(operation)) return "none: no request";
    return Hex(operation.function, 3) + ", control code " +
           Hex(KovoControlCode(operation.function));
}

std::string InputText(const Operation& operation) { return BlockText(operation, operation.input); }

std::string OutputText(const Operation& operation) {
    return BlockText(operation, operation.output);
}

std::string ResultText(const Operation& operation) {
    return WordsOf(operation.result.kind).meaning;
}

std::string RefusalConditionText(const Operation& operation) {
    const std::string pointers = Pointers(operation);
    switch (operation.result.refusal) {
        case Refusal::None:
            break;
        case Refusal::Null:
            return pointers + " is null";
        case Refusal::NullOrSizeWord:
            if (operation.result.box == Box::None) {
                return pointers + " is null, or its size word is not " + SizeWordText(operation);
            }
            return pointers + " is null, or (after the warning box with " +
                   std::to_string(operation.result.box_code) + ") its size word is not " +
                   SizeWordText(operation);
        case Refusal::UnknownMode:
            return "boxMode is neither TACTO_WARNING_BOX_SHOW (" +
                   std::to_string(TACTO_WARNING_BOX_SHOW) + ") nor TACTO_WARNING_BOX_HIDE (" +
                   std::to_string(TACTO_WARNING_BOX_HIDE) + "), and nothing changes";
        case Refusal::LongText:
            return "the text is longer than TACTO_FIND_TEXT_MAX_LENGTH (" +
                   std::to_string(TACTO_FIND_TEXT_MAX_LENGTH) + ") characters";
        case Refusal::SizeAboveFrame:
            return "the size is above " + std::to_string(kMaxInputBlockSize) +
                   ", the most that one request carries";
        case Refusal::NullFails:
        case Refusal::NullInputFails:
            return pointers + " is null";
    }
    // A buffer that is the input itself: the channel fails a size without memory behind it.
    const auto sized = ParamsOf(operation, {Arg::InSized});
    if (!sized.empty()) return Names(sized) + " is null and its size is not 0";
    return "";
}

std::string BoxConditionText(const Operation& operation) {
    switch (operation.result.box) {
        case Box::None:
            return "";
        case Box::SizeWord:
            return "the size word is not " + SizeWordText(operation);
        case Box::SizeWordOrRefusal:
            return "the size word is not " + SizeWordText(operation) +
                   "; also when the driver refuses the block with 87";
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
    const std::string condition = RefusalConditionText(operation);
    switch (operation.result.refusal) {
        case Refusal::None:
            // Only a buffer that is the input itself is refused, by the channel.
            if (!condition.empty()) {
                sentences.push_back(
                    "Fails with 0xFFFFFFFF and last error 87, without a request, when " +
                    condition + ".");
            }
            break;
        case Refusal::Null:
        case Refusal::NullOrSizeWord:
        case Refusal::UnknownMode:
        case Refusal::LongText:
        case Refusal::SizeAboveFrame:
            sentences.push_back(
                "Refused with 87 without a request, the last error untouched, when " + condition +
                ".");
            break;
        case Refusal::NullFails:
            sentences.push_back(
                "Fails with 0xFFFFFFFF without a request, the last error untouched, when " +
                condition + ".");
            break;
        case Refusal::NullInputFails:
            sentences.push_back(
                "Fails with 0xFFFFFFFF and last error 87, without a request, when " + condition +
                ".");
            break;
    }
    if (operation.result.box == Box::SizeWordOrRefusal) {
        sentences.push_back(
            "The driver refusing the block with 87 also shows the warning box with " +
            std::to_string(operation.result.box_code) +
            ", and the call then fails with 0xFFFFFFFF and last error 87.");
    }
    if (operation.result.box != Box::None) {
        sentences.push_back(
            "The warning box is modal and owned by no window: the call returns only once someone "
            "has closed it.");
    }
    return Sentences(sentences);
}

std::string AboutText(const Operation& operation) {
    const std::string behaviour = BehaviourText(operation);
    if (behaviour.empty()) return operation.note;
    return operation.note[0] ? std::string(operation.note) + " " + behaviour : behaviour;
}

std::string BlockPlace(const Operation& operation, const Block& block) {
    if (block.kind == BlockKind::None) return "";
    for (const auto& field : block.layout.fields) {
        if (field.content == Content::ReplyToCaller) {
            const Param* reply = ReplyParam(operation);
            return reply ? reply->name : "";
        }
    }
    const Param* param = BlockParam(operation, block.layout);
    return param ? param->name : "";
}

std::vector<FieldText> LayoutFields(const Operation& operation, const Block& block) {
    std::vector<FieldText> fields;
    const bool reply = &block == &operation.output;
    for (const auto& field : block.layout.fields) {
        fields.push_back(FieldText{std::to_string(field.offset), WidthText(field, block.layout),
                                   ContentText(operation, block.layout, field, reply)});
    }
    return fields;
}

std::string LayoutText(const Operation& operation, const Block& block) {
    if (block.kind == BlockKind::None) return "";
    std::string text = BlockText(operation, block);
    const std::vector<FieldText> fields = LayoutFields(operation, block);
    if (fields.size() == 1) {
        const bool zeros = block.layout.fields[0].content == Content::Zeros;
        return text + ": " + (zeros ? "all zeros" : fields[0].content);
    }
    for (size_t i = 0; i < fields.size(); ++i) {
        text += (i == 0 ? ": at " : "; at ") + fields[i].offset + " " + fields[i].width + " " +
                fields[i].content;
    }
    return text;
}

const ResultKindWords& WordsOf(ResultKind kind) {
    const std::string status =
        "TACTO_STATUS_SUCCESS (0): the driver completed the request. TACTO_STATUS_FAILURE "
        "(0xFFFFFFFF): the device could not be opened, or the driver failed the request; "
        "GetLastError() right after the call says why, and TactoLastErrorText puts it into words "
        "(2: the driver is not loaded). TACTO_ERROR_INVALID_PARAMETER (87): the library refused an "
        "argument without a request (see the refusals).";
    const std::string unwritten =
        "A success does not say how much of the reply the driver wrote: what it did not write "
        "keeps what it held before the call.";
    const std::string retries = std::to_string(kBusyRetryTries) + " times, " +
                                std::to_string(kBusyRetryDelay) + " ms apart";
    // clang-format off
    static const ResultKindWords kStatus = {
        "the status result",
        "done", "failed", "The status result",
        status, unwritten};
    static const std::string kRetriedMeaning =
        "the status result of the last try: the request is sent up to " + retries +
        ", while it fails because the device bus is being reset";
    static const ResultKindWords kRetried = {
        kRetriedMeaning.c_str(),
        "done", "failed", "The status result of the last try",
        "As the status result, of the last of the tries: the request is sent again while it "
            "fails with ERROR_BUS_RESET (1111), up to " + retries +
            ": a failure with last error 1111 comes after " +
            std::to_string(kBusyRetryTries) + " requests and " +
            std::to_string(kBusyRetryTries * kBusyRetryDelay / 1000) + " s of sleeping.",
        unwritten};
    static const ResultKindWords kTextSearch = {
        "the status result, or the Windows error code of the allocation when the library cannot "
        "allocate the request's block",
        "done", "failed", "The status result, or the allocation's error code",
        "As the status result, and any other value (a small number such as 8, "
            "ERROR_NOT_ENOUGH_MEMORY) when the library could not allocate the request's block "
            "and made no request: the value is the Windows error code itself, which "
            "GetLastError() gives too.",
        unwritten};
    static const ResultKindWords kStoredValue = {
        "the stored value, or fallback when it cannot be read",
        "read", "not read: the default is given", "The stored value",
        "The setting's stored 32-bit value, or fallback when it cannot be read: an id that is not a "
            "setting id, a per-user key or value that is missing, a per-user value of more than 4 "
            "bytes, a driver that cannot be reached or fails the request. A per-user value of "
            "fewer than 4 bytes, and a driver's reply of fewer than 4 bytes, read as their bytes "
            "followed by zero bytes.",
        "A failure cannot be told from a stored value equal to fallback. To tell them apart, read "
            "twice with two different fallbacks: a stored value comes back both times. After a "
            "read through the driver that failed, GetLastError() holds the request's error."};
    static const ResultKindWords kWritten = {
        "1 when written (or handed to the driver), 0 when not",
        "written", "not written", "Written or not",
        "1: written under the per-user key, or, for a setting under the mouse class key, handed to "
            "the driver, whatever the driver did with it. 0: not written: an id that is not a "
            "setting id, or a per-user key that is missing or cannot be written.",
        "For a setting under the mouse class key, 1 says only that the library made the request: "
            "the driver may not be loaded, or may have refused the value. Read the value back with "
            "ReadRegDw, with two fallbacks, to know that it is stored."};
    static const ResultKindWords kOemAnswer = {
        "the on/off utility's answer (32 bits), 0 without one",
        "answered", "no answer", "The on/off utility's answer",
        "The answer of the on/off utility's window to TPOnOffQueryMessage; 0 when no utility runs, "
            "or when it does not respond (then with last error ERROR_TIMEOUT, 1460).",
        "The result says nothing of the request: after a failed request the utility is told 0 and "
            "its answer is the result all the same, and 0 can be the utility's own answer. "
            "GetTouchPadDisable sends the same request and returns its status result, with the "
            "driver's state."};
    static const ResultKindWords kButtonMonitor = {
        "0 when the driver accepted the request and replied with a word that is not 0, otherwise 1",
        "registered", "not registered", "Registered or not",
        "0: registered: the request succeeded and the driver's reply word is not 0. 1: not "
            "registered: the request failed (GetLastError() then says why), or the driver "
            "replied 0.",
        "The reply word is 0 before the request: a driver that writes fewer than 4 bytes is read "
            "as far as it wrote, and one that writes nothing reads as not registered. Whatever the "
            "result, the request is stored for replay and sent again at the next console connect."};
    static const std::string kOutcomeValues = [] {
        std::string text;
        for (const auto& outcome : Outcomes()) {
            text += std::string(text.empty() ? "" : " ") + outcome.name + " (" +
                    std::to_string(outcome.value) + "): " + outcome.meaning + ".";
        }
        return text + " TACTO_ERROR_INVALID_PARAMETER (87): the block is null or its size word is "
                      "not TACTO_SETTING_RESULT_SIZE; nothing is read or written, and the block is "
                      "left as it is. TactoOutcomeText puts an outcome into words.";
    }();
    static const ResultKindWords kSettingOutcome = {
        "what became of the setting, TACTO_OUTCOME_*, with its place, value and error in the block",
        "stored", "not stored", "What became of the setting",
        kOutcomeValues,
        "A per-user value of any registry type with 4 bytes or fewer reads as stored, its bytes "
            "followed by zero bytes, as ReadRegDw reads it; a driver's reply of fewer than 4 "
            "bytes reads the same way."};
    static const ResultKindWords kOpenStatus = {
        "the status result of opening the driver's device, with no request",
        "opens", "does not open", "The status result of the open",
        "TACTO_STATUS_SUCCESS (0): the device opened, and was closed again at once. "
            "TACTO_STATUS_FAILURE (0xFFFFFFFF): it did not open; GetLastError() right after the "
            "call is the open's error (2: the driver is not loaded), which the block's OpenError "
            "holds too; the block is filled all the same. TACTO_ERROR_INVALID_PARAMETER (87): the "
            "block is null or its size word is not its size; nothing is written into it and the "
            "device is not opened.",
        "A device that opens may still refuse requests, and the answer holds for the moment of the "
            "call: every request opens the device again."};
    static const ResultKindWords kPreviousMode = {
        "the mode before the call, or 87 for a mode that is none of the library's",
        "set", "refused", "The previous mode",
        "TACTO_WARNING_BOX_SHOW (0) or TACTO_WARNING_BOX_HIDE (1): the mode before the call, "
            "which the call has replaced; pass it back to put that mode back. "
            "TACTO_ERROR_INVALID_PARAMETER (87): the mode is neither; nothing changed.",
        ""};
    static const std::string kWarningCodeValues =
        "The number that the box would have shown after \"IOCTL-error : \": " +
        OperationNames([](const Operation& o) { return o.result.box != Box::None; },
                       [](const Operation& o) {
                           return std::to_string(o.result.box_code) + " for " + o.name;
                       }) +
        ". 0 when no box was kept away from the calling thread since its last call of "
        "TactoTakeWarningCode: the call forgets the code, so a second call gives 0.";
    static const ResultKindWords kWarningCode = {
        "the code that the last warning box kept away from the calling thread would have shown, "
        "or 0",
        "taken", "not taken", "The code of a warning box kept away",
        kWarningCodeValues,
        "Only the last box is kept: of two boxes kept away between calls, the second's code "
            "is given. A box that shows, in the mode TACTO_WARNING_BOX_SHOW, leaves no code."};
    // clang-format on
    switch (kind) {
        case ResultKind::SettingOutcome:
            return kSettingOutcome;
        case ResultKind::OpenStatus:
            return kOpenStatus;
        case ResultKind::PreviousMode:
            return kPreviousMode;
        case ResultKind::WarningCode:
            return kWarningCode;
        case ResultKind::Status:
            return kStatus;
        case ResultKind::RetriedStatus:
            return kRetried;
        case ResultKind::TextSearch:
            return kTextSearch;
        case ResultKind::StoredValue:
            return kStoredValue;
        case ResultKind::Written:
            return kWritten;
        case ResultKind::OemAnswer:
            return kOemAnswer;
        case ResultKind::ButtonMonitor:
            return kButtonMonitor;
    }
    return kStatus;
}

const std::vector<OutcomeWords>& Outcomes() {
#define TACTO_OUTCOME(name, meaning) \
    { #name, name, meaning }
    static const std::vector<OutcomeWords> outcomes = {
        TACTO_OUTCOME(TACTO_OUTCOME_STORED,
                      "read: the value is stored, and the block's Value holds it; write: the value "
                      "reached its place (the per-user key holds it, or the driver accepted it)"),
        TACTO_OUTCOME(TACTO_OUTCOME_NOT_STORED,
                      "read: no value of the setting's name is stored at its place (the per-user "
                      "key holds none, or the driver answered 2); Error is 2"),
        TACTO_OUTCOME(TACTO_OUTCOME_NOT_A_SETTING,
                      "the id is no setting's: nothing is read or written, and Place is "
                      "TACTO_PLACE_NONE"),
        TACTO_OUTCOME(TACTO_OUTCOME_NO_USER_KEY,
                      "the per-user key HKEY_CURRENT_USER\\SOFTWARE\\Kovo\\Padrix does not "
                      "exist, and the library never creates it; Error is 2"),
        TACTO_OUTCOME(TACTO_OUTCOME_USER_KEY_ERROR,
                      "the per-user key or the value cannot be read or written; Error is the "
                      "registry's (5: access denied; 234: a value of more than 4 bytes)"),
        TACTO_OUTCOME(TACTO_OUTCOME_DRIVER_UNREACHABLE,
                      "the driver's device does not open, and no request reached the driver; "
                      "Error is the open's (2: the driver is not loaded)"),
        TACTO_OUTCOME(TACTO_OUTCOME_DRIVER_REFUSED,
                      "the driver failed the request; Error is its answer"),
    };
#undef TACTO_OUTCOME
    return outcomes;
}

const std::vector<ResultKind>& ResultKinds() {
    static const std::vector<ResultKind> kinds = {
        ResultKind::Status,        ResultKind::RetriedStatus,  ResultKind::TextSearch,
        ResultKind::StoredValue,   ResultKind::Written,        ResultKind::OemAnswer,
        ResultKind::ButtonMonitor, ResultKind::SettingOutcome, ResultKind::OpenStatus,
        ResultKind::PreviousMode,  ResultKind::WarningCode};
    return kinds;
}

std::vector<std::string> ChannelParagraphs() {
    const auto retried = OperationNames(
        [](const Operation& o) { return o.result.kind == ResultKind::RetriedStatus; });
    const auto clear = OperationNames([](const Operation& o) {
        const std::string place = BlockPlace(o, o.output);
        return !place.empty();
    });
    const auto size_words = OperationNames([](const Operation& o) {
        for (const auto& param : o.params) {
            if (param.size_field_bits && param.kind == Arg::InOut) return true;
        }
        return false;
    });
    return {
        std::string("The device. Each request opens the filter device ") + FilterDevicePathFor(0) +
            ", or " + FilterDevicePathFor(1) +
            " when the value \"KovoDeviceIFSupport\" under "
            "HKEY_LOCAL_MACHINE\\SOFTWARE\\Kovo\\Padrix is 1 (read as 4 bytes whatever its type) "
            "when the process loads the library. The library reads it then, once: a change takes "
            "effect in the processes that load the library afterwards. (Where that key exists but "
            "does not open for reading while it opens for writing, the library writes 0 into the "
            "value first; it creates no key.) The device is opened for reading and writing with "
            "share mode 0, and closed before the call returns: no handle is kept between calls.",
        "One request. An operation that reaches the driver makes one synchronous device-control "
        "request, and the calling thread waits until the driver has completed it. Only " +
            retried +
            " send their request again, while it fails with ERROR_BUS_RESET (1111): up "
            "to " +
            std::to_string(kBusyRetryTries) + " tries with a sleep of " +
            std::to_string(kBusyRetryDelay) + " ms after each, so at most " +
            std::to_string(kBusyRetryTries) + " requests and " +
            std::to_string(kBusyRetryTries * kBusyRetryDelay / 1000) +
            " s of sleeping. The warning box holds the calling thread until it is closed, and "
            "GetTPOnOffStatus waits for the on/off utility's answer. The library keeps nothing "
            "between calls but the replay table, whose slots it writes and reads under a flag of "
            "their own: calls from any threads and processes are otherwise independent of each "
            "other. (The replay of the replayable registrations, after a console connect, is "
            "the library's own request, on the thread of its window.)",
        "The input. A block reaches the driver behind a 16-bit zero word, so the driver sees its "
        "size plus 2 bytes; one request carries a block of at most " +
            std::to_string(kMaxInputBlockSize) +
            " bytes. What the library reads of the caller's memory (a caller's block, the words "
            "at a pointer) it reads during the call, and keeps nothing of it.",
        "The reply. The library never learns how many bytes the driver wrote: a request that "
        "succeeded reports success whatever the driver wrote, and the bytes that it did not write "
        "keep what they held. Clear (or fill with a pattern) the caller's memory that receives a "
        "reply before the call, to tell the reply from what was there before; these operations "
        "write into the caller's memory: " +
            clear +
            ". The driver's reply may write over the size word at the start of a caller's block: "
            "set it again before every call that uses the block again, for " +
            size_words + ".",
    };
}

std::string BoxParagraph() {
    return "The warning box is a modal message box with the title \"WARNING\", the text \"KOVO "
           "driver has found IOCTL-error : <code>\", an exclamation icon and an OK button, owned "
           "by no window. The calling thread waits in it until someone closes it: an unattended "
           "program, or a service whose desktop nobody sees, waits for ever. A program avoids it "
           "by setting the size word of each block that has one before every call; the box that "
           "follows a block that the driver refuses with 87 cannot be ruled out by the caller, so "
           "a program that cannot wait for a user makes those calls on a thread of their own, or "
           "closes the box from another thread: it is a top-level dialog of class \"#32770\" with "
           "the title \"WARNING\" in the calling process, and posting it WM_COMMAND with IDOK "
           "closes it (as the tacto tool does).";
}

const std::vector<SettingPlace>& SettingPlaces() {
    static const std::vector<SettingPlace> places = {
#define TACTO_SETTING_ROW(id, name, mode2, mode3) \
    {id, #name, SettingKeyIndexFor(id, 2) == kUserKey, SettingKeyIndexFor(id, 3) == kUserKey},
#include "tacto/settings.inc"
#undef TACTO_SETTING_ROW
    };
    return places;
}

std::string SettingPlacesText() {
    std::vector<std::string> both, to_user, to_class;
    for (const auto& setting : SettingPlaces()) {
        const std::string name =
            std::string(setting.name) + " (" + std::to_string(setting.id) + ")";
        if (setting.user_key_mode2 && setting.user_key_mode3) both.push_back(name);
        if (!setting.user_key_mode2 && setting.user_key_mode3) to_user.push_back(name);
        if (setting.user_key_mode2 && !setting.user_key_mode3) to_class.push_back(name);
    }
    auto list = [](const std::vector<std::string>& names) {
        std::string text;
        for (size_t i = 0; i < names.size(); ++i) {
            text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
        }
        return text;
    };
    std::string text = "Under the per-user key in both store modes: " + list(both) + ".";
    if (!to_user.empty()) text += " Store mode 3 moves these there as well: " + list(to_user) + ".";
    if (!to_class.empty()) {
        text += " Store mode 3 moves these to the mouse class key: " + list(to_class) + ".";
    }
    return text + " Every other setting lives under the mouse class key in both store modes.";
}

std::string DriverErrorText(DWORD error, bool class_key_read) {
    if (error == ERROR_FILE_NOT_FOUND)
        return class_key_read ? "the value is not stored there" : "not found";
    return TactoLastErrorText(error);
}

std::string VerdictText(ResultKind kind, bool done, const std::string& why) {
    const ResultKindWords& words = WordsOf(kind);
    const std::string verdict = done ? words.success : words.failure;
    return why.empty() ? verdict : verdict + ": " + why;
}

}  // namespace tacto_tool
