// Table-driven tests of what operations send: one row per call, with the control code, the
// exact bytes that reach the device (the channel's prefix included), the output it names and
// the result. Every row is also run with no device present: the result is then
// TACTO_STATUS_FAILURE with last error ERROR_FILE_NOT_FOUND and the caller's memory untouched.
#ifndef TACTO_TESTS_HOST_WIRE_H
#define TACTO_TESTS_HOST_WIRE_H

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "fixture.h"

namespace tacto_test {

// Where a request's output goes.
enum class Output {
    None,    // no output: null pointer, length 0
    Caller,  // into the caller's memory: the row's buffer, from its start
    Local,   // into a reply word of the operation's own (discarded or read by the operation)
};

// The code of a row that the library refuses: no request reaches the device, the result is the
// row's and the caller's last error stays as it was.
inline constexpr DWORD kNoRequest = 0;

struct WireCase {
    std::string name;
    // Runs the operation; `buffer` is caller memory of kWireBufferSize bytes for pointers.
    std::function<DWORD(BYTE* buffer)> call;
    DWORD code;        // kNoRequest for a refusal
    sim::Bytes input;  // as the device receives it; empty for no input
    Output output;
    DWORD output_size;
    // Fills the caller's memory before the call (size fields, values the operation reads).
    std::function<void(BYTE* buffer)> prepare = nullptr;
    DWORD result = TACTO_STATUS_SUCCESS;  // when the device accepts the request
};

// A row whose call the library refuses with `result`, without a request.
inline WireCase Refused(std::string name, std::function<DWORD(BYTE* buffer)> call,
                        DWORD result = TACTO_ERROR_INVALID_PARAMETER) {
    return {std::move(name), std::move(call), kNoRequest, {}, Output::None, 0, nullptr, result};
}

inline constexpr size_t kWireBufferSize = 256 * 1024;

inline void PrintTo(const WireCase& c, std::ostream* os) { *os << c.name; }

class WireTest : public LibraryTest, public ::testing::WithParamInterface<WireCase> {
protected:
    std::vector<BYTE> memory = std::vector<BYTE>(kWireBufferSize, 0xCC);
    BYTE* buffer = memory.data();

    DWORD run(const WireCase& c) {
        if (c.prepare) c.prepare(buffer);
        return c.call(buffer);
    }
};

// Runs the rows of a table under the suite name.
#define TACTO_WIRE_TESTS(suite, table)               \
    INSTANTIATE_TEST_SUITE_P(                        \
        suite, WireTest, ::testing::ValuesIn(table), \
        [](const ::testing::TestParamInfo<WireCase>& row) { return row.param.name; })

}  // namespace tacto_test

#endif
