#include "trace.h"

#include <cstring>

#include "core/operation_table.h"
#include "meaning.h"

namespace tacto_tool {

bool IsClassKeyRequest(const TraceEntry& entry) {
    return ((entry.code >> 2) & 0xFFF) == KOVO_FUNCTION_ReadRegDw &&
           entry.input.size() == kClassKeyRequestInput;
}

bool IsClassKeyRead(const TraceEntry& entry) {
    if (!IsClassKeyRequest(entry)) return false;
    DWORD operation = 0;
    std::memcpy(&operation, entry.input.data() + kClassKeyOperationOffset, sizeof operation);
    return operation == kClassKeyRead;
}

size_t PointerOffset(const TraceEntry& entry) {
    return IsClassKeyRequest(entry) ? kClassKeyNameAddressOffset : std::string::npos;
}

std::string RequestErrorText(const TraceEntry& entry) {
    if (entry.succeeded) return "";
    return DriverErrorText(entry.error, IsClassKeyRead(entry));
}

}  // namespace tacto_tool
