// Registry maintenance that the driver carries out, end to end.
#include "rows.h"

namespace tacto_wine {
namespace {

// Both update rows send this block whole, so a lost or altered byte fails the comparison of the
// input.
const Bytes kUpdateBlock = Pattern(TACTO_UPDATE_BLOCK_SIZE, 0xF0);

const TactoUpdateBlock* UpdateBlock(BYTE* b) {
    return reinterpret_cast<const TactoUpdateBlock*>(b);
}

// The two update rows differ only in export and control code, so the code alone reveals a mix-up
// between them. With no reply expected, the caller's block must also come back unchanged.
const E2eCase kMaintenanceCases[] = {
    {"UpdateKovoHKLM",
     [](BYTE* b) { return TACTO_DLL_EXPORT(IOCTL_UpdateKovoHKLM)(UpdateBlock(b)); }, 0xD82625E4,
     framed(kUpdateBlock), 0, kNoReply, HoldingBytes(kUpdateBlock)},
    {"UpdateKovoHKLM_SubKey",
     [](BYTE* b) { return TACTO_DLL_EXPORT(Kovo_UpdateKovoHKLM_SubKey)(UpdateBlock(b)); },
     0xD82625E8, framed(kUpdateBlock), 0, kNoReply, HoldingBytes(kUpdateBlock)},
    {"InitRegOnFirstRun", [](BYTE*) { return TACTO_DLL_EXPORT(Vxd_InitRegOnFirstRun)(); },
     0xD826248C, kNoInput, 0, kNoReply},
};
TACTO_E2E_TESTS(Maintenance, kMaintenanceCases);

}  // namespace
}  // namespace tacto_wine
