// Event masks and injected events, end to end.
#include "rows.h"

namespace tacto_wine {
namespace {

// Both the record handed to the export and the request expected at the driver, so any changed byte
// shows.
const Bytes kMouseEventRecord = Pattern(TACTO_MOUSE_EVENT_SIZE, 0xF0);

// The mask is set through one export and read through another, so 0x80000001 can only come back if
// the driver kept it. That read sends a zero word as input. 0xFFFF0078 would arrive as 0x78 if cut
// to 16 bits, and SetAPCParam's 1 and 2 must arrive in argument order.
const E2eCase kEventMaskCases[] = {
    {"SetButtonEventMask",
     [](BYTE*) { return TACTO_DLL_EXPORT(IOCTL_SetButtonEventMask)(0x80000001); }, 0xD8262480,
     framed(le32({0x80000001})), 2, kNoReply},
    {"GetButtonEventMaskAfterSetButtonEventMask",
     [](BYTE* b) { return TACTO_DLL_EXPORT(Vxd_GetButtonEventMask)(Words(b)); }, 0xD8262484,
     framed(zeros(4)), 4, le32({0x80000001}),
     After([] { return TACTO_DLL_EXPORT(Kovo_SetButtonEventMask)(0x80000001); })},
    {"SetAPCParam", [](BYTE*) { return TACTO_DLL_EXPORT(Kovo_SetAPCParam)(1, 2); }, 0xD82625B0,
     framed(le32({1, 2})), 2, kNoReply},
    {"SetWheelEvent", [](BYTE*) { return TACTO_DLL_EXPORT(IOCTL_SetWheelEvent)(0xFFFF0078); },
     0xD82628E8, framed(le32({0xFFFF0078})), 0, kNoReply},
    {"SetMouseEvent",
     [](BYTE* b) {
         return TACTO_DLL_EXPORT(Vxd_SetMouseEvent)(
             reinterpret_cast<const TactoMouseEventRecord*>(b));
     },
     0xD82628EC, framed(kMouseEventRecord), 0, kNoReply, HoldingBytes(kMouseEventRecord)},
};
TACTO_E2E_TESTS(EventMasks, kEventMaskCases);

}  // namespace
}  // namespace tacto_wine
