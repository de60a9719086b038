/*
 * Builds the byte patterns, the caller-memory preparations and the expected class-key block for
 * test rows, the preparations being closures that own copies of their data.
 */
#include "rows.h"

#include <cstring>

namespace tacto_wine {

Bytes Pattern(size_t count, BYTE seed) {
    Bytes bytes(count);
    // 256 * 13 is 0 in a byte, so the i >> 8 term keeps each run of 256 from repeating the last:
    // seed 9 gives 9, 22, 35 and, at index 256, 10.
    for (size_t i = 0; i < count; ++i) bytes[i] = BYTE(seed + i * 13 + (i >> 8));
    return bytes;
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

Prepare HoldingBytes(const Bytes& bytes) {
    return [bytes](BYTE* b) { std::memcpy(b, bytes.data(), bytes.size()); };
}

Prepare Holding(const std::vector<DWORD>& words) {
    return [words](BYTE* b) { std::memcpy(b, words.data(), words.size() * sizeof(DWORD)); };
}

Prepare After(std::function<DWORD()> set, Prepare prepare) {
    return [set, prepare](BYTE* b) {
        EXPECT_EQ(set(), TACTO_STATUS_SUCCESS) << "the setter before the query";
        auto requests = Driver().requests();
        EXPECT_EQ(requests.size(), 1u) << "the setter before the query";
        for (const auto& request : requests) EXPECT_EQ(request.status, 0u) << "the setter";
        if (prepare) prepare(b);
    };
}

Bytes ClassKeyBlock(const DriverRecord& request, DWORD operation, DWORD value) {
    DWORD address = 0;
    // The address lies behind the 2-byte prefix and three words, 2 + 3 * 4 = 14; any other input
    // size leaves it 0, which fails below.
    if (request.input.size() == 2 + 20) std::memcpy(&address, request.input.data() + 14, 4);
    EXPECT_NE(address, 0u) << "the value name's address";
    return framed(le32({operation, 3, 0, address, value}));
}

}  // namespace tacto_wine
