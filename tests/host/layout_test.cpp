// The blocks' layouts (src/core/blocks.inc) against the library: every layout that an operation
// names covers its block whole and names arguments that the operation has, and every operation,
// called with arguments whose bytes all differ, sends exactly the bytes that its input layout
// gives, field by field. A field moved in a layout, or one that the library fills from another
// argument, fails here naming the operation and the field; the family tests' hand-written bytes
// check the library itself.
#include <algorithm>
#include <optional>

#include "catalogue.h"
#include "catalogue_calls.h"
#include "fixture.h"
#include "invoke.h"
#include "meaning.h"

namespace tacto_test {
namespace {

using tacto_tool::Arg;
using tacto_tool::Block;
using tacto_tool::Content;
using tacto_tool::Field;
using tacto_tool::Operation;

std::vector<const Operation*> OperationsWith(bool (*pick)(const Operation&)) {
    std::vector<const Operation*> operations;
    for (const auto& operation : tacto_tool::Operations()) {
        if (pick(operation)) operations.push_back(&operation);
    }
    return operations;
}

// What a layout of the operation must hold for the reference to say what fills each field.
void ExpectWhole(const Operation& operation, const Block& block, const char* which) {
    if (block.kind == tacto_tool::BlockKind::None) return;
    SCOPED_TRACE(std::string(which) + " " + block.layout.name);
    unsigned next = 0;
    for (const Field& field : block.layout.fields) {
        SCOPED_TRACE(field.member);
        EXPECT_EQ(field.offset, next) << "a gap or an overlap before the field";
        next = field.offset + field.width;
        if (field.width == 0) {
            EXPECT_EQ(block.layout.size, 0u) << "a field of the caller's size";
        }
        const tacto_tool::Param* argument = tacto_tool::ArgumentOf(operation, field);
        switch (field.content) {
            case Content::Argument:
            case Content::ValueArgument:
                ASSERT_NE(argument, nullptr) << "no such argument, or no one value argument";
                if (tacto_tool::IsNumber(argument->kind)) {
                    EXPECT_LE(field.bits, 8 * field.width) << "more bits than the field holds";
                    const unsigned read = argument->kind == Arg::U16  ? 16
                                          : argument->kind == Arg::U8 ? 8
                                                                      : 32;
                    EXPECT_EQ(field.bits, std::min(read, 8 * field.width))
                        << "the argument's row reads another width";
                }
                break;
            case Content::BytesAt:
            case Content::TextAt:
                ASSERT_NE(argument, nullptr) << "no such argument";
                EXPECT_FALSE(tacto_tool::IsNumber(argument->kind)) << "not a pointer";
                break;
            case Content::PassedThrough:
                EXPECT_NE(tacto_tool::BlockParam(operation, block.layout), nullptr)
                    << "no argument passes the caller's block";
                break;
            case Content::ReplyToCaller:
                EXPECT_NE(tacto_tool::ReplyParam(operation), nullptr) << "no reply argument";
                break;
            default:
                break;
        }
    }
    if (block.layout.size) {
        EXPECT_EQ(next, block.layout.size) << "the fields end before the block";
    }
}

TEST(Layout, EveryBlockIsDescribedWholeFromTheOperationsArguments) {
    for (const auto& operation : tacto_tool::Operations()) {
        SCOPED_TRACE(operation.name);
        ExpectWhole(operation, operation.input, "input");
        ExpectWhole(operation, operation.output, "output");
    }
}

// Arguments whose bytes differ from each other's: numbers with their high bits set, so that a
// field that takes too few or too many bits shows, and buffers of a pattern of their own.
constexpr DWORD kSize = 24;  // of every buffer whose size the caller gives

DWORD NumberFor(size_t argument) { return 0xA1B2C300u + 0x11u * DWORD(argument + 1); }

BYTE PatternByte(size_t argument, size_t offset) {
    return BYTE(0x40 + 7 * offset + 0x1F * argument);
}

struct Arguments {
    tacto_tool::Call call;
    std::string error;
};

Arguments DistinctArguments(const Operation& operation) {
    std::vector<std::string> given;
    for (size_t i = 0; i < operation.params.size(); ++i) {
        const auto& param = operation.params[i];
        switch (param.kind) {
            case Arg::Out:
            case Arg::OutSized:
                break;
            case Arg::Size:
                given.push_back(std::to_string(kSize));
                break;
            case Arg::Text:
                given.push_back("abc");
                break;
            default:
                if (!tacto_tool::IsNumber(param.kind)) {
                    given.push_back("-");
                } else if (std::string(param.name) == "settingId") {
                    given.push_back(std::to_string(TACTO_SETTING_Tapping));  // under the class key
                } else {
                    given.push_back(tacto_tool::Hex(NumberFor(i)));
                }
        }
    }
    Arguments arguments;
    tacto_tool::PrepareCall(operation, tacto_tool::ExportNames(operation)[0], given,
                            &arguments.call, &arguments.error);
    // The pattern in every buffer the operation reads, but for the size word a block starts with.
    for (size_t i = 0, buffer = 0; i < operation.params.size(); ++i) {
        const auto& param = operation.params[i];
        if (tacto_tool::IsNumber(param.kind) || param.kind == Arg::Text) continue;
        auto& bytes = arguments.call.buffers[buffer++].bytes;
        for (size_t j = param.size_field_bits / 8; j < bytes.size(); ++j) {
            bytes[j] = PatternByte(i, j);
        }
    }
    return arguments;
}

const std::vector<BYTE>* BufferOf(const tacto_tool::Call& call, const tacto_tool::Param* param) {
    for (const auto& buffer : call.buffers) {
        if (param && buffer.name == param->name) return &buffer.bytes;
    }
    return nullptr;
}

// The bytes that a field's layout gives for the call, or none for a field whose bytes the call
// cannot know (an address in the library's memory).
std::optional<std::vector<BYTE>> Expected(const Operation& operation,
                                          const tacto_tool::Layout& layout, const Field& field,
                                          const tacto_tool::Call& call) {
    const tacto_tool::Param* argument = tacto_tool::ArgumentOf(operation, field);
    auto little_endian = [&](DWORD value) {
        std::vector<BYTE> bytes;
        for (unsigned i = 0; i < field.width; ++i) bytes.push_back(BYTE(value >> (8 * i)));
        return bytes;
    };
    switch (field.content) {
        case Content::Zeros:
            return zeros(field.width);
        case Content::Constant:
            return little_endian(field.constant);
        case Content::Argument:
        case Content::ValueArgument: {
            const DWORD slot = call.slots[size_t(argument - operation.params.data())];
            return little_endian(field.bits == 32 ? slot : slot & ((1u << field.bits) - 1));
        }
        case Content::BytesAt: {
            const std::vector<BYTE>* bytes = BufferOf(call, argument);
            if (!bytes || bytes->size() < field.width) return std::vector<BYTE>{};
            return std::vector<BYTE>(bytes->begin(), bytes->begin() + field.width);
        }
        case Content::TextAt:
            return std::vector<BYTE>{'a', 'b', 'c', 0};
        case Content::SizeWord:
            return little_endian(layout.size);
        case Content::PassedThrough: {
            const std::vector<BYTE>* bytes =
                BufferOf(call, tacto_tool::BlockParam(operation, layout));
            if (!bytes) return std::vector<BYTE>{};
            const size_t width = field.width ? field.width : kSize;
            if (bytes->size() < field.offset + width) return std::vector<BYTE>{};
            return std::vector<BYTE>(bytes->begin() + field.offset,
                                     bytes->begin() + field.offset + width);
        }
        case Content::AddressOf:
            return std::nullopt;
        default:
            return std::vector<BYTE>{};  // no input field holds the driver's bytes
    }
}

class LayoutTest : public LibraryTest, public ::testing::WithParamInterface<const Operation*> {};

TEST_P(LayoutTest, SendsTheBytesItsLayoutGives) {
    const Operation& operation = *GetParam();
    Arguments arguments = DistinctArguments(operation);
    ASSERT_TRUE(arguments.error.empty()) << arguments.error;
    void* function = dlsym(RTLD_DEFAULT, arguments.call.export_name.c_str());
    ASSERT_NE(function, nullptr);

    tacto_tool::Invoke(function, arguments.call);

    const sim::DeviceRequest request = only_request();
    ASSERT_GE(request.input.size(), 2u);
    const std::vector<BYTE> sent(request.input.begin() + 2, request.input.end());
    const tacto_tool::Layout& layout = operation.input.layout;
    size_t offset = 0;
    for (const Field& field : layout.fields) {
        const auto expected = Expected(operation, layout, field, arguments.call);
        const size_t width = expected ? expected->size() : field.width;
        ASSERT_LE(offset + width, sent.size()) << field.member << ": past the end of the block";
        const std::vector<BYTE> actual(sent.begin() + offset, sent.begin() + offset + width);
        if (expected) {
            EXPECT_EQ(actual, *expected) << layout.name << "." << field.member << " at " << offset;
        } else {
            EXPECT_NE(actual, zeros(width))
                << layout.name << "." << field.member << " at " << offset;
        }
        offset += width;
    }
    EXPECT_EQ(offset, sent.size()) << "the library sends more than the layout gives";
}

INSTANTIATE_TEST_SUITE_P(Layout, LayoutTest,
                         ::testing::ValuesIn(OperationsWith([](const Operation& o) {
                             return o.input.kind != tacto_tool::BlockKind::None;
                         })),
                         [](const auto& row) { return std::string(row.param->name); });

}  // namespace
}  // namespace tacto_test
