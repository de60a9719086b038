// Tacto's own exports, end to end: a setting read or written by id says what became of it, with
// the driver's log showing the requests of ReadRegDw or WriteRegDw in the same situation and no
// more; the configuration opens the device and sends nothing; the warning box kept away gives
// its code; store mode 3 in a process of its own.
#include <cstring>
#include <functional>
#include <string>

#include "box_watcher.h"
#include "peer.h"
#include "rows.h"

namespace tacto_wine {
namespace {

constexpr DWORD kClassKeyCode = 0xD82625E0;
constexpr DWORD kPeerTimeout = 20000;  // ms

// A request as the driver logged it, the value name's address (on the caller's stack) left out.
DriverRecord Unaddressed(DriverRecord request) {
    if (request.input.size() == 22) {
        std::fill(request.input.begin() + 14, request.input.begin() + 18, 0);
    }
    return request;
}

std::vector<DriverRecord> Log() {
    std::vector<DriverRecord> log;
    for (const auto& request : Driver().requests()) log.push_back(Unaddressed(request));
    return log;
}

// The log in words, to set two logs side by side.
std::vector<std::string> Words(const std::vector<DriverRecord>& log) {
    std::vector<std::string> words;
    for (const auto& r : log) {
        words.push_back("device " + std::to_string(r.device) + " code " + std::to_string(r.code) +
                        " process " + std::to_string(r.process) + " status " +
                        std::to_string(r.status) + " input " + ::testing::PrintToString(r.input) +
                        " output " + std::to_string(r.output_size) + " name " +
                        std::string(r.name.begin(), r.name.end()));
    }
    return words;
}

class OwnExportsTest : public DriverTest {
protected:
    decltype(&TactoReadSetting) read_ = TACTO_DLL_EXPORT(TactoReadSetting);
    decltype(&TactoWriteSetting) write_ = TACTO_DLL_EXPORT(TactoWriteSetting);
};

// EnableFB lives under the class key in both store modes. Each row is called in its situation,
// then ReadRegDw (with the default 0) or WriteRegDw in the same situation: the driver must have
// seen the same requests.
TEST_F(OwnExportsTest, ClassKeySettingsSayWhatTheDriverAnswered) {
    struct Case {
        const char* name;
        std::function<void()> situation;
        bool write;
        DWORD outcome;
        DWORD value;
        DWORD error;
        DWORD driver_status;  // of the one request; none when the device does not open
        bool reaches_driver;
        bool scripted = false;  // the driver answers from its script, without reading the name
    };
    const Case cases[] = {
        {"read of a value never written", [] {}, false, TACTO_OUTCOME_NOT_STORED, 0,
         ERROR_FILE_NOT_FOUND, ERROR_FILE_NOT_FOUND, true},
        {"write", [] {}, true, TACTO_OUTCOME_STORED, 0x00C0FFEE, 0, 0, true},
        {"read back",
         [] {
             TACTO_DLL_EXPORT(IOCTL_WriteRegDw)
             (TACTO_SETTING_EnableFB, 0xC0FFEE);
         },
         false, TACTO_OUTCOME_STORED, 0x00C0FFEE, 0, 0, true},
        {"read that the driver refuses", [] { Driver().fail(ERROR_GEN_FAILURE); }, false,
         TACTO_OUTCOME_DRIVER_REFUSED, 0, ERROR_GEN_FAILURE, ERROR_GEN_FAILURE, true, true},
        {"write that the driver refuses", [] { Driver().fail(ERROR_INVALID_PARAMETER); }, true,
         TACTO_OUTCOME_DRIVER_REFUSED, 0x00C0FFEE, ERROR_INVALID_PARAMETER, ERROR_INVALID_PARAMETER,
         true, true},
        {"read without the driver's device", [] { Driver().drop_link(KOVO_PDFILTR); }, false,
         TACTO_OUTCOME_DRIVER_UNREACHABLE, 0, ERROR_FILE_NOT_FOUND, 0, false},
        {"write without the driver's device", [] { Driver().drop_link(KOVO_PDFILTR); }, true,
         TACTO_OUTCOME_DRIVER_UNREACHABLE, 0x00C0FFEE, ERROR_FILE_NOT_FOUND, 0, false},
    };
    ASSERT_NE(read_, nullptr);
    ASSERT_NE(write_, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Driver().reset();
        c.situation();
        Driver().requests();
        TactoSettingResult result = {TACTO_SETTING_RESULT_SIZE, 0, 0, 0};
        const DWORD outcome = c.write ? write_(TACTO_SETTING_EnableFB, 0xC0FFEE, &result)
                                      : read_(TACTO_SETTING_EnableFB, &result);
        const auto ours = Log();

        EXPECT_EQ(outcome, c.outcome) << TactoOutcomeText(outcome);
        EXPECT_EQ(result.Place, TACTO_PLACE_CLASS_KEY);
        EXPECT_EQ(result.Value, c.value);
        EXPECT_EQ(result.Error, c.error);
        ASSERT_EQ(ours.size(), c.reaches_driver ? 1u : 0u);
        if (c.reaches_driver) {
            EXPECT_EQ(ours[0].code, kClassKeyCode);
            EXPECT_EQ(ours[0].process, GetCurrentProcessId());
            EXPECT_EQ(ours[0].status, c.driver_status);
            EXPECT_EQ(ours[0].name, c.scripted ? u"" : u"EnableFB");
            EXPECT_EQ(ours[0].input,
                      framed(le32({c.write ? 2u : 1u, 3, 0, 0, c.write ? 0xC0FFEEu : 0})));
        }

        Driver().reset();
        c.situation();
        Driver().requests();
        if (c.write) {
            EXPECT_EQ(TACTO_DLL_EXPORT(Kovo_WriteRegDw)(TACTO_SETTING_EnableFB, 0xC0FFEE), 1u);
        } else {
            TACTO_DLL_EXPORT(Vxd_ReadRegDw)(TACTO_SETTING_EnableFB, 0);
        }
        EXPECT_EQ(Words(ours), Words(Log()))
            << "the requests of " << (c.write ? "WriteRegDw" : "ReadRegDw");
    }
}

TEST_F(OwnExportsTest, ConfigurationOpensTheDeviceAndSendsNothing) {
    auto get = TACTO_DLL_EXPORT(TactoGetConfiguration);
    ASSERT_NE(get, nullptr);
    for (const bool linked : {true, false}) {
        SCOPED_TRACE(linked ? "the driver's device opens" : "it does not");
        if (!linked) Driver().drop_link(KOVO_PDFILTR);
        TactoConfiguration configuration;
        std::memset(&configuration, 0xCC, sizeof configuration);
        configuration.Size = TACTO_CONFIGURATION_SIZE;
        SetLastError(0);
        EXPECT_EQ(get(&configuration), linked ? TACTO_STATUS_SUCCESS : TACTO_STATUS_FAILURE);
        if (!linked) {
            EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
        }
        EXPECT_EQ(configuration.OpenError, linked ? 0u : DWORD(ERROR_FILE_NOT_FOUND));
        EXPECT_EQ(configuration.StoreMode, 2u);
        EXPECT_STREQ(configuration.DevicePath, "\\\\.\\Pdfiltr");
        EXPECT_EQ(configuration.WarningBox, TACTO_WARNING_BOX_SHOW);
        EXPECT_EQ(Log().size(), 0u) << "a request";
    }
}

// A block that the driver refuses with 87: shown, then kept away with the same result and last
// error and the same request.
TEST_F(OwnExportsTest, TheWarningBoxKeptAwayGivesItsCode) {
    auto set_box = TACTO_DLL_EXPORT(TactoSetWarningBox);
    auto take = TACTO_DLL_EXPORT(TactoTakeWarningCode);
    auto set_params = TACTO_DLL_EXPORT(IOCTL_SetMultiTouchParams);
    ASSERT_NE(set_box, nullptr);
    ASSERT_NE(take, nullptr);
    MultiTouchParamsBlock block = {};
    block.Size = TACTO_MULTITOUCH_PARAMS_SIZE;
    BoxWatcher boxes;
    for (const DWORD mode : {TACTO_WARNING_BOX_SHOW, TACTO_WARNING_BOX_HIDE}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(set_box(mode), TACTO_WARNING_BOX_SHOW);
        Driver().fail(ERROR_INVALID_PARAMETER);
        SetLastError(0);
        EXPECT_EQ(set_params(&block), TACTO_STATUS_FAILURE);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
        EXPECT_EQ(take(), mode == TACTO_WARNING_BOX_HIDE ? 320u : 0u);
        EXPECT_EQ(take(), 0u);
        EXPECT_EQ(Log().size(), 1u);
        EXPECT_EQ(set_box(TACTO_WARNING_BOX_SHOW), mode);
    }
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"KOVO driver has found IOCTL-error : 320"})
        << "the box of the first call only";
}

// The store mode that a process chose at load: TouchSensitivity goes to the per-user key in
// store mode 3, with no request, and to the driver in store mode 2.
TEST_F(OwnExportsTest, StoreModeThreeReadsTheUserKeyInAProcessOfItsOwn) {
    struct Case {
        const char* name;
        DWORD multi_user;
        const char* outcome;  // the peer's result line
        const char* block;    // Size, Place, Value, Error
        size_t requests;
    };
    const Case cases[] = {
        {"store mode 3", 1, "result 0x00000000", "buffer 10000000050000003412000000000000", 0},
        {"store mode 2", 0, "result 0x00000001", "buffer 10000000040000000000000002000000", 1},
    };
    ScopedPadrixValue stored("TouchSensitivity", 0x1234, HKEY_CURRENT_USER);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedPadrixValue multi_user("EnableMultiUser", c.multi_user);
        Peer peer("tacto_call", "TactoReadSetting 145 block:16");
        ASSERT_TRUE(peer.started()) << "tacto_call";
        EXPECT_EQ(peer.read_line(kPeerTimeout), c.outcome);
        peer.read_line(kPeerTimeout);  // the last error
        EXPECT_EQ(peer.read_line(kPeerTimeout), c.block);
        EXPECT_EQ(peer.finish(kPeerTimeout), 0u);
        const auto requests = Log();
        ASSERT_EQ(requests.size(), c.requests);
        if (c.requests) {
            EXPECT_EQ(requests[0].process, peer.id());
            EXPECT_EQ(requests[0].name, u"TouchSensitivity");
            EXPECT_EQ(requests[0].status, DWORD(ERROR_FILE_NOT_FOUND));
        }
    }
}

}  // namespace
}  // namespace tacto_wine
