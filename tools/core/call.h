// A call of any operation of the catalogue, judged by its operation's result kind: a status
// result, a value not written, a monitor not registered, the on/off utility's answer after a
// failed request, a stored value or the default, each said in the words of the reference.
#ifndef TACTO_TOOLS_CALL_H
#define TACTO_TOOLS_CALL_H

#include <string>
#include <vector>

#include "backend.h"
#include "invoke.h"

namespace tacto_tool {

struct CallReport {
    Outcome outcome{0, 0};
    std::vector<TraceEntry> requests;  // where the backend sees them
    std::vector<BoxEntry> boxes;       // the warning boxes answered during the call
    bool done = false;                 // the operation did its work
    std::string verdict;               // the result kind's words: "done", "not written: ..."
    std::string problem;               // why it did not do its work; empty when done
};

// Calls the prepared call's export through the backend; false with the reason when the library
// does not export it.
bool RunCall(Backend& backend, Call& call, CallReport* report, std::string* error);

// The verdict on a call that ran: whether its operation did its work, and why not.
void JudgeCall(const Call& call, bool traced, CallReport* report);

// The call as it passes its arguments: "IOCTL_GetVersion(legacyDevice=0x00000000,
// replyBuffer=<16 bytes>, replySize=0x00000010)": numbers in hex, texts quoted, buffers by size.
std::string CallHead(const Call& call);

// The result in words: a status result as its meaning ("success", "failed"), any other kind
// as its verdict.
std::string ResultWords(const Call& call, const CallReport& report);

// A warning box that showed during a call, as both front-ends report it: `message box
// "WARNING": KOVO driver has found IOCTL-error : 428 (answered OK)`.
std::string BoxReport(const BoxEntry& box);

// What both front-ends say of a call that ran, a line each: the call with its arguments
// (CallHead), then, indented, each under its label: the result and what it means, a warning on
// an argument as it reached the driver, why the operation did not do its work, the last error in
// words, each warning box (BoxReport), and, when the operation did its work, the reply by the
// fields of its block (ReplyFields): after a failure the caller's memory holds no reply.
// The requests follow where a front-end shows them (RequestLines).
std::vector<std::string> CallResultLines(const Call& call, const CallReport& report);

// A field of the reply, as the caller's memory holds it after the call.
struct ReplyField {
    std::string name;    // the block's member ("Size", "Values[2]"), or the buffer's name
    std::string buffer;  // the buffer it lies in
    size_t offset = 0;
    std::vector<BYTE> bytes;
    std::string content;  // what fills it, in the words of the reference; or ""
};
// The reply in the caller's memory: by the fields of the operation's output block where its
// layout names them, else each buffer that the operation fills, whole. Empty when the reply
// stays in the library (a discarded reply word, a value returned).
std::vector<ReplyField> ReplyFields(const Call& call);
// Whether the reply lines of CallResultLines show every byte of the buffer (a front-end that
// prints the buffers' bytes too leaves it out then).
bool ReplyShowsWhole(const Call& call, const CallReport& report, const Buffer& buffer);

}  // namespace tacto_tool

#endif
