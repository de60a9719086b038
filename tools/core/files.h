// Files that the user names: read with a limit, written whole or not at all, and every failure
// with the system's reason.
#ifndef TACTO_TOOLS_FILES_H
#define TACTO_TOOLS_FILES_H

#include <cstddef>
#include <string>
#include <vector>

#include "core/platform.h"

namespace tacto_tool {

// Whether the path names a directory.
bool IsDirectory(const std::string& path);

// "cannot read PATH (No such file or directory)": the last C library error, in the system's
// words.
std::string CannotText(const char* what, const std::string& path);

enum class FileRead {
    Done,
    TooLarge,  // more than `limit` bytes (a device that never ends, /dev/zero, among them)
    Failed,    // a directory, or a file that cannot be read: `error` says why
};
// Reads at most `limit` bytes of a file.
FileRead ReadFileBytes(const std::string& path, size_t limit, std::vector<BYTE>* bytes,
                       std::string* error);

// Writes the file whole or not at all: the text goes to a file beside it, renamed over it.
bool WriteFileWhole(const std::string& path, const std::string& text, std::string* error);

}  // namespace tacto_tool

#endif
