// The operations whose caller's block starts with its own size word. A null block is refused
// with 87 and no box; a block whose size word is not its size is refused with 87 after the
// warning box. Neither reaches the device, changes the caller's block or sets a last error. A
// block that carries its size goes to the driver.
#include <cstring>
#include <string>
#include <vector>

#include "fixture.h"

namespace tacto_test {
namespace {

struct SizeWordOperation {
    const char* name;
    DWORD (*call)(void* block);
    DWORD size;      // the block's size, which its size word must hold
    int word_bytes;  // the width of the size word: 2 or 4
    bool input;      // the whole block also goes out as the request's input
    int box;         // the code of its warning box
};

// An operation called with the caller's block as its own block type.
template <class Block, DWORD(WINAPI* Operation)(Block*)>
DWORD Call(void* block) {
    return Operation(static_cast<Block*>(block));
}

const SizeWordOperation kOperations[] = {
    {"GetDevCaps", Call<TactoDevCapsBlock, IOCTL_GetDevCaps>, 92, 4, false, 428},
    {"SendCommandSet_I2C", Call<TactoI2CCommandSetBlock, Vxd_SendCommandSet_I2C>, 1096, 2, true,
     500},
    {"Diagnostics", Call<TactoDiagnosticsBlock, Kovo_Diagnostics>, 196624, 4, false, 436},
    {"GetSrcInput", Call<TactoSrcInputBuffer, IOCTL_GetSrcInput>, 29208, 4, false, 431},
    {"SetMultiTouchParams", Call<const MultiTouchParamsBlock, IOCTL_SetMultiTouchParams>, 664, 2,
     true, 320},
    {"GetMultiTouchParams", Call<MultiTouchParamsBlock, Kovo_GetMultiTouchParams>, 664, 2, false,
     321},
};

enum class Outcome { RefusedWithoutBox, RefusedAfterBox, Sent };

struct SizeWordCase {
    std::string name;
    SizeWordOperation operation;
    bool null_block;
    DWORD size_word;  // what the caller wrote into the size word, at its width
    Outcome outcome;
};

void PrintTo(const SizeWordCase& c, std::ostream* os) { *os << c.name; }

std::vector<SizeWordCase> SizeWordCases() {
    std::vector<SizeWordCase> cases;
    for (const SizeWordOperation& op : kOperations) {
        auto add = [&](const char* shape, bool null, DWORD word, Outcome outcome) {
            cases.push_back({std::string(op.name) + "_" + shape, op, null, word, outcome});
        };
        add("NullBlock", true, 0, Outcome::RefusedWithoutBox);
        add("SizeOneBelow", false, op.size - 1, Outcome::RefusedAfterBox);
        add("SizeOneAbove", false, op.size + 1, Outcome::RefusedAfterBox);
        // Right in its low half only: a check that reads 16 bits of a 32-bit word passes it.
        if (op.word_bytes == 4)
            add("HighHalfWrong", false, op.size ^ 0x10000, Outcome::RefusedAfterBox);
        add("RightSize", false, op.size, Outcome::Sent);
    }
    return cases;
}

class SizeWordTest : public LibraryTest, public ::testing::WithParamInterface<SizeWordCase> {};

TEST_P(SizeWordTest, RefusesOrSendsTheBlock) {
    const SizeWordCase& c = GetParam();
    const SizeWordOperation& op = c.operation;
    // The bytes behind the size word are not zero, so that a 16-bit size word read as 32 bits
    // would not match.
    std::vector<BYTE> block(op.size);
    for (size_t i = 0; i < block.size(); ++i) block[i] = BYTE(0x5A + i * 3);
    std::memcpy(block.data(), &c.size_word, op.word_bytes);
    const std::vector<BYTE> before = block;
    constexpr DWORD kCallersError = 1234;
    SetLastError(kCallersError);

    const DWORD result = op.call(c.null_block ? nullptr : block.data());

    auto boxes = machine.message_boxes();
    if (c.outcome == Outcome::Sent) {
        EXPECT_EQ(result, TACTO_STATUS_SUCCESS);
        EXPECT_EQ(only_request().input, op.input ? framed(before) : sim::Bytes{});
        EXPECT_EQ(BoxTexts(boxes), std::vector<std::string>{});
        return;
    }
    EXPECT_EQ(result, TACTO_ERROR_INVALID_PARAMETER);
    EXPECT_EQ(GetLastError(), kCallersError) << "a refusal sets no last error";
    EXPECT_EQ(Paths(machine.devices.opens()), std::vector<std::string>{})
        << "a refused block must not reach the driver";
    EXPECT_TRUE(SameBytes(block, before)) << "the caller's block";
    if (c.outcome == Outcome::RefusedWithoutBox) {
        EXPECT_EQ(BoxTexts(boxes), std::vector<std::string>{});
        return;
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "WARNING");
    EXPECT_EQ(boxes[0].text, "KOVO driver has found IOCTL-error : " + std::to_string(op.box));
    EXPECT_EQ(boxes[0].type, DWORD(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_EQ(boxes[0].owner, nullptr);
}

INSTANTIATE_TEST_SUITE_P(SizeWord, SizeWordTest, ::testing::ValuesIn(SizeWordCases()),
                         [](const ::testing::TestParamInfo<SizeWordCase>& row) {
                             return row.param.name;
                         });

}  // namespace
}  // namespace tacto_test
