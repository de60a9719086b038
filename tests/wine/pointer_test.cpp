// Pointer behaviour in the shipped DLL, without a driver: the refusals and warning boxes of the
// parameter blocks, the size limit of the raw acceleration block, and the on/off query and
// notification with the OEM utility's window in a process of its own.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "box_watcher.h"
#include "dll.h"
#include "peer.h"
#include "peers/nuvola_window.h"

namespace tacto_wine {
namespace {

struct RefusalCase {
    const char* name;
    std::function<DWORD()> call;
    DWORD result;
    DWORD last_error;  // 1234, the caller's own, when the library refused the argument
    const char* box;   // the text of the one box shown, or null
};

MultiTouchParamsBlock MultiTouchBlock(WORD size) {
    MultiTouchParamsBlock block;
    memset(&block, 0xA5, sizeof block);
    block.Size = size;
    return block;
}

TEST(PointerBlocks, RefuseWarnAndFailAsTheyShould) {
    ASSERT_NE(Dll(), nullptr);  // loaded first: loading changes the last error
    MultiTouchParamsBlock short_block = MultiTouchBlock(663);
    MultiTouchParamsBlock long_block = MultiTouchBlock(665);
    MultiTouchParamsBlock block = MultiTouchBlock(664);
    TactoUsabilityParams usability{};
    BYTE raw[2051] = {};
    const RefusalCase cases[] = {
        {"SetMultiTouchParams null",
         [] { return TACTO_DLL_EXPORT(Kovo_SetMultiTouchParams)(nullptr); },
         TACTO_ERROR_INVALID_PARAMETER, 1234, nullptr},
        {"GetMultiTouchParams null",
         [] { return TACTO_DLL_EXPORT(IOCTL_GetMultiTouchParams)(nullptr); },
         TACTO_ERROR_INVALID_PARAMETER, 1234, nullptr},
        {"SetUsabilityParam null", [] { return TACTO_DLL_EXPORT(Kovo_SetUsabilityParam)(nullptr); },
         TACTO_ERROR_INVALID_PARAMETER, 1234, nullptr},
        {"SetMultiTouchParams size 663",
         [&] { return TACTO_DLL_EXPORT(IOCTL_SetMultiTouchParams)(&short_block); },
         TACTO_ERROR_INVALID_PARAMETER, 1234, "KOVO driver has found IOCTL-error : 320"},
        {"GetMultiTouchParams size 665",
         [&] { return TACTO_DLL_EXPORT(Kovo_GetMultiTouchParams)(&long_block); },
         TACTO_ERROR_INVALID_PARAMETER, 1234, "KOVO driver has found IOCTL-error : 321"},
        {"SetMultiTouchParams without driver",
         [&] { return TACTO_DLL_EXPORT(Kovo_SetMultiTouchParams)(&block); }, TACTO_STATUS_FAILURE,
         ERROR_FILE_NOT_FOUND, nullptr},
        {"GetMultiTouchParams without driver",
         [&] { return TACTO_DLL_EXPORT(IOCTL_GetMultiTouchParams)(&block); }, TACTO_STATUS_FAILURE,
         ERROR_FILE_NOT_FOUND, nullptr},
        {"SetUsabilityParam without driver",
         [&] { return TACTO_DLL_EXPORT(Kovo_SetUsabilityParam)(&usability); }, TACTO_STATUS_FAILURE,
         ERROR_FILE_NOT_FOUND, nullptr},
        {"Set_SpRaw_Acc larger than a request",
         [&] { return TACTO_DLL_EXPORT(Vxd_Set_SpRaw_Acc)(raw, sizeof raw); },
         TACTO_ERROR_INVALID_PARAMETER, 1234, nullptr},
        {"Set_SpRaw_Acc without driver",
         [&] { return TACTO_DLL_EXPORT(IOCTL_Set_SpRaw_Acc)(raw, sizeof raw - 1); },
         TACTO_STATUS_FAILURE, ERROR_FILE_NOT_FOUND, nullptr},
    };
    BoxWatcher boxes;
    for (const RefusalCase& c : cases) {
        const size_t shown = boxes.texts().size();
        SetLastError(1234);
        EXPECT_EQ(c.call(), c.result) << c.name;
        EXPECT_EQ(GetLastError(), c.last_error) << c.name;
        const std::vector<std::string> texts = boxes.texts();
        const std::vector<std::string> expected =
            c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{};
        EXPECT_EQ(std::vector<std::string>(texts.begin() + shown, texts.end()), expected) << c.name;
    }
}

TEST(PointerBlocks, UsabilityParamsAndMultiTouchParamsHaveOnlyTheirOwnNames) {
    for (const char* name : {"IOCTL_SetUsabilityParam", "Vxd_SetUsabilityParam",
                             "Vxd_SetMultiTouchParams", "Vxd_GetMultiTouchParams"}) {
        EXPECT_EQ(GetProcAddress(Dll(), name), nullptr) << name;
    }
    EXPECT_NE(GetProcAddress(Dll(), "Kovo_SetUsabilityParam"), nullptr);
}

// The OEM utility's stand-in, started as a program of its own and ended when the test is done.
class NuvolaPeer {
public:
    explicit NuvolaPeer(int answer)
        : peer_("nuvola_window", std::to_string(answer) + " 30000"),
          window_(peer_.window(TACTO_ONOFF_UTILITY_CLASS, 10000)) {}
    ~NuvolaPeer() {
        if (window_) PostMessageA(window_, WM_CLOSE, 0, 0);
        if (peer_.started()) {
            EXPECT_EQ(peer_.finish(10000), 0u) << "the utility did not end";
        }
    }
    NuvolaPeer(const NuvolaPeer&) = delete;
    NuvolaPeer& operator=(const NuvolaPeer&) = delete;

    HWND window() const { return window_; }
    LRESULT ask(UINT message) const { return SendMessageA(window_, message, 0, 0); }

private:
    Peer peer_;
    HWND window_;
};

TEST(PointerOnOff, QueryReturnsTheUtilitysAnswerWithoutADriver) {
    NuvolaPeer utility(5);
    ASSERT_NE(utility.window(), nullptr);
    EXPECT_EQ(TACTO_DLL_EXPORT(Kovo_GetTPOnOffStatus)(), 5u);
    EXPECT_EQ(utility.ask(nuvola::kLastQueryMessage), 0) << "the failed request hands over 0";
}

// A utility that keeps taking messages is waited for: here longer than the 5 seconds after
// which Windows calls a program that takes no messages hung.
TEST(PointerOnOff, QueryWaitsForASlowUtilityThatResponds) {
    NuvolaPeer utility(5);
    ASSERT_NE(utility.window(), nullptr);
    SendMessageA(utility.window(), nuvola::kAnswerLateMessage, 7000, 0);
    EXPECT_EQ(TACTO_DLL_EXPORT(Vxd_GetTPOnOffStatus)(), 5u);
    EXPECT_EQ(utility.ask(nuvola::kLastQueryMessage), 0);
}

// A utility that has stopped taking messages is given up: the query never reaches it, and the
// call does not wait until the utility takes messages again.
TEST(PointerOnOff, QueryGivesUpAHungUtility) {
    NuvolaPeer utility(5);
    ASSERT_NE(utility.window(), nullptr);
    PostMessageA(utility.window(), nuvola::kHangMessage, 9000, 0);
    Sleep(6000);  // Windows calls a program hung that has taken no message for 5 seconds
    SetLastError(0);
    EXPECT_EQ(TACTO_DLL_EXPORT(IOCTL_GetTPOnOffStatus)(), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_TIMEOUT));
    EXPECT_EQ(utility.ask(nuvola::kLastQueryMessage), -1) << "the query waited for the utility";
}

TEST(PointerOnOff, QueryGivesZeroWithoutTheUtility) {
    ASSERT_EQ(FindWindowA(TACTO_ONOFF_UTILITY_CLASS, nullptr), nullptr);
    EXPECT_EQ(TACTO_DLL_EXPORT(IOCTL_GetTPOnOffStatus)(), 0u);
}

TEST(PointerOnOff, AFailedChangeIsNotAnnounced) {
    ASSERT_NE(Dll(), nullptr);
    NuvolaPeer utility(5);
    ASSERT_NE(utility.window(), nullptr);
    SetLastError(0);
    EXPECT_EQ(TACTO_DLL_EXPORT(Vxd_SetTPOnOffStatus)(1), TACTO_STATUS_FAILURE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(utility.ask(nuvola::kNotificationsMessage), 0);
}

}  // namespace
}  // namespace tacto_wine
