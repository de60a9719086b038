// The operation catalogue of the tool and the reference against the library itself: every
// operation, called with ordinary arguments through each of its names, sends exactly the function
// and block sizes the catalogue gives (nothing, for one of the library's own that sends no
// request), and allocates no heap memory (only the text search allocates its block). The names
// themselves the ExportList tests hold against the checked-in list of the DLL's interface.
#include "catalogue.h"

#include "catalogue_calls.h"
#include "core/driver_channel.h"
#include "fixture.h"
#include "invoke.h"

namespace tacto_test {
namespace {

using tacto_tool::Arg;
using tacto_tool::Operation;

// The size of a block in bytes; -1 for a size that depends on the call.
long BlockSize(const tacto_tool::Block& block) {
    switch (block.kind) {
        case tacto_tool::BlockKind::None:
            return 0;
        case tacto_tool::BlockKind::Fixed:
            return long(block.size);
        default:
            return -1;
    }
}

class CatalogueTest : public LibraryTest, public ::testing::WithParamInterface<const Operation*> {};

TEST_P(CatalogueTest, SendsWhatTheCatalogueSays) {
    const Operation& operation = *GetParam();
    const long input = BlockSize(operation.input);
    const long output = BlockSize(operation.output);
    for (const auto& name : tacto_tool::ExportNames(operation)) {
        SCOPED_TRACE(name);
        void* function = nullptr;
        tacto_tool::Call call;
        ASSERT_NO_FATAL_FAILURE(PrepareOrdinaryCall(operation, name, &function, &call));
        device.clear();
        const int allocations = machine.heap.allocations();

        tacto_tool::Invoke(function, call);

        auto requests = device.requests();
        if (!tacto_tool::SendsRequest(operation)) {
            EXPECT_EQ(Codes(requests), std::vector<DWORD>{}) << "an operation without a request";
            continue;
        }
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].code, KovoControlCode(operation.function));
        if (input >= 0) {
            EXPECT_EQ(long(requests[0].input.size()), input ? input + 2 : 0);
        }
        if (output >= 0) {
            EXPECT_EQ(long(requests[0].output_size), output);
        }
        const bool allocates = std::string(operation.name) == "FindStrPhysMemory";
        EXPECT_EQ(machine.heap.allocations() - allocations, allocates ? 1 : 0);
        EXPECT_EQ(machine.heap.outstanding(), 0);
    }
}

std::vector<const Operation*> AllOperations() {
    std::vector<const Operation*> operations;
    for (const auto& operation : tacto_tool::Operations()) operations.push_back(&operation);
    return operations;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueTest, ::testing::ValuesIn(AllOperations()),
                         [](const auto& row) { return std::string(row.param->name); });

}  // namespace
}  // namespace tacto_test
