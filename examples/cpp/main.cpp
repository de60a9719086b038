// Reads the driver's version, then reads tapping, switches it and puts it back, and reads the
// stored touch sensitivity, saying where it lives. Written on tacto.hpp, the C++ face of
// Tacto.dll. Says plainly when the driver is not loaded. Exit status: 0 done, 1 the driver did
// not answer.
#include <cstdio>
#include <string>

#include "tacto.hpp"

namespace {

// Whether the call was done; if not, says why in words, with the Windows error.
bool Done(const char* what, const tacto::Status& status) {
    if (status.ok()) return true;
    std::printf("cannot %s: %s (error %d)\n", what, status.message(), status.error().value());
    return false;
}

const char* Where(tacto::Place place) {
    return place == tacto::Place::UserKey ? "HKEY_CURRENT_USER\\SOFTWARE\\Kovo\\Padrix"
                                          : "the mouse class key (through the driver)";
}

}  // namespace

int main() {
    std::printf("Tacto %s\n", TACTO_VERSION_STRING);

    DWORD version[4] = {};
    if (!Done("read the driver's version", tacto::GetVersion(version))) return 1;
    std::printf("driver version %lu.%lu.%lu\n", static_cast<unsigned long>(version[0]),
                static_cast<unsigned long>(version[1]), static_cast<unsigned long>(version[2]));

    DWORD before = 0;
    DWORD changed = 0;
    if (!Done("read tapping", tacto::GetTapping(before)) ||
        !Done("set tapping", tacto::Tapping(before ? 0 : 1)) ||
        !Done("read tapping", tacto::GetTapping(changed))) {
        return 1;
    }
    std::printf("tapping %s -> %s\n", before ? "on" : "off", changed ? "on" : "off");
    if (!Done("set tapping", tacto::Tapping(before ? 1 : 0))) return 1;

    // A read gives the default when the setting has never been stored.
    constexpr tacto::Setting setting = tacto::Setting::TouchSensitivity;
    const tacto::StoredValue sensitivity = tacto::ReadRegDw(setting, 3);
    std::printf("%s %lu, kept under %s in store mode 2, under %s in store mode 3\n",
                tacto::name_of(setting), static_cast<unsigned long>(sensitivity.value()),
                Where(tacto::place_of(setting, tacto::StoreMode::SingleUser)),
                Where(tacto::place_of(setting, tacto::StoreMode::MultiUser)));
    return changed == (before ? 0u : 1u) ? 0 : 1;
}
