// The driver channel of the shipped DLL against the driver: the retry while the bus is reset,
// the warning box, an error of the driver, and a device that cannot be opened.
#include <cstring>

#include "box_watcher.h"
#include "harness.h"

namespace tacto_wine {
namespace {

// Adds nothing to DriverTest; it gives these tests a suite name of their own.
class ChannelTest : public DriverTest {};

TEST_F(ChannelTest, RetriesTheDeviceTypeWhileTheBusIsReset) {
    struct Case {
        const char* name;
        // The exports tested here share this signature, so one pointer type holds the IOCTL_, Vxd_
        // and Kovo_ names alike.
        decltype(&IOCTL_GetDeviceType) call;
        DWORD code;
        DWORD error;                  // what the driver fails the first tries with
        DWORD times;                  // how many tries it fails
        std::vector<DWORD> statuses;  // of the requests the driver saw
        DWORD result;
        Bytes reply;
    };
    // Only ERROR_BUS_RESET (1111) is retried. Three such failures give four requests, the last
    // with status 0, and the caller sees success. ERROR_GEN_FAILURE is also scripted three times,
    // but the DLL gives up after the first, so one request is logged. Scripting 30 failures
    // against a limit of 25 tries keeps the bus in reset until the DLL stops.
    const Case cases[] = {
        {"GetDeviceType",
         TACTO_DLL_EXPORT(IOCTL_GetDeviceType),
         0xD8262408,
         ERROR_BUS_RESET,
         3,
         {1111, 1111, 1111, 0},
         TACTO_STATUS_SUCCESS,
         le32({3, 1})},
        {"GetDeviceType2",
         TACTO_DLL_EXPORT(Kovo_GetDeviceType2),
         0xD8262AAC,
         ERROR_BUS_RESET,
         3,
         {1111, 1111, 1111, 0},
         TACTO_STATUS_SUCCESS,
         le32({3, 0x0102})},
        {"GetDeviceType failing otherwise",
         TACTO_DLL_EXPORT(Vxd_GetDeviceType),
         0xD8262408,
         ERROR_GEN_FAILURE,
         3,
         {ERROR_GEN_FAILURE},
         TACTO_STATUS_FAILURE,
         zeros(8)},
        // A bus that stays in reset: 25 tries, then the failure of the last.
        {"GetDeviceType while the bus stays in reset", TACTO_DLL_EXPORT(IOCTL_GetDeviceType),
         0xD8262408, ERROR_BUS_RESET, 30, std::vector<DWORD>(25, ERROR_BUS_RESET),
         TACTO_STATUS_FAILURE, zeros(8)},
    };
    for (const Case& c : cases) {
        // Needed in each round, since a case can leave scripted failures unused: two of three
        // after ERROR_GEN_FAILURE, five of 30 after the endless reset. They would otherwise hit
        // the next case.
        Driver().reset();
        Driver().fail(c.error, c.times);
        BYTE type[8] = {};
        const DWORD start = GetTickCount();
        EXPECT_EQ(c.call(0, type, sizeof type), c.result) << c.name;
        // Saved before the other calls and checks, which could overwrite it.
        const DWORD error = GetLastError();
        const DWORD elapsed = GetTickCount() - start;
        // After a success the last error carries no promise, so it is compared only for failures.
        if (c.result != TACTO_STATUS_SUCCESS) {
            EXPECT_EQ(error, c.error) << c.name;
        }
        std::vector<DWORD> statuses;
        for (const auto& request : Driver().requests()) {
            statuses.push_back(request.status);
            EXPECT_EQ(request.code, c.code) << c.name;
            EXPECT_EQ(request.input, framed(zeros(16))) << c.name;
        }
        EXPECT_EQ(statuses, c.statuses) << c.name;
        EXPECT_EQ(Bytes(type, type + 8), c.reply) << c.name;
        // A sleep of 200 ms after each refusal but the last.
        EXPECT_GE(elapsed + 50, 200 * (c.statuses.size() - 1)) << c.name;
    }
}

TEST_F(ChannelTest, ShowsTheWarningBoxForAWrongCapabilitiesSizeAndSendsNothing) {
    BoxWatcher boxes;
    TactoDevCapsBlock block{};
    block.Size = 93;
    EXPECT_EQ(TACTO_DLL_EXPORT(IOCTL_GetDevCaps)(&block), TACTO_ERROR_INVALID_PARAMETER);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"KOVO driver has found IOCTL-error : 428"});
    EXPECT_EQ(Codes(Driver().requests()), std::vector<DWORD>{});
    // The refusal leaves the caller's wrong size in place and does not correct it.
    EXPECT_EQ(block.Size, 93u);

    block.Size = TACTO_DEVCAPS_SIZE;
    EXPECT_EQ(TACTO_DLL_EXPORT(IOCTL_GetDevCaps)(&block), TACTO_STATUS_SUCCESS);
    // Holds only if the refused call before it sent nothing, as both share one log.
    EXPECT_EQ(only_request().code, 0xD8262AB0u);
    EXPECT_EQ(boxes.texts().size(), 1u);
}

TEST_F(ChannelTest, LeavesTheDriversErrorForTheCaller) {
    BoxWatcher boxes;
    TactoDevCapsBlock block{};
    block.Size = TACTO_DEVCAPS_SIZE;
    // One failure, with a code that resembles the DLL's own refusal. It must still come back as
    // TACTO_STATUS_FAILURE with the driver's last error, and without a box.
    Driver().fail(ERROR_INVALID_PARAMETER);
    EXPECT_EQ(TACTO_DLL_EXPORT(Kovo_GetDevCaps)(&block), TACTO_STATUS_FAILURE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(block.Size, TACTO_DEVCAPS_SIZE);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{});
    EXPECT_EQ(only_request().status, DWORD(ERROR_INVALID_PARAMETER));
}

TEST_F(ChannelTest, FailsWithFileNotFoundWhenTheDeviceCannotBeOpened) {
    auto get_version = TACTO_DLL_EXPORT(IOCTL_GetVersion);
    BYTE reply[16];
    // A fill that the failed call must leave alone and the later successful call must overwrite.
    std::memset(reply, 0xCC, sizeof reply);
    Driver().drop_link(KOVO_PDFILTR);
    SetLastError(0);
    EXPECT_EQ(get_version(0, reply, sizeof reply), TACTO_STATUS_FAILURE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(reply[0], 0xCC);
    EXPECT_EQ(Codes(Driver().requests()), std::vector<DWORD>{});

    // The same export works again without reloading the DLL, so a failed open is not remembered.
    Driver().restore_link(KOVO_PDFILTR);
    EXPECT_EQ(get_version(0, reply, sizeof reply), TACTO_STATUS_SUCCESS);
    EXPECT_EQ(Bytes(reply, reply + 16), le32({8, 2, 1040, 0}));
}

}  // namespace
}  // namespace tacto_wine
