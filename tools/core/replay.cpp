#include "replay.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "events/replay_table.h"

namespace tacto_tool {

std::vector<ReplaySlotView> ReadReplayTable(Backend& backend, bool* available) {
    // The shared section, as the library lays it out. Any process can write it, so sizes are
    // taken no further than the payload.
    const std::vector<BYTE> table = backend.ReplayTable();
    *available = !table.empty();
    std::vector<ReplaySlotView> active;
    for (int i = 0; i < kReplaySlotCount; ++i) {
        const size_t offset = offsetof(SharedReplayData, ReplayTable) + i * sizeof(ReplaySlot);
        if (offset + sizeof(ReplaySlot) > table.size()) break;
        ReplaySlot slot;
        std::memcpy(&slot, table.data() + offset, sizeof slot);
        if (slot.Active == 0) continue;
        active.push_back({i, slot.ControlCode,
                          std::vector<BYTE>(slot.Payload,
                                            slot.Payload + std::min<size_t>(slot.InputSize,
                                                                            sizeof slot.Payload))});
    }
    return active;
}

}  // namespace tacto_tool
