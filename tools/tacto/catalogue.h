// The catalogue of the library's operations, as the command-line tool and the operation
// reference see them: names, arguments, function number and blocks. A host test checks every
// entry against what the library really sends, so the catalogue cannot drift from the code.
#ifndef TACTO_TOOLS_CATALOGUE_H
#define TACTO_TOOLS_CATALOGUE_H

#include <string>
#include <vector>

namespace tacto_tool {

// The export names an operation X carries.
enum NameSet : unsigned { kIoctl = 1, kVxd = 2, kKovo = 4 };

// How an argument slot is filled.
enum class Arg {
    U32,         // a number in the 32-bit slot
    U16,         // a number of which the operation reads the low 16 bits
    U8,          // a number of which the operation reads the low 8 bits
    Size,        // the size of the buffer argument before it
    In,          // pointer to `size` bytes the caller fills
    Out,         // pointer to `size` bytes the operation fills
    InOut,       // pointer to `size` bytes the caller fills and the operation overwrites
    InSized,     // pointer to a caller-filled buffer of the size in the next argument
    OutSized,    // pointer to a buffer of the size in the next argument, filled by the driver
    InOutSized,  // the same, read by the operation before the request; at least `size` bytes
    Text,        // pointer to a zero-terminated text
};

struct Param {
    const char* name;
    Arg kind;
    unsigned size = 0;             // bytes, for In, Out and InOut; the least, for InOutSized
    unsigned size_field_bits = 0;  // 16 or 32: the block starts with its own size
};

struct Operation {
    const char* name;  // the operation X, exported as IOCTL_X, Vxd_X and/or Kovo_X
    unsigned names;
    unsigned function;  // the driver function number (control code 0xD826xxxx)
    const char* family;
    std::vector<Param> params;
    const char* input;   // the block that reaches the driver: "size: content", or "none"
    const char* output;  // what the driver's reply lands in
    const char* result;
};

const std::vector<Operation>& Operations();

// The export names of an operation, IOCTL_ first.
std::vector<std::string> ExportNames(const Operation& operation);

// The operation with this export name (or bare operation name), or null.
const Operation* FindOperation(const std::string& name);

}  // namespace tacto_tool

#endif
