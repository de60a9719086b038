// Raw device access and diagnostics: command sets passed through to the device, physical memory
// reads and searches, the device's absolute data, the driver's initialisation log and its
// diagnostics. The library looks into no block beyond a size field.
#include "core/driver_channel.h"

namespace {

// The text search block: two values, then the text with its terminating zero. It is allocated
// for each call to fit the text.
#pragma pack(push, 1)
struct TextSearchBlock {
    DWORD First;
    DWORD Second;
    CHAR Text[1];
};
#pragma pack(pop)
TACTO_CHECK_LAYOUT(TextSearchBlock);
constexpr DWORD kTextSearchHeaderSize = offsetof(TextSearchBlock, Text);
// The longest text whose block, with its terminating zero, still fits the channel's frame.
static_assert(TACTO_FIND_TEXT_MAX_LENGTH == kMaxInputBlockSize - kTextSearchHeaderSize - 1,
              "longest text of a search");

}  // namespace

DWORD WINAPI IOCTL_SendCommandSet(TactoCommandSetBlock* commandSet) {
    // The same block goes out as the input and receives the reply.
    return SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_SendCommandSet), commandSet,
                              TACTO_COMMAND_SET_SIZE, commandSet, TACTO_COMMAND_SET_SIZE);
}

DWORD WINAPI IOCTL_SendCommandSet_I2C(TactoI2CCommandSetBlock* commandSet) {
    if (DWORD refused = CheckSizeWord(commandSet, TACTO_BOX_SendCommandSet_I2C)) return refused;
    return SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_SendCommandSet_I2C), commandSet,
                              TACTO_I2C_COMMAND_SET_SIZE, commandSet, TACTO_I2C_COMMAND_SET_SIZE);
}

DWORD WINAPI IOCTL_ReadPhysMemory(DWORD address, LPVOID reply, DWORD replySize) {
    return SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_ReadPhysMemory), &address,
                              sizeof address, reply, replySize);
}

DWORD WINAPI IOCTL_FindStrPhysMemory(DWORD first, DWORD second, LPCSTR text, LPDWORD result) {
    if (!text) text = "";
    const DWORD length = DWORD(lstrlenA(text));
    // A longer text would make a block that the channel cannot carry.
    if (length > TACTO_FIND_TEXT_MAX_LENGTH) return TACTO_ERROR_INVALID_PARAMETER;
    const DWORD blockSize = kTextSearchHeaderSize + length + 1;
    auto* block = static_cast<TextSearchBlock*>(GlobalAlloc(GMEM_FIXED, blockSize));
    // The caller learns why the block could not be had: the allocation's own error code.
    if (!block) return GetLastError();
    block->First = first;
    block->Second = second;
    lstrcpyA(block->Text, text);
    const DWORD status = SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_FindStrPhysMemory),
                                            block, blockSize, result, sizeof *result);
    GlobalFree(block);
    return status;
}

DWORD WINAPI IOCTL_GetAbsData(LPVOID reply, DWORD replySize) {
    return SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_GetAbsData), nullptr, 0, reply,
                              replySize);
}

DWORD WINAPI Kovo_GetInitLog(LPVOID reply, DWORD replySize) {
    return SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_GetInitLog), nullptr, 0, reply,
                              replySize);
}

DWORD WINAPI IOCTL_Diagnostics(TactoDiagnosticsBlock* diagnostics) {
    if (DWORD refused = CheckSizeWord(diagnostics, TACTO_BOX_Diagnostics)) return refused;
    return ShowDriverErrorBoxIfRefused(
        SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_Diagnostics), nullptr, 0, diagnostics,
                           TACTO_DIAGNOSTICS_SIZE),
        TACTO_BOX_Diagnostics);
}
