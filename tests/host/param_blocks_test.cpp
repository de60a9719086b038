// Multi-touch and usability parameter blocks: what they send, and the checks and warning boxes
// around the multi-touch pair.
#include "fixture.h"
#include "wire.h"

namespace tacto_test {
namespace {

MultiTouchParamsBlock* MultiTouch(BYTE* b) { return reinterpret_cast<MultiTouchParamsBlock*>(b); }

// A multi-touch block that carries its size; the parameters are not all zero, so that a size
// word read wider than 16 bits would not match.
void FillMultiTouch(BYTE* b) {
    memset(b, 0xA5, TACTO_MULTITOUCH_PARAMS_SIZE);
    MultiTouch(b)->Size = TACTO_MULTITOUCH_PARAMS_SIZE;
}

const sim::Bytes kMultiTouchBlock = le16({664}) + sim::Bytes(662, 0xA5);

const WireCase kParamBlockCases[] = {
    {"SetMultiTouchParams", [](BYTE* b) { return IOCTL_SetMultiTouchParams(MultiTouch(b)); },
     0xD8262900, framed(kMultiTouchBlock), Output::None, 0, FillMultiTouch},
    {"GetMultiTouchParams",
     [](BYTE* b) { return Kovo_GetMultiTouchParams(MultiTouch(b)); },
     0xD8262904,
     {},
     Output::Caller,
     664,
     FillMultiTouch},
    {"SetUsabilityParam",
     [](BYTE* b) { return Kovo_SetUsabilityParam(reinterpret_cast<TactoUsabilityParams*>(b)); },
     0xD82628F8, framed(sim::Bytes(500, 0xA5)), Output::None, 0,
     [](BYTE* b) { memset(b, 0xA5, TACTO_USABILITY_PARAMS_SIZE); }},
};
TACTO_WIRE_TESTS(ParamBlocks, kParamBlockCases);

// The boxes around the request, once the block has passed its size word check (that check and
// its box: size_word_test.cpp), and the null check of the usability block. kNoDevice: the device
// is unplugged.
constexpr DWORD kNoDevice = 0xFFFFFFFF;

struct BoxCase {
    std::string name;
    DWORD (*call)(MultiTouchParamsBlock*);  // null block when `block` is false
    bool block;
    WORD size;           // the block's size word
    DWORD device_error;  // how the device answers: ERROR_SUCCESS, an error, or kNoDevice
    DWORD result;
    bool sent;         // whether a request reached the device
    DWORD last_error;  // 1234 (the caller's own) when the library refused the block
    const char* box;   // the text of the one box shown, or null for none
};

void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

DWORD Set(MultiTouchParamsBlock* b) { return Kovo_SetMultiTouchParams(b); }
DWORD Get(MultiTouchParamsBlock* b) { return IOCTL_GetMultiTouchParams(b); }
DWORD Usability(MultiTouchParamsBlock* b) {
    return Kovo_SetUsabilityParam(reinterpret_cast<TactoUsabilityParams*>(b));
}

constexpr char kSetBox[] = "KOVO driver has found IOCTL-error : 320";
constexpr char kGetBox[] = "KOVO driver has found IOCTL-error : 321";
constexpr DWORD kFail = TACTO_STATUS_FAILURE;
constexpr DWORD kRefused = TACTO_ERROR_INVALID_PARAMETER;

const BoxCase kBoxCases[] = {
    {"UsabilityNull", Usability, false, 664, ERROR_SUCCESS, kRefused, false, 1234, nullptr},
    {"UsabilityHasNoSizeWord", Usability, true, 663, ERROR_SUCCESS, 0, true, 1234, nullptr},
    {"SetRefusedByTheDriver", Set, true, 664, ERROR_INVALID_PARAMETER, kFail, true, 87, kSetBox},
    {"GetRefusedByTheDriver", Get, true, 664, ERROR_INVALID_PARAMETER, kFail, true, 87, kGetBox},
    {"UsabilityRefusedByTheDriver", Usability, true, 664, ERROR_INVALID_PARAMETER, kFail, true, 87,
     nullptr},
    {"SetFailsOtherwise", Set, true, 664, ERROR_GEN_FAILURE, kFail, true, 31, nullptr},
    {"GetFailsOtherwise", Get, true, 664, ERROR_GEN_FAILURE, kFail, true, 31, nullptr},
    {"SetWithoutDevice", Set, true, 664, kNoDevice, kFail, false, 2, nullptr},
    {"GetWithoutDevice", Get, true, 664, kNoDevice, kFail, false, 2, nullptr},
};

class BoxTest : public LibraryTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoxTest, ChecksTheBlockAndWarnsAsItShould) {
    const BoxCase& c = GetParam();
    MultiTouchParamsBlock block;
    memset(&block, 0xA5, sizeof block);
    block.Size = c.size;
    if (c.device_error == kNoDevice) {
        machine.devices.unplug(kPdfiltr);
    } else if (c.device_error != ERROR_SUCCESS) {
        device.fail(c.device_error);
    }
    SetLastError(1234);

    EXPECT_EQ(c.call(c.block ? &block : nullptr), c.result);

    EXPECT_EQ(GetLastError(), c.last_error);
    EXPECT_EQ(device.requests().size(), c.sent ? 1u : 0u);
    auto boxes = machine.message_boxes();
    if (!c.box) {
        EXPECT_EQ(BoxTexts(boxes), std::vector<std::string>{});
    } else {
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.box);
        EXPECT_EQ(boxes[0].caption, "WARNING");
        EXPECT_EQ(boxes[0].type, DWORD(MB_OK | MB_ICONEXCLAMATION));
    }
}

INSTANTIATE_TEST_SUITE_P(ParamBlocks, BoxTest, ::testing::ValuesIn(kBoxCases),
                         [](const ::testing::TestParamInfo<BoxCase>& row) {
                             return row.param.name;
                         });

}  // namespace
}  // namespace tacto_test
