// The shipped image: its exports, its imports, its resources, and a first request.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dll.h"
#include "export_names.h"
#include "settings/setting_routes.h"

namespace tacto_wine {
namespace {

// A loaded module's handle is its base address, so the relative addresses in the headers can be
// added to it directly. That holds for the mapped image, not for the bytes of the DLL on disk.
const BYTE* Image() { return reinterpret_cast<const BYTE*>(Dll()); }

// The signature and FileHeader lie at the same offsets in 32-bit and 64-bit images, so the Machine
// field reads correctly even before the test has confirmed the 32-bit layout.
const IMAGE_NT_HEADERS32* NtHeaders() {
    auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(Image());
    return reinterpret_cast<const IMAGE_NT_HEADERS32*>(Image() + dos->e_lfanew);
}

const IMAGE_DATA_DIRECTORY& Directory(int index) {
    return NtHeaders()->OptionalHeader.DataDirectory[index];
}

TEST(Image, LoadsAsA32BitDll) {
    // An assertion, not an expectation: the header reads below start from this handle and would
    // follow a null pointer.
    ASSERT_NE(Dll(), nullptr) << "LoadLibraryA(Tacto.dll) failed: " << GetLastError();
    EXPECT_EQ(NtHeaders()->FileHeader.Machine, IMAGE_FILE_MACHINE_I386);
    EXPECT_TRUE(NtHeaders()->FileHeader.Characteristics & IMAGE_FILE_DLL) << "not a DLL";
}

TEST(Image, ExportsEveryNameOfTheDefinitionFileAndNothingElse) {
    ASSERT_NE(Dll(), nullptr);
    std::set<std::string> expected;
    for (const auto& e : kExports) {
        expected.insert(e.name);
        FARPROC address = GetProcAddress(Dll(), e.name);
        FARPROC function = GetProcAddress(Dll(), e.function);
        EXPECT_NE(address, nullptr) << e.name << " is not exported";
        // Two failed lookups would compare equal here, so the null check above is what catches a
        // row whose names are both absent.
        EXPECT_EQ(address, function) << e.name << " is not the function " << e.function;
    }

    const auto& directory = Directory(IMAGE_DIRECTORY_ENTRY_EXPORT);
    auto exports =
        reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(Image() + directory.VirtualAddress);
    // AddressOfNames leads to an array of 32-bit relative addresses, one for each name, not to the
    // text itself.
    auto names = reinterpret_cast<const DWORD*>(Image() + exports->AddressOfNames);
    std::set<std::string> actual;
    for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
        actual.insert(reinterpret_cast<const char*>(Image() + names[i]));
    }
    EXPECT_EQ(actual, expected);
    // A function exported by ordinal alone is invisible to the set comparison but still takes an
    // entry in the address table: 10 names against 11 entries would fail here.
    EXPECT_EQ(exports->NumberOfNames, exports->NumberOfFunctions) << "exports without a name";
}

// Every library that the image imports (in lower case), with the functions it imports by name.
std::map<std::string, std::set<std::string>> Imports() {
    std::map<std::string, std::set<std::string>> imports;
    const auto& directory = Directory(IMAGE_DIRECTORY_ENTRY_IMPORT);
    auto import =
        reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(Image() + directory.VirtualAddress);
    // The descriptor array carries no count; a zeroed descriptor ends it.
    for (; import->Name != 0; ++import) {
        std::string name = reinterpret_cast<const char*>(Image() + import->Name);
        // Library names may be stored in either case. The cast keeps a negative char out of
        // tolower, where it would be undefined behaviour.
        for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
        // Indexing creates the entry at once, so a library imported purely by ordinal is still
        // listed, with an empty set.
        auto& functions = imports[name];
        // The lookup table keeps the names; the address table is bound at load.
        auto thunk =
            reinterpret_cast<const IMAGE_THUNK_DATA32*>(Image() + import->OriginalFirstThunk);
        for (; thunk->u1.AddressOfData != 0; ++thunk) {
            // With the top bit set the thunk holds an ordinal, not a relative address, so
            // following it as a name would read unrelated memory.
            if (thunk->u1.Ordinal & IMAGE_ORDINAL_FLAG32) continue;
            auto by_name =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(Image() + thunk->u1.AddressOfData);
            functions.insert(reinterpret_cast<const char*>(by_name->Name));
        }
    }
    return imports;
}

TEST(Image, ImportsOnlySystemLibraries) {
    ASSERT_NE(Dll(), nullptr);
    const std::set<std::string> allowed = {"kernel32.dll", "user32.dll", "advapi32.dll",
                                           "msvcrt.dll"};
    const auto imports = Imports();
    for (const auto& [name, functions] : imports) {
        EXPECT_TRUE(allowed.count(name)) << "imports " << name;
    }
    // An empty map would pass the loop above without checking anything.
    EXPECT_GT(imports.size(), 0u);
}

TEST(Image, IsHardened) {
    ASSERT_NE(Dll(), nullptr);
    const WORD characteristics = NtHeaders()->OptionalHeader.DllCharacteristics;
    const struct {
        WORD flag;
        const char* meaning;
    } kFlags[] = {
        {IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE, "DYNAMIC_BASE: loaded at a random address"},
        {IMAGE_DLLCHARACTERISTICS_NX_COMPAT, "NX_COMPAT: data is never executed"},
        {IMAGE_DLLCHARACTERISTICS_NO_SEH, "NO_SEH: no exception handler may be called"},
    };
    // Each flag is tested by itself so that a failure names the one that is missing.
    for (const auto& f : kFlags) EXPECT_TRUE(characteristics & f.flag) << f.meaning;
    // A random address needs the relocations.
    EXPECT_GT(Directory(IMAGE_DIRECTORY_ENTRY_BASERELOC).Size, 0u);
    EXPECT_FALSE(NtHeaders()->FileHeader.Characteristics & IMAGE_FILE_RELOCS_STRIPPED)
        << "relocations stripped";
    // The stack guard's support is linked in (no libssp DLL is imported): it seeds the guard
    // from the system's random numbers when the DLL loads.
    const auto imports = Imports();
    // Must stop the test when the library is absent, because at() below would throw.
    ASSERT_TRUE(imports.count("advapi32.dll")) << "advapi32.dll is not imported";
    EXPECT_TRUE(imports.at("advapi32.dll").count("CryptGenRandom"))
        << "no stack guard: the library is built without -fstack-protector-strong";
}

// Stripped as it ships: its symbols are in its PDB.
TEST(Image, IsUnder64KiB) {
    ASSERT_NE(Dll(), nullptr);
    char path[MAX_PATH] = "";
    ASSERT_NE(GetModuleFileNameA(Dll(), path, sizeof path), 0u);
    WIN32_FILE_ATTRIBUTE_DATA file = {};
    ASSERT_TRUE(GetFileAttributesExA(path, GetFileExInfoStandard, &file)) << GetLastError();
    EXPECT_EQ(file.nFileSizeHigh, 0u);
    EXPECT_LT(file.nFileSizeLow, 64u * 1024) << "bytes";
}

TEST(Image, HoldsTheStringTable) {
    ASSERT_NE(Dll(), nullptr);
    const std::map<UINT, std::string> strings = {
#define TACTO_STRING(id, text) {id, text},
#include "resources/strings.inc"
#undef TACTO_STRING
    };
    // The three strings below and one for each setting, no id twice.
    EXPECT_EQ(strings.size(), 3 + kSettingCount);
    // These texts are spelled out here because the loop below compares the DLL with strings.inc
    // itself and would accept a change made to both.
    EXPECT_EQ(strings.at(1), "Padrix.vxd");
    EXPECT_EQ(strings.at(50), "WARNING");
    EXPECT_EQ(strings.at(60), "KOVO driver has found IOCTL-error : %d");
    for (const auto& [id, text] : strings) {
        char loaded[260] = "";
        // LoadStringA returns the length without the terminator and cuts the text to the buffer,
        // so a text of 260 characters or more would fail here.
        EXPECT_EQ(LoadStringA(Dll(), id, loaded, sizeof loaded), int(text.size())) << id;
        EXPECT_EQ(std::string(loaded), text) << id;
    }
    // And no other string: the image holds the table, nothing besides it.
    for (UINT id = 0; id <= kLastSettingId + 16; ++id) {
        // String resources are stored in blocks of 16 ids, so running 16 past the last setting id
        // also covers the rest of its block.
        char loaded[260] = "";
        if (!strings.count(id)) {
            EXPECT_EQ(LoadStringA(Dll(), id, loaded, sizeof loaded), 0) << id;
        }
    }
}

// The version resource, read as Windows reads it for a file's properties, says the version of
// tacto/version.h: the numbers of both fixed versions and the texts of both string versions.
TEST(Image, CarriesTheVersionOfItsHeader) {
    ASSERT_NE(Dll(), nullptr);
    char path[MAX_PATH] = "";
    ASSERT_NE(GetModuleFileNameA(Dll(), path, sizeof path), 0u);
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA(path, &handle);
    ASSERT_NE(size, 0u) << path << " has no version information: " << GetLastError();
    std::vector<BYTE> info(size);
    ASSERT_TRUE(GetFileVersionInfoA(path, 0, size, info.data())) << GetLastError();

    // VerQueryValueA returns pointers into info, which therefore has to outlive fixed and the
    // texts read below.
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &length))
        << "no fixed version information";
    ASSERT_GE(length, sizeof *fixed);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileType, DWORD(VFT_DLL));
    // Two 16-bit parts share each DWORD: version 2.5.3 gives 0x00020005 here and 0x00030000 for
    // low, whose fourth part is zero.
    const DWORD high = (TACTO_VERSION_MAJOR << 16) | TACTO_VERSION_MINOR;
    const DWORD low = TACTO_VERSION_PATCH << 16;
    EXPECT_EQ(fixed->dwFileVersionMS, high) << "file version major.minor";
    EXPECT_EQ(fixed->dwFileVersionLS, low) << "file version patch.0";
    EXPECT_EQ(fixed->dwProductVersionMS, high) << "product version major.minor";
    EXPECT_EQ(fixed->dwProductVersionLS, low) << "product version patch.0";

    for (const char* name : {"FileVersion", "ProductVersion"}) {
        const std::string key = std::string("\\StringFileInfo\\040904B0\\") + name;
        char* text = nullptr;
        length = 0;
        ASSERT_TRUE(
            VerQueryValueA(info.data(), key.c_str(), reinterpret_cast<void**>(&text), &length))
            << "no " << name;
        EXPECT_EQ(std::string(text), TACTO_VERSION_STRING) << name;
    }
}

TEST(Channel, FailsWithFileNotFoundWithoutADriver) {
    auto get_version = TACTO_DLL_EXPORT(IOCTL_GetVersion);
    ASSERT_NE(get_version, nullptr);
    BYTE reply[16];
    // The fill makes a write visible: the first byte must still be 0xCC after the failed call.
    memset(reply, 0xCC, sizeof reply);
    SetLastError(0);
    EXPECT_EQ(get_version(0, reply, sizeof reply), TACTO_STATUS_FAILURE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(reply[0], 0xCC);
}

}  // namespace
}  // namespace tacto_wine
