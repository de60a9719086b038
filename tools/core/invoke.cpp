/*
 * Turns the text arguments of one catalogue operation into 32-bit slots with the memory behind
 * them, and calls a function with those slots. PrepareCall fills a Call: numbers go straight into
 * their slots, while texts and buffers are stored in the Call and their addresses go into the
 * slots, so the Call has to outlive the function call. Invoke then runs the function, which writes
 * its replies through those addresses into the Call's buffers. ArgumentDefault works from the same
 * rows and offers texts that PrepareCall can parse back.
 */
#include "invoke.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "files.h"
#include "meaning.h"

namespace tacto_tool {

namespace {

// The largest buffer the tool hands to an operation: the largest block of the library is the
// 196624-byte diagnostics block.
constexpr size_t kMaxBuffer = 1 << 20;
// The longest block that a form offers as hex bytes; a longer one is offered as "-".
constexpr size_t kLongestOfferedBlock = 2048;
// The size a form offers for a reply buffer of the caller's size: the replies of the queries
// into such a buffer are 16 bytes at most.
constexpr DWORD kOfferedReplySize = 16;

// Reads at most `limit` bytes of a file; a directory, an unreadable file and one with more
// than `limit` bytes (a device that never ends, such as /dev/zero, among them) are refused.
bool ReadFile(const std::string& path, size_t limit, std::vector<BYTE>* bytes, std::string* error) {
    const FileRead read = ReadFileBytes(path, limit, bytes, error);
    // A file over the limit gets a message of its own here; after other failures *error keeps what
    // ReadFileBytes left in it.
    if (read == FileRead::TooLarge) {
        *error =
            path + " is larger than the " + std::to_string(limit) + " bytes the argument takes";
    }
    return read == FileRead::Done;
}

// "-" is tested before the digits because a dash is also a separator inside hex; it gives no
// bytes, which PrepareCall turns into a zeroed block. Separators are dropped before pairing, so
// "01:02 0-3" reads as 01 02 03. The limit holds for files; PrepareCall checks the length of typed
// hex against the buffer.
bool ParseData(const std::string& text, size_t limit, std::vector<BYTE>* bytes,
               std::string* error) {
    bytes->clear();
    if (text == "-") return true;
    if (!text.empty() && text[0] == '@') return ReadFile(text.substr(1), limit, bytes, error);
    std::string digits;
    for (char c : text) {
        if (c == ' ' || c == ':' || c == '-' || c == '_') continue;
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            *error = "'" + text + "' is not hex bytes, @file, - or null";
            return false;
        }
        digits += c;
    }
    // Counted without the separators: "1 2 3" is refused, while "1 2" gives the single byte 12.
    if (digits.size() % 2) {
        *error = "'" + text + "' has an odd number of hex digits";
        return false;
    }
    for (size_t i = 0; i < digits.size(); i += 2) {
        bytes->push_back(BYTE(std::strtoul(digits.substr(i, 2).c_str(), nullptr, 16)));
    }
    return true;
}

// Writes param.size with its low byte first over the start of the block: a 16-bit field with size
// 300 (0x12C) becomes 2c 01. The block must already hold size_field_bits / 8 bytes, as nothing
// here grows it.
void PresetSizeField(const Param& param, std::vector<BYTE>* bytes) {
    if (param.size_field_bits == 0) return;
    DWORD size = param.size;
    for (unsigned i = 0; i < param.size_field_bits / 8; ++i) (*bytes)[i] = BYTE(size >> (8 * i));
}

}  // namespace

// A Size argument comes from the user even when the buffer before it is OutSized, because it
// decides how large a reply buffer PrepareCall makes.
bool TakesArgument(const Param& param) {
    return param.kind != Arg::Out && param.kind != Arg::OutSized;
}

// The InOut kinds pass both this test and TakesArgument: the user gives their contents and the
// operation may write over them.
bool IsReply(Arg kind) {
    return kind == Arg::Out || kind == Arg::OutSized || kind == Arg::InOut ||
           kind == Arg::InOutSized;
}

// "0x" alone has no digit after the prefix, so it is read as decimal and fails at the x. *value is
// written only on success.
bool ParseNumber(const std::string& text, DWORD* value) {
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const size_t first = hex ? 2 : 0;
    if (text.size() <= first) return false;
    unsigned long long number = 0;
    for (size_t i = first; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (hex ? !std::isxdigit(c) : !std::isdigit(c)) return false;
        const unsigned digit = std::isdigit(c) ? c - '0' : std::tolower(c) - 'a' + 10;
        number = number * (hex ? 16 : 10) + digit;
        // Checked after each digit, so the number is below 2^32 before the next multiplication and
        // cannot wrap in 64 bits, however long the text: 4294967295 passes, 4294967296 is refused.
        if (number > 0xFFFFFFFFull) return false;
    }
    *value = DWORD(number);
    return true;
}

std::string Usage(const Operation& operation) {
    std::string usage;
    for (const auto& param : operation.params) {
        if (!TakesArgument(param)) continue;
        if (!usage.empty()) usage += ' ';
        usage += param.name;
    }
    return usage;
}

std::string ArgumentDefault(const Operation& operation, size_t index) {
    const Param& param = operation.params[index];
    if (param.kind == Arg::Size) {
        // The size belongs to the buffer just before it in the row. A Size in first place has
        // none, and U32 stands in as a kind that matches neither test, which leads to "0".
        const Arg buffer = index > 0 ? operation.params[index - 1].kind : Arg::U32;
        if (buffer == Arg::OutSized) return std::to_string(kOfferedReplySize);
        if (buffer == Arg::InOutSized) return std::to_string(operation.params[index - 1].size);
        return "0";
    }
    if (IsNumber(param.kind)) return "0";
    if (param.kind == Arg::Text) return "";
    const bool fixed = param.kind == Arg::In || param.kind == Arg::InOut;
    if (!fixed || param.size > kLongestOfferedBlock) return "-";
    // A block of 8 bytes with a 32-bit size field is offered as 08 00 00 00 00 00 00 00; ParseData
    // skips the spaces when it comes back.
    std::vector<BYTE> block(param.size, 0);
    PresetSizeField(param, &block);
    return HexBytes(block);
}

// Checks the number of arguments, then parses the numbers, then builds texts and buffers, whose
// length can depend on those numbers. After a failure the Call may be partly filled and must not
// be invoked.
bool PrepareCall(const Operation& operation, const std::string& export_name,
                 const std::vector<std::string>& arguments, Call* call, std::string* error) {
    call->operation = &operation;
    call->export_name = export_name;
    call->slots.assign(operation.params.size(), 0);
    call->buffers.clear();
    // The slots will hold raw addresses into the Call's vectors. A place reserved for each
    // parameter keeps push_back from reallocating, which could move a short std::string and its
    // characters and leave a stale slot. For the same reason a copy of a finished Call still
    // points into the original.
    call->buffers.reserve(operation.params.size());
    call->texts.clear();
    call->texts.reserve(operation.params.size());

    size_t wanted = 0;
    std::string supplied;
    for (const auto& param : operation.params) {
        wanted += TakesArgument(param) ? 1 : 0;
        if (!TakesArgument(param))
            supplied += (supplied.empty() ? "" : " and ") + std::string(param.name);
    }
    if (arguments.size() != wanted) {
        *error = export_name + " takes " + std::to_string(wanted) + " argument(s), " +
                 std::to_string(arguments.size()) + " given" +
                 (supplied.empty() ? "" : " (the call supplies " + supplied + " itself)");
        return false;
    }

    // First the numbers, so that a sized buffer knows the size that follows it.
    size_t next = 0;
    // Runs parallel to operation.params, with an empty text for the buffers that the call
    // supplies, so one index serves the parameter, its text and its slot.
    std::vector<std::string> given(operation.params.size());
    for (size_t i = 0; i < operation.params.size(); ++i) {
        if (TakesArgument(operation.params[i])) given[i] = arguments[next++];
    }
    for (size_t i = 0; i < operation.params.size(); ++i) {
        const Param& param = operation.params[i];
        if (IsNumber(param.kind)) {
            if (!ParseNumber(given[i], &call->slots[i])) {
                *error = std::string(param.name) + ": '" + given[i] + "' is not a 32-bit number";
                return false;
            }
        }
    }

    for (size_t i = 0; i < operation.params.size(); ++i) {
        const Param& param = operation.params[i];
        if (IsNumber(param.kind)) continue;  // parsed above
        switch (param.kind) {
            case Arg::Text:
                // Only the exact word null gives a null pointer; an empty argument becomes a
                // pointer to an empty text.
                if (given[i] == "null") {
                    call->slots[i] = 0;
                } else {
                    call->texts.push_back(given[i]);
                    call->slots[i] = DWORD(reinterpret_cast<ULONG_PTR>(call->texts.back().c_str()));
                }
                break;
            default: {
                Buffer buffer{param.name, param.kind, {}, false};
                std::vector<BYTE> data;
                bool sized = param.kind == Arg::InSized || param.kind == Arg::OutSized ||
                             param.kind == Arg::InOutSized;
                // A fixed block takes its own size; a sized one at most the largest buffer.
                const size_t limit = sized ? kMaxBuffer : param.size;
                if (TakesArgument(param) && given[i] == "null") {
                    buffer.null = true;
                } else if (TakesArgument(param) && !ParseData(given[i], limit, &data, error)) {
                    *error = std::string(param.name) + ": " + *error;
                    return false;
                }
                size_t size = param.size;
                // The size argument has to follow its buffer directly. With 4 bytes of data, a
                // size argument of 16 and a declared least of 8, the buffer gets 16 bytes. A size
                // argument of 4 gets 8 bytes, but its slot stays 4, so the operation is told what
                // the user typed.
                if (sized) {
                    if (i + 1 >= operation.params.size()) return false;
                    // The buffer holds the size passed, and what the operation reads of it.
                    size = std::max<size_t>(
                        {size_t(call->slots[i + 1]), data.size(), size_t(param.size)});
                }
                if (size > kMaxBuffer) {
                    *error = std::string(param.name) + ": " + std::to_string(size) +
                             " bytes are more than the " + std::to_string(kMaxBuffer) +
                             " bytes the tool hands to an operation";
                    return false;
                }
                // Catches typed hex that is too long for a fixed block; a sized buffer has already
                // been grown to its data.
                if (data.size() > size) {
                    *error = std::string(param.name) + ": " + std::to_string(data.size()) +
                             " bytes do not fit " + std::to_string(size);
                    return false;
                }
                if (!buffer.null) {
                    buffer.bytes.assign(size, 0);
                    std::copy(data.begin(), data.end(), buffer.bytes.begin());
                    // Bytes that the user gave go out as they stand, even with another size word.
                    // The word is filled in when no bytes came, as with "-".
                    if (data.empty()) PresetSizeField(param, &buffer.bytes);
                }
                call->buffers.push_back(std::move(buffer));
                // The address is taken from the buffer in its final place in the Call, not from
                // the local one that was moved away.
                Buffer& placed = call->buffers.back();
                call->slots[i] =
                    placed.null ? 0 : DWORD(reinterpret_cast<ULONG_PTR>(placed.bytes.data()));
                break;
            }
        }
    }
    return true;
}

// On 32-bit x86, WINAPI is stdcall: the called function removes its arguments from the stack, so
// the pointer type needs exactly as many parameters as the function has. Hence one type for each
// count, chosen by the number of slots; 16-bit and 8-bit arguments travel as full slots.
Outcome Invoke(void* function, Call& call) {
    using F0 = DWORD(WINAPI*)();
    using F1 = DWORD(WINAPI*)(DWORD);
    using F2 = DWORD(WINAPI*)(DWORD, DWORD);
    using F3 = DWORD(WINAPI*)(DWORD, DWORD, DWORD);
    using F4 = DWORD(WINAPI*)(DWORD, DWORD, DWORD, DWORD);
    using F5 = DWORD(WINAPI*)(DWORD, DWORD, DWORD, DWORD, DWORD);
    using F6 = DWORD(WINAPI*)(DWORD, DWORD, DWORD, DWORD, DWORD, DWORD);
    using F7 = DWORD(WINAPI*)(DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD);
    const std::vector<DWORD>& a = call.slots;
    DWORD result = 0;
    // Clears what an earlier call left behind, so an operation that sets no last error reports 0
    // and not a stale code.
    SetLastError(ERROR_SUCCESS);
    switch (a.size()) {
        case 0:
            result = reinterpret_cast<F0>(function)();
            break;
        case 1:
            result = reinterpret_cast<F1>(function)(a[0]);
            break;
        case 2:
            result = reinterpret_cast<F2>(function)(a[0], a[1]);
            break;
        case 3:
            result = reinterpret_cast<F3>(function)(a[0], a[1], a[2]);
            break;
        case 4:
            result = reinterpret_cast<F4>(function)(a[0], a[1], a[2], a[3]);
            break;
        case 5:
            result = reinterpret_cast<F5>(function)(a[0], a[1], a[2], a[3], a[4]);
            break;
        case 6:
            result = reinterpret_cast<F6>(function)(a[0], a[1], a[2], a[3], a[4], a[5]);
            break;
        case 7:
            result = reinterpret_cast<F7>(function)(a[0], a[1], a[2], a[3], a[4], a[5], a[6]);
            break;
    }
    // Read straight after the call, as a further API call on this thread could replace the last
    // error.
    return Outcome{result, GetLastError()};
}

bool SameName(const std::string& a, const std::string& b) {
    // The lengths are compared first because std::equal walks b as far as a goes. The casts keep
    // std::tolower from getting a negative char, for which it is undefined.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Stops at whichever comes first, end or the last whole word: from 4 to 12 in a buffer of 10 bytes
// gives one word, bytes 4 to 7. Each byte is widened before its shift, so a high byte of 0x80 or
// more does not run into the sign of an int.
std::vector<DWORD> Words32(const std::vector<BYTE>& bytes, size_t first, size_t end) {
    std::vector<DWORD> words;
    for (size_t i = first; i + 4 <= end && i + 4 <= bytes.size(); i += 4) {
        words.push_back(DWORD(bytes[i]) | DWORD(bytes[i + 1]) << 8 | DWORD(bytes[i + 2]) << 16 |
                        DWORD(bytes[i + 3]) << 24);
    }
    return words;
}

}  // namespace tacto_tool
