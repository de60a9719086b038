// Calling any operation of the catalogue with arguments given as text: numbers in decimal or
// hex, buffers as hex bytes, @file, "-" (zeros) or "null". The arguments that the operation
// fills (its reply buffers) are not given: the call supplies them.
#ifndef TACTO_TOOLS_INVOKE_H
#define TACTO_TOOLS_INVOKE_H

#include <string>
#include <vector>

#include "catalogue.h"
#include "core/platform.h"

namespace tacto_tool {

// Memory that the call hands to the operation through a pointer argument.
struct Buffer {
    std::string name;
    Arg kind;
    std::vector<BYTE> bytes;
    bool null = false;  // the caller asked for a null pointer
};

struct Call {
    const Operation* operation = nullptr;
    std::string export_name;
    std::vector<DWORD> slots;     // the 32-bit argument slots, in order
    std::vector<Buffer> buffers;  // owned memory that pointer slots point into
    std::vector<std::string> texts;
    // What the user should know of the arguments as they reach the driver: a value wider than
    // the bits that the operation reads of it, and what it sends instead.
    std::vector<std::string> warnings;
};

struct Outcome {
    DWORD result;
    DWORD last_error;
};

// Whether the call takes the argument from the user; the others are buffers that it supplies.
bool TakesArgument(const Param& param);

// The command-line arguments an operation takes, e.g. "legacyDevice replySize".
std::string Usage(const Operation& operation);

// What a form offers for an argument before the user changes it: 0 for a number (the size of a
// reply buffer 16, or the least its buffer takes); for a block of its own size that starts with
// its size word, the block as hex bytes with the size word filled in (its zeros, for a long
// one: "-", which the call fills the same way); "-" for any other buffer; "" for a text.
std::string ArgumentDefault(const Operation& operation, size_t index);

// Parses the arguments into a call, as tacto call and the panel's form take them; gives false
// with a message for the user that names the argument. Numbers may have blanks around them; a
// number wider than the bits that the operation reads of it is taken with a warning (`warnings`);
// an empty buffer argument is refused ("-" asks for the default block: zeros, with the size word
// of a block that has one).
bool PrepareCall(const Operation& operation, const std::string& export_name,
                 const std::vector<std::string>& arguments, Call* call, std::string* error);

// Calls the function with the call's slots and the Windows API calling convention.
Outcome Invoke(void* function, Call& call);

// Whether the operation fills a buffer of this kind: what --out writes.
bool IsReply(Arg kind);

// Parses a number in decimal (leading zeros too) or with 0x in hex, within 32 bits; blanks
// around it are taken too.
bool ParseNumber(const std::string& text, DWORD* value);
// Why a text is not such a number, in the words both front-ends say: "'abc' is not a 32-bit
// number: give one from 0 to 4294967295, in decimal or as 0x and hex digits".
std::string NumberProblem(const std::string& text);

// Two names that are the same but for case, as the tool matches setting names.
bool SameName(const std::string& a, const std::string& b);

// The little-endian 32-bit words of bytes[first, end), as far as the bytes go.
std::vector<DWORD> Words32(const std::vector<BYTE>& bytes, size_t first, size_t end);

}  // namespace tacto_tool

#endif
