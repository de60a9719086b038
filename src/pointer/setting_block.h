// The request that most pointer settings make: one small value block to the driver and a reply
// word that the driver may fill and nobody reads.
#ifndef TACTO_POINTER_SETTING_BLOCK_H
#define TACTO_POINTER_SETTING_BLOCK_H

#include "core/driver_channel.h"

template <class Block>
DWORD SendSettingBlock(DWORD legacyDevice, DWORD function, const Block& block) {
    DiscardedReply reply;
    return SendWrapperRequest(legacyDevice, KovoControlCode(function), &block, sizeof block, &reply,
                              sizeof reply);
}

#endif
