// The requests that reached the driver, read for what they mean: the class-key request's block
// carries the address of its value name, which is shown as the name it points to (an address
// differs on every run), and an error is told in what it means for that request.
#ifndef TACTO_TOOLS_TRACE_H
#define TACTO_TOOLS_TRACE_H

#include <cstddef>
#include <string>
#include <vector>

#include "backend.h"

namespace tacto_tool {

// The class-key request of ReadRegDw and WriteRegDw as the driver receives it, behind the
// channel's zero word: operation (1 read, 2 write), key selector, 0, the address of the value
// name (UTF-16, in a buffer of kClassKeyNameUnits units), the default or the new value.
constexpr size_t kClassKeyRequestInput = 2 + 20;
constexpr size_t kClassKeyOperationOffset = 2;
constexpr size_t kClassKeyNameAddressOffset = 2 + 12;
constexpr size_t kClassKeyNameUnits = 128;
constexpr DWORD kClassKeyRead = 1;

bool IsClassKeyRequest(const TraceEntry& entry);
bool IsClassKeyRead(const TraceEntry& entry);

// Where the request's input holds an address that is shown as what it points to, or npos.
size_t PointerOffset(const TraceEntry& entry);

// What the error that the driver answered the request with means for that request; empty for
// a request that succeeded.
std::string RequestErrorText(const TraceEntry& entry);

// The input bytes that a trace line shows; more are summed up.
constexpr size_t kTracedBytes = 64;

// The input as hex pairs, at most kTracedBytes of them, the address of a value name shown as
// the name it points to.
std::string TracedInputText(const TraceEntry& request);

// One request as a trace line: the operation that sends it (RequestOperation), function,
// control code, input (an address as what it points to), output size and outcome with what an
// error means for it.
std::string TraceLine(const TraceEntry& request);
// The requests of a call or a command, a trace line each, or "no request reached the driver".
std::vector<std::string> RequestLines(const std::vector<TraceEntry>& requests);

// The operations that send a request of its function: "GetVersion", "SetTouchPadDisable or
// SetTPOnOffStatus"; a class-key request by its block, "ReadRegDw" or "WriteRegDw". Empty for a
// function of no operation.
std::string RequestOperation(const TraceEntry& request);

}  // namespace tacto_tool

#endif
