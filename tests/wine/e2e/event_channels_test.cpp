// Driver event channels, end to end.
#include "rows.h"

namespace tacto_wine {
namespace {

// Used twice in its row, as the caller's block and as the expected request, so the DLL may add
// nothing but the frame. The same holds for the larger block below.
const Bytes kMultiUser = Pattern(TACTO_MULTIUSER_SIZE, 3);
const Bytes kMultiUserEx = Pattern(TACTO_MULTIUSER_EX_SIZE, 5);

// clang-format off
const E2eCase kEventChannelCases[] = {
    {"ApcCreateEvent", [](BYTE*) { return TACTO_DLL_EXPORT(IOCTL_ApcCreateEvent)(); }, 0xD826274C,
     kNoInput, 0, kNoReply},
    {"ApcDeleteEvent", [](BYTE*) { return TACTO_DLL_EXPORT(Vxd_ApcDeleteEvent)(); }, 0xD8262750,
     kNoInput, 0, kNoReply},
    {"ApcSetUserModeEvent",
     [](BYTE*) { return TACTO_DLL_EXPORT(Kovo_ApcSetUserModeEvent)(0x1234); }, 0xD8262758,
     framed(le32({0x1234})), 0, kNoReply},
    // No event waits: the driver answers zeros over the caller's block.
    {"ApcGetData",
     [](BYTE* b) { return TACTO_DLL_EXPORT(IOCTL_ApcGetData)(reinterpret_cast<TactoApcData*>(b)); },
     0xD8262748, kNoInput, TACTO_APC_DATA_SIZE, zeros(TACTO_APC_DATA_SIZE)},
    {"SetSrcIputEvent", [](BYTE*) { return TACTO_DLL_EXPORT(Kovo_SetSrcIputEvent)(0x1234); },
     0xD8262AB4, framed(le32({0x1234})), 0, kNoReply},
    {"DelSrcIputEvent", [](BYTE*) { return TACTO_DLL_EXPORT(IOCTL_DelSrcIputEvent)(); }, 0xD8262AB8,
     kNoInput, 0, kNoReply},
    // No input waits: the driver answers the size and a count of 0.
    {"GetSrcInput", [](BYTE* b) {
         // The buffer holds its size in the first word before the call, but no input reaches the
         // driver, so that size is not sent. The expected reply is the size, a count of 0 and
         // zeros for the rest: 4 + 4 + (size - 8) bytes, which fills the whole buffer.
         return TACTO_DLL_EXPORT(Kovo_GetSrcInput)(reinterpret_cast<TactoSrcInputBuffer*>(b));
     },
     0xD8262ABC, kNoInput, TACTO_SRCINPUT_SIZE,
     le32({TACTO_SRCINPUT_SIZE, 0}) + zeros(TACTO_SRCINPUT_SIZE - 8),
     Holding({TACTO_SRCINPUT_SIZE})},
    {"Request_MultiUser",
     [](BYTE* b) {
         // The block is passed by pointer and its full TACTO_MULTIUSER_SIZE bytes are expected in
         // the request.
         return TACTO_DLL_EXPORT(Vxd_Request_MultiUser)(reinterpret_cast<TactoMultiUserBlock*>(b));
     },
     0xD82628B4, framed(kMultiUser), 0, kNoReply, HoldingBytes(kMultiUser)},
    {"Request_MultiUserExIgnoresItsFirstArgument",
     [](BYTE* b) {
         // 0xDEADBEEF is easy to spot in a dump, and the expected request has no room for it: the
         // frame is followed directly by the block.
         return TACTO_DLL_EXPORT(IOCTL_Request_MultiUserEx)(
             0xDEADBEEF, reinterpret_cast<TactoMultiUserExBlock*>(b));
     },
     0xD8262A70, framed(kMultiUserEx), 0, kNoReply, HoldingBytes(kMultiUserEx)},
};
// clang-format on
TACTO_E2E_TESTS(EventChannels, kEventChannelCases);

}  // namespace
}  // namespace tacto_wine
