// tacto_generate: writes the files that come from the operation table into the source tree, or
// with --check compares them and names each one that differs, with the first line that does.
//
//   tacto_generate SOURCE_DIR            write them (cmake --build build/host --target generate)
//   tacto_generate --check SOURCE_DIR    exit 1 when any differs
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "generated_files.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The first line at which two texts differ, counted from 1.
size_t FirstDifferentLine(const std::string& a, const std::string& b) {
    size_t line = 1;
    for (size_t i = 0; i < a.size() && i < b.size() && a[i] == b[i]; ++i) {
        if (a[i] == '\n') ++line;
    }
    return line;
}

std::string LineAt(const std::string& text, size_t number) {
    std::istringstream lines(text);
    std::string line;
    for (size_t i = 0; i < number && std::getline(lines, line);) {
        if (++i == number) return line;
    }
    return "(end of file)";
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::string(argv[1]) == "--check";
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: tacto_generate [--check] SOURCE_DIR\n");
        return 2;
    }
    const std::string root = std::string(argv[argc - 1]) + "/";
    int status = 0;
    for (const auto& file : tacto_tool::GeneratedFiles()) {
        const std::string path = root + file.path;
        if (!check) {
            std::ofstream(path, std::ios::binary) << file.text;
            continue;
        }
        const std::string kept = ReadFile(path);
        if (kept == file.text) continue;
        const size_t line = FirstDifferentLine(kept, file.text);
        std::fprintf(stderr,
                     "%s differs from the operation table at line %zu:\n"
                     "  the file has   %s\n  the table gives %s\n"
                     "Change the table (src/core/operations.inc), not the file, then regenerate: "
                     "cmake --build build/host --target generate\n",
                     file.path, line, LineAt(kept, line).c_str(), LineAt(file.text, line).c_str());
        status = 1;
    }
    return status;
}
