// Event masks and injected events.
#include "fixture.h"
#include "wire.h"

namespace tacto_test {
namespace {

// A recognisable 16-byte record in the caller's memory.
sim::Bytes MouseEventRecord() {
    sim::Bytes record;
    // Falls by 9 from 0xF0 to 0x69 (240 - 15 * 9 = 105) without wrapping, so all 16 bytes differ
    // and a swapped or shifted field shows.
    for (int i = 0; i < 16; ++i) record.push_back(BYTE(0xF0 - i * 9));
    return record;
}

// clang-format off
const WireCase kEventMaskCases[] = {
    {"SetButtonEventMask", [](BYTE*) { return IOCTL_SetButtonEventMask(0x80000001); }, 0xD8262480,
     framed({0x01, 0x00, 0x00, 0x80}), Output::Local, 2},
    {"GetButtonEventMask",
     [](BYTE* b) { return Vxd_GetButtonEventMask(reinterpret_cast<LPDWORD>(b)); }, 0xD8262484,
     framed(zeros(4)), Output::Caller, 4},
    {"SetAPCParam", [](BYTE*) { return Kovo_SetAPCParam(1, 2); }, 0xD82625B0,
     framed(le32({1, 2})), Output::Local, 2},
    {"SetWheelEvent", [](BYTE*) { return IOCTL_SetWheelEvent(0xFFFF0078); }, 0xD82628E8,
     framed(le32({0xFFFF0078})), Output::None, 0},
    {"SetMouseEvent",
     [](BYTE* b) { return Vxd_SetMouseEvent(reinterpret_cast<const TactoMouseEventRecord*>(b)); },
     0xD82628EC, framed(MouseEventRecord()), Output::None, 0,
     [](BYTE* b) {
         // Builds the record anew, with the same bytes that the row's expected input frames, and
         // puts it in the caller's buffer, which must have room for 16 bytes. The call itself only
         // receives the pointer, so the request matches only if the record is read through it.
         const sim::Bytes record = MouseEventRecord();
         std::copy(record.begin(), record.end(), b);
     }},
};
// clang-format on
TACTO_WIRE_TESTS(EventMasks, kEventMaskCases);

}  // namespace
}  // namespace tacto_test
