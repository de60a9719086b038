// tacto_generate: writes the files that come from the operation table into the source tree, or
// with --check compares them and names each one that differs, with the first line that does and
// the source that line comes from (a row of the table, a template, the words).
//
//   tacto_generate SOURCE_DIR            write them (cmake --build build/host --target generate);
//                                        a file whose text is the same is not touched, so that
//                                        nothing that includes it is built again
//   tacto_generate --check SOURCE_DIR    exit 1 when any differs
//
// Exit status 2 for a mistake of a template, which is named with its line.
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

// Where two texts first differ: the offset of the start of that line, and its number from 1.
size_t FirstDifferentLine(const std::string& a, const std::string& b, size_t* line_start) {
    size_t line = 1;
    *line_start = 0;
    for (size_t i = 0; i < a.size() && i < b.size() && a[i] == b[i]; ++i) {
        if (a[i] == '\n') {
            ++line;
            *line_start = i + 1;
        }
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
    tacto_tool::Templates templates(root);
    std::vector<tacto_tool::GeneratedFile> files;
    try {
        files = tacto_tool::GeneratedFiles(templates);
    } catch (const tacto_tool::TemplateError& error) {
        std::fprintf(stderr, "tacto_generate: %s\n", error.what());
        return 2;
    }
    int status = 0;
    for (const auto& file : files) {
        const std::string path = root + file.path;
        const std::string kept = ReadFile(path);
        const std::string& text = file.text.Text();
        if (kept == text) continue;
        size_t start = 0;
        const size_t line = FirstDifferentLine(kept, text, &start);
        const std::string source = file.text.SourceAt(start);
        if (!check) {
            std::ofstream out(path, std::ios::binary);
            if (!(out << text) || !(out.close(), out)) {
                std::fprintf(stderr, "tacto_generate: %s cannot be written\n", path.c_str());
                return 2;
            }
            std::printf("tacto_generate: wrote %s: from line %zu on, %s\n", file.path, line,
                        source.c_str());
            continue;
        }
        std::fprintf(stderr,
                     "%s differs from what tacto_generate writes, at line %zu:\n"
                     "  the file has          %s\n  the generator writes %s\n"
                     "That line comes from %s. Change that, not the file, then regenerate: "
                     "cmake --build build/host --target generate\n",
                     file.path, line, LineAt(kept, line).c_str(), LineAt(text, line).c_str(),
                     source.c_str());
        status = 1;
    }
    return status;
}
