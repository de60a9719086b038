// A check of bytes that says where they differ, for the host tests and the Wine tests alike: the
// caller's memory after a call against a copy from before it, a reply against the bytes wanted.
#ifndef TACTO_TESTS_COMMON_SAME_BYTES_H
#define TACTO_TESTS_COMMON_SAME_BYTES_H

#include <gtest/gtest.h>

#include <cstdio>

#include "common/wire_bytes.h"

namespace tacto_bytes {

// Success when the bytes are the same; else the first offset where they differ, with the byte
// seen and the byte wanted there, and both sizes.
inline ::testing::AssertionResult SameBytes(const Bytes& seen, const Bytes& wanted) {
    if (seen == wanted) return ::testing::AssertionSuccess();
    size_t at = 0;
    while (at < seen.size() && at < wanted.size() && seen[at] == wanted[at]) ++at;
    char differs[96];
    if (at < seen.size() && at < wanted.size()) {
        std::snprintf(differs, sizeof differs, "byte %zu is 0x%02X, wanted 0x%02X", at,
                      unsigned(seen[at]), unsigned(wanted[at]));
    } else {
        std::snprintf(differs, sizeof differs, "the same up to byte %zu", at);
    }
    return ::testing::AssertionFailure()
           << differs << " (" << seen.size() << " bytes seen, " << wanted.size() << " wanted)";
}

}  // namespace tacto_bytes

#endif
