#include "call.h"

#include <algorithm>

#include "core/config.h"
#include "core/driver_channel.h"
#include "device.h"
#include "meaning.h"
#include "settings.h"
#include "tacto.h"
#include "trace.h"

namespace tacto_tool {
namespace {

// The reply bytes that a reply line shows in hex; more are summed up.
constexpr size_t kShownReplyBytes = 64;

// A field of the reply in words: a number where it is one, else its bytes.
std::string FieldValue(const ReplyField& field) {
    const std::vector<BYTE>& bytes = field.bytes;
    if (bytes.size() == 4) {
        const DWORD word = Words32(bytes, 0, 4)[0];
        return std::to_string(word) + " (" + Hex(word) + ")";
    }
    if (bytes.size() == 2 || bytes.size() == 1)
        return std::to_string(bytes[0] | (bytes.size() == 2 ? bytes[1] << 8 : 0));
    return std::to_string(bytes.size()) + " bytes: " + HexBytes(bytes, kShownReplyBytes);
}

// Why the library refused a call before any request, from the operation's row, when the
// arguments meet the row's refusal and the result is the one the row gives for it; else "".
std::string LibraryRefusal(const Call& call, const Outcome& outcome) {
    const Operation& operation = *call.operation;
    std::string null_pointer, size_word;
    for (size_t i = 0, buffer = 0; i < call.slots.size(); ++i) {
        const Param& param = operation.params[i];
        if (IsNumber(param.kind)) continue;
        const bool is_null =
            param.kind == Arg::Text ? call.slots[i] == 0 : call.buffers[buffer++].null;
        if (is_null && null_pointer.empty()) null_pointer = param.name;
        if (param.size_field_bits) {
            size_word = "the size word of " + std::string(param.name) + " is not " +
                        std::to_string(param.size);
        }
    }
    const bool refused87 = outcome.result == TACTO_ERROR_INVALID_PARAMETER;
    const bool failed = outcome.result == TACTO_STATUS_FAILURE;
    std::string reason;
    switch (operation.result.refusal) {
        case Refusal::None:
            break;
        case Refusal::Null:
            if (refused87 && !null_pointer.empty()) reason = null_pointer + " is null";
            break;
        case Refusal::NullOrSizeWord:
            if (refused87) reason = !null_pointer.empty() ? null_pointer + " is null" : size_word;
            break;
        case Refusal::UnknownMode:
            if (refused87) reason = "the mode is none of the library's";
            break;
        case Refusal::LongText:
            if (refused87) reason = "the text is longer than one request carries";
            break;
        case Refusal::SizeAboveFrame:
            if (refused87) reason = "the size is above what one request carries";
            break;
        case Refusal::NullFails:
            if (failed && !null_pointer.empty()) reason = null_pointer + " is null";
            break;
        case Refusal::NullInputFails:
            if (failed && outcome.last_error == ERROR_INVALID_PARAMETER && !null_pointer.empty())
                reason = null_pointer + " is null";
            break;
    }
    if (reason.empty()) return "";
    return "the library refused the request without sending it: " + reason + " (result " +
           Hex(outcome.result) +
           (failed ? ", last error " + std::to_string(outcome.last_error) : std::string()) + ")";
}

// Why the call's request did not succeed, or "" when it did: what the driver answered where the
// requests are seen, else the last error.
std::string RequestProblem(const CallReport& report, bool traced) {
    // With tracing, the first failed request gives the reason, even if later ones succeeded. When
    // no request was seen at all, the driver is probed, since a device that cannot be opened
    // explains the silence.
    if (traced) {
        for (const auto& request : report.requests) {
            if (!request.succeeded) {
                return "the driver answered error " + std::to_string(request.error) + ": " +
                       RequestErrorText(request);
            }
        }
        if (!report.requests.empty()) return "";
        const DWORD open_error = OpenDriverError();
        return open_error ? DriverNotLoaded(open_error) : "";
    }
    // Without a trace the last error is the only evidence, and zero counts as success.
    return report.outcome.last_error ? RequestFailure(report.outcome.last_error) : "";
}

// The status result: 0 done, else refused by the library or failed with the last error.
std::string StatusProblem(const Call& call, const Outcome& outcome) {
    if (outcome.result == TACTO_STATUS_SUCCESS) return "";
    // Tried before the general texts because it names the argument at fault.
    std::string refusal = LibraryRefusal(call, outcome);
    if (!refusal.empty()) return refusal;
    if (outcome.result == TACTO_STATUS_FAILURE) return RequestFailure(outcome.last_error);
    if (outcome.result == TACTO_ERROR_INVALID_PARAMETER)
        return "the library refused the request (result 87)";
    if (call.operation->result.kind == ResultKind::TextSearch)
        return "the library could not allocate the request's block (error " +
               std::to_string(outcome.result) + ")";
    return "the operation answered " + Hex(outcome.result);
}

// What became of a setting, from the outcome and the block that the library filled.
std::string SettingOutcomeProblem(const Call& call, const Outcome& outcome) {
    if (outcome.result == TACTO_OUTCOME_STORED) return "";
    const std::string refusal = LibraryRefusal(call, outcome);
    if (!refusal.empty()) return refusal;
    std::string why = TactoOutcomeText(outcome.result);
    for (const auto& buffer : call.buffers) {
        if (buffer.bytes.size() != sizeof(TactoSettingResult)) continue;
        const DWORD error = reinterpret_cast<const TactoSettingResult*>(buffer.bytes.data())->Error;
        if (!error) continue;
        // The error in words where it is the open's or the driver's; the outcome says the rest.
        why += " (error " + std::to_string(error);
        if (outcome.result == TACTO_OUTCOME_DRIVER_UNREACHABLE) {
            why += std::string(": ") + TactoLastErrorText(error);
        } else if (outcome.result == TACTO_OUTCOME_DRIVER_REFUSED) {
            why += ": " + DriverErrorText(error, false);
        }
        why += ")";
    }
    return why;
}

// The setting that a settings operation's first argument names, or null.
const Setting* SettingOf(const Call& call) {
    // A call without arguments looks up id 0. The whole id is compared, so 0x10074 does not match
    // 116.
    const DWORD id = call.slots.empty() ? 0 : call.slots[0];
    for (const auto& setting : Settings()) {
        if (setting.id == id) return &setting;
    }
    return nullptr;
}

// Whether a value of that name is stored under the per-user key.
bool StoredUnderUserKey(const char* name) {
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kPadrixKeyPath, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    DWORD size = 0;
    // With no data buffer the query only asks whether the value exists, so its type and length do
    // not matter.
    const bool stored =
        RegQueryValueExA(key, name, nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS;
    RegCloseKey(key);
    return stored;
}

}  // namespace

// False means only that the export was not found and nothing ran. A call that ran and failed still
// returns true, with the failure described in the report.
bool RunCall(Backend& backend, Call& call, CallReport* report, std::string* error) {
    void* function = backend.Resolve(call.export_name);
    if (!function) {
        *error = call.export_name + " is not exported by " + backend.Description();
        return false;
    }
    // Drops requests recorded earlier, so that the report holds those of this call alone.
    backend.TakeTrace();
    report->outcome = Invoke(function, call);
    report->requests = backend.TakeTrace();
    report->boxes = backend.TakeBoxes();
    JudgeCall(call, backend.CanTrace(), report);
    return true;
}

void JudgeCall(const Call& call, bool traced, CallReport* report) {
    const Outcome& outcome = report->outcome;
    const ResultKind kind = call.operation->result.kind;
    std::string why;
    switch (kind) {
        case ResultKind::Status:
        case ResultKind::RetriedStatus:
        case ResultKind::TextSearch:
        case ResultKind::OpenStatus:
            why = StatusProblem(call, outcome);
            break;
        case ResultKind::SettingOutcome:
            why = SettingOutcomeProblem(call, outcome);
            break;
        case ResultKind::PreviousMode:
            why = LibraryRefusal(call, outcome);
            break;
        case ResultKind::WarningCode:
            break;
        case ResultKind::StoredValue: {
            // The default comes back on any failure: what the request or the key holds tells.
            const Setting* setting = SettingOf(call);
            if (!setting) {
                why = "not a setting id";
            } else if (UnderUserKey(setting->id)) {
                if (!StoredUnderUserKey(setting->name))
                    why = "the value is not stored under the per-user key " +
                          std::string(kUserKeyName);
            } else {
                why = RequestProblem(*report, traced);
            }
            break;
        }
        case ResultKind::Written: {
            // A write handed to the driver gives 1 whatever the driver did with it.
            const Setting* setting = SettingOf(call);
            if (!setting) {
                if (outcome.result == 0) why = "not a setting id";
            } else if (UnderUserKey(setting->id)) {
                if (outcome.result == 0) {
                    const LSTATUS status = OpenUserKeyError(KEY_WRITE);
                    why = status == ERROR_SUCCESS ? "the library did not write it"
                                                  : UserKeyProblem(status, "writing");
                }
            } else {
                why = RequestProblem(*report, traced);
            }
            break;
        }
        case ResultKind::OemAnswer:
            // The utility answers whatever the request gave it.
            why = RequestProblem(*report, traced);
            if (!why.empty()) {
                why = "the request failed (" + why + "), so the utility's answer " +
                      std::to_string(outcome.result) + " is not the touchpad's state";
            } else if (!FindWindowA(TACTO_ONOFF_UTILITY_CLASS, nullptr)) {
                why = "the on/off utility is not running (no window of class \"" +
                      std::string(TACTO_ONOFF_UTILITY_CLASS) + "\")";
            } else if (outcome.last_error == ERROR_TIMEOUT) {
                // The library gives up on a utility that does not respond and returns 0.
                why = "the on/off utility does not respond (error " +
                      std::to_string(ERROR_TIMEOUT) + ")";
            }
            break;
        case ResultKind::ButtonMonitor:
            if (outcome.result != 0) {
                why = RequestProblem(*report, traced);
                if (why.empty()) why = "the driver replied 0";
            }
            break;
    }
    report->done = why.empty();
    report->problem = why;
    // A refusal of the library is said as such, whatever the kind's words for a failure, and
    // a setting's outcome is its own verdict.
    const bool refused = !ReportsStatus(*call.operation) && !LibraryRefusal(call, outcome).empty();
    const bool outcome_said = kind == ResultKind::SettingOutcome && !why.empty();
    report->verdict = refused || outcome_said ? why : VerdictText(kind, report->done, why);
}

std::string CallHead(const Call& call) {
    std::string head = call.export_name + "(";
    // The two counters advance differently: texts holds an entry only for a text that is not null,
    // while buffers has one for each block, null or not. Moving the text counter on a null would
    // shift every later text.
    size_t buffer = 0, text = 0;
    for (size_t i = 0; i < call.slots.size(); ++i) {
        const Param& param = call.operation->params[i];
        std::string shown;
        if (param.kind == Arg::Text) {
            shown = call.slots[i] ? "\"" + call.texts[text++] + "\"" : "null";
        } else if (IsNumber(param.kind)) {
            shown = Hex(call.slots[i]);
        } else {
            const Buffer& b = call.buffers[buffer++];
            shown = b.null ? "null" : "<" + std::to_string(b.bytes.size()) + " bytes>";
        }
        // Joins the arguments as name=value, for example Name(text="ab", block=<4 bytes>).
        head += (i ? ", " : "") + std::string(param.name) + "=" + shown;
    }
    return head + ")";
}

std::string ResultWords(const Call& call, const CallReport& report) {
    // A status has a general meaning by its number; the other kinds need the verdict that
    // JudgeCall worked out.
    return ReportsStatus(*call.operation) ? ResultMeaning(report.outcome.result) : report.verdict;
}

std::string BoxReport(const BoxEntry& box) {
    return "message box \"" + box.title + "\": " + box.text + " (answered OK)";
}

std::vector<std::string> CallResultLines(const Call& call, const CallReport& report) {
    std::vector<std::string> lines = {CallHead(call)};
    lines.push_back("  result      " + Hex(report.outcome.result) + " (" +
                    ResultWords(call, report) + ")");
    for (const auto& warning : call.warnings) lines.push_back("  warning     " + warning);
    if (!report.done) lines.push_back("  why         " + report.problem);
    lines.push_back("  last error  " + std::to_string(report.outcome.last_error) + ": " +
                    TactoLastErrorText(report.outcome.last_error));
    for (const auto& box : report.boxes) lines.push_back("  " + BoxReport(box));
    if (!report.done) return lines;
    for (const auto& field : ReplyFields(call)) {
        lines.push_back("  reply       " + field.name + " at " + std::to_string(field.offset) +
                        ": " + FieldValue(field) +
                        (field.content.empty() ? "" : "; " + field.content));
    }
    return lines;
}

std::vector<ReplyField> ReplyFields(const Call& call) {
    const Operation& operation = *call.operation;
    const std::string place = BlockPlace(operation, operation.output);
    std::vector<ReplyField> fields;
    for (const auto& buffer : call.buffers) {
        if (buffer.null || place.empty() || buffer.name != place) continue;
        const std::vector<FieldText> words = LayoutFields(operation, operation.output);
        const std::vector<Field>& layout = operation.output.layout.fields;
        for (size_t i = 0; i < layout.size() && layout[i].offset < buffer.bytes.size(); ++i) {
            // A field of the caller's size takes the rest of the buffer.
            const size_t end =
                layout[i].width
                    ? std::min<size_t>(buffer.bytes.size(), layout[i].offset + layout[i].width)
                    : buffer.bytes.size();
            fields.push_back({layout[i].member,
                              buffer.name,
                              layout[i].offset,
                              {buffer.bytes.begin() + layout[i].offset, buffer.bytes.begin() + end},
                              words[i].content});
        }
        return fields;
    }
    for (const auto& buffer : call.buffers) {
        if (IsReply(buffer.kind) && !buffer.null)
            fields.push_back({buffer.name, buffer.name, 0, buffer.bytes, ""});
    }
    return fields;
}

bool ReplyShowsWhole(const Call& call, const CallReport& report, const Buffer& buffer) {
    if (!report.done || buffer.null) return false;
    size_t shown = 0;
    for (const auto& field : ReplyFields(call)) {
        if (field.buffer != buffer.name) continue;
        if (field.bytes.size() > kShownReplyBytes) return false;
        shown += field.bytes.size();
    }
    return shown == buffer.bytes.size();
}

}  // namespace tacto_tool
