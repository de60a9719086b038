// What every operation's result means, by kind, as a caller finds it: for the status result and
// the retried status result a table with a row for each operation of the kind, every row calling
// an export by its name with arguments written out here, and each kind's expectations written
// out here too; the kinds that one operation alone has are witnessed by its family's tables.
// Nothing here reads the operation table but the last test, which sets the tables beside it and
// names each operation that the table gives another kind of result than its behaviour has.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalogue.h"
#include "fixture.h"

namespace tacto_test {
namespace {

// One operation of a kind: its name (the operation X, not an export name) and its call.
struct KindRow {
    // Serves twice: as the suffix of the generated test name and as the key that the last test
    // looks up in the operation table. It must therefore be unique within its array and hold only
    // letters, digits and underscores, and it must match the table's spelling exactly, so an odd
    // spelling such as EnabeTouchMode stays as it is.
    const char* name;
    // Calls an export of the operation; `buffer` is caller memory of kKindBufferSize bytes.
    std::function<DWORD(BYTE* buffer)> call;
    // Fills the caller's memory first: the size word of a block that carries one.
    std::function<void(BYTE* buffer)> prepare = nullptr;
};

// The test framework finds this by argument-dependent lookup, so it has to stay in the namespace
// of KindRow. Without it, a failing parameterised test would describe its row as a dump of the
// object's bytes instead of the operation's name.
void PrintTo(const KindRow& row, std::ostream* os) { *os << row.name; }

// Must cover the largest size that a row declares. That is the 196624 bytes of the Diagnostics
// row; 256 * 1024 is 262144, which leaves 65520 bytes to spare. Raise it before adding a row with
// a larger block, or the size word would promise memory that isn't there.
constexpr size_t kKindBufferSize = 256 * 1024;

// Views the start of the caller's memory as a block of the type that an export takes; Block may be
// const for exports that only read. Nothing is constructed or cleared, so the fields hold whatever
// bytes the memory has, and nothing checks that the type fits kKindBufferSize.
template <class Block>
Block* As(BYTE* buffer) {
    return reinterpret_cast<Block*>(buffer);
}
// The same view for exports that take a pointer to one DWORD or to an array of them. The pointer
// carries no length, so an export that fills several words relies on the memory being large
// enough.
LPDWORD Words(BYTE* buffer) { return reinterpret_cast<LPDWORD>(buffer); }

// Writes only the first two bytes and leaves the rest of the block as it was. For 1096, which is
// 0x0448, the memory then begins 48 04 CC CC on its first use.
void SizeWord16(BYTE* buffer, WORD size) { *reinterpret_cast<WORD*>(buffer) = size; }
// For blocks whose size field is four bytes wide. The width matters: 196624 is above 65535 and
// would be cut to 16 in a 16-bit word, while a 16-bit write of 92 would leave CC CC in the upper
// half of a 32-bit field.
void SizeWord32(BYTE* buffer, DWORD size) { *reinterpret_cast<DWORD*>(buffer) = size; }

// Shared base of the two parameterised suites: it owns the memory handed to the exports and runs a
// row against it, while the simulated device and machine come from LibraryTest. The framework
// builds a new fixture for each test, so no row sees memory that another row's test has written.
class ResultKindTest : public LibraryTest {
protected:
    // The 0xCC fill means that rows without a prepare step pass non-zero bytes as their input: a
    // DWORD read from untouched memory is 0xCCCCCCCC. The parentheses are needed, because braces
    // would ask for a vector of two elements rather than a count and a fill value. The memory is
    // filled once per test, not once per call.
    std::vector<BYTE> memory = std::vector<BYTE>(kKindBufferSize, 0xCC);

    // Makes one call and hands back its result unchanged. The call has to remain the last step,
    // since the tests read GetLastError after run() returns and any Windows call placed behind it
    // could replace the value.
    DWORD run(const KindRow& row) {
        // Most rows leave prepare empty, and invoking an empty std::function throws. The size word
        // is written anew on every run, because a test runs its row more than once and the memory
        // keeps what the previous call left in it.
        if (row.prepare) row.prepare(memory.data());
        return row.call(memory.data());
    }

    // The control codes of the requests the device received, for messages.
    std::string codes() const { return ::testing::PrintToString(Codes(device.requests())); }
};

// ---- Status: the status result of one request, the driver's error as the last error -------

// clang-format off
const KindRow kStatusRows[] = {
    {"GetVersion", [](BYTE* b) { return IOCTL_GetVersion(0, b, 16); }},
    {"GetTouchPadStatus", [](BYTE* b) { return Vxd_GetTouchPadStatus(0, Words(b)); }},
    {"GetDeviceStatus", [](BYTE* b) { return Kovo_GetDeviceStatus(0, b, 16); }},
    {"GetDrvSettings", [](BYTE* b) { return IOCTL_GetDrvSettings(0, b, 16); }},
    {"GetDeviceID", [](BYTE* b) { return IOCTL_GetDeviceID(0, b, 16); }},
    {"SearchDevices", [](BYTE* b) { return IOCTL_SearchDevices(0, b, 8); }},
    {"GetButtonCount", [](BYTE* b) { return IOCTL_GetButtonCount(0, 2, Words(b)); }},
    {"MouseGetInitStatus", [](BYTE* b) { return Kovo_MouseGetInitStatus(Words(b)); }},
    {"GetDevCaps", [](BYTE* b) { return IOCTL_GetDevCaps(As<TactoDevCapsBlock>(b)); },
     [](BYTE* b) { SizeWord32(b, 92); }},
    {"GetPacketFormat", [](BYTE* b) { return IOCTL_GetPacketFormat(1, reinterpret_cast<LPWORD>(b)); }},
    {"Init_Device", [](BYTE*) { return IOCTL_Init_Device(); }},
    {"ReInitDevice", [](BYTE*) { return Vxd_ReInitDevice(1); }},
    {"ReInitialize", [](BYTE*) { return IOCTL_ReInitialize(0); }},
    {"RefreshSettings", [](BYTE*) { return IOCTL_RefreshSettings(1); }},
    {"SelectDevice", [](BYTE*) { return Kovo_SelectDevice(2); }},
    {"NotifyPnPIDNumber", [](BYTE*) { return IOCTL_NotifyPnPIDNumber(0, 0x1234); }},
    {"ChangePacketFormat", [](BYTE*) { return IOCTL_ChangePacketFormat(1, 2); }},
    {"SetDeviceToXYZZMode", [](BYTE*) { return IOCTL_SetDeviceToXYZZMode(1); }},
    {"SetPowerStatus", [](BYTE*) { return Vxd_SetPowerStatus(3); }},
    {"GetPort", [](BYTE* b) { return IOCTL_GetPort(0, 0x60, Words(b)); }},
    {"SetPort", [](BYTE*) { return IOCTL_SetPort(0, 0x60, 0xAB); }},
    {"RequestGPIOPort", [](BYTE*) { return Vxd_RequestGPIOPort(0, 1, 2, 3); }},
    {"SendCommandSet", [](BYTE* b) { return IOCTL_SendCommandSet(As<TactoCommandSetBlock>(b)); }},
    {"SendCommandSet_I2C",
     [](BYTE* b) { return Kovo_SendCommandSet_I2C(As<TactoI2CCommandSetBlock>(b)); },
     [](BYTE* b) { SizeWord16(b, 1096); }},
    {"ReadPhysMemory", [](BYTE* b) { return IOCTL_ReadPhysMemory(0x1000, b, 16); }},
    {"GetAbsData", [](BYTE* b) { return Vxd_GetAbsData(b, 16); }},
    {"GetInitLog", [](BYTE* b) { return Kovo_GetInitLog(b, 64); }},
    {"Diagnostics", [](BYTE* b) { return IOCTL_Diagnostics(As<TactoDiagnosticsBlock>(b)); },
     [](BYTE* b) { SizeWord32(b, 196624); }},
    {"GetSensitivity", [](BYTE* b) { return IOCTL_GetSensitivity(0, b, 4); }},
    {"SetSensitivity", [](BYTE*) { return Kovo_SetSensitivity(0, 5); }},
    {"GetBallisticCurve", [](BYTE* b) { return IOCTL_GetBallisticCurve(0, b, 4); }},
    {"SetBallisticCurve", [](BYTE*) { return IOCTL_SetBallisticCurve(0, 2); }},
    {"SetRotation", [](BYTE*) { return Vxd_SetRotation(0, 90); }},
    {"GetSpeed", [](BYTE* b) { return IOCTL_GetSpeed(0, 1, Words(b)); }},
    {"SetSpeed", [](BYTE*) { return IOCTL_SetSpeed(0, 1, 7); }},
    {"SetVariableAccTable",
     [](BYTE* b) { return IOCTL_SetVariableAccTable(As<const TactoVariableAccTable>(b)); }},
    {"GetVariableAccTable",
     [](BYTE* b) { return Kovo_GetVariableAccTable(As<TactoVariableAccTable>(b)); }},
    {"SetVariableAccTableIndex", [](BYTE*) { return IOCTL_SetVariableAccTableIndex(2); }},
    {"GetVariableAccTableIndex", [](BYTE* b) { return IOCTL_GetVariableAccTableIndex(Words(b)); }},
    {"Set_SpRaw_Acc", [](BYTE* b) { return Vxd_Set_SpRaw_Acc(b, 40); }},
    {"Get_SpRaw_Acc", [](BYTE* b) { return IOCTL_Get_SpRaw_Acc(b, 64); }},
    {"SetTouchSensitivity", [](BYTE*) { return IOCTL_SetTouchSensitivity(3); }},
    {"GetTouchSensitivity", [](BYTE* b) { return Kovo_GetTouchSensitivity(Words(b)); }},
    {"SetZThresholdMode", [](BYTE*) { return IOCTL_SetZThresholdMode(1); }},
    {"GetZThresholdMode", [](BYTE* b) { return IOCTL_GetZThresholdMode(Words(b)); }},
    {"SetPressSelect", [](BYTE*) { return Vxd_SetPressSelect(1); }},
    {"SetSpZThreshold", [](BYTE*) { return IOCTL_SetSpZThreshold(30); }},
    {"SetTouch", [](BYTE*) { return IOCTL_SetTouch(0, 1); }},
    {"EnabeTouchMode", [](BYTE*) { return Kovo_EnabeTouchMode(1); }},
    {"ForceCompensation", [](BYTE*) { return IOCTL_ForceCompensation(); }},
    {"EnableMovement", [](BYTE*) { return IOCTL_EnableMovement(1); }},
    {"SetDisplayMode", [](BYTE*) { return Vxd_SetDisplayMode(0, 1, 2); }},
    {"SetAbsolute", [](BYTE*) { return IOCTL_SetAbsolute(0, 1); }},
    {"EnableInertialMovement", [](BYTE*) { return IOCTL_EnableInertialMovement(1); }},
    {"SetDisableTracking", [](BYTE*) { return Kovo_SetDisableTracking(0, 1); }},
    {"GetDisableTracking", [](BYTE* b) { return IOCTL_GetDisableTracking(0, Words(b)); }},
    {"SetMuShortening", [](BYTE*) { return IOCTL_SetMuShortening(4); }},
    {"GetMuShortening", [](BYTE* b) { return Vxd_GetMuShortening(Words(b)); }},
    {"SetGlideExtendSetting",
     [](BYTE* b) { return IOCTL_SetGlideExtendSetting(As<const TactoGlideExtendSettings>(b)); }},
    {"GetGlideExtendSetting",
     [](BYTE* b) { return IOCTL_GetGlideExtendSetting(As<TactoGlideExtendSettings>(b)); }},
    {"SetMultiTouchParams",
     [](BYTE* b) { return Kovo_SetMultiTouchParams(As<const MultiTouchParamsBlock>(b)); },
     [](BYTE* b) { SizeWord16(b, 664); }},
    {"GetMultiTouchParams",
     [](BYTE* b) { return IOCTL_GetMultiTouchParams(As<MultiTouchParamsBlock>(b)); },
     [](BYTE* b) { SizeWord16(b, 664); }},
    {"SetUsabilityParam",
     [](BYTE* b) { return Kovo_SetUsabilityParam(As<const TactoUsabilityParams>(b)); }},
    {"DisableTouchpad", [](BYTE*) { return IOCTL_DisableTouchpad(1); }},
    {"SetTouchPadDisable", [](BYTE*) { return Vxd_SetTouchPadDisable(1); }},
    {"GetTouchPadDisable", [](BYTE* b) { return IOCTL_GetTouchPadDisable(Words(b)); }},
    {"SetTPOnOffStatus", [](BYTE*) { return Kovo_SetTPOnOffStatus(1); }},
    {"TypingInhibit", [](BYTE*) { return Vxd_TypingInhibit(1, 2, 3); }},
    {"Tapping", [](BYTE*) { return IOCTL_Tapping(0, 1); }},
    {"GetTapping", [](BYTE* b) { return IOCTL_GetTapping(Words(b)); }},
    {"SetTapSettings", [](BYTE*) { return Kovo_SetTapSettings(0, 3); }},
    {"SetTapEventFlags", [](BYTE*) { return IOCTL_SetTapEventFlags(0x11); }},
    {"EnableHwTapping", [](BYTE*) { return IOCTL_EnableHwTapping(0, 1); }},
    {"SetCornerTapOffset", [](BYTE*) { return Vxd_SetCornerTapOffset(0, 10, 20); }},
    {"GetCornerTapOffset", [](BYTE* b) { return IOCTL_GetCornerTapOffset(Words(b)); }},
    {"SetCornerDTap", [](BYTE*) { return IOCTL_SetCornerDTap(1); }},
    {"SetCornerDTap_UR", [](BYTE*) { return Kovo_SetCornerDTap_UR(1); }},
    {"SetCornerDTapTime", [](BYTE*) { return IOCTL_SetCornerDTapTime(300); }},
    {"SetMbutton", [](BYTE*) { return IOCTL_SetMbutton(0, 1); }},
    {"SwapButtons", [](BYTE*) { return Vxd_SwapButtons(0, 1); }},
    {"SetButtonFunction", [](BYTE*) { return IOCTL_SetButtonFunction(0, 2); }},
    {"RightBtnEmulation", [](BYTE*) { return IOCTL_RightBtnEmulation(0, 1); }},
    {"SetPZButtonFunctionEx",
     [](BYTE* b) { return Kovo_SetPZButtonFunctionEx(0, As<const TactoButtonFunctionBlock>(b)); }},
    {"SetSPButtonFunctionEx",
     [](BYTE* b) { return IOCTL_SetSPButtonFunctionEx(0, As<const TactoButtonFunctionBlock>(b)); }},
    {"SetMiceButtonFunctionEx",
     [](BYTE* b) { return Vxd_SetMiceButtonFunctionEx(0, As<const TactoButtonFunctionBlock>(b)); }},
    {"SetButtonLED", [](BYTE*) { return IOCTL_SetButtonLED(0, 1); }},
    {"GetButtonLED", [](BYTE* b) { return IOCTL_GetButtonLED(0, Words(b)); }},
    {"SetEcoLed", [](BYTE*) { return Kovo_SetEcoLed(1); }},
    {"DisableButtonClick", [](BYTE*) { return IOCTL_DisableButtonClick(1); }},
    {"SwapButtonArea", [](BYTE*) { return IOCTL_SwapButtonArea(0, 1); }},
    {"SetButtonZoneFilter", [](BYTE*) { return Vxd_SetButtonZoneFilter(2); }},
    {"SetWheelMode", [](BYTE*) { return IOCTL_SetWheelMode(1); }},
    {"EnableWheel", [](BYTE*) { return IOCTL_EnableWheel(1); }},
    {"EnablePadScrollHV", [](BYTE*) { return Kovo_EnablePadScrollHV(3); }},
    {"SetScrollThreshold", [](BYTE* b) { return IOCTL_SetScrollThreshold(b); }},
    {"EnableTrackingOnScrollArea", [](BYTE*) { return IOCTL_EnableTrackingOnScrollArea(0, 1); }},
    {"SetScrollPadSensitivity", [](BYTE*) { return Vxd_SetScrollPadSensitivity(4); }},
    {"GetArea", [](BYTE* b) { return IOCTL_GetArea(0, b, 16); }},
    {"SetAreaSwitchRect", [](BYTE*) { return IOCTL_SetAreaSwitchRect(1, 2, 3, 4); }},
    {"GetAreaSwitchRect", [](BYTE* b) { return Kovo_GetAreaSwitchRect(Words(b)); }},
    {"EnableAreaSwitch", [](BYTE*) { return IOCTL_EnableAreaSwitch(1); }},
    {"SetPzCornerRect", [](BYTE* b) { return IOCTL_SetPzCornerRect(0, 1, 0, Words(b), 2); }},
    {"GetPzWebAssistRect", [](BYTE* b) { return Vxd_GetPzWebAssistRect(0, b, 16); }},
    {"SetPzWebAssistRect", [](BYTE* b) { return IOCTL_SetPzWebAssistRect(0, Words(b), 3); }},
    {"GetPzScrollRect", [](BYTE* b) { return IOCTL_GetPzScrollRect(0, b, 28); }},
    {"SetPzScrollRect", [](BYTE* b) { return Kovo_SetPzScrollRect(0, Words(b), 4); }},
    {"SetEdgeFilter", [](BYTE*) { return IOCTL_SetEdgeFilter(1, 2, 3, 4, 5, 6); }},
    {"GetEdgeFilter",
     [](BYTE* b) {
         // The export takes six separate output pointers, so each gets its own DWORD: w to w + 5
         // cover bytes 0 to 23 of the memory and don't overlap.
         LPDWORD w = Words(b);
         return IOCTL_GetEdgeFilter(w, w + 1, w + 2, w + 3, w + 4, w + 5);
     }},
    {"SetEdgeActionSettings", [](BYTE* b) { return Vxd_SetEdgeActionSettings(Words(b)); }},
    {"EnableFB", [](BYTE*) { return IOCTL_EnableFB(1); }},
    {"SetSPTapping", [](BYTE*) { return IOCTL_SetSPTapping(1); }},
    {"SetSPHwTapping", [](BYTE*) { return Kovo_SetSPHwTapping(1); }},
    {"SetSPTapSettings", [](BYTE*) { return IOCTL_SetSPTapSettings(2); }},
    {"SetSPFunction", [](BYTE*) { return IOCTL_SetSPFunction(1); }},
    {"SetSPScroll", [](BYTE*) { return Vxd_SetSPScroll(1); }},
    {"SPEnableFB", [](BYTE*) { return IOCTL_SPEnableFB(1); }},
    {"SetSPLeftRightButtonAreaRect",
     [](BYTE*) { return Vxd_SetSPLeftRightButtonAreaRect(1, 2, 3, 4, 5); }},
    {"GetSP_ButtonPresence", [](BYTE* b) { return IOCTL_GetSP_ButtonPresence(Words(b)); }},
    {"SetPostMsgInfo", [](BYTE*) { return Kovo_SetPostMsgInfo(1, 2, 3); }},
    {"SetCoordinateMode", [](BYTE*) { return IOCTL_SetCoordinateMode(7, 1, 2, 3, 4, 5, 9); }},
    {"SetMouseMonitor", [](BYTE*) { return Vxd_SetMouseMonitor(1, 2, 3, 4); }},
    {"NotifyPluggedinPS2Device", [](BYTE*) { return IOCTL_NotifyPluggedinPS2Device(1, 2, 3); }},
    {"SetButtonEventMask", [](BYTE*) { return IOCTL_SetButtonEventMask(0x0F); }},
    {"GetButtonEventMask", [](BYTE* b) { return Kovo_GetButtonEventMask(Words(b)); }},
    {"SetAPCParam", [](BYTE*) { return IOCTL_SetAPCParam(1, 2); }},
    {"SetWheelEvent", [](BYTE*) { return IOCTL_SetWheelEvent(120); }},
    {"SetMouseEvent",
     [](BYTE* b) { return Vxd_SetMouseEvent(As<const TactoMouseEventRecord>(b)); }},
    {"ApcCreateEvent", [](BYTE*) { return IOCTL_ApcCreateEvent(); }},
    {"ApcDeleteEvent", [](BYTE*) { return Kovo_ApcDeleteEvent(); }},
    {"ApcSetUserModeEvent", [](BYTE*) { return IOCTL_ApcSetUserModeEvent(5); }},
    {"ApcGetData", [](BYTE* b) { return IOCTL_ApcGetData(As<TactoApcData>(b)); }},
    {"SetSrcIputEvent", [](BYTE*) { return Kovo_SetSrcIputEvent(6); }},
    {"DelSrcIputEvent", [](BYTE*) { return IOCTL_DelSrcIputEvent(); }},
    {"GetSrcInput", [](BYTE* b) { return IOCTL_GetSrcInput(As<TactoSrcInputBuffer>(b)); },
     [](BYTE* b) { SizeWord32(b, 29208); }},
    {"Request_MultiUser",
     [](BYTE* b) { return Vxd_Request_MultiUser(As<const TactoMultiUserBlock>(b)); }},
    {"Request_MultiUserEx",
     [](BYTE* b) { return IOCTL_Request_MultiUserEx(0, As<const TactoMultiUserExBlock>(b)); }},
    {"UpdateKovoHKLM", [](BYTE* b) { return Kovo_UpdateKovoHKLM(As<const TactoUpdateBlock>(b)); }},
    {"UpdateKovoHKLM_SubKey",
     [](BYTE* b) { return IOCTL_UpdateKovoHKLM_SubKey(As<const TactoUpdateBlock>(b)); }},
    {"InitRegOnFirstRun", [](BYTE*) { return Vxd_InitRegOnFirstRun(); }},
};
// clang-format on

class StatusKindTest : public ResultKindTest, public ::testing::WithParamInterface<KindRow> {};

// Runs the row twice on one fixture, first with a device that accepts and then with one that
// answers that the bus is being reset. The checks are non-fatal, so a row that fails the first
// half still reports on the second.
TEST_P(StatusKindTest, GivesTheStatusOfOneRequestAndTriesNoMore) {
    const KindRow& row = GetParam();
    EXPECT_EQ(run(row), TACTO_STATUS_SUCCESS) << "the driver accepting the request";
    // Shows that the arguments of the row reach the device: a call turned away beforehand would
    // leave the count at 0, and an operation that asks twice would give 2. The codes in the
    // message tell which requests were sent.
    EXPECT_EQ(device.requests().size(), 1u) << "requests of the codes " << codes();

    // A bus being reset is no reason to try again: that is the retrying kind's.
    device.clear();
    // Queues as many failures as the retrying kind has tries. An operation that wrongly retried
    // would thus meet 1111 again each time, and the request count and the list of waits below
    // would show it.
    device.fail(ERROR_BUS_RESET, 25);
    // Clears what earlier calls may have left, so that the 1111 expected below can only have been
    // set during this call.
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(run(row), TACTO_STATUS_FAILURE) << "the driver answering 1111";
    // Read straight after the result check, before anything else can touch the thread's last
    // error. The cast gives both sides the same unsigned type, as the Windows constant is a signed
    // long.
    EXPECT_EQ(GetLastError(), DWORD(ERROR_BUS_RESET));
    EXPECT_EQ(device.requests().size(), 1u) << "requests of the codes " << codes();
    // Checked apart from the request count, because an operation that waited and then gave up
    // would still have sent just one request.
    EXPECT_EQ(machine.sleeps(), std::vector<DWORD>{});
}

// Turns each row into a test of its own, named after the operation, so that one operation can be
// run or filtered alone and a failure in one row doesn't hide the others. The framework stops at
// start-up if two rows yield the same name.
INSTANTIATE_TEST_SUITE_P(ResultKinds, StatusKindTest, ::testing::ValuesIn(kStatusRows),
                         [](const auto& row) { return std::string(row.param.name); });

// ---- RetriedStatus: the same request again, 200 ms later, while the bus is reset, 25 tries at
// most; the status result of the last try ----------------------------------------------------

const KindRow kRetriedStatusRows[] = {
    {"GetDeviceType", [](BYTE* b) { return Kovo_GetDeviceType(0, b, 8); }},
    {"GetDeviceType2", [](BYTE* b) { return Vxd_GetDeviceType2(0, b, 8); }},
};

// A suite of its own rather than a second test in StatusKindTest: every test of a suite runs with
// every row given to it, so sharing one would put these rows through the no-retry expectations as
// well.
class RetriedStatusKindTest : public ResultKindTest,
                              public ::testing::WithParamInterface<KindRow> {};

// Plays each script on the same fixture: the errors are queued on the device, the call is made
// once, and the result, the number of requests and the waits are compared. Since the fixture is
// not rebuilt between scripts, each pass has to discard or discount what the previous one left.
TEST_P(RetriedStatusKindTest, TriesAgainWhileTheBusIsResetAndGivesTheLastTry) {
    const KindRow& row = GetParam();
    struct Script {
        const char* name;
        std::vector<DWORD> errors;  // of the first requests, each consumed; then it accepts
        DWORD result;
        DWORD last_error;  // of a failure; after a success it means nothing
        // Counts every try, including the one that ends the call. Where the device finally
        // accepts, that is one more than the scripted errors, as with three resets and 4 requests;
        // where a scripted error ends the call, it equals their number.
        size_t requests;
        // One entry of 200 for each reset answer, the last one included: 25 resets give 25 waits,
        // 5000 ms in all, not 24. An error other than a reset adds none, so a reset followed by
        // ERROR_GEN_FAILURE gives 2 requests but a single wait.
        std::vector<DWORD> sleeps;
    };
    // clang-format off
    const Script scripts[] = {
        {"accepted", {}, TACTO_STATUS_SUCCESS, 0, 1, {}},
        {"reset once", {1111}, TACTO_STATUS_SUCCESS, 0, 2, {200}},
        {"reset three times", {1111, 1111, 1111}, TACTO_STATUS_SUCCESS, 0, 4, {200, 200, 200}},
        {"reset at every try", std::vector<DWORD>(25, 1111), TACTO_STATUS_FAILURE, 1111, 25,
         std::vector<DWORD>(25, 200)},
        {"another error", {ERROR_GEN_FAILURE}, TACTO_STATUS_FAILURE, ERROR_GEN_FAILURE, 1, {}},
        {"reset, then another error", {1111, ERROR_GEN_FAILURE}, TACTO_STATUS_FAILURE,
         ERROR_GEN_FAILURE, 2, {200}},
    };
    // clang-format on
    for (const Script& script : scripts) {
        // The expectations below are shared by all scripts, so without this a failure would not
        // tell which script it belongs to.
        SCOPED_TRACE(script.name);
        // Drops the requests of the previous script. Otherwise "reset once" would count the single
        // request of "accepted" along with its own two and see 3.
        device.clear();
        // Remembers how many waits are already on record, so that only those added by this script
        // are compared. With one wait recorded before, the three of "reset three times" are the
        // entries 1 to 3.
        const size_t slept = machine.sleeps().size();
        // The order of the calls is the order in which the device answers. An empty list queues
        // nothing, and the first request is accepted.
        for (DWORD error : script.errors) device.fail(error);
        // Needed because neighbouring scripts can expect the same error: "reset, then another
        // error" follows "another error", and a leftover ERROR_GEN_FAILURE would satisfy its check
        // even if the call had set nothing.
        SetLastError(ERROR_SUCCESS);

        EXPECT_EQ(run(row), script.result);
        // Decided by the expected result, not the actual one. The zeros that the succeeding
        // scripts carry as last_error are therefore never compared.
        if (script.result == TACTO_STATUS_FAILURE) {
            EXPECT_EQ(GetLastError(), script.last_error);
        }
        EXPECT_EQ(device.requests().size(), script.requests) << "requests of the codes " << codes();
        // Kept in one local so that the two iterators below belong to the same vector, even if
        // sleeps() builds a new one on each call.
        const std::vector<DWORD> sleeps = machine.sleeps();
        EXPECT_EQ(std::vector<DWORD>(sleeps.begin() + slept, sleeps.end()), script.sleeps);
    }
}

// Gives one test per operation, each going through all six scripts, so the scripts are told apart
// by their trace and not by the test name.
INSTANTIATE_TEST_SUITE_P(ResultKinds, RetriedStatusKindTest,
                         ::testing::ValuesIn(kRetriedStatusRows),
                         [](const auto& row) { return std::string(row.param.name); });

// ---- The kinds against the operation table -------------------------------------------------

using tacto_tool::ResultKind;

const char* KindName(ResultKind kind) {
    switch (kind) {
        case ResultKind::Status:
            return "Status";
        case ResultKind::RetriedStatus:
            return "RetriedStatus";
        case ResultKind::TextSearch:
            return "TextSearch";
        case ResultKind::StoredValue:
            return "StoredValue";
        case ResultKind::Written:
            return "Written";
        case ResultKind::OemAnswer:
            return "OemAnswer";
        case ResultKind::ButtonMonitor:
            return "ButtonMonitor";
        case ResultKind::SettingOutcome:
            return "SettingOutcome";
        case ResultKind::OpenStatus:
            return "OpenStatus";
        case ResultKind::PreviousMode:
            return "PreviousMode";
        case ResultKind::WarningCode:
            return "WarningCode";
    }
    return "?";
}

// The operations of the kinds that the tables above do not hold, and the tables of their
// behaviour.
struct SingleKind {
    const char* name;
    ResultKind kind;
    // Text for the failure message, telling a maintainer where the behaviour is tested. Nothing
    // checks that the named suite or file exists, so it has to be changed by hand when those tests
    // move.
    const char* witness;
};
const SingleKind kSingleKinds[] = {
    {"FindStrPhysMemory", ResultKind::TextSearch, "FindStrTest, raw_access_test.cpp"},
    {"ReadRegDw", ResultKind::StoredValue, "setting_registry_test.cpp"},
    {"WriteRegDw", ResultKind::Written, "setting_registry_test.cpp"},
    {"GetTPOnOffStatus", ResultKind::OemAnswer, "UtilityTest, onoff_test.cpp"},
    {"SetButtonMonitor", ResultKind::ButtonMonitor, "ButtonMonitorTest, replay_test.cpp"},
    {"TactoReadSetting", ResultKind::SettingOutcome, "SettingOutcomeTest, own_exports_test.cpp"},
    {"TactoWriteSetting", ResultKind::SettingOutcome, "SettingOutcomeTest, own_exports_test.cpp"},
    {"TactoGetConfiguration", ResultKind::OpenStatus, "ConfigurationTest, own_exports_test.cpp"},
    {"TactoSetWarningBox", ResultKind::PreviousMode, "WarningBoxTest, own_exports_test.cpp"},
    {"TactoTakeWarningCode", ResultKind::WarningCode, "WarningBoxTest, own_exports_test.cpp"},
};

// Compares in both directions. Going through the operation table finds operations without a
// witness or with a different kind; going through the witnesses finds rows whose operation the
// table lacks. Either pass alone would miss the other's cases, such as a row left behind after its
// operation was renamed.
TEST(ResultKinds, TheTableGivesEveryOperationTheKindItsBehaviourHas) {
    struct Witness {
        ResultKind kind;
        std::string where;
    };
    // Keyed by std::string so that names are compared by their characters and not by the addresses
    // of the literals. Assigning to a name a second time replaces its entry, so an operation
    // belongs in just one of the three arrays; otherwise only the kind from the last one filled in
    // is compared.
    std::map<std::string, Witness> witnessed;
    for (const auto& row : kStatusRows) witnessed[row.name] = {ResultKind::Status, "kStatusRows"};
    for (const auto& row : kRetriedStatusRows) {
        witnessed[row.name] = {ResultKind::RetriedStatus, "kRetriedStatusRows"};
    }
    for (const auto& single : kSingleKinds) witnessed[single.name] = {single.kind, single.witness};

    std::set<std::string> tabled;
    for (const auto& operation : tacto_tool::Operations()) {
        // Recorded before any check, whatever its outcome. If only matching operations were
        // recorded, one with the wrong kind would be reported again below as missing from the
        // table.
        tabled.insert(operation.name);
        const char* kind = KindName(operation.result.kind);
        // A lookup with find, because operator[] would add an empty entry for an unknown name, and
        // the operation would then seem to have a witness.
        const auto found = witnessed.find(operation.name);
        if (found == witnessed.end()) {
            // Adds a failure without leaving the loop, so one run lists every operation that
            // disagrees instead of stopping at the first.
            ADD_FAILURE() << operation.name << ": the table gives it the result kind " << kind
                          << ", but no behaviour table holds it";
        } else if (found->second.kind != operation.result.kind) {
            // Names both sides, since either may be the one to correct. If the table gave
            // GetDeviceType the kind Status, the message would say that it behaves as
            // RetriedStatus (kRetriedStatusRows).
            ADD_FAILURE() << operation.name << ": the table gives it the result kind " << kind
                          << ", but it behaves as " << KindName(found->second.kind) << " ("
                          << found->second.where << ")";
        }
    }
    // The reverse pass. It needs only the names, as the kinds of all operations found on both
    // sides have been compared above.
    for (const auto& [name, witness] : witnessed) {
        if (!tabled.count(name)) {
            ADD_FAILURE() << name << ": in " << witness.where
                          << ", but the table has no such operation";
        }
    }
}

}  // namespace
}  // namespace tacto_test
