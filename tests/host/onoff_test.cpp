// Touchpad on/off state, and the OEM on/off utility's window that the setter tells and the
// query asks.
#include <cstdio>

#include "fixture.h"
#include "wire.h"

namespace tacto_test {
namespace {

// TypingInhibit's arguments take four bytes apiece, so 1, 2, 3 become twelve bytes in that order.
// DisableTouchpad's 0x80000001 checks that the top bit survives, as 01 00 00 80.
// SetTouchPadDisable and SetTPOnOffStatus expect the same control code and the same bytes, so this
// table cannot tell them apart; what separates them is the message to the utility, checked by the
// rows of kUtilityCases.
const WireCase kOnOffCases[] = {
    {"DisableTouchpad", [](BYTE*) { return IOCTL_DisableTouchpad(0x80000001); }, 0xD8262488,
     framed(le32({0x80000001})), Output::Local, 2},
    {"SetTouchPadDisable", [](BYTE*) { return Vxd_SetTouchPadDisable(1); }, 0xD8262668,
     framed(le32({1})), Output::Local, 2},
    {"GetTouchPadDisable",
     [](BYTE* b) { return Kovo_GetTouchPadDisable(reinterpret_cast<LPDWORD>(b)); },
     0xD826266C,
     {},
     Output::Caller,
     4},
    {"SetTPOnOffStatus", [](BYTE*) { return Kovo_SetTPOnOffStatus(1); }, 0xD8262668,
     framed(le32({1})), Output::Local, 2},
    {"TypingInhibit", [](BYTE*) { return Vxd_TypingInhibit(1, 2, 3); }, 0xD8262AA0,
     framed(le32({1, 2, 3})), Output::Local, 2},
};
TACTO_WIRE_TESTS(OnOff, kOnOffCases);

// What reached the utility's window procedure.
std::vector<sim::Message> seen;

// Differs from the 3 that the driver replies and from the 0 of a query without a utility, so a
// result of 5 shows that the window's answer came back.
constexpr LRESULT kUtilityAnswer = 5;

// Records whatever arrives, not just the two messages of interest, so that a stray one makes the
// list differ from the expected one. The final 0 is left out of Described and so never affects a
// comparison.
LRESULT CALLBACK UtilityProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    seen.push_back(sim::Message{window, message, wParam, lParam, 0});
    return message == TPOnOffQueryMessage ? kUtilityAnswer : 0;
}

enum class Driver { Accepts, Refuses, Missing };
enum class Delivery { None, Posted, Sent };

struct UtilityCase {
    std::string name;
    DWORD (*call)();
    bool utility;   // whether the utility's window exists
    Driver driver;  // accepting, the driver replies the on/off state 3
    DWORD result;
    Delivery delivery;  // how the one message reaches the utility, if any
    // Not compared when delivery is None, so such rows leave this and wParam at zero.
    UINT message;
    WPARAM wParam;
};

// Without this googletest would print a failing row as raw bytes.
void PrintTo(const UtilityCase& c, std::ostream* os) { *os << c.name; }

// A message as a failure shows it: its window (the utility's, or none), number and parameters.
std::string Described(const sim::Message& m) {
    char text[96];
    // Variadic arguments are not converted to suit the format, so each is cast to the type its
    // specifier names. A text longer than the array would be cut short, not overrun it.
    std::snprintf(text, sizeof text, "window %p message 0x%X wParam %lu lParam %ld",
                  static_cast<void*>(m.window), m.message, static_cast<unsigned long>(m.wParam),
                  static_cast<long>(m.lParam));
    return text;
}

std::vector<std::string> Described(const std::vector<sim::Message>& messages) {
    std::vector<std::string> texts;
    for (const auto& m : messages) texts.push_back(Described(m));
    return texts;
}

// These wrappers fix the argument so that setters and query share one function pointer type. The 1
// passed here is also the wParam that SetNotifiesOnce expects; the driver's 3 there would mean
// that the reply was passed on instead.
DWORD SetOn() { return IOCTL_SetTPOnOffStatus(1); }
DWORD DisableOn() { return IOCTL_SetTouchPadDisable(1); }
DWORD Query() { return Vxd_GetTPOnOffStatus(); }

constexpr DWORD kFail = TACTO_STATUS_FAILURE;
constexpr UINT kNotify = TPOnOffNotifyMessage;
constexpr UINT kQuery = TPOnOffQueryMessage;

// The setter posts only once the driver has accepted, and still succeeds when there is no utility
// to tell. The query hands the driver's state to the utility as wParam and returns the utility's
// answer: state 3 goes out, 5 comes back. A driver that refuses changes only the wParam, to 0; the
// result stays 5, so the caller cannot see that failure in it.
const UtilityCase kUtilityCases[] = {
    {"SetNotifiesOnce", SetOn, true, Driver::Accepts, 0, Delivery::Posted, kNotify, 1},
    {"SetRefusedNotifiesNothing", SetOn, true, Driver::Refuses, kFail, Delivery::None, 0, 0},
    {"SetWithoutDeviceNotifiesNothing", SetOn, true, Driver::Missing, kFail, Delivery::None, 0, 0},
    {"SetWithoutUtilityPostsNothing", SetOn, false, Driver::Accepts, 0, Delivery::None, 0, 0},
    {"SetTouchPadDisableNotifiesNothing", DisableOn, true, Driver::Accepts, 0, Delivery::None, 0,
     0},
    {"QueryAnswersWithTheUtility", Query, true, Driver::Accepts, 5, Delivery::Sent, kQuery, 3},
    {"QueryRefusedTellsTheUtilityZero", Query, true, Driver::Refuses, 5, Delivery::Sent, kQuery, 0},
    {"QueryWithoutUtilityGivesZero", Query, false, Driver::Accepts, 0, Delivery::None, 0, 0},
};

class UtilityTest : public LibraryTest, public ::testing::WithParamInterface<UtilityCase> {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        // The list is a global that outlives a test, so messages left by an earlier one would be
        // counted in this one.
        seen.clear();
    }
};

TEST_P(UtilityTest, TellsTheUtilityOnlyWhatItShould) {
    const UtilityCase& c = GetParam();
    // The call is given no handle, so the library has to find this window by itself. The handle
    // stays null only in rows that expect no delivery, where it is not compared.
    HWND utility = c.utility ? machine.windows.create("Nuvola", UtilityProcedure) : nullptr;
    switch (c.driver) {
        case Driver::Accepts:
            device.reply(le32({3}));
            break;
        case Driver::Refuses:
            device.fail(ERROR_GEN_FAILURE);
            break;
        case Driver::Missing:
            machine.devices.unplug(kPdfiltr);
            break;
    }

    EXPECT_EQ(c.call(), c.result);

    // A sent message has reached the procedure already; a posted one waits in the queue, and
    // nothing waits in any other queue.
    const std::vector<std::string> one = {Described({utility, c.message, c.wParam, 0, 0})};
    const std::vector<std::string> none;
    EXPECT_EQ(Described(seen), c.delivery == Delivery::Sent ? one : none) << "sent to a window";
    EXPECT_EQ(Described(machine.windows.posted()), c.delivery == Delivery::Posted ? one : none)
        << "posted";
    // The queue has to be compared before this, because dispatching hands a posted message to the
    // procedure. The second look at the list then expects one message for both Posted and Sent,
    // which also catches a message delivered twice.
    machine.windows.dispatch();
    EXPECT_EQ(Described(seen), c.delivery == Delivery::None ? none : one)
        << "reached a window's procedure, once the queue is dispatched";
}

INSTANTIATE_TEST_SUITE_P(OnOff, UtilityTest, ::testing::ValuesIn(kUtilityCases),
                         [](const ::testing::TestParamInfo<UtilityCase>& row) {
                             return row.param.name;
                         });

// A utility that takes a minute to answer, but takes messages all the while.
LRESULT CALLBACK SlowUtilityProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The sleep comes before the message is recorded and answered, so a caller that gave up early
    // would not get the 5.
    if (message == TPOnOffQueryMessage) Sleep(60000);
    return UtilityProcedure(window, message, wParam, lParam);
}

struct StallCase {
    std::string name;
    WNDPROC procedure;
    bool hung;  // the utility's program takes no more messages
    DWORD result;
    bool asked;    // whether the query reached the utility's procedure
    DWORD waited;  // how long the caller waited for the utility, in ms
};

void PrintTo(const StallCase& c, std::ostream* os) { *os << c.name; }

// The two rows separate slow from hung: a utility that still takes messages is waited for through
// the whole 60000 ms and its 5 is returned, while a hung one costs no time, never sees the query
// and gives 0.
const StallCase kStallCases[] = {
    {"SlowUtilityIsWaitedFor", SlowUtilityProcedure, false, DWORD(kUtilityAnswer), true, 60000},
    {"HungUtilityIsGivenUpAtOnce", UtilityProcedure, true, 0, false, 0},
};

class OnOffStallTest : public LibraryTest, public ::testing::WithParamInterface<StallCase> {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        seen.clear();
    }
};

TEST_P(OnOffStallTest, KeepsTheAnswerOfAUtilityThatRespondsOnly) {
    const StallCase& c = GetParam();
    HWND utility = machine.windows.create("Nuvola", c.procedure);
    machine.windows.hang(utility, c.hung);
    device.reply(le32({3}));
    // Read after the window and the reply are set up, so that the difference covers the call
    // alone.
    const DWORD start = machine.now();
    // Cleared so that an ERROR_TIMEOUT found afterwards was set by the call.
    SetLastError(ERROR_SUCCESS);

    EXPECT_EQ(Kovo_GetTPOnOffStatus(), c.result);

    EXPECT_EQ(seen.size(), c.asked ? 1u : 0u);
    EXPECT_EQ(machine.now() - start, c.waited);
    // The slow row makes no claim about the last error.
    if (c.hung) {
        EXPECT_EQ(GetLastError(), DWORD(ERROR_TIMEOUT));
    }
}

// The row's name becomes part of the test's name, so it must be unique within its table and free
// of spaces and hyphens.
INSTANTIATE_TEST_SUITE_P(OnOff, OnOffStallTest, ::testing::ValuesIn(kStallCases),
                         [](const ::testing::TestParamInfo<StallCase>& row) {
                             return row.param.name;
                         });

using OnOffQueryTest = LibraryTest;

// No utility window exists here, hence the result 0. The code and the 4-byte output match the
// GetTouchPadDisable row above, but this export takes no pointer, so the non-null output pointer
// has to be memory that the library supplies.
TEST_F(OnOffQueryTest, AsksLikeGetTouchPadDisableIntoAWordOfItsOwn) {
    EXPECT_EQ(Kovo_GetTPOnOffStatus(), 0u);
    sim::DeviceRequest request = only_request();
    EXPECT_EQ(request.code, 0xD826266Cu);
    EXPECT_TRUE(request.input.empty());
    EXPECT_EQ(request.output_size, 4u);
    EXPECT_NE(request.output_pointer, nullptr);
}

}  // namespace
}  // namespace tacto_test
