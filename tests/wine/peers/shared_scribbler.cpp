// A process that loads Tacto.dll as any program may and writes garbage over the replay slots of
// its shared section: the input size and control code words of every slot, the rest untouched.
// Exit code 0 when written; the others name what went wrong.
#include "shared_scribbler.h"

#include <cstring>

#include "shared_section.h"

namespace {

enum Exit { kOk, kNoDll, kNoSection };

}  // namespace

int main() {
    HMODULE dll = LoadLibraryA("Tacto.dll");
    if (!dll) return kNoDll;
    // The section is writable in every process that maps the DLL: that is what is shown here.
    BYTE* table = const_cast<BYTE*>(tacto_wine::SharedSection(dll));
    if (!table) return kNoSection;
    for (DWORD slot = 0; slot < sizeof scribbler::kInputSizes / 4; ++slot) {
        BYTE* words = table + slot * tacto_wine::kReplaySlotSize;
        std::memcpy(words, &scribbler::kInputSizes[slot], 4);
        std::memcpy(words + 4, &scribbler::kControlCodes[slot], 4);
    }
    return kOk;
}
