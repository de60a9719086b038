// The catalogue of the library's operations, as the command-line tool and the operation
// reference see them: the rows of the operation table (src/core/operations.inc) as data.
#ifndef TACTO_TOOLS_CATALOGUE_H
#define TACTO_TOOLS_CATALOGUE_H

#include <string>
#include <vector>

#include "core/operation_table.h"

namespace tacto_tool {

// How an argument slot is filled.
enum class Arg {
    U32,         // a number in the 32-bit slot
    U16,         // a number of which the operation reads the low 16 bits
    U8,          // a number of which the operation reads the low 8 bits
    Unused,      // a number that the operation does not read
    Legacy,      // the legacy device argument, which no operation reads: pass 0
    Size,        // the size of the buffer argument before it
    In,          // pointer to `size` bytes the caller fills
    Out,         // pointer to `size` bytes the operation fills
    InOut,       // pointer to `size` bytes the caller fills and the operation overwrites
    InSized,     // pointer to a caller-filled buffer of the size in the next argument
    OutSized,    // pointer to a buffer of the size in the next argument, filled by the driver
    InOutSized,  // the same, read by the operation before the request; at least `size` bytes
    Text,        // pointer to a zero-terminated text
};

// Whether the slot holds a number rather than a pointer.
bool IsNumber(Arg kind);

struct Param {
    const char* name;
    Arg kind;
    unsigned size;             // bytes, for In, Out and InOut; the least, for InOutSized
    unsigned size_field_bits;  // 16 or 32: the block starts with its own size; else 0
    const char* type;          // the C type of the argument
};

// What fills a field of a block (src/core/blocks.inc says what each means).
enum class Content {
    Zeros,
    Constant,       // `constant`, standing for `what`
    Argument,       // the low `bits` bits of the argument `argument`
    ValueArgument,  // the same, of the operation's one number argument besides legacyDevice
    BytesAt,        // the field's bytes, from the caller's memory at the pointer `argument`
    TextAt,         // the text at `argument`, with its zero byte
    AddressOf,      // the address, in the caller's memory, of `what`
    SizeWord,       // the block's size, set by the caller
    PassedThrough,  // the caller's bytes, unchanged
    DriverWrites,   // written by the driver, meaning `what`
    LibraryWrites,  // written by the library into the caller's block, meaning `what`
    ReplyToCaller,  // the driver's reply, into the caller's memory
};

struct Field {
    const char* member;  // of the block's struct
    unsigned offset;
    unsigned width;  // bytes; 0: the caller's size
    Content content;
    const char* argument;  // the argument that fills it, or ""
    unsigned bits;         // of the argument
    unsigned constant;
    const char* what;
};

// The layout of a block, from src/core/blocks.inc.
struct Layout {
    const char* name;   // of the layout, as the operation table names it
    const char* block;  // the struct, or the name of a block without one
    unsigned size;      // bytes; 0: the caller's size
    const char* title;  // how the reference calls the block, or "" for its name
    std::vector<Field> fields;
};

// A block that reaches the driver, or where its reply lands.
enum class BlockKind {
    None,    // no block
    Fixed,   // `size` bytes
    Caller,  // the caller's size
    Text,    // the text's length and `size` bytes
};

struct Block {
    BlockKind kind;
    unsigned size;
    std::string what;  // what the block is, e.g. "empty query block"
    Layout layout;
};

// What the result of an operation means.
enum class ResultKind {
    Status,          // TACTO_STATUS_SUCCESS or TACTO_STATUS_FAILURE with the last error
    RetriedStatus,   // the status result of the last try while the device bus is reset
    TextSearch,      // the status result, or the allocation's error code
    StoredValue,     // the stored value, or the caller's default
    Written,         // 1 written (or handed to the driver), 0 not
    OemAnswer,       // the on/off utility's answer
    ButtonMonitor,   // 0 when the driver registered the monitor, else 1
    SettingOutcome,  // what became of a setting: TACTO_OUTCOME_*
    OpenStatus,      // the status result of one open of the device, with no request
    PreviousMode,    // the warning box's mode before the call
    WarningCode,     // the code of the last warning box kept away, or 0
};

// What the library refuses before any request.
enum class Refusal {
    None,
    Null,            // 87 for a null pointer
    NullOrSizeWord,  // 87 for a null block or a wrong size word
    UnknownMode,     // 87 for a mode that is none of the library's
    LongText,        // 87 for a text longer than one request carries
    SizeAboveFrame,  // 87 for a size above what one request carries
    NullFails,       // 0xFFFFFFFF for a null pointer, the last error untouched
    NullInputFails,  // 0xFFFFFFFF with last error 87 for a null block
};

// When the operation shows the warning box.
enum class Box {
    None,
    SizeWord,           // before a wrong size word is refused
    SizeWordOrRefusal,  // that, and when the driver refuses the block with 87
};

struct Result {
    ResultKind kind;
    Refusal refusal;
    Box box;
    int box_code;  // the number the box shows
};

struct Operation {
    const char* name;    // the operation X, exported as IOCTL_X, Vxd_X and/or Kovo_X, or as X
    unsigned names;      // TACTO_EXPORT_IOCTL, _VXD, _KOVO, _TACTO
    unsigned function;   // the driver function number (control code 0xD826xxxx), or
                         // TACTO_NO_REQUEST
    const char* family;  // its title; its note stands in the reference's template
    bool starts_family;  // the first operation of its family in the table
    std::vector<Param> params;
    Block input;   // the block that reaches the driver
    Block output;  // where the driver's reply lands
    Result result;
    const char* note;  // what else a caller must know, or ""
};

const std::vector<Operation>& Operations();

// The export names of an operation, IOCTL_ first.
std::vector<std::string> ExportNames(const Operation& operation);

// Whether the operation sends a request to the driver (the library's own may send none).
inline bool SendsRequest(const Operation& operation) {
    return operation.function != TACTO_NO_REQUEST;
}

// The block that the argument passes, where it is one that the library's own exports fill in
// the caller's memory (core/blocks.inc, TACTO_CALLER_LAYOUTS); else null.
const Block* CallerBlock(const Param& param);

// The operation with this export name (or bare operation name), matched without regard to
// case, or null; `export_name` gets the export as the library spells it (a bare name: the
// operation's first export name).
const Operation* FindOperation(const std::string& name, std::string* export_name = nullptr);

// Whether the result is a status result: TACTO_STATUS_SUCCESS when the request succeeded.
bool ReportsStatus(const Operation& operation);
bool IsStatusKind(ResultKind kind);

// The argument of this name, or null.
const Param* FindParam(const Operation& operation, const std::string& name);
// The argument that a field's content names: `argument`, or for ValueArgument the operation's
// one number argument that is not its legacy device argument; null when there is none.
const Param* ArgumentOf(const Operation& operation, const Field& field);
// The pointer argument through which the driver's reply reaches the caller's memory, or null.
const Param* ReplyParam(const Operation& operation);
// The argument that passes the caller's block of a layout (its type names the layout's block),
// or null.
const Param* BlockParam(const Operation& operation, const Layout& layout);

}  // namespace tacto_tool

#endif
