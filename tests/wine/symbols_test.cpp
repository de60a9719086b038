// Tacto.dll's PDB as a debugger reads it, through dbghelp: found beside the DLL by what the DLL's
// debug directory says, with every export's address named by its function, and the source file
// and line of that function.
#include <windows.h>
// dbghelp.h needs windows.h first.
#include <dbghelp.h>
#include <gtest/gtest.h>

#include <string>

#include "dll.h"
#include "export_names.h"

namespace tacto_wine {
namespace {

// Opens a dbghelp session on the loaded DLL for each test and compares what dbghelp reports with
// the DLL itself. One test matches the loaded PDB against the debug record in the mapped image;
// the other looks up each export's address for its function name and source line. The session is
// tied to the process handle, and the module must be loaded into it before any lookup.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class Symbols : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(Dll(), nullptr);
        char path[MAX_PATH] = "";
        ASSERT_NE(GetModuleFileNameA(Dll(), path, sizeof path), 0u);
        std::string directory = path;
        // Leaves the folder without its last backslash, as the only place named to dbghelp for the
        // PDB search.
        directory.resize(directory.rfind('\\'));
        // Set before the module loads: line data has to be requested, names come undecorated, and
        // a PDB that does not match the DLL is refused.
        SymSetOptions(SYMOPT_LOAD_LINES | SYMOPT_UNDNAME | SYMOPT_EXACT_SYMBOLS);
        ASSERT_TRUE(SymInitialize(process_, directory.c_str(), FALSE)) << GetLastError();
        // Using the DLL's real load address lets GetProcAddress results be looked up without
        // conversion.
        const DWORD64 base = reinterpret_cast<DWORD_PTR>(Dll());
        ASSERT_EQ(SymLoadModuleEx(process_, nullptr, path, nullptr, base, 0, nullptr, 0), base)
            << GetLastError();
    }
    void TearDown() override { SymCleanup(process_); }

    HANDLE process_ = GetCurrentProcess();
};

// The CodeView record of the loaded DLL's debug directory: "RSDS", the PDB's GUID and age, its
// file name.
struct CodeViewRecord {
    DWORD signature;
    GUID guid;
    DWORD age;
    // First character of a null-terminated name that runs on past the structure, so use the record
    // in place; a copy would cut the name.
    char name[1];
};

// Walks the headers of the 32-bit image in memory, where directory addresses are offsets from the
// load address. Returns null if there is no CodeView entry.
const CodeViewRecord* DebugRecord() {
    auto image = reinterpret_cast<const BYTE*>(Dll());
    auto nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(
        image + reinterpret_cast<const IMAGE_DOS_HEADER*>(image)->e_lfanew);
    const auto& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_DEBUG];
    auto entries = reinterpret_cast<const IMAGE_DEBUG_DIRECTORY*>(image + directory.VirtualAddress);
    for (DWORD i = 0; i < directory.Size / sizeof *entries; ++i) {
        if (entries[i].Type == IMAGE_DEBUG_TYPE_CODEVIEW) {
            return reinterpret_cast<const CodeViewRecord*>(image + entries[i].AddressOfRawData);
        }
    }
    return nullptr;
}

TEST_F(Symbols, ComeFromThePdbThatTheDllNames) {
    const CodeViewRecord* record = DebugRecord();
    ASSERT_NE(record, nullptr) << "no CodeView record in the debug directory";
    EXPECT_EQ(record->signature, 0x53445352u) << "not an RSDS record";
    EXPECT_STREQ(record->name, "Tacto.pdb") << "the PDB is named by its file name alone";

    IMAGEHLP_MODULE64 module = {};
    module.SizeOfStruct = sizeof module;
    ASSERT_TRUE(SymGetModuleInfo64(process_, reinterpret_cast<DWORD_PTR>(Dll()), &module))
        << GetLastError();
    EXPECT_EQ(module.SymType, SymPdb) << "not read from a PDB";
    const std::string pdb = module.LoadedPdbName;
    EXPECT_EQ(pdb.substr(pdb.rfind('\\') + 1), "Tacto.pdb");
    EXPECT_TRUE(IsEqualGUID(module.PdbSig70, record->guid)) << "the PDB of another build";
    EXPECT_EQ(module.PdbAge, record->age);
    EXPECT_TRUE(module.LineNumbers) << "no line numbers";
}

TEST_F(Symbols, NameEveryExportsFunctionWithItsSourceLine) {
    for (const auto& e : kExports) {
        const DWORD64 address = reinterpret_cast<DWORD_PTR>(GetProcAddress(Dll(), e.name));
        ASSERT_NE(address, 0u) << e.name;
        // SYMBOL_INFO ends in a one-character name, so the buffer adds room for the rest; a plain
        // char array would not guarantee its alignment.
        alignas(SYMBOL_INFO) char buffer[sizeof(SYMBOL_INFO) + MAX_SYM_NAME] = {};
        auto symbol = reinterpret_cast<SYMBOL_INFO*>(buffer);
        symbol->SizeOfStruct = sizeof *symbol;
        symbol->MaxNameLen = MAX_SYM_NAME;
        // Starts at 1 so that the 0 expected below must come from the call. Zero means the export
        // points at the function's first byte, not somewhere inside it.
        DWORD64 displacement = 1;
        ASSERT_TRUE(SymFromAddr(process_, address, &displacement, symbol))
            << e.name << ": " << GetLastError();
        EXPECT_EQ(std::string(symbol->Name), e.function) << e.name;
        EXPECT_EQ(displacement, 0u) << e.name;

        IMAGEHLP_LINE64 line = {};
        line.SizeOfStruct = sizeof line;
        // Receives the distance in bytes from the start of the line's code, which is not checked.
        DWORD column = 0;
        ASSERT_TRUE(SymGetLineFromAddr64(process_, address, &column, &line))
            << e.name << ": " << GetLastError();
        const std::string file = line.FileName;
        EXPECT_TRUE(file.find("\\src\\") != std::string::npos && EndsWith(file, ".cpp"))
            << e.name << ": " << file;
        EXPECT_GT(line.LineNumber, 0u) << e.name;
    }
}

}  // namespace
}  // namespace tacto_wine
