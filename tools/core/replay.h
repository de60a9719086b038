// The library's shared replay table, as every process that loads the library sees it: the
// active slots, each with the request that a console connect sends again.
#ifndef TACTO_TOOLS_REPLAY_H
#define TACTO_TOOLS_REPLAY_H

#include <vector>

#include "backend.h"

namespace tacto_tool {

struct ReplaySlotView {
    int slot;
    DWORD code;
    std::vector<BYTE> payload;
};

// The active slots; `available` is false where the table cannot be read.
std::vector<ReplaySlotView> ReadReplayTable(Backend& backend, bool* available);

}  // namespace tacto_tool

#endif
