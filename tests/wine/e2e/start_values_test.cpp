// The start values of the simulated kernel driver, through the shipped DLL's queries: the same
// table as the host build's simulated driver, driver/README.md's values.
#include "harness.h"

#define TACTO_START_VALUE_EXPORT(name) TACTO_DLL_EXPORT(name)
#include "common/start_values.h"
#undef TACTO_START_VALUE_EXPORT

namespace tacto_wine {
namespace {

class StartValueTest : public DriverTest,
                       public ::testing::WithParamInterface<tacto_start::StartValue> {};

TEST_P(StartValueTest, AnswersItBeforeAnythingWasSet) {
    const tacto_start::StartValue& value = GetParam();
    std::vector<BYTE> memory(64 * 1024, 0xCC);
    EXPECT_EQ(value.call(memory.data()), TACTO_STATUS_SUCCESS);
    const Bytes replied(memory.begin(), memory.begin() + value.reply.size());
    EXPECT_EQ(replied, value.reply);
    EXPECT_EQ(memory[value.reply.size()], 0xCC) << "more than " << value.reply.size() << " bytes";
}

INSTANTIATE_TEST_SUITE_P(StartValues, StartValueTest,
                         ::testing::ValuesIn(tacto_start::StartValues()),
                         [](const auto& row) { return row.param.name; });

}  // namespace
}  // namespace tacto_wine
