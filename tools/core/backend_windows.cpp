// The core on Windows: the real Tacto.dll, loaded as every program loads it, and whatever driver
// is there.
#include <cstring>
#include <memory>
#include <string>

#include "backend.h"
#include "box_watch_windows.h"
#include "trace_windows.h"

namespace tacto_tool {

const char kCreateUserKeyCommand[] = "reg add HKCU\\SOFTWARE\\Kovo\\Padrix";

// Wine's null display driver, chosen by this value, shows windows to nobody: a box there can
// never be answered. Windows has no such value.
bool DisplayShowsBoxes() {
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\Drivers", 0, KEY_READ, &key) !=
        ERROR_SUCCESS)
        return true;
    char driver[32] = "";
    DWORD size = sizeof driver - 1;
    const bool read = RegQueryValueExA(key, "Graphics", nullptr, nullptr,
                                       reinterpret_cast<LPBYTE>(driver), &size) == ERROR_SUCCESS;
    RegCloseKey(key);
    return !read || lstrcmpiA(driver, "null") != 0;
}

namespace {

class DllBackend : public Backend {
public:
    DllBackend()
        : module_(GetModuleHandleA("Tacto.dll")), traced_(RecordLibraryRequests(module_)) {}

    std::string Description() const override {
        char path[MAX_PATH] = "Tacto.dll";
        if (module_) GetModuleFileNameA(module_, path, sizeof path);
        return path;
    }

    void* Resolve(const std::string& export_name) override {
        return module_ ? reinterpret_cast<void*>(GetProcAddress(module_, export_name.c_str()))
                       : nullptr;
    }

    bool CanTrace() const override { return traced_; }
    bool RemoveDriver() override { return false; }
    bool KeepState(bool reset, const Note&, std::string* error) override {
        if (reset) *error = "--reset works only on the host, whose machine is simulated";
        return !reset;
    }
    bool SaveState(std::string*) override { return true; }
    std::string StatePath() const override { return ""; }
    bool AddRegistry(HKEY, const std::string&, const std::string&, DWORD) override { return false; }
    std::vector<TraceEntry> TakeTrace() override { return TakeRecordedRequests(); }

    void WatchBoxes(BoxPolicy policy, std::function<void(const BoxEntry&)> shown) override {
        boxes_ = std::make_unique<BoxWatch>(policy, std::move(shown));
    }

    std::vector<BoxEntry> TakeBoxes() override {
        return boxes_ ? boxes_->Take() : std::vector<BoxEntry>{};
    }

    // The file version of the loaded module's version resource.
    std::string LibraryVersion() const override {
        HRSRC found = module_
                          ? FindResourceA(module_, MAKEINTRESOURCEA(VS_VERSION_INFO), RT_VERSION)
                          : nullptr;
        HGLOBAL loaded = found ? LoadResource(module_, found) : nullptr;
        auto data = static_cast<const BYTE*>(loaded ? LockResource(loaded) : nullptr);
        // VS_VERSIONINFO: three 16-bit words, the key L"VS_VERSION_INFO" and padding to 4 bytes,
        // then the fixed part.
        constexpr DWORD kFixedOffset = 40;
        VS_FIXEDFILEINFO fixed{};
        if (data && SizeofResource(module_, found) >= kFixedOffset + sizeof fixed)
            std::memcpy(&fixed, data + kFixedOffset, sizeof fixed);
        if (fixed.dwSignature != VS_FFI_SIGNATURE) return "";
        return std::to_string(HIWORD(fixed.dwFileVersionMS)) + "." +
               std::to_string(LOWORD(fixed.dwFileVersionMS)) + "." +
               std::to_string(HIWORD(fixed.dwFileVersionLS)) + "." +
               std::to_string(LOWORD(fixed.dwFileVersionLS));
    }

    // The DLL's shared section, as this process maps it: what every process has stored.
    std::vector<BYTE> ReplayTable() override {
        if (!module_) return {};
        auto image = reinterpret_cast<const BYTE*>(module_);
        auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image);
        auto nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(image + dos->e_lfanew);
        const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
        for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
            if (std::string(reinterpret_cast<const char*>(section->Name), 7) == ".SHARED") {
                const BYTE* data = image + section->VirtualAddress;
                return std::vector<BYTE>(data, data + section->Misc.VirtualSize);
            }
        }
        return {};
    }

private:
    HMODULE module_;
    bool traced_;  // the library's requests are recorded
    std::unique_ptr<BoxWatch> boxes_;
};

}  // namespace

namespace {

volatile LONG interrupt_status = 130;

// Runs on a thread of the console's: the process ends there, as SIGINT ends it on the host.
BOOL WINAPI OnInterrupt(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
    ExitProcess(UINT(interrupt_status));
}

}  // namespace

void EndOnInterrupt(int status) {
    interrupt_status = status;
    SetConsoleCtrlHandler(OnInterrupt, TRUE);
}

std::unique_ptr<Backend> MakeBackend() { return std::make_unique<DllBackend>(); }

}  // namespace tacto_tool
