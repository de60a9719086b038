// The words of the reference, the tool and the panel: what each field of an operation's row
// means, what each field of its blocks holds, and what each result kind's values mean. The
// generator writes the reference from them, and the front-ends say the same things in the same
// words.
#ifndef TACTO_TOOLS_MEANING_H
#define TACTO_TOOLS_MEANING_H

#include <string>
#include <vector>

#include "catalogue.h"
#include "core/platform.h"

namespace tacto_tool {

// The parts with `separator` between them: "a, b, c".
std::string Joined(const std::vector<std::string>& parts, const std::string& separator);
// The items as a list in words: "a", "a and b", "a, b and c".
std::string ListText(const std::vector<std::string>& items);

// A number as 0x and `digits` upper-case hex digits.
std::string Hex(DWORD value, int digits = 8);
// The bytes as hex pairs, at most `limit` of them (0: all), then " ...".
std::string HexBytes(const std::vector<BYTE>& bytes, size_t limit = 0);
// Sixteen bytes a line: the offset, the bytes in hex and as text ("0010  01 02 ...  ..").
std::vector<std::string> DumpLines(const std::vector<BYTE>& bytes);
// What a status result means: success, failed, refused.
std::string ResultMeaning(DWORD result);
// What an argument slot takes, in words.
std::string ArgKindText(const Param& param);
// The driver function and its control code: "0x901, control code 0xD8262404", or "none: no
// request" for one of the library's own that sends none.
std::string FunctionText(const Operation& operation);
// The input block, where the reply lands, and the result, in words.
std::string InputText(const Operation& operation);
std::string OutputText(const Operation& operation);
std::string ResultText(const Operation& operation);
// The fixed phrases of the operation's behaviour (bits read, refusals, the warning box), each a
// sentence, after its note.
std::string BehaviourText(const Operation& operation);
// The operation's note followed by its behaviour: what a caller must know about it.
std::string AboutText(const Operation& operation);

// A field of one of the operation's blocks: where it lies, how wide it is, what fills it.
struct FieldText {
    std::string offset;
    std::string width;  // u8, u16, u32, "N bytes", ...
    std::string content;
};
// The fields of a block of the operation (its input or its output, the operation's own member),
// in order.
std::vector<FieldText> LayoutFields(const Operation& operation, const Block& block);
// The block and its fields in one sentence: "CoordinateModeBlock, 18 bytes: 0 u16 second, its
// low 16 bits; ...". Empty for no block.
std::string LayoutText(const Operation& operation, const Block& block);
// The pointer argument, if any, whose memory the block is: "" for a block of the library's own.
std::string BlockPlace(const Operation& operation, const Block& block);

// What the values of a result kind mean: for the reference, and for a front-end that judges a
// call's result by its operation's kind. What each value means at length, and what the result
// cannot show, the reference says in its template (tools/generate/templates/result-kinds.txt,
// under the kind's title).
struct ResultKindWords {
    const char* meaning;  // what the result is, as the reference says it
    const char* success;  // a result that means the operation did its work
    const char* failure;  // one that means it did not
    const char* title;    // the kind's name in the reference
};
const ResultKindWords& WordsOf(ResultKind kind);
// Every result kind, in the order of the reference.
const std::vector<ResultKind>& ResultKinds();

// How a refusal of the library looks to the caller, and on which condition an operation refuses:
// "" for an operation that refuses nothing before a request.
std::string RefusalConditionText(const Operation& operation);
// The warning box: when an operation shows it, "" when it does not.
std::string BoxConditionText(const Operation& operation);

// The persisted settings, as tacto/settings.inc gives them: id, name, and whether it lives
// under the per-user key in store mode 2 and in store mode 3.
struct SettingPlace {
    unsigned id;
    const char* name;
    bool user_key_mode2;
    bool user_key_mode3;
};
const std::vector<SettingPlace>& SettingPlaces();

// What an error means when the driver answered a request with it (the request reached the
// driver, so 2 is not the driver missing): 2 after a class-key read is the value not stored
// there; every other error in the words of TactoLastErrorText.
std::string DriverErrorText(DWORD error, bool class_key_read);
// A call's result judged by its operation's result kind: the kind's success or failure words,
// and why it failed, e.g. "not written: the driver is not loaded (...)".
std::string VerdictText(ResultKind kind, bool done, const std::string& why);

}  // namespace tacto_tool

#endif
