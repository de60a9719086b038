/*
 * Reads and writes whole files through C stdio and puts the system's reason into `error` on
 * failure. Both directions turn a directory away first. Reading reports a file over the limit as a
 * result of its own, without an error text; writing leaves the target alone until the new content
 * is complete and closed.
 */
#include "files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tacto_tool {

bool IsDirectory(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string CannotText(const char* what, const std::string& path) {
    return std::string("cannot ") + what + " " + path + " (" + std::strerror(errno) + ")";
}

FileRead ReadFileBytes(const std::string& path, size_t limit, std::vector<BYTE>* bytes,
                       std::string* error) {
    if (IsDirectory(path)) {
        *error = path + " is a directory";
        return FileRead::Failed;
    }
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        *error = CannotText("read", path);
        return FileRead::Failed;
    }
    // One byte more than the limit tells a file that fits from one that does not.
    bytes->resize(limit + 1);
    // With a limit of 4 the buffer holds 5 bytes: a file of 4 reads 4 and fits, a longer one reads
    // 5 and is too large.
    const size_t read = std::fread(bytes->data(), 1, bytes->size(), file);
    const bool failed = std::ferror(file) != 0;
    // The text is made before fclose, which may change errno.
    if (failed) *error = CannotText("read", path);
    std::fclose(file);
    if (failed) return FileRead::Failed;
    if (read > limit) return FileRead::TooLarge;
    bytes->resize(read);
    return FileRead::Done;
}

bool WriteFileWhole(const std::string& path, const std::string& text, std::string* error) {
    if (IsDirectory(path)) {
        *error = path + " is a directory";
        return false;
    }
    // Being in the same directory keeps the rename within one volume. An existing file of this
    // name is overwritten.
    const std::string temporary = path + ".new";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        *error = CannotText("write", path);
        return false;
    }
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose writes out what is still buffered, so a full disk may show up only here.
    if (std::fclose(file) != 0) written = false;
    if (!written) *error = CannotText("write", path);
#ifdef _WIN32
    if (written && !MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        written = false;
        *error = "cannot write " + path + " (error " + std::to_string(GetLastError()) + ")";
    }
#else
    if (written && std::rename(temporary.c_str(), path.c_str()) != 0) {
        written = false;
        *error = CannotText("write", path);
    }
#endif
    if (!written) std::remove(temporary.c_str());
    return written;
}

}  // namespace tacto_tool
