// The words of the reference, the tool and the panel: what each field of an operation's row
// means, what each field of its blocks holds, and what each result kind's values mean.
#include "meaning.h"

#include <cstdio>
#include <initializer_list>

#include "core/driver_channel.h"
#include "settings/setting_routes.h"
#include "tacto.h"

namespace tacto_tool {
namespace {

std::string Names(const std::vector<const Param*>& params) {
    std::vector<std::string> names;
    for (const Param* param : params) names.push_back(param->name);
    return ListText(names);
}

// The arguments of any of these kinds, in their order.
std::vector<const Param*> ParamsOf(const Operation& operation, std::initializer_list<Arg> kinds) {
    // The outer loop runs over the parameters, so the result keeps their order whatever the order
    // of kinds; a kind listed twice would give its parameters twice. The pointers lead into
    // operation.params and hold as long as the operation does.
    std::vector<const Param*> params;
    for (const auto& param : operation.params) {
        for (const Arg kind : kinds) {
            if (param.kind == kind) params.push_back(&param);
        }
    }
    return params;
}

// Texts count here along with the blocks: whatever is not a number is passed by address.
std::vector<const Param*> PointerParams(const Operation& operation) {
    std::vector<const Param*> pointers;
    for (const auto& param : operation.params) {
        if (!IsNumber(param.kind)) pointers.push_back(&param);
    }
    return pointers;
}

// Worded to stand before "is null": one pointer gives "block is null", two give "any of block and
// reply is null".
std::string Pointers(const Operation& operation) {
    const std::vector<const Param*> pointers = PointerParams(operation);
    std::string text = Names(pointers);
    return pointers.size() > 1 ? "any of " + text : text;
}

// The size word that a block starts with, as the caller must set it.
std::string SizeWordText(const Operation& operation) {
    // The first parameter with a size field decides. Without one the text is empty, so a row whose
    // refusal or box mentions a size word needs such a parameter.
    for (const auto& param : operation.params) {
        if (param.size_field_bits) return std::to_string(param.size);
    }
    return "";
}

// Puts size, meaning and place into one phrase: a fixed block of 16 bytes reads like "16 bytes:
// the state at `state`". The place is left out when BlockPlace finds no argument for the block.
// For a text, block.size is what is added to the length, not a total.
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

// A text's field is settled before the switch, since its length depends on the argument and not on
// field.width. A width of 0 means the caller's size only if the whole layout has size 0 as well.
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

std::string Joined(const std::vector<std::string>& parts, const std::string& separator) {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) text += (i == 0 ? "" : separator) + parts[i];
    return text;
}

std::string ListText(const std::vector<std::string>& items) {
    std::string text;
    for (size_t i = 0; i < items.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
    }
    return text;
}

// The digits are a minimum, not a cut: 87 with 4 digits gives 0x0057, while 0x12345 with 4 keeps
// all five. The buffer has room for the prefix, 13 digits and the closing zero byte.
std::string Hex(DWORD value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*lX", digits, static_cast<unsigned long>(value));
    return text;
}

// A limit of 0 means no limit. With a limit of 2, the bytes 01 02 03 give "01 02 ...". A complete
// text can go back through ParseData; a shortened one is refused there because of its dots.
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

// Lays the bytes out sixteen to a line: the offset in hex, the bytes, then the same bytes as
// characters. Eighteen bytes give two lines, starting with 0000 and 0010; an empty buffer gives
// none.
std::vector<std::string> DumpLines(const std::vector<BYTE>& bytes) {
    std::vector<std::string> lines;
    for (size_t row = 0; row < bytes.size(); row += 16) {
        char offset[16];
        std::snprintf(offset, sizeof offset, "%04zx ", row);
        std::string line = offset, text;
        // Visits all sixteen places even in a short last row, so the padding keeps the character
        // column in line with the rows above.
        for (size_t i = row; i < row + 16; ++i) {
            if (i < bytes.size()) {
                char pair[4];
                std::snprintf(pair, sizeof pair, " %02x", bytes[i]);
                line += pair;
                // Printable ASCII runs from 0x20 to 0x7E. The rest, 0x7F included, becomes a dot,
                // so that each byte takes one column.
                text += bytes[i] >= 0x20 && bytes[i] < 0x7F ? char(bytes[i]) : '.';
            } else {
                // As wide as the space and two digits of a byte that is there.
                line += "   ";
            }
        }
        lines.push_back(line + "  " + text);
    }
    return lines;
}

// It is not told the result kind, so it suits results that are a status; a value beyond the three
// codes, such as a Windows error code, comes out as a plain decimal number.
std::string ResultMeaning(DWORD result) {
    if (result == TACTO_STATUS_SUCCESS) return "success";
    if (result == TACTO_STATUS_FAILURE) return "failed";
    if (result == TACTO_ERROR_INVALID_PARAMETER) return "refused: invalid parameter";
    return std::to_string(result);
}

// The phrases that several kinds share are built first. The size clause is empty without a size
// field; with a 32-bit one and a size of 24, an In block reads "pointer to 24 bytes, read,
// starting with its u32 size 24".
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
            // Here param.size is a minimum. PrepareCall keeps to the same rule and makes such a
            // buffer no smaller, even when the size argument is lower.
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

// Both box kinds share the size word check. SizeWordOrRefusal adds a refusal by the driver, which
// comes after a request, so a correct size word does not rule that box out.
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
    return Joined(sentences, " ");
}

// Joins the row's note and the derived sentences, with a space only when both are there. A row
// without a note has to hold an empty text, since its first character is looked at.
std::string AboutText(const Operation& operation) {
    const std::string behaviour = BehaviourText(operation);
    if (behaviour.empty()) return operation.note;
    return operation.note[0] ? std::string(operation.note) + " " + behaviour : behaviour;
}

// Names the argument whose memory holds the block. One ReplyToCaller field settles it for the
// whole block, which then belongs to the operation's reply argument, even if that lookup finds
// nothing; without such a field BlockParam decides. An empty text means that no argument was
// found, and BlockText and ChannelParagraphs both test for it.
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
    // The direction is told by address, so the caller has to pass operation.output itself: a copy
    // of it would be described as an input.
    const bool reply = &block == &operation.output;
    for (const auto& field : block.layout.fields) {
        fields.push_back(FieldText{std::to_string(field.offset), WidthText(field, block.layout),
                                   ContentText(operation, block.layout, field, reply)});
    }
    return fields;
}

// A layout of one field is written without offset and width, as the block's own phrase comes
// before it. Several fields are chained, for instance ": at 0 u16 0; at 2 u32 `value`".
std::string LayoutText(const Operation& operation, const Block& block) {
    if (block.kind == BlockKind::None) return "";
    std::string text = BlockText(operation, block);
    const std::vector<FieldText> fields = LayoutFields(operation, block);
    if (fields.size() == 1) {
        // ContentText gives a bare "0" for zeros, which would read as a single number when it
        // describes a whole block.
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
    const std::string retries = std::to_string(kBusyRetryTries) + " times, " +
                                std::to_string(kBusyRetryDelay) + " ms apart";
    // clang-format off
    static const ResultKindWords kStatus = {
        "the status result",
        "done", "failed", "The status result"};
    static const std::string kRetriedMeaning =
        "the status result of the last try: the request is sent up to " + retries +
        ", while it fails because the device bus is being reset";
    static const ResultKindWords kRetried = {
        kRetriedMeaning.c_str(),
        "done", "failed", "The status result of the last try"};
    static const ResultKindWords kTextSearch = {
        "the status result, or the Windows error code of the allocation when the library cannot "
        "allocate the request's block",
        "done", "failed", "The status result, or the allocation's error code"};
    static const ResultKindWords kStoredValue = {
        "the stored value, or fallback when it cannot be read",
        "read", "not read: the default is given", "The stored value"};
    static const ResultKindWords kWritten = {
        "1 when written (or handed to the driver), 0 when not",
        "written", "not written", "Written or not"};
    static const ResultKindWords kOemAnswer = {
        "the on/off utility's answer (32 bits), 0 without one",
        "answered", "no answer", "The on/off utility's answer"};
    static const ResultKindWords kButtonMonitor = {
        "0 when the driver accepted the request and replied with a word that is not 0, otherwise 1",
        "registered", "not registered", "Registered or not"};
    static const ResultKindWords kSettingOutcome = {
        "what became of the setting, TACTO_OUTCOME_*, with its place, value and error in the block",
        "stored", "not stored", "What became of the setting"};
    static const ResultKindWords kOpenStatus = {
        "the status result of opening the driver's device, with no request",
        "opens", "does not open", "The status result of the open"};
    static const ResultKindWords kPreviousMode = {
        "the mode before the call, or 87 for a mode that is none of the library's",
        "set", "refused", "The previous mode"};
    static const ResultKindWords kWarningCode = {
        "the code that the last warning box kept away from the calling thread would have shown, "
        "or 0",
        "taken", "not taken", "The code of a warning box kept away"};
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

const std::vector<ResultKind>& ResultKinds() {
    static const std::vector<ResultKind> kinds = {
        ResultKind::Status,        ResultKind::RetriedStatus,  ResultKind::TextSearch,
        ResultKind::StoredValue,   ResultKind::Written,        ResultKind::OemAnswer,
        ResultKind::ButtonMonitor, ResultKind::SettingOutcome, ResultKind::OpenStatus,
        ResultKind::PreviousMode,  ResultKind::WarningCode};
    return kinds;
}

// Each row of settings.inc expands to one entry. The row's own mode2 and mode3 columns are not
// used; the place in store modes 2 and 3 comes from SettingKeyIndexFor, so the table agrees with
// that function's routing. It is built on the first call and then shared.
const std::vector<SettingPlace>& SettingPlaces() {
    static const std::vector<SettingPlace> places = {
#define TACTO_SETTING_ROW(id, name, mode2, mode3) \
    {id, #name, SettingKeyIndexFor(id, 2) == kUserKey, SettingKeyIndexFor(id, 3) == kUserKey},
#include "tacto/settings.inc"
#undef TACTO_SETTING_ROW
    };
    return places;
}

// ERROR_FILE_NOT_FOUND is worded here before TactoLastErrorText sees it, because that function's
// words for 2 are about a driver that is not loaded, as the status text in WordsOf says. The flag
// chooses between a value missing under the class key and a plain "not found".
std::string DriverErrorText(DWORD error, bool class_key_read) {
    if (error == ERROR_FILE_NOT_FOUND)
        return class_key_read ? "the value is not stored there" : "not found";
    return TactoLastErrorText(error);
}

// The caller decides whether the call is done, since success is a different number for different
// kinds; this function only picks the words. A stored value that was not read, with "not found" as
// the reason, gives "not read: the default is given: not found". A reason is appended to a success
// too.
std::string VerdictText(ResultKind kind, bool done, const std::string& why) {
    const ResultKindWords& words = WordsOf(kind);
    const std::string verdict = done ? words.success : words.failure;
    return why.empty() ? verdict : verdict + ": " + why;
}

}  // namespace tacto_tool
