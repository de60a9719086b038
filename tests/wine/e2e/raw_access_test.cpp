// Raw device access and diagnostics, end to end.
#include <string>

#include "rows.h"

namespace tacto_wine {
namespace {

const Bytes kCommandSet = Pattern(TACTO_COMMAND_SET_SIZE, 3);
// The size field is the low word; the next two bytes belong to the block, not to the size.
const Bytes kI2CCommandSet =
    le16({TACTO_I2C_COMMAND_SET_SIZE}) + Pattern(TACTO_I2C_COMMAND_SET_SIZE - 2, 3);
// The longest text makes the largest block that one request carries.
const std::string kLongestText(TACTO_FIND_TEXT_MAX_LENGTH, 'x');
// What the driver logged while it started, as it answers it.
const Bytes kInitLog = Text(
                           "Pdfiltr 8.2.1040: touchpad found on the PS/2 port\r\n"
                           "Pdfiltr 8.2.1040: pointing stick found behind the touchpad\r\n"
                           "Pdfiltr 8.2.1040: settings loaded from the class key\r\n") +
                       Bytes{0};

// The text search block: two values, the text, a zero byte.
Bytes TextSearchBlock(DWORD first, DWORD second, const std::string& text) {
    return le32({first, second}) + Text(text) + Bytes{0};
}

DWORD FindStr(DWORD first, DWORD second, const std::string& text, BYTE* result) {
    return TACTO_DLL_EXPORT(IOCTL_FindStrPhysMemory)(first, second, text.c_str(), Words(result));
}

TactoDiagnosticsBlock* AsDiagnostics(BYTE* b) {
    return reinterpret_cast<TactoDiagnosticsBlock*>(b);
}

// clang-format off
const E2eCase kRawAccessCases[] = {
    // The driver answers the command set it was sent, into the caller's block.
    {"SendCommandSet",
     [](BYTE* b) {
         return TACTO_DLL_EXPORT(Vxd_SendCommandSet)(reinterpret_cast<TactoCommandSetBlock*>(b));
     },
     0xD82628D0, framed(kCommandSet), 340, kCommandSet, HoldingBytes(kCommandSet)},
    {"SendCommandSet_I2C", [](BYTE* b) {
         return TACTO_DLL_EXPORT(Kovo_SendCommandSet_I2C)(
             reinterpret_cast<TactoI2CCommandSetBlock*>(b));
     },
     0xD8262BD0, framed(kI2CCommandSet), 1096, kI2CCommandSet, HoldingBytes(kI2CCommandSet)},
    // Byte i of the reply is the low byte of the address + i.
    {"ReadPhysMemory",
     [](BYTE* b) { return TACTO_DLL_EXPORT(IOCTL_ReadPhysMemory)(0x123456F8, b, 16); },
     0xD826260C,
     framed(le32({0x123456F8})),
     16,
     {0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06,
      0x07}},
    // The driver finds a text at the first value, and an empty one nowhere.
    {"FindStrPhysMemory", [](BYTE* b) { return FindStr(0x1000, 0x2000, "abc", b); }, 0xD8262610,
     framed(TextSearchBlock(0x1000, 0x2000, "abc")), 4, le32({0x1000})},
    {"FindStrPhysMemoryEmptyText",
     [](BYTE* b) { return TACTO_DLL_EXPORT(Vxd_FindStrPhysMemory)(1, 2, "", Words(b)); },
     0xD8262610, framed(TextSearchBlock(1, 2, "")), 4, le32({0})},
    {"FindStrPhysMemoryLongestText", [](BYTE* b) { return FindStr(5, 6, kLongestText, b); },
     0xD8262610, framed(TextSearchBlock(5, 6, kLongestText)), 4, le32({5})},
    {"GetAbsDataRepliesSixteenBytes",
     [](BYTE* b) { return TACTO_DLL_EXPORT(Kovo_GetAbsData)(b, 48); }, 0xD8262608, kNoInput, 48,
     le32({3472, 2928, 0, 0})},
    {"GetInitLog", [](BYTE* b) { return TACTO_DLL_EXPORT(Kovo_GetInitLog)(b, 512); }, 0xD82628F4,
     kNoInput, 512, kInitLog},
    {"GetInitLogCutToTheCallersSize",
     [](BYTE* b) { return TACTO_DLL_EXPORT(Kovo_GetInitLog)(b, 17); }, 0xD82628F4, kNoInput, 17,
     Text("Pdfiltr 8.2.1040:")},
    {"Diagnostics",
     [](BYTE* b) { return TACTO_DLL_EXPORT(Kovo_Diagnostics)(AsDiagnostics(b)); },
     0xD8262AD8, kNoInput, TACTO_DIAGNOSTICS_SIZE,
     le32({TACTO_DIAGNOSTICS_SIZE, 1, 8}) + zeros(TACTO_DIAGNOSTICS_SIZE - 12),
     [](BYTE* b) { AsDiagnostics(b)->Size = TACTO_DIAGNOSTICS_SIZE; }},
};
// clang-format on
TACTO_E2E_TESTS(RawAccess, kRawAccessCases);

}  // namespace
}  // namespace tacto_wine
