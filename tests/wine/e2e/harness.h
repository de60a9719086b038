// End-to-end tables of the shipped DLL: each row calls one export of Tacto.dll, which reaches
// the simulated filter driver through CreateFileA, DeviceIoControl and CloseHandle. The row
// names the request the driver must have seen (control code, exact input bytes with the
// prefix, output length, from this process at \\.\Pdfiltr), the result, and the reply that the
// caller's buffer must hold afterwards; the caller's memory after the reply stays as it was.
// Each family of operations adds one table file: TACTO_E2E_TESTS(Family, kFamilyCases).
#ifndef TACTO_TESTS_WINE_E2E_HARNESS_H
#define TACTO_TESTS_WINE_E2E_HARNESS_H

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/same_bytes.h"
#include "common/wire_bytes.h"
#include "dll.h"
#include "driver_client.h"

namespace tacto_wine {

using tacto_bytes::framed;
using tacto_bytes::le16;
using tacto_bytes::le32;
using tacto_bytes::operator+;
using tacto_bytes::SameBytes;
using tacto_bytes::zeros;

// The control codes of requests the driver recorded, for what a failing check shows.
inline std::vector<DWORD> Codes(const std::vector<DriverRecord>& requests) {
    std::vector<DWORD> codes;
    for (const auto& request : requests) codes.push_back(request.code);
    return codes;
}

// A test that starts with the driver at its start values, and leaves it so.
class DriverTest : public ::testing::Test {
protected:
    void SetUp() override { Driver().reset(); }
    void TearDown() override { Driver().reset(); }

    // The one request the driver recorded; fails the test unless there was exactly one.
    DriverRecord only_request();
};

struct E2eCase {
    std::string name;
    // Calls the export; `buffer` is caller memory of kE2eBufferSize bytes for its pointers.
    std::function<DWORD(BYTE* buffer)> call;
    DWORD code;
    Bytes input;  // as the driver receives it; empty for no input
    DWORD output_size;
    Bytes reply;  // what the caller's buffer holds from its start afterwards
    // Fills the caller's memory before the call (size fields, values the operation reads).
    std::function<void(BYTE* buffer)> prepare = nullptr;
    DWORD result = TACTO_STATUS_SUCCESS;
};

inline constexpr size_t kE2eBufferSize = 256 * 1024;

inline void PrintTo(const E2eCase& c, std::ostream* os) { *os << c.name; }

class E2eTest : public DriverTest, public ::testing::WithParamInterface<E2eCase> {};

#define TACTO_E2E_TESTS(suite, table)               \
    INSTANTIATE_TEST_SUITE_P(                       \
        suite, E2eTest, ::testing::ValuesIn(table), \
        [](const ::testing::TestParamInfo<E2eCase>& row) { return row.param.name; })

}  // namespace tacto_wine

#endif
