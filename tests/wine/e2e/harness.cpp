// The checks that every row of an end-to-end table runs.
#include "harness.h"

#include "box_watcher.h"

namespace tacto_wine {

DriverRecord DriverTest::only_request() {
    auto requests = Driver().requests();
    EXPECT_EQ(requests.size(), 1u)
        << "requests of the codes " << ::testing::PrintToString(Codes(requests));
    return requests.empty() ? DriverRecord{} : requests.front();
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(E2eTest);

TEST_P(E2eTest, ReachesTheDriverAndBringsItsReplyBack) {
    const E2eCase& c = GetParam();
    // An operation that can show the warning box must not show one here; if it does, the
    // watcher closes it so that the row fails instead of waiting.
    BoxWatcher boxes;
    std::vector<BYTE> memory(kE2eBufferSize, 0xCC);
    if (c.prepare) c.prepare(memory.data());
    const std::vector<BYTE> before = memory;

    EXPECT_EQ(c.call(memory.data()), c.result);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{}) << "a warning box";

    DriverRecord request = only_request();
    EXPECT_EQ(request.code, c.code);
    EXPECT_EQ(request.input, c.input);
    EXPECT_EQ(request.output_size, c.output_size);
    EXPECT_EQ(request.device, KOVO_PDFILTR);
    EXPECT_EQ(request.process, GetCurrentProcessId());
    EXPECT_EQ(request.status, 0u);
    EXPECT_TRUE(SameBytes(Bytes(memory.begin(), memory.begin() + c.reply.size()), c.reply))
        << "the reply in the caller's memory";
    EXPECT_TRUE(SameBytes(Bytes(memory.begin() + c.reply.size(), memory.end()),
                          Bytes(before.begin() + c.reply.size(), before.end())))
        << "the caller's memory after the reply";
}

}  // namespace tacto_wine
