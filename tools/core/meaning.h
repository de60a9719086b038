// The words of the reference, the tool and the panel: what each field of an operation's row
// means, and what each result kind's values mean. The generator writes the reference from them,
// and the front-ends say the same things in the same words.
#ifndef TACTO_TOOLS_MEANING_H
#define TACTO_TOOLS_MEANING_H

#include <string>

#include "catalogue.h"
#include "core/platform.h"

namespace tacto_tool {

// A number as 0x and `digits` upper-case hex digits.
std::string Hex(DWORD value, int digits = 8);
// What an argument slot takes, in words.
std::string ArgKindText(const Param& param);
// The input block, where the reply lands, and the result, in words.
std::string InputText(const Operation& operation);
std::string OutputText(const Operation& operation);
std::string ResultText(const Operation& operation);
// The fixed phrases of the operation's behaviour (bits read, refusals, the warning box), each a
// sentence, after its note.
std::string BehaviourText(const Operation& operation);
// The operation's note followed by its behaviour: what a caller must know about it.
std::string AboutText(const Operation& operation);

// What the values of a result kind mean: for the reference, and for a front-end that judges a
// call's result by its operation's kind.
struct ResultKindWords {
    const char* meaning;  // what the result is, as the reference says it
    const char* success;  // a result that means the operation did its work
    const char* failure;  // one that means it did not
};
const ResultKindWords& WordsOf(ResultKind kind);

// What an error means when the driver answered a request with it (the request reached the
// driver, so 2 is not the driver missing): 2 after a class-key read is the value not stored
// there; every other error in the words of TactoLastErrorText.
std::string DriverErrorText(DWORD error, bool class_key_read);
// A call's result judged by its operation's result kind: the kind's success or failure words,
// and why it failed, e.g. "not written: the driver is not loaded (...)".
std::string VerdictText(ResultKind kind, bool done, const std::string& why);

}  // namespace tacto_tool

#endif
