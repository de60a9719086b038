// libFuzzer target over the tool's argument and session parsing: ParseNumber, FindOperation and
// PrepareCall of any operation of the catalogue with any arguments, and ParseSessionLine of
// every line.
//
// The input: a byte choosing the operation (by its place in the catalogue), a byte choosing its
// export name, then the arguments, one per line. An argument "@c" names one of the target's
// own files by the character c (a directory, a small file, a file larger than any buffer, a file
// that does not exist, /dev/zero), so that no input reads a file of the machine or waits on one.
//
// Beyond what AddressSanitizer and UBSan catch: a number is decimal (leading zeros too) or 0x
// hex, blanks around it taken, and nothing else, a prepared call hands each pointer argument a
// buffer at least as large as the operation takes, or as the size argument that follows it says,
// and a session line is split as a shell splits it: a line without quotes, backslashes or # into
// the words between its blanks, and any line's words, each put in single quotes, into the same
// words again.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "catalogue.h"
#include "invoke.h"
#include "session_line.h"

namespace {

using tacto_tool::Arg;

// The files that "@c" names, made once in a directory of their own, removed at exit.
std::string files_directory;

void RemoveFiles() {
    for (const char* name : {"/small", "/large"}) std::remove((files_directory + name).c_str());
    rmdir(files_directory.c_str());
}

std::vector<std::string> MakeFiles() {
    char directory[] = "/tmp/tacto_tool_fuzz.XXXXXX";
    if (!mkdtemp(directory)) std::abort();
    const std::string base = files_directory = directory;
    std::atexit(RemoveFiles);
    auto write = [&](const char* name, size_t size) {
        const std::string path = base + "/" + name;
        FILE* file = std::fopen(path.c_str(), "wb");
        if (!file) std::abort();
        for (size_t i = 0; i < size; ++i) std::fputc(int(i & 0xFF), file);
        std::fclose(file);
        return path;
    };
    return {base, write("small", 16), write("large", (2u << 20) + 1), base + "/missing",
            "/dev/zero"};
}

std::string FileArgument(const std::string& argument) {
    static const std::vector<std::string> files = MakeFiles();
    const size_t which = argument.size() > 1 ? size_t(uint8_t(argument[1])) % files.size() : 0;
    return "@" + files[which];
}

// The value of a text of digits alone, in decimal, or of 0x and hex digits, with blanks around
// it or not; false for anything else or a value above 32 bits.
bool ExpectedNumber(const std::string& typed, uint32_t* value) {
    const size_t begin = typed.find_first_not_of(" \t");
    const std::string text = begin == std::string::npos
                                 ? ""
                                 : typed.substr(begin, typed.find_last_not_of(" \t") - begin + 1);
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const std::string digits = hex ? text.substr(2) : text;
    if (digits.empty() || digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") !=
                              std::string::npos) {
        return false;
    }
    const size_t first = digits.find_first_not_of('0');
    if (first != std::string::npos && digits.size() - first > (hex ? 8 : 10)) return false;
    const unsigned long long number = std::strtoull(digits.c_str(), nullptr, hex ? 16 : 10);
    if (number > 0xFFFFFFFFull) return false;
    *value = uint32_t(number);
    return true;
}

bool IsPointer(Arg kind) { return !tacto_tool::IsNumber(kind); }

// Each word in single quotes, a quote inside as '\'' as a shell writes it.
std::string Quoted(const std::vector<std::string>& words) {
    std::string line;
    for (const auto& word : words) {
        line += line.empty() ? "'" : " '";
        for (char c : word) line += c == '\'' ? std::string("'\\''") : std::string(1, c);
        line += "'";
    }
    return line;
}

void CheckSessionLine(const std::string& text) {
    const tacto_tool::SessionLine line = tacto_tool::ParseSessionLine(text);
    if (line.kind == tacto_tool::SessionLine::kError) {
        if (line.error.empty()) std::abort();
        return;
    }
    if ((line.kind == tacto_tool::SessionLine::kBlank) != line.words.empty()) std::abort();
    if (text.find_first_of("'\"\\#") == std::string::npos) {
        std::vector<std::string> words;
        for (size_t start = 0; start < text.size();) {
            const size_t end = text.find_first_of(" \t", start);
            const size_t stop = end == std::string::npos ? text.size() : end;
            if (stop > start) words.push_back(text.substr(start, stop - start));
            start = stop + 1;
        }
        if (line.words != words) std::abort();
    }
    if (!line.words.empty() && tacto_tool::ParseSessionLine(Quoted(line.words)).words != line.words)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& operations = tacto_tool::Operations();
    if (size < 2) return 0;
    const tacto_tool::Operation& operation = operations[data[0] % operations.size()];
    const std::vector<std::string> names = tacto_tool::ExportNames(operation);
    const std::string& export_name = names[data[1] % names.size()];

    std::vector<std::string> arguments;
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        arguments.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    for (const auto& line : arguments) CheckSessionLine(line);
    for (auto& argument : arguments) {
        if (!argument.empty() && argument[0] == '@') argument = FileArgument(argument);
        DWORD value = 0;
        uint32_t expected = 0;
        const bool parsed = tacto_tool::ParseNumber(argument, &value);
        if (parsed != ExpectedNumber(argument, &expected) || (parsed && value != expected)) {
            std::abort();
        }
        const tacto_tool::Operation* found = tacto_tool::FindOperation(argument);
        if (found && tacto_tool::FindOperation(found->name) != found) std::abort();
    }

    // As many arguments as the operation takes, when there are enough lines.
    tacto_tool::Call call;
    std::string error;
    if (!tacto_tool::PrepareCall(operation, export_name, arguments, &call, &error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (call.slots.size() != operation.params.size()) std::abort();
    size_t next = 0;
    for (size_t i = 0; i < operation.params.size(); ++i) {
        const tacto_tool::Param& param = operation.params[i];
        if (!IsPointer(param.kind) || param.kind == Arg::Text) continue;
        if (next >= call.buffers.size()) std::abort();
        const tacto_tool::Buffer& buffer = call.buffers[next++];
        if (buffer.null) {
            if (call.slots[i] != 0) std::abort();
            continue;
        }
        if (call.slots[i] != DWORD(reinterpret_cast<uintptr_t>(buffer.bytes.data()))) std::abort();
        size_t needed = param.size;
        const bool sized = param.kind == Arg::InSized || param.kind == Arg::OutSized ||
                           param.kind == Arg::InOutSized;
        if (sized && i + 1 < call.slots.size() && call.slots[i + 1] > needed)
            needed = call.slots[i + 1];
        if (buffer.bytes.size() < needed) std::abort();
    }
    return 0;
}
