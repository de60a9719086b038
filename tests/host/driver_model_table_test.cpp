// The driver model's own rows (driver/model.c) against the operation table: the model serves the
// function of every operation that sends a request, takes the block the library sends and answers
// into the buffer the library gives, and serves no function that no operation uses. The two are
// written apart on purpose; this is where they must agree.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "catalogue.h"
#include "driver/model.h"

namespace tacto_test {
namespace {

using tacto_tool::Block;
using tacto_tool::BlockKind;

// What kovo_model_describe gives for one function.
struct ModelRow {
    uint32_t input = 0;
    uint32_t output = 0;
    uint32_t flags = 0;
};

std::string Hex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

std::string Bytes(unsigned count) { return std::to_string(count) + " bytes"; }

std::string ModelTakes(const ModelRow& row) {
    if (row.flags & KOVO_ANY_INPUT) return "takes a block of 0 to " + Bytes(row.input);
    return row.input ? "takes a block of exactly " + Bytes(row.input) : "takes no block";
}

std::string ModelReplies(const ModelRow& row) {
    if (row.output == 0) return "replies nothing";
    if (row.flags & KOVO_CALLER_SIZE) return "replies up to " + Bytes(row.output);
    return "replies exactly " + Bytes(row.output) + ", into a buffer of at least that size";
}

// Empty when the model takes the block that the table says reaches the driver; else the
// mismatch.
std::string InputMismatch(const Block& block, const ModelRow& row) {
    const bool any = row.flags & KOVO_ANY_INPUT;
    std::string sends;
    switch (block.kind) {
        case BlockKind::None:
        case BlockKind::Fixed: {
            const unsigned size = block.kind == BlockKind::Fixed ? block.size : 0;
            if (any ? size <= row.input : size == row.input) return "";
            sends = size ? "a block of " + Bytes(size) : "no block";
            break;
        }
        case BlockKind::Caller:
            if (any) return "";
            sends = "a block of the caller's size";
            break;
        case BlockKind::Text:
            if (any && block.size <= row.input) return "";
            sends = "a text and " + Bytes(block.size);
            break;
    }
    return "input: the table sends " + sends + "; the model " + ModelTakes(row);
}

// Empty when the model's reply fits the output buffer that the table says the library gives;
// else the mismatch. No reply fits any buffer: the library's reply word is left as it is.
std::string OutputMismatch(const Block& block, const ModelRow& row) {
    const bool up_to_caller = row.flags & KOVO_CALLER_SIZE;
    std::string gives;
    switch (block.kind) {
        case BlockKind::None:
        case BlockKind::Fixed: {
            const unsigned size = block.kind == BlockKind::Fixed ? block.size : 0;
            if (up_to_caller ? row.output >= size : row.output == 0 || row.output == size) {
                return "";
            }
            gives = size ? "an output buffer of " + Bytes(size) : "no output buffer";
            break;
        }
        case BlockKind::Caller:
            if (up_to_caller || row.output == 0) return "";
            gives = "the caller's buffer, of any size";
            break;
        case BlockKind::Text:
            gives = "a text output, which no reply fills";
            break;
    }
    return "output: the table gives " + gives + "; the model " + ModelReplies(row);
}

TEST(DriverModelTable, TakesAndAnswersTheBlocksOfEveryOperation) {
    for (const auto& operation : tacto_tool::Operations()) {
        if (!tacto_tool::SendsRequest(operation)) continue;
        const std::string name =
            std::string(operation.name) + " (function " + Hex(operation.function) + "): ";
        ModelRow row;
        if (!kovo_model_describe(operation.function, &row.input, &row.output, &row.flags)) {
            ADD_FAILURE() << name << "the model does not serve it";
            continue;
        }
        for (const std::string& mismatch :
             {InputMismatch(operation.input, row), OutputMismatch(operation.output, row)}) {
            if (!mismatch.empty()) ADD_FAILURE() << name << mismatch;
        }
    }
}

// The model's rows name their functions by the table's constants, so this catches a row written
// with a number of its own, and an operation given the private function's number.
TEST(DriverModelTable, ServesNoFunctionThatNoOperationUses) {
    std::set<unsigned> used;
    for (const auto& operation : tacto_tool::Operations()) used.insert(operation.function);
    EXPECT_EQ(used.count(KOVO_PRIVATE_FUNCTION), 0u)
        << "an operation uses " << Hex(KOVO_PRIVATE_FUNCTION)
        << ", the model's private function for tests";

    // Function numbers are 12 bits wide: KOVO_CONTROL_CODE keeps no more.
    for (unsigned function = 0; function <= 0xFFF; ++function) {
        ModelRow row;
        if (kovo_model_describe(function, &row.input, &row.output, &row.flags) &&
            !used.count(function)) {
            ADD_FAILURE() << "function " << Hex(function)
                          << ": the model serves it, but no operation of the table uses it";
        }
    }
}

}  // namespace
}  // namespace tacto_test
