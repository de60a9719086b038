// The driver model's request path (kovo_model_control) with whatever a client can send: every
// transfer method, input and output sizes from 0 to past the largest reply, null buffers, the
// input and output in one buffer as the buffered method has them, with and without a scripted
// answer. Each request gets a status, writes nothing but the first bytes of its output that it
// returns, and the model answers as at its start afterwards.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/operation_table.h"
#include "driver/model.h"

namespace tacto_test {
namespace {

constexpr uint8_t kUntouched = 0xCC;
constexpr size_t kGuard = 64;
constexpr uint32_t kScriptedError = KOVO_BUS_RESET;

const char* const kMethodNames[] = {"Buffered", "InDirect", "OutDirect", "Neither"};

struct Function {
    const char* name;
    uint32_t number;
};
// One function of each kind: replies up to the caller's size, a fixed reply, a block kept, a
// class-key request (reads the caller's memory), one the model does not serve, the private one.
const Function kFunctions[] = {{"GetVersion", KOVO_FUNCTION_GetVersion},
                               {"GetDevCaps", KOVO_FUNCTION_GetDevCaps},
                               {"SetSpeed", KOVO_FUNCTION_SetSpeed},
                               {"ReadRegDw", KOVO_FUNCTION_ReadRegDw},
                               {"Unknown", 0xBFF},
                               {"Private", KOVO_PRIVATE_FUNCTION}};

struct Sizes {
    uint32_t input;
    uint32_t output;
};
// Around each function's block (2 + 16, 2 + 12, 2 + 20, the private block of 12) and reply (16,
// 92, 4), the room the model stages an input in (4096) and the largest reply (196624).
const Sizes kSizes[] = {
    {0, 0},       {0, 1},       {1, 4},     {2, 0},     {2, 4096},    {12, 0},
    {12, 8},      {14, 0},      {14, 4},    {18, 15},   {18, 16},     {18, 17},
    {22, 3},      {22, 4},      {0, 91},    {0, 92},    {0, 93},      {2052, 16},
    {2053, 2048}, {4096, 4096}, {4097, 16}, {0, 65537}, {18, 196624}, {0, 196625},
};

enum Script { kNoScript, kScriptedReply, kScriptedFailure };
const char* const kScriptNames[] = {"NoScript", "ScriptedReply", "ScriptedFailure"};

std::vector<uint8_t> Pattern(size_t count, uint8_t seed) {
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i) bytes[i] = uint8_t(seed + i * 7);
    return bytes;
}

// `size` bytes with guard bytes before and after, in one heap block: a write just past the
// buffer changes a guard, one further off is past the block for AddressSanitizer.
class GuardedBuffer {
public:
    explicit GuardedBuffer(size_t size) : size_(size), memory_(2 * kGuard + size, kUntouched) {}
    uint8_t* data() { return memory_.data() + kGuard; }
    // Whether everything but the first `from` bytes of the buffer is as it was.
    ::testing::AssertionResult untouched_from(size_t from) const {
        for (size_t i = 0; i < memory_.size(); ++i) {
            if (i >= kGuard && i < kGuard + from) continue;
            if (memory_[i] != kUntouched) {
                return ::testing::AssertionFailure()
                       << "byte " << (long(i) - long(kGuard)) << " of a buffer of " << size_
                       << " changed, " << from << " returned";
            }
        }
        return ::testing::AssertionSuccess();
    }

private:
    size_t size_;
    std::vector<uint8_t> memory_;
};

// A caller whose memory holds nothing readable: every class-key name fails to be read.
uint32_t ReadNothing(void*, uint32_t, uint32_t, void*, uint32_t) { return KOVO_NO_ACCESS; }

class ModelRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        const KovoHost host{nullptr, ReadNothing, nullptr};
        ASSERT_EQ(kovo_model_init(model.get(), &host), KOVO_OK);
    }

    uint32_t control(uint32_t code, const uint8_t* input, uint32_t input_length, uint8_t* output,
                     uint32_t output_length, uint32_t* returned) {
        const KovoRequest request{KOVO_PDFILTR, code,   4242,         input,
                                  input_length, output, output_length};
        return kovo_model_control(model.get(), &request, returned);
    }

    void queue(Script script) {
        if (script == kScriptedReply) {
            const std::vector<uint8_t> reply = Pattern(KOVO_SCRIPT_REPLY, 0x31);
            ASSERT_EQ(kovo_model_reply(model.get(), reply.data(), uint32_t(reply.size())), KOVO_OK);
        }
        if (script == kScriptedFailure) {
            ASSERT_EQ(kovo_model_fail(model.get(), kScriptedError, 1), KOVO_OK);
        }
    }

    // The model answers GetVersion as at its start.
    ::testing::AssertionResult answers() {
        const uint8_t input[18] = {};
        uint8_t version[16] = {};
        uint32_t returned = 0;
        uint32_t status =
            control(KOVO_CONTROL_CODE(KOVO_FUNCTION_GetVersion), input, 18, version, 16, &returned);
        const uint8_t expected[16] = {8, 0, 0, 0, 2, 0, 0, 0, 0x10, 4, 0, 0, 0, 0, 0, 0};
        if (status != KOVO_OK || returned != 16 || std::memcmp(version, expected, 16) != 0) {
            return ::testing::AssertionFailure()
                   << "GetVersion gives status " << status << ", " << returned << " bytes";
        }
        return ::testing::AssertionSuccess();
    }

    std::unique_ptr<KovoModel> model = std::make_unique<KovoModel>();
};

// Separate input and output buffers, as the direct methods have them: the input is never
// written, the output only up to what is returned.
TEST_F(ModelRequestTest, AnswersEveryMethodAndSizeWithinItsBuffers) {
    for (uint32_t method = 0; method < 4; ++method) {
        for (const Function& function : kFunctions) {
            for (Script script : {kNoScript, kScriptedReply, kScriptedFailure}) {
                for (const Sizes& sizes : kSizes) {
                    SCOPED_TRACE(std::string(kMethodNames[method]) + " " + function.name + " " +
                                 kScriptNames[script] + ", " + std::to_string(sizes.input) +
                                 " in, " + std::to_string(sizes.output) + " out");
                    const uint32_t code = KOVO_CONTROL_CODE(function.number) | method;
                    // The private block: a command the model refuses, so that the
                    // request stays one that it answers.
                    if (code != KOVO_PRIVATE_CODE) queue(script);
                    GuardedBuffer input(sizes.input);
                    std::memset(input.data(), 0, sizes.input);
                    GuardedBuffer output(sizes.output);
                    uint32_t returned = 0xDEADBEEF;
                    const uint32_t status = control(code, input.data(), sizes.input, output.data(),
                                                    sizes.output, &returned);
                    EXPECT_LE(returned, sizes.output);
                    if (status != KOVO_OK) {
                        EXPECT_EQ(returned, 0u);
                    }
                    EXPECT_TRUE(output.untouched_from(returned));
                    for (size_t i = 0; i < sizes.input; ++i) {
                        ASSERT_EQ(input.data()[i], 0) << "input byte " << i << " written";
                    }
                    kovo_model_reset(model.get());
                    EXPECT_TRUE(answers());
                }
            }
        }
    }
}

// One buffer for both, as large as the larger, as the buffered method has it: the reply is
// written over the input, never past the buffer.
TEST_F(ModelRequestTest, AnswersIntoTheBufferItsInputCameIn) {
    for (const Function& function : kFunctions) {
        for (Script script : {kNoScript, kScriptedReply}) {
            for (const Sizes& sizes : kSizes) {
                SCOPED_TRACE(std::string(function.name) + " " + kScriptNames[script] + ", " +
                             std::to_string(sizes.input) + " in, " + std::to_string(sizes.output) +
                             " out");
                const uint32_t code = KOVO_CONTROL_CODE(function.number);
                if (code != KOVO_PRIVATE_CODE) queue(script);
                GuardedBuffer buffer(sizes.input > sizes.output ? sizes.input : sizes.output);
                std::memset(buffer.data(), 0, sizes.input);
                uint32_t returned = 0xDEADBEEF;
                const uint32_t status = control(code, buffer.data(), sizes.input, buffer.data(),
                                                sizes.output, &returned);
                EXPECT_LE(returned, sizes.output);
                if (status != KOVO_OK) {
                    EXPECT_EQ(returned, 0u);
                }
                EXPECT_TRUE(buffer.untouched_from(sizes.input > returned ? sizes.input : returned));
                kovo_model_reset(model.get());
                EXPECT_TRUE(answers());
            }
        }
    }
}

// A null buffer with a length: a null input is refused before anything is taken, a null output
// is an output of none, so that a reply that needs one is refused and a script replies nothing.
TEST_F(ModelRequestTest, TakesANullBufferAsNone) {
    struct NullCase {
        const char* name;
        bool input_null;
        uint32_t input_length;
        bool output_null;
        uint32_t output_length;
        Script script;
        uint32_t status;
    };
    const NullCase cases[] = {
        {"null input", true, 18, false, 16, kNoScript, KOVO_INVALID_PARAMETER},
        {"null input, scripted", true, 18, false, 16, kScriptedReply, KOVO_INVALID_PARAMETER},
        {"null output", false, 18, true, 16, kNoScript, KOVO_OK},
        {"null output of a fixed reply", false, 0, true, 92, kNoScript, KOVO_INVALID_PARAMETER},
        {"null output, scripted", false, 18, true, 4096, kScriptedReply, KOVO_OK},
        {"both null", true, 18, true, 4096, kNoScript, KOVO_INVALID_PARAMETER},
    };
    for (const NullCase& c : cases) {
        SCOPED_TRACE(c.name);
        queue(c.script);
        GuardedBuffer input(c.input_length);
        std::memset(input.data(), 0, c.input_length);
        GuardedBuffer output(c.output_length);
        const uint32_t code =
            KOVO_CONTROL_CODE(c.input_length ? KOVO_FUNCTION_GetVersion : KOVO_FUNCTION_GetDevCaps);
        uint32_t returned = 0xDEADBEEF;
        EXPECT_EQ(control(code, c.input_null ? nullptr : input.data(), c.input_length,
                          c.output_null ? nullptr : output.data(), c.output_length, &returned),
                  c.status);
        EXPECT_EQ(returned, 0u);
        EXPECT_TRUE(output.untouched_from(0));
        kovo_model_reset(model.get());
        EXPECT_TRUE(answers());
    }
}

// The private code's log, read into every output size from none to more than it needs, after a
// request with the largest input the log keeps: whole records only, never past the output.
TEST_F(ModelRequestTest, HandsItsLogOutIntoOutputsOfAnySize) {
    const uint8_t read_log[12] = {KOVO_PRIVATE_READ_LOG};
    for (uint32_t output_length : {0u, 7u, 8u, 9u, 2091u, 2092u, 4096u}) {
        SCOPED_TRACE(std::to_string(output_length) + " out");
        std::vector<uint8_t> input(KOVO_MAX_INPUT, 0);
        uint32_t returned = 0;
        control(KOVO_CONTROL_CODE(KOVO_FUNCTION_GetVersion), input.data(), uint32_t(input.size()),
                nullptr, 0, &returned);
        GuardedBuffer output(output_length);
        returned = 0xDEADBEEF;
        const uint32_t status =
            control(KOVO_PRIVATE_CODE, read_log, 12, output.data(), output_length, &returned);
        EXPECT_EQ(status, output_length < sizeof(KovoLogHeader) ? KOVO_INVALID_PARAMETER : KOVO_OK);
        EXPECT_LE(returned, output_length);
        EXPECT_TRUE(output.untouched_from(status == KOVO_OK ? returned : 0));
        kovo_model_reset(model.get());
    }
}

}  // namespace
}  // namespace tacto_test
