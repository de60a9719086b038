// Touchpad on/off state, end to end, and the OEM on/off utility's window in a process of its
// own, which hears of the changes that the driver accepted and is asked for the state.
#include <functional>
#include <string>

#include "peer.h"
#include "peers/nuvola_window.h"
#include "rows.h"

namespace tacto_wine {
namespace {

// No utility runs while the table runs: the on/off status reaches the driver alone.
const E2eCase kOnOffCases[] = {
    {"DisableTouchpad", [](BYTE*) { return TACTO_DLL_EXPORT(IOCTL_DisableTouchpad)(0x80000001); },
     0xD8262488, framed(le32({0x80000001})), 2, kNoReply},
    {"SetTouchPadDisable", [](BYTE*) { return TACTO_DLL_EXPORT(Vxd_SetTouchPadDisable)(1); },
     0xD8262668, framed(le32({1})), 2, kNoReply},
    {"GetTouchPadDisableAfterSetTPOnOffStatus",
     [](BYTE* b) { return TACTO_DLL_EXPORT(Kovo_GetTouchPadDisable)(Words(b)); }, 0xD826266C,
     kNoInput, 4, le32({3}), After([] { return TACTO_DLL_EXPORT(IOCTL_SetTPOnOffStatus)(3); })},
    {"SetTPOnOffStatus", [](BYTE*) { return TACTO_DLL_EXPORT(Kovo_SetTPOnOffStatus)(1); },
     0xD8262668, framed(le32({1})), 2, kNoReply},
    {"GetTPOnOffStatusWithoutUtilityGivesZero",
     [](BYTE*) { return TACTO_DLL_EXPORT(IOCTL_GetTPOnOffStatus)(); }, 0xD826266C, kNoInput, 4,
     kNoReply, After([] { return TACTO_DLL_EXPORT(IOCTL_SetTouchPadDisable)(1); })},
    {"TypingInhibit", [](BYTE*) { return TACTO_DLL_EXPORT(Vxd_TypingInhibit)(1, 2, 3); },
     0xD8262AA0, framed(le32({1, 2, 3})), 2, kNoReply},
};
TACTO_E2E_TESTS(OnOff, kOnOffCases);

constexpr DWORD kPeerTimeout = 20000;  // ms
constexpr LRESULT kUtilityAnswer = 5;

class OnOffUtilityTest : public DriverTest {
protected:
    // What the utility's window answers to one of its own questions; -2 when it does not answer.
    static LRESULT Ask(HWND utility, UINT question) {
        DWORD_PTR answer = DWORD_PTR(-2);
        SendMessageTimeoutA(utility, question, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer);
        return LRESULT(answer);
    }
};

// Every step follows the ones before it: the driver keeps the state that it accepted.
TEST_F(OnOffUtilityTest, HearsOfEveryChangeTheDriverAcceptedAndOfNoOther) {
    struct Step {
        const char* name;
        DWORD driver_error;  // the driver refuses the step's request with it; 0: it accepts
        std::function<DWORD()> call;
        DWORD result;
        LRESULT notifications;  // that the utility has received after the step
        LRESULT last_query;     // the wParam of the last query it was asked, or -1
    };
    const Step steps[] = {
        {"accepted", 0, [] { return TACTO_DLL_EXPORT(IOCTL_SetTPOnOffStatus)(1); },
         TACTO_STATUS_SUCCESS, 1, -1},
        {"refused", ERROR_GEN_FAILURE, [] { return TACTO_DLL_EXPORT(Kovo_SetTPOnOffStatus)(0); },
         TACTO_STATUS_FAILURE, 1, -1},
        {"SetTouchPadDisable tells no utility", 0,
         [] { return TACTO_DLL_EXPORT(Vxd_SetTouchPadDisable)(2); }, TACTO_STATUS_SUCCESS, 1, -1},
        {"query with the driver's state", 0,
         [] { return TACTO_DLL_EXPORT(Vxd_GetTPOnOffStatus)(); }, DWORD(kUtilityAnswer), 1, 2},
    };
    Peer utility("nuvola_window",
                 std::to_string(kUtilityAnswer) + " " + std::to_string(kPeerTimeout));
    ASSERT_TRUE(utility.started());
    HWND window = utility.window(TACTO_ONOFF_UTILITY_CLASS, kPeerTimeout);
    ASSERT_NE(window, nullptr) << "the utility's window did not come";

    for (const Step& step : steps) {
        if (step.driver_error) Driver().fail(step.driver_error);
        EXPECT_EQ(step.call(), step.result) << step.name;
        EXPECT_EQ(Ask(window, nuvola::kNotificationsMessage), step.notifications) << step.name;
        EXPECT_EQ(Ask(window, nuvola::kLastQueryMessage), step.last_query) << step.name;
        auto requests = Driver().requests();
        ASSERT_EQ(requests.size(), 1u) << step.name;
        EXPECT_EQ(requests[0].status, step.driver_error) << step.name;
    }
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(utility.finish(kPeerTimeout), 0u);
}

}  // namespace
}  // namespace tacto_wine
