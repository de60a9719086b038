// Device identity and status queries, end to end.
#include <cstring>

#include "harness.h"

namespace tacto_wine {
namespace {

// Rows that pass 7, 1 or 0 as the first argument all expect these same zero bytes, so that
// argument must not leak into the request. An expected input of {} is stricter: no input at all,
// not even a frame. The table copies this constant while it is initialized, so the definition has
// to stay above it.
const Bytes kEmptyQuery = framed(zeros(16));

// Fills the first four bytes of the caller's memory before a call; memcpy needs no aligned or
// typed target.
void Dword(BYTE* b, DWORD value) { std::memcpy(b, &value, sizeof value); }

// clang-format off
const E2eCase kIdentityCases[] = {
    {"GetVersion", [](BYTE* b) { return TACTO_DLL_EXPORT(IOCTL_GetVersion)(7, b, 24); },
     0xD8262404, kEmptyQuery, 24, le32({8, 2, 1040, 0})},
    {"GetVersionCutToTheCallersSize",
     [](BYTE* b) { return TACTO_DLL_EXPORT(Vxd_GetVersion)(0, b, 6); }, 0xD8262404, kEmptyQuery,
     6, {8, 0, 0, 0, 2, 0}},
    {"GetVersionWithoutReply",
     [](BYTE*) { return TACTO_DLL_EXPORT(Kovo_GetVersion)(0, nullptr, 0); }, 0xD8262404,
     kEmptyQuery, 0, {}},
    {"GetDeviceType", [](BYTE* b) { return TACTO_DLL_EXPORT(Kovo_GetDeviceType)(1, b, 8); },
     0xD8262408, kEmptyQuery, 8, le32({3, 1})},
    {"GetDeviceType2", [](BYTE* b) { return TACTO_DLL_EXPORT(Vxd_GetDeviceType2)(1, b, 8); },
     0xD8262AAC, kEmptyQuery, 8, le32({3, 0x0102})},
    {"GetTouchPadStatus",
     [](BYTE* b) {
         // The export takes no size, so the row pins the request to one DWORD; the argument 3 goes
         // nowhere.
         return TACTO_DLL_EXPORT(IOCTL_GetTouchPadStatus)(3, reinterpret_cast<LPDWORD>(b));
     },
     0xD82628C8, {}, 4, le32({1})},
    {"GetDeviceStatus", [](BYTE* b) { return TACTO_DLL_EXPORT(IOCTL_GetDeviceStatus)(0, b, 100); },
     0xD8262414, kEmptyQuery, 100, le32({1, 0, 0, 0})},
    {"GetDrvSettings", [](BYTE* b) { return TACTO_DLL_EXPORT(Kovo_GetDrvSettings)(0, b, 64); },
     0xD8262418, kEmptyQuery, 64, le32({1, 3, 0, 0})},
    {"GetDeviceID", [](BYTE* b) { return TACTO_DLL_EXPORT(Vxd_GetDeviceID)(0, b, 32); },
     0xD8262468, kEmptyQuery, 32, Bytes{'K', 'O', 'V', '0', '4', '2', '0', 0} + le32({0x10000, 0})},
    {"SearchDevices", [](BYTE* b) { return TACTO_DLL_EXPORT(IOCTL_SearchDevices)(0, b, 12); },
     0xD826246C, kEmptyQuery, 12, le32({2, 3})},
    {"GetButtonCount",
     [](BYTE* b) {
         // The pointer is read as well as written: the 5 that prepare stored goes out as the third
         // word, and the reply 3 then replaces it. The 2 is the second word; the 9 is not sent.
         return TACTO_DLL_EXPORT(Kovo_GetButtonCount)(9, 2, reinterpret_cast<LPDWORD>(b));
     },
     0xD8262A6C, framed(le32({0, 2, 5})), 4, le32({3}), [](BYTE* b) { Dword(b, 5); }},
    {"MouseGetInitStatus",
     [](BYTE* b) {
         return TACTO_DLL_EXPORT(Kovo_MouseGetInitStatus)(reinterpret_cast<LPDWORD>(b));
     },
     0xD8262A98, {}, 4, le32({1})},
    {"GetDevCaps",
     [](BYTE* b) {
         // The size that prepare stores is not sent, as the request has no input. The reply is
         // nine words and 56 zero bytes: 36 + 56 = 92.
         return TACTO_DLL_EXPORT(Kovo_GetDevCaps)(reinterpret_cast<TactoDevCapsBlock*>(b));
     },
     0xD8262AB0, {}, 92, le32({92, 0x1F, 1472, 5472, 1408, 4448, 255, 3, 5}) + zeros(56),
     [](BYTE* b) { Dword(b, TACTO_DEVCAPS_SIZE); }},
    {"GetPacketFormat",
     [](BYTE* b) {
         // Only the low word 0x1234 is sent, widened with two zero bytes. The reply is one WORD,
         // so a write of four bytes would change the memory after it and fail the row.
         return TACTO_DLL_EXPORT(IOCTL_GetPacketFormat)(0xABCD1234, reinterpret_cast<LPWORD>(b));
     },
     0xD8262ACC, framed({0x34, 0x12, 0x00, 0x00}), 2, le16({1})},
};
// clang-format on
TACTO_E2E_TESTS(Identity, kIdentityCases);

}  // namespace
}  // namespace tacto_wine
