// tacto.exe: the real Tacto.dll, loaded as every program loads it, and whatever driver is there.
#include <string>

#include "backend.h"

namespace tacto_tool {
namespace {

class DllBackend : public Backend {
public:
    // Finds the DLL only if this process has already loaded it, and takes no reference, so there
    // is nothing to release. Otherwise the handle is null, which the methods below check.
    DllBackend() : module_(GetModuleHandleA("Tacto.dll")) {}

    std::string Description() const override {
        char path[MAX_PATH] = "Tacto.dll";
        if (module_) GetModuleFileNameA(module_, path, sizeof path);
        return path;
    }

    void* Resolve(const std::string& export_name) override {
        return module_ ? reinterpret_cast<void*>(GetProcAddress(module_, export_name.c_str()))
                       : nullptr;
    }

    bool CanTrace() const override { return false; }
    bool RemoveDriver() override { return false; }
    std::vector<TraceEntry> TakeTrace() override { return {}; }

    // The DLL's shared section, as this process maps it: what every process has stored.
    std::vector<BYTE> ReplayTable() override {
        if (!module_) return {};
        auto image = reinterpret_cast<const BYTE*>(module_);
        auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image);
        auto nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(image + dos->e_lfanew);
        const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
        for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
            // A section name fills up to 8 bytes and may lack a terminator, so exactly the 7
            // characters of ".SHARED" are compared.
            if (std::string(reinterpret_cast<const char*>(section->Name), 7) == ".SHARED") {
                // The loader has mapped the image, so the section lies at its virtual address from
                // the module's base, not at its file offset.
                const BYTE* data = image + section->VirtualAddress;
                // Returns a copy: what is stored later shows only in a new call.
                return std::vector<BYTE>(data, data + section->Misc.VirtualSize);
            }
        }
        return {};
    }

private:
    HMODULE module_;
};

}  // namespace

std::unique_ptr<Backend> MakeBackend() { return std::make_unique<DllBackend>(); }

}  // namespace tacto_tool
