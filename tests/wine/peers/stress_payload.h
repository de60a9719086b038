// The payloads of the cross-process stress of the replayable operations. Write number n of a
// writer process calls operation n % 5 (in the order of the replay table's slots), and every
// argument carries the writer's number and n, so that a block in the driver's log names the
// write it came from, and a field of any other write in it shows.
#ifndef TACTO_TESTS_WINE_PEERS_STRESS_PAYLOAD_H
#define TACTO_TESTS_WINE_PEERS_STRESS_PAYLOAD_H

#include <windows.h>

#include <optional>
#include <vector>

namespace stress {

constexpr DWORD kOperations = 5;
constexpr DWORD kMaxWriters = 8;
constexpr DWORD kMaxWrites = 8192;  // sequence numbers fit the 16-bit fields with the writer's

// Each operation's slot: its control code, its block size, and where the first argument, which
// names the write, lies in the block.
struct Slot {
    DWORD code;
    DWORD size;
    DWORD first_at;
};
constexpr Slot kSlots[kOperations] = {
    {0xD8262598, 12, 0},   // SetPostMsgInfo
    {0xD826243C, 18, 10},  // SetCoordinateMode
    {0xD82625A4, 12, 0},   // SetMouseMonitor
    {0xD82628BC, 12, 0},   // NotifyPluggedinPS2Device
    {0xD826247C, 8, 0},    // SetButtonMonitor
};

struct Write {
    DWORD writer;
    DWORD sequence;
};

inline DWORD OperationOf(const Write& write) { return write.sequence % kOperations; }

// A 32-bit argument: a marker, the argument's place, the writer and the sequence number.
inline DWORD Word(const Write& write, DWORD place) {
    return 0xA5000000u | (place << 20) | (write.writer << 16) | write.sequence;
}

// A 16-bit argument: the writer and the sequence number, told apart by place.
inline DWORD Half(const Write& write, DWORD place) {
    return ((write.writer << 13) | write.sequence) ^ (place * 0x0101u);
}

// The arguments of the write's operation, in the caller's order.
inline std::vector<DWORD> Arguments(const Write& write) {
    const Write& w = write;
    switch (OperationOf(write)) {
        case 0:
            return {Word(w, 0), Word(w, 1), Word(w, 2)};
        case 1:
            return {Word(w, 0), Half(w, 1), Half(w, 2), Half(w, 3),
                    Half(w, 4), Half(w, 5), Word(w, 6)};
        case 2:
            return {Word(w, 0), Half(w, 1), Half(w, 2), Word(w, 3)};
        case 3:
            return {Word(w, 0), Word(w, 1), Word(w, 2)};
        default:
            return {Word(w, 0), Word(w, 1)};
    }
}

// The block that the driver receives for the write, behind the channel's zero word.
inline std::vector<BYTE> Block(const Write& write) {
    const std::vector<DWORD> a = Arguments(write);
    std::vector<BYTE> block;
    auto put = [&block](DWORD value, int bytes) {
        for (int i = 0; i < bytes; ++i) block.push_back(BYTE(value >> (8 * i)));
    };
    switch (OperationOf(write)) {
        case 1:
            for (int i = 1; i <= 5; ++i) put(a[i], 2);
            put(a[0], 4);
            put(a[6], 4);
            break;
        case 2:
            put(a[0], 4);
            put(a[1], 2);
            put(a[2], 2);
            put(a[3], 4);
            break;
        case 3:
            put(a[0], 4);
            put(a[1] & 0xFF, 4);  // the low byte, zero-extended
            put(a[2], 4);
            break;
        default:
            for (DWORD value : a) put(value, 4);
    }
    return block;
}

// The write that a block of the operation names, if it names one.
inline std::optional<Write> WriteOf(DWORD operation, const std::vector<BYTE>& block) {
    const DWORD at = kSlots[operation].first_at;
    if (block.size() != kSlots[operation].size) return std::nullopt;
    DWORD first = 0;
    for (int i = 3; i >= 0; --i) first = (first << 8) | block[at + i];
    const Write write{(first >> 16) & 0xF, first & 0xFFFF};
    if ((first & 0xFFF00000u) != 0xA5000000u || write.writer >= kMaxWriters ||
        write.sequence >= kMaxWrites) {
        return std::nullopt;
    }
    return write;
}

}  // namespace stress

#endif
