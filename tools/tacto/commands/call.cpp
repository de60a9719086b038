// tacto call OPERATION [ARGS...]: any operation by any of its export names, its result judged by
// the operation's result kind.
#include "call.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "command.h"
#include "meaning.h"
#include "output.h"

namespace tacto_tool {
namespace {

// The core's lines of the call, as the panel shows them; then the requests under --trace and
// the bytes of each buffer that the reply lines do not show whole.
void PrintText(Context& context, const Call& call, const CallReport& report,
               const std::string& out_file) {
    for (const auto& line : CallResultLines(call, report)) std::printf("%s\n", line.c_str());
    if (context.options.trace) PrintRequests(&report.requests, context.backend.CanTrace());
    for (const auto& buffer : call.buffers) {
        if (buffer.null) {
            std::printf("  %s: null\n", buffer.name.c_str());
        } else if (!out_file.empty() && IsReply(buffer.kind)) {
            std::printf("  %s: %zu bytes, written to %s\n", buffer.name.c_str(),
                        buffer.bytes.size(), out_file.c_str());
        } else if (!ReplyShowsWhole(call, report, buffer)) {
            std::printf("  %s: %zu bytes\n", buffer.name.c_str(), buffer.bytes.size());
            PrintDump(buffer.bytes);
        }
    }
}

void PrintJsonReport(Context& context, const Call& call, const CallReport& report,
                     const std::string& out_file, const std::string& problem) {
    Json boxes = Json::array();
    for (const auto& box : report.boxes)
        boxes.push_back({{"title", box.title}, {"text", box.text}});
    Json object = {{"export", call.export_name},
                   {"result", report.outcome.result},
                   {"meaning", ResultWords(call, report)},
                   {"done", report.done},
                   {"verdict", report.verdict},
                   {"last_error", report.outcome.last_error},
                   {"warnings", call.warnings},
                   {"boxes", boxes}};
    if (context.options.trace) AddRequests(&object, &report.requests, context.backend.CanTrace());
    Json buffers = Json::object();
    for (const auto& buffer : call.buffers)
        buffers[buffer.name] = buffer.null ? Json(nullptr) : Json(buffer.bytes);
    object["buffers"] = buffers;
    if (!out_file.empty()) object["out"] = out_file;
    object["error"] = problem.empty() ? Json(nullptr) : Json(problem);
    PrintJson(object);
}

// The reply buffers, one after the other, into the file.
bool WriteReplies(const Call& call, FILE* file) {
    // After the first short write the && skips the remaining buffers, since the file is already
    // incomplete.
    bool saved = true;
    for (const auto& buffer : call.buffers) {
        if (IsReply(buffer.kind) && !buffer.null)
            saved = saved && std::fwrite(buffer.bytes.data(), 1, buffer.bytes.size(), file) ==
                                 buffer.bytes.size();
    }
    // fclose stands first so that the file is closed even after a failed write. Its result counts
    // too, because buffered bytes may reach the disk only now. The caller must not use `file`
    // afterwards.
    return std::fclose(file) == 0 && saved;
}

}  // namespace

int CallCommand(Context& context, const Arguments& args) {
    const Command& command = *FindCommand("call");
    if (args.empty()) return context.UsageError("call: no operation given", command.usage);
    std::string export_name;
    const Operation* operation = LookUpOperation(context, args[0], command.usage, &export_name);
    if (!operation) return kExitUsage;
    const std::string usage = "call " + export_name + " " + Usage(*operation);
    Call call;
    std::string error;
    if (!PrepareCall(*operation, export_name, {args.begin() + 1, args.end()}, &call, &error))
        return context.UsageError(error, usage);
    const std::string out = context.Value("--out");
    FILE* out_file = nullptr;
    if (context.Has("--out")) {
        bool replies = false;
        for (const auto& param : operation->params) replies = replies || IsReply(param.kind);
        if (!replies)
            return context.UsageError(export_name + " fills no buffer for --out to write", usage);
        out_file = std::fopen(out.c_str(), "wb");
        if (!out_file)
            return context.UsageError("cannot write " + out + " (" + std::strerror(errno) + ")",
                                      usage);
    }
    CallReport report;
    if (!RunCall(context.backend, call, &report, &error)) {
        if (out_file) std::fclose(out_file);
        return context.Failure(error);
    }
    // A status result's failure is its reason alone; other kinds say which of their failures.
    std::string problem = ReportsStatus(*operation) ? report.problem
                          : report.done             ? ""
                                                    : report.verdict;
    if (out_file && !WriteReplies(call, out_file) && problem.empty())
        problem = "cannot write " + out;
    if (context.options.json) {
        PrintJsonReport(context, call, report, out, problem);
    } else {
        PrintText(context, call, report, out);
    }
    for (const auto& warning : call.warnings) context.Tell("warning: " + warning);
    if (problem.empty()) return kExitOk;
    context.Tell(problem);
    return kExitFailed;
}

}  // namespace tacto_tool
