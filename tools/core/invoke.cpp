#include "invoke.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "files.h"
#include "meaning.h"
#include "names.h"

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

bool ParseData(const std::string& text, size_t limit, std::vector<BYTE>* bytes,
               std::string* error) {
    bytes->clear();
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

// The text without the blanks around it.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The bits of its slot that the operation reads of a number argument: 32, or 16 or 8.
unsigned ReadBits(Arg kind) { return kind == Arg::U16 ? 16 : kind == Arg::U8 ? 8 : 32; }

bool IsSized(Arg kind) {
    return kind == Arg::InSized || kind == Arg::OutSized || kind == Arg::InOutSized;
}

// The number of arguments that the call takes is the number given; else why not.
bool CountArguments(const Operation& operation, const std::string& export_name,
                    const std::vector<std::string>& arguments, std::string* error) {
    size_t wanted = 0;
    std::string supplied;
    for (const auto& param : operation.params) {
        wanted += TakesArgument(param) ? 1 : 0;
        if (!TakesArgument(param))
            supplied += (supplied.empty() ? "" : " and ") + std::string(param.name);
    }
    if (arguments.size() == wanted) return true;
    *error = export_name + " takes " + std::to_string(wanted) + " argument(s), " +
             std::to_string(arguments.size()) + " given" +
             (supplied.empty() ? "" : " (the call supplies " + supplied + " itself)");
    return false;
}

// A number argument into its slot. A value wider than the bits the operation reads of it is
// taken, with a warning that names what the operation sends of it.
bool TakeNumber(const Param& param, const std::string& text, DWORD* slot, std::string* error,
                std::vector<std::string>* warnings) {
    if (!ParseNumber(text, slot)) {
        *error = std::string(param.name) + ": " + NumberProblem(text);
        return false;
    }
    const unsigned bits = ReadBits(param.kind);
    const DWORD sent = bits == 32 ? *slot : *slot & ((DWORD(1) << bits) - 1);
    if (sent != *slot) {
        warnings->push_back(std::string(param.name) + ": " + std::to_string(*slot) +
                            " is wider than the " + std::to_string(bits) +
                            " bits that are read of it; the driver gets " + std::to_string(sent) +
                            " (" + Hex(sent, bits / 4) + ")");
    }
    return true;
}

// A pointer argument: a buffer the call owns, of the size the operation takes (a sized one: the
// size `size_given` that the next argument passes, and at least what the operation reads), from
// the text given (nothing for a buffer that the call supplies).
bool TakeBuffer(const Param& param, const std::string& text, DWORD size_given, Buffer* buffer,
                std::string* error) {
    *buffer = Buffer{param.name, param.kind, {}, false};
    const auto fail = [&](const std::string& why) {
        *error = std::string(param.name) + ": " + why;
        return false;
    };
    const bool given = TakesArgument(param);
    if (given && text == "null") {
        buffer->null = true;
        return true;
    }
    // An empty text is no block: the default block is asked for by "-", never given silently.
    if (given && text.empty())
        return fail("empty; give hex bytes, - (zeros, a size word filled in), null or @FILE");
    const bool defaults = !given || text == "-";
    // A fixed block takes its own size; a sized one at most the largest buffer.
    const bool sized = IsSized(param.kind);
    std::vector<BYTE> data;
    if (!defaults && !ParseData(text, sized ? kMaxBuffer : param.size, &data, error)) {
        *error = std::string(param.name) + ": " + *error;
        return false;
    }
    // The buffer holds the size passed, and what the operation reads of it.
    const size_t size =
        sized ? std::max<size_t>({size_t(size_given), data.size(), size_t(param.size)})
              : param.size;
    if (size > kMaxBuffer) {
        return fail(std::to_string(size) + " bytes are more than the " +
                    std::to_string(kMaxBuffer) + " bytes the tool hands to an operation");
    }
    if (data.size() > size)
        return fail(std::to_string(data.size()) + " bytes do not fit " + std::to_string(size));
    buffer->bytes.assign(size, 0);
    std::copy(data.begin(), data.end(), buffer->bytes.begin());
    if (defaults) PresetSizeField(param, &buffer->bytes);
    return true;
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

bool ParseNumber(const std::string& typed, DWORD* value) {
    const std::string text = Trimmed(typed);
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const size_t first = hex ? 2 : 0;
    if (text.size() <= first) return false;
    unsigned long long number = 0;
    for (size_t i = first; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (hex ? !std::isxdigit(c) : !std::isdigit(c)) return false;
        const unsigned digit = std::isdigit(c) ? c - '0' : std::tolower(c) - 'a' + 10;
        number = number * (hex ? 16 : 10) + digit;
        if (number > 0xFFFFFFFFull) return false;
    }
    *value = DWORD(number);
    return true;
}

std::string NumberProblem(const std::string& typed) {
    const std::string text = Trimmed(typed);
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const size_t first = hex ? 2 : 0;
    bool digits = text.size() > first;
    for (size_t i = first; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        digits = digits && (hex ? std::isxdigit(c) : std::isdigit(c));
    }
    // Digits alone that do not fit are a number out of range; anything else is no number.
    if (digits)
        return Quoted(typed) + " is not a 32-bit number: it is above 4294967295 (0xFFFFFFFF)";
    return Quoted(typed) +
           " is not a 32-bit number: give one from 0 to 4294967295, in decimal or as 0x and hex "
           "digits";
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

bool PrepareCall(const Operation& operation, const std::string& export_name,
                 const std::vector<std::string>& arguments, Call* call, std::string* error) {
    call->operation = &operation;
    call->export_name = export_name;
    call->slots.assign(operation.params.size(), 0);
    call->buffers.clear();
    call->buffers.reserve(operation.params.size());
    call->texts.clear();
    call->texts.reserve(operation.params.size());
    call->warnings.clear();
    if (!CountArguments(operation, export_name, arguments, error)) return false;

    // The text given for each parameter; "" for those that the call supplies.
    std::vector<std::string> given(operation.params.size());
    for (size_t i = 0, next = 0; i < operation.params.size(); ++i) {
        if (TakesArgument(operation.params[i])) given[i] = arguments[next++];
    }
    // First the numbers, so that a sized buffer knows the size that follows it.
    for (size_t i = 0; i < operation.params.size(); ++i) {
        const Param& param = operation.params[i];
        if (IsNumber(param.kind) &&
            !TakeNumber(param, given[i], &call->slots[i], error, &call->warnings))
            return false;
    }
    for (size_t i = 0; i < operation.params.size(); ++i) {
        const Param& param = operation.params[i];
        if (IsNumber(param.kind)) continue;
        if (param.kind == Arg::Text) {
            if (given[i] == "null") continue;
            call->texts.push_back(given[i]);
            call->slots[i] = DWORD(reinterpret_cast<ULONG_PTR>(call->texts.back().c_str()));
            continue;
        }
        // A sized buffer's size is the next argument; the table puts one after each.
        if (IsSized(param.kind) && i + 1 >= operation.params.size()) return false;
        Buffer buffer;
        const DWORD size_given = IsSized(param.kind) ? call->slots[i + 1] : 0;
        if (!TakeBuffer(param, given[i], size_given, &buffer, error)) return false;
        call->buffers.push_back(std::move(buffer));
        Buffer& placed = call->buffers.back();
        call->slots[i] = placed.null ? 0 : DWORD(reinterpret_cast<ULONG_PTR>(placed.bytes.data()));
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
