// The start values of the simulated filter driver, as driver/README.md gives them: what every
// query answers before anything was set. Sensitivity 5, ballistic curve 2, touch sensitivity 3,
// pressure threshold mode 1, tapping 1, speed 5, packet format 1, the multi-touch block's size
// word 664, everything else 0. One table for the host tests and the Wine tests, each calling the
// library's exports its own way: define TACTO_START_VALUE_EXPORT(name) to give the export of
// that name before including this file.
#ifndef TACTO_TESTS_COMMON_START_VALUES_H
#define TACTO_TESTS_COMMON_START_VALUES_H

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "common/wire_bytes.h"
#include "tacto.h"

namespace tacto_start {

using tacto_bytes::Bytes;
using tacto_bytes::le16;
using tacto_bytes::le32;
using tacto_bytes::operator+;
using tacto_bytes::zeros;

struct StartValue {
    std::string name;
    // Calls the query; `memory` is the caller's memory, at least 64 KiB, for its pointers.
    std::function<DWORD(BYTE* memory)> call;
    Bytes reply;  // what the query leaves at the start of `memory`, and nothing after it
};

inline void PrintTo(const StartValue& value, std::ostream* os) { *os << value.name; }

inline LPDWORD Words(BYTE* memory) { return reinterpret_cast<LPDWORD>(memory); }

inline std::vector<StartValue> StartValues() {
    // clang-format off
    return {
        {"Sensitivity",
         [](BYTE* m) { return TACTO_START_VALUE_EXPORT(IOCTL_GetSensitivity)(0, m, 4); },
         le32({5})},
        {"BallisticCurve",
         [](BYTE* m) { return TACTO_START_VALUE_EXPORT(IOCTL_GetBallisticCurve)(0, m, 4); },
         le32({2})},
        {"TouchSensitivity",
         [](BYTE* m) { return TACTO_START_VALUE_EXPORT(IOCTL_GetTouchSensitivity)(Words(m)); },
         le32({3})},
        {"ZThresholdMode",
         [](BYTE* m) { return TACTO_START_VALUE_EXPORT(IOCTL_GetZThresholdMode)(Words(m)); },
         le32({1})},
        {"Tapping", [](BYTE* m) { return TACTO_START_VALUE_EXPORT(IOCTL_GetTapping)(Words(m)); },
         le32({1})},
        {"SpeedOfEverySelector",
         [](BYTE* m) { return TACTO_START_VALUE_EXPORT(IOCTL_GetSpeed)(0, 9, Words(m)); },
         le32({5})},
        {"PacketFormatOfEveryValue",
         [](BYTE* m) {
             return TACTO_START_VALUE_EXPORT(IOCTL_GetPacketFormat)(7, reinterpret_cast<LPWORD>(m));
         },
         le16({1})},
        {"MultiTouchParams",
         [](BYTE* m) {
             *reinterpret_cast<WORD*>(m) = TACTO_MULTITOUCH_PARAMS_SIZE;
             return TACTO_START_VALUE_EXPORT(IOCTL_GetMultiTouchParams)(
                 reinterpret_cast<MultiTouchParamsBlock*>(m));
         },
         le16({664}) + zeros(662)},
        // Everything else 0, and a raw acceleration block of none.
        {"VariableAccTable",
         [](BYTE* m) {
             return TACTO_START_VALUE_EXPORT(IOCTL_GetVariableAccTable)(
                 reinterpret_cast<TactoVariableAccTable*>(m));
         },
         zeros(198)},
        {"VariableAccTableIndex",
         [](BYTE* m) {
             return TACTO_START_VALUE_EXPORT(IOCTL_GetVariableAccTableIndex)(Words(m));
         },
         le32({0})},
        {"SpRawAcc", [](BYTE* m) { return TACTO_START_VALUE_EXPORT(IOCTL_Get_SpRaw_Acc)(m, 64); },
         {}},
        {"DisableTracking",
         [](BYTE* m) { return TACTO_START_VALUE_EXPORT(IOCTL_GetDisableTracking)(0, Words(m)); },
         le32({0})},
        {"MuShortening",
         [](BYTE* m) { return TACTO_START_VALUE_EXPORT(IOCTL_GetMuShortening)(Words(m)); },
         le32({0})},
        {"GlideExtendSetting",
         [](BYTE* m) {
             return TACTO_START_VALUE_EXPORT(IOCTL_GetGlideExtendSetting)(
                 reinterpret_cast<TactoGlideExtendSettings*>(m));
         },
         zeros(32)},
        {"TouchPadDisable",
         [](BYTE* m) { return TACTO_START_VALUE_EXPORT(IOCTL_GetTouchPadDisable)(Words(m)); },
         le32({0})},
        {"CornerTapOffset",
         [](BYTE* m) { return TACTO_START_VALUE_EXPORT(IOCTL_GetCornerTapOffset)(Words(m)); },
         le32({0})},
        {"ButtonLED",
         [](BYTE* m) { return TACTO_START_VALUE_EXPORT(IOCTL_GetButtonLED)(0, Words(m)); },
         le32({0})},
        {"AreaSwitchRect",
         [](BYTE* m) { return TACTO_START_VALUE_EXPORT(IOCTL_GetAreaSwitchRect)(Words(m)); },
         le32({0})},
        {"PzWebAssistRect",
         [](BYTE* m) { return TACTO_START_VALUE_EXPORT(IOCTL_GetPzWebAssistRect)(0, m, 16); },
         zeros(12)},
        {"PzScrollRect",
         [](BYTE* m) { return TACTO_START_VALUE_EXPORT(IOCTL_GetPzScrollRect)(0, m, 28); },
         zeros(24)},
        {"EdgeFilter",
         [](BYTE* m) {
             LPDWORD w = Words(m);
             return TACTO_START_VALUE_EXPORT(IOCTL_GetEdgeFilter)(w, w + 1, w + 2, w + 3, w + 4,
                                                                  w + 5);
         },
         zeros(24)},
        {"ButtonEventMask",
         [](BYTE* m) { return TACTO_START_VALUE_EXPORT(IOCTL_GetButtonEventMask)(Words(m)); },
         le32({0})},
        {"Port", [](BYTE* m) { return TACTO_START_VALUE_EXPORT(IOCTL_GetPort)(0, 0x64, Words(m)); },
         le32({0})},
    };
    // clang-format on
}

}  // namespace tacto_start

#endif
