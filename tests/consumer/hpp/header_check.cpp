// tacto.hpp as a program includes it: run-hpp.sh compiles it in every language version and
// compiler that the header supports, with every warning an error. Including the header compiles
// every function of it; what follows makes the templates of the buffers and the settings' places
// compile too, as programs use them.
#include <array>
#include <string>
#include <vector>

#include "tacto.hpp"

namespace {

// The places of a few settings, as tacto/settings.inc gives them, known at compile time.
static_assert(tacto::place_of(tacto::Setting::TrayIcon, tacto::StoreMode::SingleUser) ==
              tacto::Place::UserKey);
static_assert(tacto::place_of(tacto::Setting::TouchSensitivity, tacto::StoreMode::SingleUser) ==
              tacto::Place::ClassKey);
static_assert(tacto::place_of(tacto::Setting::TouchSensitivity, tacto::StoreMode::MultiUser) ==
              tacto::Place::UserKey);
static_assert(tacto::place_of(static_cast<tacto::Setting>(100), tacto::StoreMode::MultiUser) ==
              tacto::Place::None);
static_assert(tacto::name_of(tacto::Setting::SnapTo)[0] == 'S');
static_assert(tacto::name_of(static_cast<tacto::Setting>(164)) == nullptr);

// Memory of every kind a program hands over: arrays, containers, a pointer and a size.
DWORD Buffers() {
    DWORD words[4] = {};
    std::array<WORD, 8> halves{};
    std::vector<BYTE> bytes(16);
    std::string text(16, '\0');
    const std::vector<BYTE> table(32);
    DWORD failures = 0;
    failures += !tacto::GetVersion(words).ok();
    failures += !tacto::GetVersion(halves).ok();
    failures += !tacto::GetVersion(bytes).ok();
    failures += !tacto::GetVersion(text).ok();
    failures += !tacto::GetVersion({words, sizeof words}).ok();
    failures += !tacto::Set_SpRaw_Acc(table).ok();
    failures += !tacto::Set_SpRaw_Acc(bytes).ok();
    failures += !tacto::Set_SpRaw_Acc(tacto::Buffer(words, sizeof words)).ok();
    failures += !tacto::Set_SpRaw_Acc({"abc", 3}).ok();
    return failures;
}

// Each result as the program reads it.
bool Results() {
    TactoDevCapsBlock caps{};
    const tacto::Status status = tacto::GetDevCaps(caps);
    const std::error_code error = status;
    const std::string words = status.message() + error.message() + error.category().name();
    const tacto::StoredValue stored = tacto::ReadRegDw(tacto::Setting::SnapTo, 9);
    const tacto::Written written = tacto::WriteRegDw(tacto::Setting::SnapTo, stored.value());
    const tacto::OemAnswer answer = tacto::GetTPOnOffStatus();
    const tacto::MonitorFlag monitor = tacto::SetButtonMonitor(1, 2);
#if defined(__cpp_exceptions) || defined(_CPPUNWIND)
    try {
        tacto::check(status);
        tacto::check(tacto::Init_Device(), "Init_Device");
    } catch (const std::system_error& failure) {
        return failure.code() == error;
    }
#endif
    return status.last_error() == 0 && written.written() && monitor.registered() &&
           answer.value() == 0 && !words.empty();
}

}  // namespace

int main() { return int(Buffers()) + Results(); }
