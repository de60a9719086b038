// The words of the reference, the tool and the panel: what each field of an operation's row
// means, and what each result kind's values mean.
#include "meaning.h"

#include <cstdio>
#include <initializer_list>

#include "core/driver_channel.h"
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
    return WordsOf(operation.result.kind).meaning;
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

const ResultKindWords& WordsOf(ResultKind kind) {
    // clang-format off
    static const ResultKindWords kStatus = {
        "the status result",
        "done", "failed"};
    static const ResultKindWords kRetried = {
        "the status result of the last try: the request is sent up to 25 times, 200 ms apart, "
        "while it fails because the device bus is being reset",
        "done", "failed"};
    static const ResultKindWords kTextSearch = {
        "the status result, or the Windows error code of the allocation when the library cannot "
        "allocate the request's block",
        "done", "failed"};
    static const ResultKindWords kStoredValue = {
        "the stored value, or the default when it cannot be read",
        "read", "not read: the default is given"};
    static const ResultKindWords kWritten = {
        "1 when written (or handed to the driver), 0 when not",
        "written", "not written"};
    static const ResultKindWords kOemAnswer = {
        "the on/off utility's answer (32 bits), 0 without one",
        "answered", "no answer"};
    static const ResultKindWords kButtonMonitor = {
        "0 when the driver accepted the request and replied with a word that is not 0, otherwise 1",
        "registered", "not registered"};
    // clang-format on
    switch (kind) {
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
