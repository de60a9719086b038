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

}  // namespace tacto_tool

#endif
