// tacto replay: the active slots of the shared replay table.
#include "replay.h"

#include <cstdio>

#include "command.h"
#include "meaning.h"
#include "output.h"

namespace tacto_tool {

// Reads the shared replay table once and prints the slots it got, as a JSON array or one line each
// with the payload in hex. A table that cannot be read is not a failure: both forms end with
// kExitOk.
int ReplayCommand(Context& context, const Arguments& args) {
    if (!args.empty()) return WrongArguments(context, *FindCommand("replay"), args);
    bool available = false;
    const std::vector<ReplaySlotView> slots = ReadReplayTable(context.backend, &available);
    if (context.options.json) {
        Json list = Json::array();
        for (const auto& slot : slots)
            list.push_back({{"slot", slot.slot}, {"code", slot.code}, {"payload", slot.payload}});
        PrintJson(list);
        return kExitOk;
    }
    // Comes before the empty test, so that the text tells an unreadable table from one without
    // active slots.
    if (!available) {
        std::printf("the replay table cannot be read here\n");
        return kExitOk;
    }
    if (slots.empty()) std::printf("no active slot\n");
    for (const auto& slot : slots) {
        std::printf("slot %d  code %s  payload %zu bytes: %s\n", slot.slot, Hex(slot.code).c_str(),
                    slot.payload.size(), HexBytes(slot.payload).c_str());
    }
    return kExitOk;
}

}  // namespace tacto_tool
