// Where a process keeps the settings that the store mode moves, by the "EnableMultiUser" value
// it read when it loaded the DLL, in fresh processes: the peer tacto_call loads the DLL after
// the test has set the machine-wide value. TouchSensitivity lives under the per-user key in the
// multi-user store and under the mouse class key, through the driver, otherwise.
#include <optional>

#include "peer.h"
#include "rows.h"

namespace tacto_wine {
namespace {

constexpr DWORD kPeerTimeout = 20000;  // ms

class StoreModeTest : public DriverTest {};

TEST_F(StoreModeTest, EnableMultiUserChoosesWhereTouchSensitivityIsRead) {
    struct Case {
        const char* name;
        std::optional<DWORD> value;
        bool per_user;
    };
    const Case cases[] = {
        {"1", 1, true},
        {"2", 2, true},
        {"0", 0, false},
        {"absent", std::nullopt, false},
    };
    ScopedPadrixValue stored("TouchSensitivity", 0x1234, HKEY_CURRENT_USER);
    for (const Case& c : cases) {
        ScopedPadrixValue multiUser("EnableMultiUser", c.value);
        Peer peer("tacto_call", "IOCTL_ReadRegDw 145 9");
        ASSERT_TRUE(peer.started()) << "tacto_call";
        EXPECT_EQ(peer.read_line(kPeerTimeout),
                  c.per_user ? "result 0x00001234" : "result 0x00000009")
            << c.name;
        EXPECT_EQ(peer.finish(kPeerTimeout), 0u) << c.name;
        auto requests = Driver().requests();
        if (c.per_user) {
            EXPECT_EQ(Codes(requests), std::vector<DWORD>{}) << c.name;
            continue;
        }
        // The driver knows no such value: the caller gets its default.
        ASSERT_EQ(requests.size(), 1u) << c.name;
        EXPECT_EQ(requests[0].process, peer.id()) << c.name;
        EXPECT_EQ(requests[0].code, 0xD82625E0u) << c.name;
        EXPECT_EQ(requests[0].name, u"TouchSensitivity") << c.name;
        EXPECT_EQ(requests[0].status, DWORD(ERROR_FILE_NOT_FOUND)) << c.name;
        EXPECT_EQ(requests[0].input, ClassKeyBlock(requests[0], 1, 9)) << c.name;
        EXPECT_EQ(requests[0].output_size, 4u) << c.name;
    }
}

}  // namespace
}  // namespace tacto_wine
