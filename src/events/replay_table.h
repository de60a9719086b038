// The replay table: how the library's shared section is laid out. The replayable registrations
// (events/replay.cpp) store their requests in it for every process that loads the library, and
// the tacto tool reads it to list the active slots. Every process that maps the section sees
// these bytes, whichever copy of the library wrote them, so the layout never changes.
#ifndef TACTO_EVENTS_REPLAY_TABLE_H
#define TACTO_EVENTS_REPLAY_TABLE_H

#include "core/platform.h"

// One stored request.
struct ReplaySlot {
    DWORD InputSize;
    DWORD ControlCode;
    DWORD Active;  // 0 until the operation's first call in any process, then 1
    BYTE Payload[20];
};
static_assert(sizeof(ReplaySlot) == 32 && offsetof(ReplaySlot, ControlCode) == 4 &&
                  offsetof(ReplaySlot, Active) == 8 && offsetof(ReplaySlot, Payload) == 12,
              "replay slot");

// The slots, in the order of replay.
enum ReplaySlotIndex {
    kPostMsgInfoSlot,
    kCoordinateModeSlot,
    kMouseMonitorSlot,
    kPS2DeviceSlot,
    kButtonMonitorSlot,
    kReplaySlotCount
};

// The shared section: the replay table, and beside it one flag per slot that its writers and
// replays take in turn, so that a replay never sends a half-written slot.
struct SharedReplayData {
    ReplaySlot ReplayTable[kReplaySlotCount];
    LONG volatile SlotFlags[kReplaySlotCount];
};
static_assert(sizeof(SharedReplayData) == 180 && offsetof(SharedReplayData, ReplayTable) == 0 &&
                  offsetof(SharedReplayData, SlotFlags) == 160,
              "shared section");

#endif
