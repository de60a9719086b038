// The state file of the host tool: a text of one line per registry key and value and per
// non-zero stretch of the driver's settings and of the replay table, read back only whole.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <vector>

#include "state.h"

namespace tacto_tool {
namespace {

// Carries the simulated machine from one run to the next. Load takes the lock, has DecodeState
// check the text and put it into the machine and driver, and keeps the lock held while the run
// works; Save then has EncodeState turn both back into text and swaps it in for the old file. The
// encoder and decoder must change together, since the decoder refuses any line whose tag or field
// count it does not know. The held lock descriptor links the calls: without it Save writes
// nothing.
const char kHeader[] = "tacto host state";
// Goes into the first line of the file and must match exactly on reading, so raising it makes
// DecodeState refuse files already kept.
constexpr int kFormat = 1;
// The driver's settings and the replay table are kept as stretches of this many bytes, the
// stretches of zeros left out.
constexpr size_t kStretch = 64;

// Two lowercase digits per byte, high half first: 0x4f becomes "4f". The caller keeps first +
// count within the bytes, as nothing here checks it.
std::string Hex(const sim::Bytes& bytes, size_t first, size_t count) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = first; i < first + count; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

// Takes only what Hex writes: an odd length or an uppercase digit is refused. Empty text is
// accepted as no bytes, which lets a registry value without data come back. After a failure the
// output may hold the bytes decoded so far.
bool FromHex(const std::string& text, sim::Bytes* bytes) {
    if (text.size() % 2) return false;
    auto digit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    bytes->clear();
    for (size_t i = 0; i < text.size(); i += 2) {
        const int high = digit(text[i]), low = digit(text[i + 1]);
        if (high < 0 || low < 0) return false;
        bytes->push_back(BYTE(high << 4 | low));
    }
    return true;
}

// Digits only, so the signs and leading spaces that strtoul would accept are refused. Ten digits
// are enough for 4294967295, the largest limit used here besides the image sizes. The limit itself
// is allowed.
bool FromDecimal(const std::string& text, unsigned long limit, unsigned long* value) {
    if (text.empty() || text.size() > 10 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    *value = std::strtoul(text.c_str(), nullptr, 10);
    return *value <= limit;
}

// Splits at each tab and keeps empty fields, so a value line with an empty name or no data still
// has its six fields. There is always at least one field, which is why DecodeState can look at
// f[0] unchecked.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    return fields;
}

// Every root other than HKEY_CURRENT_USER is written as HKLM; root_of in DecodeState is the way
// back and must know the same two names.
const char* RootName(HKEY root) { return root == HKEY_CURRENT_USER ? "HKCU" : "HKLM"; }

// Non-zero stretches of an image, one line each.
void Stretches(std::ostringstream& out, const char* kind, const sim::Bytes& image) {
    // The last stretch may be shorter: an image of 100 bytes gives one at 0 with 64 bytes and one
    // at 64 with 36. Each line carries its own offset, so leaving out zeros does not shift the
    // others.
    for (size_t at = 0; at < image.size(); at += kStretch) {
        const size_t count = std::min(kStretch, image.size() - at);
        bool zeros = true;
        for (size_t i = at; i < at + count; ++i) zeros = zeros && image[i] == 0;
        if (!zeros) out << kind << '\t' << at << '\t' << Hex(image, at, count) << '\n';
    }
}

// Reads errno, so it has to run before another call can replace it: Load builds its message first
// and only then calls Release, which closes a descriptor.
std::string SystemError(const std::string& what) { return what + ": " + std::strerror(errno); }

}  // namespace

std::string StateFilePath(std::string* note) {
    // Set but empty counts as chosen: the empty path is returned and `note` stays untouched, as
    // the user asked for no state.
    if (const char* chosen = std::getenv("TACTO_STATE_FILE")) return chosen;
    std::string cache;
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    // A relative XDG_CACHE_HOME is to be ignored, as the base directory rules say.
    if (xdg && xdg[0] == '/') {
        cache = xdg;
    } else if (home && home[0]) {
        cache = std::string(home) + "/.cache";
    } else {
        *note =
            "neither XDG_CACHE_HOME nor HOME is set: the simulated machine is not kept "
            "after this run";
        return "";
    }
    return cache + "/tacto/host-state";
}

std::string EncodeState(sim::Machine& machine, const sim::KovoFilter& driver) {
    std::ostringstream out;
    out << kHeader << ' ' << kFormat << '\n'
        << "# the simulated machine of the host tacto tool; tacto --reset starts again\n";
    // An entry without a value is the key itself; writing it as its own line keeps a key that
    // holds no values.
    for (const auto& entry : machine.registry.entries()) {
        if (!entry.value) {
            out << "key\t" << RootName(entry.root) << '\t' << entry.path << '\n';
        } else {
            const auto& [name, value] = *entry.value;
            out << "value\t" << RootName(entry.root) << '\t' << entry.path << '\t' << name << '\t'
                << value.type << '\t' << Hex(value.data, 0, value.data.size()) << '\n';
        }
    }
    Stretches(out, "driver", driver.save_settings());
    Stretches(
        out, "replay",
        sim::Bytes(machine.shared_data(), machine.shared_data() + machine.shared_data_size()));
    uint32_t started = 0;
    const sim::Bytes playing = driver.playing(&started);
    // A play line is written only while there is a recording, and DecodeState refuses one without
    // bytes.
    if (!playing.empty())
        out << "play\t" << started << '\t' << Hex(playing, 0, playing.size()) << '\n';
    // DecodeState demands this line and allows nothing after it, which is how a file cut short
    // between two whole lines is noticed.
    out << "end\n";
    return out.str();
}

bool DecodeState(const std::string& text, sim::Machine& machine, sim::KovoFilter& driver,
                 std::string* error) {
    struct Value {
        HKEY root;
        std::string path, name;
        DWORD type;
        sim::Bytes data;
    };
    // Lines are collected in these locals first, so a bad line further down returns before the
    // machine or the driver has been touched.
    std::vector<std::pair<HKEY, std::string>> keys;
    std::vector<Value> values;
    // Both images start as zeros, which restores the stretches that the encoder left out.
    sim::Bytes settings(KOVO_SETTINGS_IMAGE_SIZE), replay(machine.shared_data_size()), playing;
    unsigned long started = 0;

    std::istringstream in(text);
    std::string line;
    int number = 0;
    bool ended = false;
    auto fail = [&](const std::string& why) {
        *error = "line " + std::to_string(number) + ": " + why;
        return false;
    };
    auto root_of = [](const std::string& name) -> std::optional<HKEY> {
        if (name == "HKLM") return HKEY_LOCAL_MACHINE;
        if (name == "HKCU") return HKEY_CURRENT_USER;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++number;
        if (number == 1) {
            const std::string expected = std::string(kHeader) + ' ' + std::to_string(kFormat);
            if (line == expected) continue;
            if (line.rfind(std::string(kHeader) + ' ', 0) == 0) {
                // sizeof counts the terminating null, which here stands in for the space after the
                // header: 16 characters plus 1, so substr(17) begins at the format number.
                return fail("state format " + line.substr(sizeof kHeader) +
                            ", which this tacto does not read (it reads format " +
                            std::to_string(kFormat) + ")");
            }
            return fail("not a tacto state file (the first line is not '" + expected + "')");
        }
        if (ended) return fail("text after the end line");
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> f = Fields(line);
        if (f[0] == "end" && f.size() == 1) {
            ended = true;
        } else if (f[0] == "key" && f.size() == 3) {
            const auto root = root_of(f[1]);
            if (!root) return fail("unknown root key '" + f[1] + "'");
            keys.emplace_back(*root, f[2]);
        } else if (f[0] == "value" && f.size() == 6) {
            const auto root = root_of(f[1]);
            if (!root) return fail("unknown root key '" + f[1] + "'");
            unsigned long type = 0;
            Value value{*root, f[2], f[3], 0, {}};
            if (!FromDecimal(f[4], 0xFFFFFFFFul, &type)) return fail("bad value type");
            if (!FromHex(f[5], &value.data)) return fail("bad value data");
            value.type = DWORD(type);
            values.push_back(std::move(value));
        } else if ((f[0] == "driver" || f[0] == "replay") && f.size() == 3) {
            sim::Bytes& image = f[0] == "driver" ? settings : replay;
            unsigned long at = 0;
            sim::Bytes bytes;
            // The order of the tests matters: the offset is known to be at most the image size
            // before it is subtracted, so the subtraction cannot wrap. In an image of 128 bytes,
            // offset 64 takes up to 64 bytes and offset 128 takes none.
            if (!FromDecimal(f[1], image.size(), &at) || !FromHex(f[2], &bytes) ||
                bytes.size() > image.size() - at)
                return fail("bytes outside the " + f[0] + " image");
            std::copy(bytes.begin(), bytes.end(), image.begin() + at);
        } else if (f[0] == "play" && f.size() == 3 && playing.empty()) {
            if (!FromDecimal(f[1], 0xFFFFFFFFul, &started) || !FromHex(f[2], &playing) ||
                playing.empty() || playing.size() > KOVO_RECORDING_IMAGE)
                return fail("a bad recording image");
        } else {
            return fail("not a line of a state file");
        }
    }
    if (number == 0) return fail("the file is empty");
    if (!ended) return fail("the file ends before its end line (it was cut short)");

    // Everything read: only the driver's own checks are left, and they change nothing on
    // failure.
    if (!playing.empty() && !driver.resume(playing, uint32_t(started)))
        return fail("a recording that the simulated driver does not play");
    // The recording may already have been resumed by now, so a refusal of the settings has to stop
    // it again. The registry and the replay table are changed only after both checks pass.
    if (!driver.load_settings(settings)) {
        driver.stop_playing();
        return fail("driver settings that the simulated driver cannot have kept");
    }
    for (const auto& [root, path] : keys) machine.registry.create_key(root, path);
    for (auto& value : values)
        machine.registry.set(value.root, value.path, value.name, value.type, value.data);
    std::copy(replay.begin(), replay.end(), machine.shared_data());
    return true;
}

// A run that ends without Save gives up the lock here, and its changes are not kept.
StateFile::~StateFile() { Release(); }

// Closing the descriptor drops the flock. The -1 makes a repeated call harmless, as when the
// destructor runs after Save, and tells Save that there is no hold.
void StateFile::Release() {
    if (lock_ >= 0) close(lock_);
    lock_ = -1;
}

bool StateFile::Load(const std::string& path, bool reset, sim::Machine& machine,
                     sim::KovoFilter& driver,
                     const std::function<void(const std::string&)>& waiting, std::string* error) {
    Release();  // a lock still held would keep this run waiting for itself
    path_ = path;
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0) {
        // The cache directory and its tacto directory, private to the user.
        for (size_t at = path.find('/', 1); at != std::string::npos && at <= slash;
             at = path.find('/', at + 1)) {
            const std::string directory = path.substr(0, at);
            if (mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST) {
                *error = SystemError("cannot create " + directory);
                return false;
            }
        }
    }
    // The lock is on a file of its own because Save renames a new file over the state file: a lock
    // on the state file would stay with the replaced one, and the next run would lock a different
    // file.
    const std::string lock_path = path + ".lock";
    lock_ = open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock_ < 0) {
        *error = SystemError("cannot open " + lock_path);
        return false;
    }
    // The first try does not block, so that `waiting` can be told before the second one does.
    if (flock(lock_, LOCK_EX | LOCK_NB) != 0) {
        waiting("waiting for another tacto that uses " + path);
        if (flock(lock_, LOCK_EX) != 0) {
            *error = SystemError("cannot lock " + lock_path);
            Release();
            return false;
        }
    }
    // The old file is not even read, so a reset also gets past one that DecodeState refuses. The
    // lock stays held, and Save replaces the file.
    if (reset) return true;

    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        if (errno == ENOENT) return true;  // no run kept anything yet: a fresh machine
        *error = SystemError("cannot read " + path);
        Release();
        return false;
    }
    std::string text;
    char buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    // fread returns 0 both at the end and on an error; only the stream can tell which, so it is
    // asked before it is closed.
    const bool read_error = std::ferror(file);
    std::fclose(file);
    std::string why;
    if (read_error) {
        *error = "cannot read " + path;
        Release();
        return false;
    }
    if (!DecodeState(text, machine, driver, &why)) {
        *error = "the state file " + path + " cannot be used: " + why +
                 "; tacto --reset starts a fresh simulated machine and replaces it";
        // With the lock gone, a later Save does nothing, and the refused file stays as it is.
        Release();
        return false;
    }
    // The library reads its configuration when a process loads it: load it again, as the new
    // process of this run, then give the shared table back what the last run left in it.
    const sim::Bytes replay(machine.shared_data(),
                            machine.shared_data() + machine.shared_data_size());
    machine.unload_library();
    machine.load_library();
    std::copy(replay.begin(), replay.end(), machine.shared_data());
    return true;
}

bool StateFile::Save(sim::Machine& machine, const sim::KovoFilter& driver, std::string* error) {
    // No hold, after Release, a failed Load or an earlier Save, means that nothing is to be kept,
    // which counts as success.
    if (lock_ < 0) return true;
    const std::string text = EncodeState(machine, driver);
    // In the same directory as the state file, so that rename stays within one file system and can
    // replace it in one step. The process id keeps the names of running processes apart.
    const std::string temporary = path_ + ".new." + std::to_string(getpid());
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool written = fd >= 0;
    // write may take only part: of 100000 bytes it may take 65536, and the next round then offers
    // the other 34464. An interrupted call is repeated; a return of 0 counts as failure, so the
    // loop cannot spin without progress.
    for (size_t done = 0; written && done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        written = n > 0;
        if (written) done += size_t(n);
    }
    // On disk before the rename, so that a crash leaves the old file or the new one.
    written = written && fsync(fd) == 0;
    // close can report a write error too, so its failure also prevents the rename.
    if (fd >= 0 && close(fd) != 0) written = false;
    if (!written || rename(temporary.c_str(), path_.c_str()) != 0) {
        *error = SystemError("cannot write the state file " + path_);
        unlink(temporary.c_str());
        Release();
        return false;
    }
    Release();
    return true;
}

}  // namespace tacto_tool
