// Bytes as tests write the blocks they expect, for the host tests and the Wine tests alike:
// little-endian words, concatenation, and a block as the driver receives it.
#ifndef TACTO_TESTS_COMMON_WIRE_BYTES_H
#define TACTO_TESTS_COMMON_WIRE_BYTES_H

#include <initializer_list>
#include <vector>

#include "core/platform.h"

namespace tacto_bytes {

using Bytes = std::vector<BYTE>;

// Little-endian bytes of 32-bit and 16-bit words.
inline Bytes le32(std::initializer_list<DWORD> words) {
    Bytes bytes;
    for (DWORD w : words) {
        for (int i = 0; i < 4; ++i) bytes.push_back(BYTE(w >> (8 * i)));
    }
    return bytes;
}

inline Bytes le16(std::initializer_list<DWORD> words) {
    Bytes bytes;
    for (DWORD w : words) {
        bytes.push_back(BYTE(w));
        bytes.push_back(BYTE(w >> 8));
    }
    return bytes;
}

inline Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// What the driver receives for a block: the channel's 16-bit zero word, then the block.
inline Bytes framed(const Bytes& block) { return Bytes{0, 0} + block; }

inline Bytes zeros(size_t count) { return Bytes(count, 0); }

}  // namespace tacto_bytes

#endif
