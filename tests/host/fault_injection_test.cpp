// Fault injection: for an operation of every family, each platform call that it makes fails in
// turn. Whatever fails, nothing crashes, every device handle and registry key it opened is
// closed, no memory is left allocated, and the result and last error are the ones that failure
// calls for.
#include <functional>
#include <map>
#include <optional>

#include "fixture.h"

namespace tacto_test {
namespace {

// The platform functions that can be made to fail.
const char* const kPlatformCalls[] = {
    "CreateFileA",   "DeviceIoControl",  "CloseHandle",
    "RegOpenKeyExA", "RegQueryValueExA", "RegSetValueExA",
    "RegCloseKey",   "GlobalAlloc",      "LoadStringA",
    "FindWindowA",   "PostMessageA",     "SendMessageTimeoutA",
    "MessageBoxA",   "RegisterClassExA", "CreateWindowExA",
    "LoadLibraryA",  "GetProcAddress",   "WTSRegisterSessionNotification",
};

constexpr DWORD kInjected = ERROR_GEN_FAILURE;

struct Expected {
    DWORD result;
    DWORD last_error;
};

struct FaultCase {
    const char* name;
    std::function<DWORD()> call;
    // The result and the last error when nothing fails; the call starts with last error 0, which
    // a success leaves as it is.
    Expected clean;
    // The result and last error when the k-th call of the function fails; the default is the
    // channel's rule: a failed open or control call fails a status-result operation with its
    // error, anything else leaves the clean result, and the clean last error unless the call
    // that failed leaves its own (LeavesItsError).
    std::function<std::optional<Expected>(const std::string& function, int k)> expected = nullptr;
    std::function<void(sim::Machine&)> setup = nullptr;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

LRESULT CALLBACK AnswerFive(HWND, UINT message, WPARAM, LPARAM) { return message == 0x429 ? 5 : 0; }

void WithOnOffUtility(sim::Machine& machine) { machine.windows.create("Nuvola", AnswerFive); }

void WithUserKey(sim::Machine& machine) {
    machine.registry.set_dword(HKEY_CURRENT_USER, kPadrixKey, "SnapTo", 3);
}

bool ChannelFailure(const std::string& function) {
    return function == "CreateFileA" || function == "DeviceIoControl";
}

// The platform calls whose failure the library passes over and whose error then stays the last
// error, as on Windows: they set it, and the successful calls after them leave it. The registry's
// functions return their error instead; the channel puts the control call's error back over the
// close's, and the warning box the caller's over the box's.
bool LeavesItsError(const std::string& function) {
    return function == "LoadStringA" || function == "FindWindowA" || function == "PostMessageA" ||
           function == "SendMessageTimeoutA" || function == "RegisterClassExA" ||
           function == "CreateWindowExA" || function == "LoadLibraryA" ||
           function == "GetProcAddress" || function == "WTSRegisterSessionNotification";
}

TactoDevCapsBlock caps{TACTO_DEVCAPS_SIZE, {}};
MultiTouchParamsBlock wrong_multitouch{663, {}};
MultiTouchParamsBlock multitouch{TACTO_MULTITOUCH_PARAMS_SIZE, {}};
TactoSrcInputBuffer src_input{};
TactoUpdateBlock update{};
DWORD values[6];
const BYTE thresholds[4] = {1, 2, 3, 4};

// clang-format off
const FaultCase kCases[] = {
    {"GetVersion", [] { BYTE r[16]; return IOCTL_GetVersion(0, r, sizeof r); }, {0, 0}},
    {"GetDeviceType", [] { BYTE r[8]; return IOCTL_GetDeviceType(0, r, sizeof r); }, {0, 0}},
    {"GetDevCaps", [] { return IOCTL_GetDevCaps(&caps); }, {0, 0}},
    {"SelectDevice", [] { return IOCTL_SelectDevice(1); }, {0, 0}},
    {"FindStrPhysMemory",
     [] {
         DWORD found = 0;
         return IOCTL_FindStrPhysMemory(1, 2, "abc", &found);
     },
     {0, 0},
     [](const std::string& f, int) -> std::optional<Expected> {
         // A failed allocation is the result itself.
         if (f == "GlobalAlloc") return Expected{kInjected, kInjected};
         return std::nullopt;
     }},
    {"SetSensitivity", [] { return IOCTL_SetSensitivity(0, 0x1234); }, {0, 0}},
    {"SetTouchSensitivity", [] { return IOCTL_SetTouchSensitivity(3); }, {0, 0}},
    {"SetDisableTracking", [] { return IOCTL_SetDisableTracking(0, 1); }, {0, 0}},
    {"SetMultiTouchParams", [] { return IOCTL_SetMultiTouchParams(&multitouch); }, {0, 0}},
    // Refused with the box: whatever the box does, the caller's last error stays as it was.
    {"SetMultiTouchParamsWrongSize", [] { return IOCTL_SetMultiTouchParams(&wrong_multitouch); },
     {TACTO_ERROR_INVALID_PARAMETER, 0},
     [](const std::string&, int) -> std::optional<Expected> {
         return Expected{TACTO_ERROR_INVALID_PARAMETER, 0};
     }},
    {"SetTPOnOffStatus", [] { return IOCTL_SetTPOnOffStatus(1); }, {0, 0}, nullptr,
     WithOnOffUtility},
    {"GetTPOnOffStatus", [] { return IOCTL_GetTPOnOffStatus(); }, {5, 0},
     [](const std::string& f, int) -> std::optional<Expected> {
         // The utility answers whatever the driver did; without the window there is no answer.
         if (f == "FindWindowA" || f == "SendMessageTimeoutA") return Expected{0, kInjected};
         if (ChannelFailure(f)) return Expected{5, kInjected};
         return std::nullopt;
     },
     WithOnOffUtility},
    {"Tapping", [] { return IOCTL_Tapping(0, 1); }, {0, 0}},
    {"SwapButtons", [] { return IOCTL_SwapButtons(0, 1); }, {0, 0}},
    {"SetScrollThreshold", [] { return IOCTL_SetScrollThreshold(thresholds); }, {0, 0}},
    {"GetEdgeFilter",
     [] {
         return IOCTL_GetEdgeFilter(&values[0], &values[1], &values[2], &values[3], &values[4],
                                    &values[5]);
     },
     {0, 0}},
    {"SetSPTapping", [] { return IOCTL_SetSPTapping(1); }, {0, 0}},
    {"SetPostMsgInfo", [] { return IOCTL_SetPostMsgInfo(1, 2, 3); }, {0, 0}},
    // The driver registers the monitor (it replies 1): 0.
    {"SetButtonMonitor", [] { return IOCTL_SetButtonMonitor(1, 2); }, {0, 0},
     [](const std::string& f, int) -> std::optional<Expected> {
         // Inverted: 1 for a failed request.
         if (ChannelFailure(f)) return Expected{1, kInjected};
         return std::nullopt;
     }},
    {"SetButtonEventMask", [] { return IOCTL_SetButtonEventMask(0x0F); }, {0, 0}},
    {"GetSrcInput",
     [] {
         src_input.Size = TACTO_SRCINPUT_SIZE;
         return IOCTL_GetSrcInput(&src_input);
     },
     {0, 0}},
    // "SnapTo" holds 3.
    {"ReadRegDwUserKey", [] { return IOCTL_ReadRegDw(TACTO_SETTING_SnapTo, 9); }, {3, 0},
     [](const std::string& f, int k) -> std::optional<Expected> {
         // Without the name, the key or the value, the caller's default.
         if (f == "LoadStringA" && k == 0) return Expected{9, kInjected};
         if (f == "RegOpenKeyExA" || f == "RegQueryValueExA") return Expected{9, 0};
         return std::nullopt;
     },
     WithUserKey},
    {"WriteRegDwUserKey", [] { return IOCTL_WriteRegDw(TACTO_SETTING_SnapTo, 7); }, {1, 0},
     [](const std::string& f, int) -> std::optional<Expected> {
         if (f == "LoadStringA") return Expected{0, kInjected};
         if (f == "RegOpenKeyExA" || f == "RegSetValueExA") return Expected{0, 0};
         return std::nullopt;
     },
     WithUserKey},
    // The driver answers 1.
    {"ReadRegDwClassKey", [] { return IOCTL_ReadRegDw(TACTO_SETTING_EnableFB, 9); }, {1, 0},
     [](const std::string& f, int k) -> std::optional<Expected> {
         // A read through the driver that fails gives the caller's default.
         if ((f == "LoadStringA" && k == 0) || ChannelFailure(f)) return Expected{9, kInjected};
         return std::nullopt;
     }},
    {"UpdateKovoHKLM", [] { return IOCTL_UpdateKovoHKLM(&update); }, {0, 0}},
};
// clang-format on

class FaultTest : public ::testing::TestWithParam<FaultCase> {
protected:
    // Runs the case on a fresh machine, with `function`'s k-th call failing (none: nothing
    // fails), and checks what must hold whatever failed. `calls` receives how often the
    // operation called each platform function.
    DWORD RunCase(const FaultCase& c, const char* function, int k,
                  std::map<std::string, int>* calls = nullptr) {
        sim::Machine& fresh = sim::Machine::reset();
        auto recorder = std::make_shared<sim::RecordingDevice>();
        fresh.devices.plug(kPdfiltr, recorder);
        // The driver answers every 4-byte reply with 1: the monitor counts as registered, a
        // setting read through the driver gives 1.
        recorder->set_handler([](const sim::DeviceRequest& r, BYTE* out, DWORD* returned) {
            if (r.output_size == 4) {
                out[0] = 1;
                *returned = 4;
            }
            return DWORD(ERROR_SUCCESS);
        });
        if (c.setup) c.setup(fresh);
        fresh.load_library();
        if (function) fresh.faults.arm(function, kInjected, k, 1);
        std::map<std::string, int> before;
        for (const char* f : kPlatformCalls) before[f] = fresh.faults.calls(f);
        SetLastError(0);
        const DWORD result = c.call();
        const DWORD last_error = GetLastError();
        if (calls) {
            for (const char* f : kPlatformCalls) (*calls)[f] = fresh.faults.calls(f) - before[f];
        }
        EXPECT_EQ(fresh.devices.open_handles(), 0) << "a device handle stays open";
        EXPECT_EQ(fresh.registry.open_keys(), 0) << "a registry key stays open";
        EXPECT_EQ(fresh.heap.outstanding(), 0) << "memory stays allocated";
        SetLastError(last_error);
        return result;
    }
};

TEST_P(FaultTest, EveryPlatformCallMayFail) {
    const FaultCase& c = GetParam();
    std::map<std::string, int> calls;
    {
        SCOPED_TRACE("nothing fails");
        const DWORD result = RunCase(c, nullptr, 0, &calls);
        EXPECT_EQ(result, c.clean.result);
        EXPECT_EQ(GetLastError(), c.clean.last_error);
    }

    for (const auto& [function, count] : calls) {
        for (int k = 0; k < count; ++k) {
            SCOPED_TRACE(function + " call " + std::to_string(k + 1) + " of " +
                         std::to_string(count) + " fails");
            const DWORD result = RunCase(c, function.c_str(), k);
            const DWORD last_error = GetLastError();
            std::optional<Expected> expected = c.expected ? c.expected(function, k) : std::nullopt;
            if (!expected && ChannelFailure(function)) {
                expected = Expected{TACTO_STATUS_FAILURE, kInjected};
            } else if (!expected) {
                expected = Expected{c.clean.result,
                                    LeavesItsError(function) ? kInjected : c.clean.last_error};
            }
            EXPECT_EQ(result, expected->result);
            EXPECT_EQ(last_error, expected->last_error);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultTest, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace tacto_test
