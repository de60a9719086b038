// The configuration that a process reads when it loads the DLL, in fresh processes: the peer
// tacto_call loads the DLL after the test has set the machine-wide values.
#include <optional>

#include "harness.h"
#include "peer.h"

namespace tacto_wine {
namespace {

constexpr DWORD kPeerTimeout = 20000;  // ms

class ConfigTest : public DriverTest {};

TEST_F(ConfigTest, KovoDeviceIFSupportChoosesTheDevicePath) {
    struct Case {
        const char* name;
        std::optional<DWORD> value;
        DWORD device;
    };
    const Case cases[] = {
        {"1", 1, KOVO_PDHFILTR},
        {"0", 0, KOVO_PDFILTR},
        {"2", 2, KOVO_PDFILTR},
        {"absent", std::nullopt, KOVO_PDFILTR},
    };
    for (const Case& c : cases) {
        ScopedPadrixValue value("KovoDeviceIFSupport", c.value);
        Peer peer("tacto_call", "IOCTL_GetVersion 0 buf:16 16");
        ASSERT_TRUE(peer.started()) << "tacto_call";
        EXPECT_EQ(peer.finish(kPeerTimeout), 0u) << c.name;
        EXPECT_EQ(peer.output(),
                  "result 0x00000000\nerror 0\nbuffer 08000000020000001004000000000000\n")
            << c.name;
        auto requests = Driver().requests();
        ASSERT_EQ(requests.size(), 1u) << c.name;
        EXPECT_EQ(requests[0].device, c.device) << c.name;
        EXPECT_EQ(requests[0].process, peer.id()) << c.name;
        EXPECT_EQ(requests[0].code, 0xD8262404u) << c.name;
        EXPECT_EQ(requests[0].input, framed(zeros(16))) << c.name;
        EXPECT_EQ(requests[0].output_size, 16u) << c.name;
    }
}

}  // namespace
}  // namespace tacto_wine
