// The ".SHARED" section of a loaded Tacto.dll, as the process that loaded it sees it: the replay
// table (five slots of 32 bytes: input size, control code, active, 20 bytes of payload), then
// one flag per slot. Used by the tests and by the peer programs that they start.
#ifndef TACTO_TESTS_WINE_PEERS_SHARED_SECTION_H
#define TACTO_TESTS_WINE_PEERS_SHARED_SECTION_H

#include <windows.h>

#include <cstring>
#include <string>

namespace tacto_wine {

constexpr DWORD kReplaySlotSize = 32;
constexpr DWORD kReplayTableSize = 5 * kReplaySlotSize;
constexpr DWORD kSharedSectionSize = kReplayTableSize + 5 * 4;  // with the slots' flags

inline const IMAGE_SECTION_HEADER* SharedSectionHeader(HMODULE module) {
    if (!module) return nullptr;
    auto image = reinterpret_cast<const BYTE*>(module);
    auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image);
    auto nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(image + dos->e_lfanew);
    const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
    for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
        if (memcmp(section->Name, ".SHARED", sizeof section->Name) == 0) return section;
    }
    return nullptr;
}

inline const BYTE* SharedSection(HMODULE module) {
    const IMAGE_SECTION_HEADER* header = SharedSectionHeader(module);
    return header ? reinterpret_cast<const BYTE*>(module) + header->VirtualAddress : nullptr;
}

// Bytes as lower-case hex, two digits a byte.
inline std::string Hex(const BYTE* bytes, size_t count) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

// The replay table as hex; empty without the section.
inline std::string ReplayTableHex(HMODULE module) {
    const BYTE* table = SharedSection(module);
    return table ? Hex(table, kReplayTableSize) : std::string();
}

}  // namespace tacto_wine

#endif
