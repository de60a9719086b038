// Driver event channels.
#include <thread>

#include "fixture.h"
#include "wire.h"

namespace tacto_test {
namespace {

// A recognisable block of the given size, different for each seed.
sim::Bytes Pattern(size_t size, BYTE seed) {
    // The formula below depends only on size and seed, so a table row can build the expected block
    // and its fill callback the caller's block separately and still get equal bytes.
    sim::Bytes bytes(size);
    // The odd step 13 gives 256 different values before it repeats, and i >> 8 moves each further
    // run of 256 by one, so a shifted or misplaced part shows. With seed 3, bytes 0 and 1 are 3
    // and 16, and byte 256 is 4.
    for (size_t i = 0; i < size; ++i) bytes[i] = BYTE(seed + i * 13 + (i >> 8));
    return bytes;
}

// Copies without a bound: the buffer must hold at least bytes.size() bytes.
void Fill(BYTE* buffer, const sim::Bytes& bytes) { std::copy(bytes.begin(), bytes.end(), buffer); }

// The seed must be the one in the expected input of the row that uses this callback: 3 here, 5 for
// the Ex block.
const auto kMultiUser = [](BYTE* b) { Fill(b, Pattern(TACTO_MULTIUSER_SIZE, 3)); };
const auto kMultiUserEx = [](BYTE* b) { Fill(b, Pattern(TACTO_MULTIUSER_EX_SIZE, 5)); };

// clang-format off
const WireCase kEventChannelCases[] = {
    {"ApcCreateEvent", [](BYTE*) { return IOCTL_ApcCreateEvent(); }, 0xD826274C, {}, Output::None,
     0},
    {"ApcDeleteEvent", [](BYTE*) { return Vxd_ApcDeleteEvent(); }, 0xD8262750, {}, Output::None,
     0},
    {"ApcSetUserModeEvent", [](BYTE*) { return Kovo_ApcSetUserModeEvent(0x1234); }, 0xD8262758,
     framed({0x34, 0x12, 0x00, 0x00}), Output::None, 0},
    {"ApcGetData", [](BYTE* b) { return IOCTL_ApcGetData(reinterpret_cast<TactoApcData*>(b)); },
     0xD8262748, {}, Output::Caller, 1604},
    {"SetSrcIputEvent", [](BYTE*) { return Kovo_SetSrcIputEvent(0x1234); }, 0xD8262AB4,
     framed({0x34, 0x12, 0x00, 0x00}), Output::None, 0},
    {"DelSrcIputEvent", [](BYTE*) { return IOCTL_DelSrcIputEvent(); }, 0xD8262AB8, {},
     Output::None, 0},
    {"GetSrcInput",
     [](BYTE* b) { return Kovo_GetSrcInput(reinterpret_cast<TactoSrcInputBuffer*>(b)); },
     0xD8262ABC, {}, Output::Caller, 29208, [](BYTE* b) { Fill(b, le32({29208})); }},
    {"Request_MultiUser",
     [](BYTE* b) { return Vxd_Request_MultiUser(reinterpret_cast<TactoMultiUserBlock*>(b)); },
     0xD82628B4, framed(Pattern(TACTO_MULTIUSER_SIZE, 3)), Output::None, 0, kMultiUser},
    {"Request_MultiUserEx",
     [](BYTE* b) {
         return IOCTL_Request_MultiUserEx(0, reinterpret_cast<TactoMultiUserExBlock*>(b));
     },
     0xD8262A70, framed(Pattern(TACTO_MULTIUSER_EX_SIZE, 5)), Output::None, 0, kMultiUserEx},
    {"Request_MultiUserExIgnoresItsFirstArgument",
     [](BYTE* b) {
         // Same expected code and input as the row above, which passes 0, so a first argument that
         // reached the request would fail here.
         return Kovo_Request_MultiUserEx(0xDEADBEEF, reinterpret_cast<TactoMultiUserExBlock*>(b));
     },
     0xD8262A70, framed(Pattern(TACTO_MULTIUSER_EX_SIZE, 5)), Output::None, 0, kMultiUserEx},
};
// clang-format on
TACTO_WIRE_TESTS(EventChannels, kEventChannelCases);

using MultiUserExTest = LibraryTest;

// Two threads that send their own blocks at the same time: every request carries one block,
// whole.
TEST_F(MultiUserExTest, OverlappingCallsKeepTheirBlocks) {
    // Seeds 1 and 2 make the blocks differ by one at every index, so a mixture of the two equals
    // neither.
    const sim::Bytes blocks[] = {Pattern(TACTO_MULTIUSER_EX_SIZE, 1),
                                 Pattern(TACTO_MULTIUSER_EX_SIZE, 2)};
    auto send = [](const sim::Bytes& block) {
        for (int i = 0; i < 500; ++i) {
            IOCTL_Request_MultiUserEx(0,
                                      reinterpret_cast<const TactoMultiUserExBlock*>(block.data()));
        }
    };
    // std::cref hands over the block without a copy; the array outlives both threads because they
    // are joined in this scope.
    std::thread first(send, std::cref(blocks[0]));
    std::thread second(send, std::cref(blocks[1]));
    // Both joins come before the requests are read, so no thread is still sending while they are
    // counted.
    first.join();
    second.join();

    int counts[2] = {0, 0};
    for (const auto& r : device.requests()) {
        if (r.input == framed(blocks[0])) {
            ++counts[0];
        } else if (r.input == framed(blocks[1])) {
            ++counts[1];
        } else {
            ADD_FAILURE() << "a request carried a block of both threads";
        }
    }
    // A lost call leaves a count under 500, and one that sent the other thread's block whole
    // shifts the counts to 499 and 501.
    EXPECT_EQ(counts[0], 500);
    EXPECT_EQ(counts[1], 500);
}

}  // namespace
}  // namespace tacto_test
