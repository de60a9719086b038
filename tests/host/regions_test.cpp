// Pad regions and edge filters.
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "fixture.h"
#include "wire.h"

namespace tacto_test {
namespace {

LPDWORD Words(BYTE* b) { return reinterpret_cast<LPDWORD>(b); }

// Writes the words at the start of the caller's memory, for the operations that read them.
std::function<void(BYTE*)> Holding(std::vector<DWORD> words) {
    return [words](BYTE* b) { CopyMemory(b, words.data(), words.size() * sizeof(DWORD)); };
}

DWORD GetEdgeFilterInto(BYTE* b, int missing = -1) {
    LPDWORD values[TACTO_EDGE_FILTER_VALUES];
    for (int i = 0; i < int(TACTO_EDGE_FILTER_VALUES); ++i) {
        values[i] = i == missing ? nullptr : Words(b) + i;
    }
    return IOCTL_GetEdgeFilter(values[0], values[1], values[2], values[3], values[4], values[5]);
}

// Any one null pointer: no request, and none of the other five variables is written.
WireCase GetEdgeFilterWithout(int missing) {
    return Refused(
        "GetEdgeFilterNullValue" + std::to_string(missing),
        [missing](BYTE* b) { return GetEdgeFilterInto(b, missing); }, TACTO_STATUS_FAILURE);
}

// clang-format off
const WireCase kRegionCases[] = {
    {"GetArea", [](BYTE* b) { return IOCTL_GetArea(2, b, 40); }, 0xD826245C, {}, Output::Caller,
     40},
    {"SetAreaSwitchRect", [](BYTE*) { return Vxd_SetAreaSwitchRect(1, 2, 3, 4); }, 0xD8262658,
     framed(le32({1, 2, 3, 4})), Output::Local, 2},
    {"GetAreaSwitchRect", [](BYTE* b) { return Kovo_GetAreaSwitchRect(Words(b)); }, 0xD826265C,
     framed({0x00, 0x00}), Output::Caller, 4},
    {"EnableAreaSwitch", [](BYTE*) { return IOCTL_EnableAreaSwitch(0x10001); }, 0xD8262660,
     framed(le32({0x10001})), Output::Local, 2},
    // The leading value is cut to 16 bits; the third argument has no effect.
    {"SetPzCornerRect",
     [](BYTE* b) { return IOCTL_SetPzCornerRect(1, 0x10002, 0xFFFF, Words(b), 9); }, 0xD8262A44,
     framed(le32({0, 2, 5, 6, 7, 8, 9})), Output::None, 0, Holding({5, 6, 7, 8})},
    {"SetPzCornerRectIgnoresItsThirdArgument",
     [](BYTE* b) { return Vxd_SetPzCornerRect(1, 0x10002, 0, Words(b), 9); }, 0xD8262A44,
     framed(le32({0, 2, 5, 6, 7, 8, 9})), Output::None, 0, Holding({5, 6, 7, 8})},
    Refused("SetPzCornerRectNullRectangle",
            [](BYTE*) { return Kovo_SetPzCornerRect(1, 2, 3, nullptr, 4); }),
    // The query forms send the first words of the caller's buffer with the reply size last.
    {"GetPzWebAssistRect", [](BYTE* b) { return IOCTL_GetPzWebAssistRect(3, b, 32); },
     0xD8262A48, framed(le32({0, 0x11, 0x22, 32})), Output::Caller, 32, Holding({0x11, 0x22})},
    Refused("GetPzWebAssistRectNullBuffer",
            [](BYTE*) { return Vxd_GetPzWebAssistRect(3, nullptr, 32); }),
    {"SetPzWebAssistRect",
     [](BYTE* b) { return Kovo_SetPzWebAssistRect(1, Words(b), 0x33); }, 0xD8262A4C,
     framed(le32({0, 0x11, 0x22, 0x33})), Output::None, 0, Holding({0x11, 0x22})},
    Refused("SetPzWebAssistRectNullRegion",
            [](BYTE*) { return IOCTL_SetPzWebAssistRect(1, nullptr, 0x33); }),
    // Five words go out even when the reply is shorter.
    {"GetPzScrollRect", [](BYTE* b) { return Vxd_GetPzScrollRect(1, b, 8); }, 0xD8262A50,
     framed(le32({0, 1, 2, 3, 4, 5, 8})), Output::Caller, 8, Holding({1, 2, 3, 4, 5, 6})},
    Refused("GetPzScrollRectNullBuffer",
            [](BYTE*) { return Kovo_GetPzScrollRect(1, nullptr, 20); }),
    // The set form: the leading value first, then six region words.
    {"SetPzScrollRect", [](BYTE* b) { return IOCTL_SetPzScrollRect(1, Words(b), 9); }, 0xD8262A54,
     framed(le32({9, 10, 11, 12, 13, 14, 15})), Output::None, 0,
     Holding({10, 11, 12, 13, 14, 15, 16})},
    Refused("SetPzScrollRectNullRegion",
            [](BYTE*) { return Vxd_SetPzScrollRect(1, nullptr, 9); }),
    {"SetEdgeFilter", [](BYTE*) { return Kovo_SetEdgeFilter(1, 2, 3, 4, 5, 0xFFFFFFFF); },
     0xD8262AC4, framed(le32({1, 2, 3, 4, 5, 0xFFFFFFFF})), Output::Local, 2},
    {"GetEdgeFilter", [](BYTE* b) { return GetEdgeFilterInto(b); }, 0xD8262AF4, {}, Output::Local,
     24},
    GetEdgeFilterWithout(0),
    GetEdgeFilterWithout(1),
    GetEdgeFilterWithout(2),
    GetEdgeFilterWithout(3),
    GetEdgeFilterWithout(4),
    GetEdgeFilterWithout(5),
    {"SetEdgeActionSettings", [](BYTE* b) { return IOCTL_SetEdgeActionSettings(Words(b)); },
     0xD8262AD0, framed(le32({0x01020304})), Output::None, 0, Holding({0x01020304, 0x05060708})},
    Refused("SetEdgeActionSettingsNull",
            [](BYTE*) { return Kovo_SetEdgeActionSettings(nullptr); }),
};
// clang-format on
TACTO_WIRE_TESTS(Regions, kRegionCases);

class EdgeFilterTest : public LibraryTest {
protected:
    DWORD values[TACTO_EDGE_FILTER_VALUES] = {0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC};
    DWORD Get() {
        return Vxd_GetEdgeFilter(&values[0], &values[1], &values[2], &values[3], &values[4],
                                 &values[5]);
    }
};

TEST_F(EdgeFilterTest, StoresReplyValueIThroughPointerI) {
    device.reply(le32({10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(Get(), TACTO_STATUS_SUCCESS);
    EXPECT_EQ(std::vector<DWORD>(values, values + 6), (std::vector<DWORD>{10, 11, 12, 13, 14, 15}));
}

// What the driver leaves out of its reply reads as 0, not as what the stack held.
TEST_F(EdgeFilterTest, AShortReplyLeavesTheOtherValuesZero) {
    device.reply(le32({10, 11}));
    EXPECT_EQ(Get(), TACTO_STATUS_SUCCESS);
    EXPECT_EQ(std::vector<DWORD>(values, values + 6), (std::vector<DWORD>{10, 11, 0, 0, 0, 0}));
}

TEST_F(EdgeFilterTest, AFailedRequestWritesNoValue) {
    device.fail(ERROR_GEN_FAILURE);
    EXPECT_EQ(Get(), TACTO_STATUS_FAILURE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_GEN_FAILURE));
    for (DWORD value : values) EXPECT_EQ(value, 0xCCu);
}

// Each operation that reads the caller's words, given exactly as many as it needs: nothing
// beyond them is read (the sanitizer build catches a longer read).
struct WordsRead {
    const char* name;
    size_t count;
    std::function<DWORD(LPDWORD words)> call;
};

using CallerWordsTest = LibraryTest;

TEST_F(CallerWordsTest, AreReadNoFurtherThanNeeded) {
    const WordsRead cases[] = {
        {"SetPzCornerRect", 4, [](LPDWORD w) { return IOCTL_SetPzCornerRect(0, 0, 0, w, 0); }},
        {"GetPzWebAssistRect", TACTO_ASSIST_RECT_QUERY_SIZE / 4,
         [](LPDWORD w) { return IOCTL_GetPzWebAssistRect(0, w, 4); }},
        {"SetPzWebAssistRect", 2, [](LPDWORD w) { return IOCTL_SetPzWebAssistRect(0, w, 0); }},
        {"GetPzScrollRect", TACTO_SCROLL_RECT_QUERY_SIZE / 4,
         [](LPDWORD w) { return IOCTL_GetPzScrollRect(0, w, 4); }},
        {"SetPzScrollRect", 6, [](LPDWORD w) { return IOCTL_SetPzScrollRect(0, w, 0); }},
        {"SetEdgeActionSettings", 1, [](LPDWORD w) { return IOCTL_SetEdgeActionSettings(w); }},
    };
    for (const auto& c : cases) {
        auto words = std::make_unique<DWORD[]>(c.count);
        EXPECT_EQ(c.call(words.get()), TACTO_STATUS_SUCCESS) << c.name;
    }
    EXPECT_EQ(device.requests().size(), std::size(cases));
}

}  // namespace
}  // namespace tacto_test
