// Building blocks of the rows of the end-to-end tables: the caller's memory as a row prepares
// it, a setting that the driver keeps before a row's query asks for it back, and the call of an
// operation that can show the warning box.
#ifndef TACTO_TESTS_WINE_E2E_ROWS_H
#define TACTO_TESTS_WINE_E2E_ROWS_H

#include <functional>
#include <string>
#include <vector>

#include "harness.h"

namespace tacto_wine {

using Prepare = std::function<void(BYTE* buffer)>;
using Call = std::function<DWORD(BYTE* buffer)>;

// The input of a request that carries none, and the reply of a row whose caller's memory
// receives nothing.
inline const Bytes kNoInput;
inline const Bytes kNoReply;

inline LPDWORD Words(BYTE* b) { return reinterpret_cast<LPDWORD>(b); }

// Bytes that differ from their neighbours, different for each seed.
Bytes Pattern(size_t count, BYTE seed);
// The characters of a text, without its zero.
Bytes Text(const std::string& text);

// Copies the bytes, or the words, to the start of the caller's memory.
Prepare HoldingBytes(const Bytes& bytes);
Prepare Holding(const std::vector<DWORD>& words);

// Calls the setter first (which shows no box, and which the driver must accept) and drops its
// request from the driver's log, so that the row's query answers what the setter stored; then
// prepares the caller's memory, if the row needs it.
Prepare After(std::function<DWORD()> set, Prepare prepare = nullptr);

// The class-key request block that a setting read (operation 1) or write (2) must have sent:
// operation, mouse class key 3, 0, the address of the UTF-16 value name, the value. The address
// is the caller's own memory, known only to the call: it is taken from the request, and must
// not be null.
Bytes ClassKeyBlock(const DriverRecord& request, DWORD operation, DWORD value);

}  // namespace tacto_wine

#endif
