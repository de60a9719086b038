// A null pointer in every pointer argument of every operation, one argument at a time, the
// others ordinary, through each export name. What the operation's row says the library refuses
// gets the row's result with no request, the last error and the caller's other memory
// untouched; a pointer that only the driver sees is handed to the device as it is, and the
// platform refuses it there as Windows does. A row whose refusal is wrong fails here, and an
// operation that crashes stops at its own test, named for the operation and the argument.
#include "catalogue.h"
#include "catalogue_calls.h"
#include "core/driver_channel.h"
#include "fixture.h"
#include "invoke.h"

namespace tacto_test {
namespace {

using tacto_tool::Arg;
using tacto_tool::Operation;
using tacto_tool::Refusal;

// What a null pointer in one argument gives.
enum class NullOutcome {
    Refused,                    // 87 as the result, the last error untouched
    Fails,                      // TACTO_STATUS_FAILURE, the last error untouched
    FailsWithInvalidParameter,  // TACTO_STATUS_FAILURE with last error 87
    HandedOn,                   // the device opened and the null buffer handed to it
    SentAsEmptyText,            // one request, with an empty text
};

NullOutcome ExpectedOutcome(const Operation& operation, const tacto_tool::Param& param) {
    switch (operation.result.refusal) {
        case Refusal::Null:
        case Refusal::NullOrSizeWord:
            return NullOutcome::Refused;
        case Refusal::NullFails:
            return NullOutcome::Fails;
        case Refusal::NullInputFails:
            return NullOutcome::FailsWithInvalidParameter;
        default:
            break;
    }
    switch (param.kind) {
        case Arg::InSized:
            // The buffer is the input itself: the channel fails a sized input that has no
            // memory behind it before the device is opened.
            return NullOutcome::FailsWithInvalidParameter;
        case Arg::Text:
            return NullOutcome::SentAsEmptyText;
        default:
            return NullOutcome::HandedOn;
    }
}

struct NullCase {
    const Operation* operation;
    size_t argument;  // the index of the null pointer among the operation's arguments
};

void PrintTo(const NullCase& c, std::ostream* os) {
    *os << c.operation->name << "(" << c.operation->params[c.argument].name << ")";
}

std::vector<NullCase> AllPointerArguments() {
    std::vector<NullCase> cases;
    for (const auto& operation : tacto_tool::Operations()) {
        for (size_t i = 0; i < operation.params.size(); ++i) {
            if (!tacto_tool::IsNumber(operation.params[i].kind)) cases.push_back({&operation, i});
        }
    }
    return cases;
}

class NullPointerTest : public LibraryTest, public ::testing::WithParamInterface<NullCase> {};

TEST_P(NullPointerTest, IsRefusedAsItsRowSaysOrReachesTheDevice) {
    const Operation& operation = *GetParam().operation;
    const size_t argument = GetParam().argument;
    const tacto_tool::Param& param = operation.params[argument];
    const NullOutcome expected = ExpectedOutcome(operation, param);
    for (const auto& name : tacto_tool::ExportNames(operation)) {
        SCOPED_TRACE(name + " with " + param.name + " null");
        void* function = nullptr;
        tacto_tool::Call call;
        ASSERT_NO_FATAL_FAILURE(PrepareOrdinaryCall(operation, name, &function, &call));
        call.slots[argument] = 0;
        std::vector<std::vector<BYTE>> before;
        for (const auto& buffer : call.buffers) before.push_back(buffer.bytes);
        device.clear();
        const int opens = device.opens();

        const tacto_tool::Outcome outcome = tacto_tool::Invoke(function, call);

        const auto requests = device.requests();
        EXPECT_EQ(machine.heap.outstanding(), 0);
        if (expected == NullOutcome::SentAsEmptyText) {
            ASSERT_EQ(requests.size(), 1u);
            EXPECT_EQ(requests[0].code, KovoControlCode(operation.function));
            EXPECT_EQ(requests[0].input.size(), sizeof(WORD) + operation.input.size);
            EXPECT_EQ(requests[0].input.back(), 0);
            EXPECT_EQ(outcome.result, TACTO_STATUS_SUCCESS);
            continue;
        }
        if (expected == NullOutcome::HandedOn) {
            // The platform probes the caller's buffers before the driver sees the request, as
            // Windows does, and refuses the null one.
            EXPECT_EQ(device.opens() - opens, 1) << "the null buffer did not reach the device";
            EXPECT_EQ(Codes(requests), std::vector<DWORD>{});
            EXPECT_EQ(outcome.result, TACTO_STATUS_FAILURE);
            EXPECT_EQ(outcome.last_error, DWORD(ERROR_NOACCESS));
            continue;
        }
        EXPECT_EQ(device.opens(), opens) << "the device opened after a null pointer";
        EXPECT_EQ(Codes(requests), std::vector<DWORD>{});
        // Written out: the numbers that a caller compares the result with.
        EXPECT_EQ(outcome.result, expected == NullOutcome::Refused ? 87u : 0xFFFFFFFFu);
        // Invoke clears the last error before the call: untouched, it is still ERROR_SUCCESS.
        EXPECT_EQ(outcome.last_error, expected == NullOutcome::FailsWithInvalidParameter
                                          ? DWORD(ERROR_INVALID_PARAMETER)
                                          : DWORD(ERROR_SUCCESS));
        for (size_t i = 0; i < call.buffers.size(); ++i) {
            EXPECT_EQ(call.buffers[i].bytes, before[i]) << call.buffers[i].name << " changed";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(NullPointer, NullPointerTest, ::testing::ValuesIn(AllPointerArguments()),
                         [](const auto& row) {
                             return std::string(row.param.operation->name) + "_" +
                                    row.param.operation->params[row.param.argument].name;
                         });

}  // namespace
}  // namespace tacto_test
