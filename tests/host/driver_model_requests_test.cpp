// The driver model's request path (kovo_model_control) with whatever a client can send: every
// transfer method, input and output sizes from 0 to past the largest reply, null buffers, the
// input and output in one buffer as the buffered method has them, with and without a scripted
// answer. Each request gets a status, writes nothing but the first bytes of its output that it
// returns, and the model answers as at its start afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <sstream>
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
        const KovoHost host{nullptr, ReadNothing, nullptr, nullptr};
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

// What the model answers a request of the sweeps below, whose input is all zeros: its status and
// the reply bytes it returns. Worked out from driver/README.md, apart from the model's code.
struct Outcome {
    uint32_t status;
    uint32_t returned;
};

Outcome Expected(uint32_t method, const Function& function, Script script, const Sizes& sizes) {
    // No request takes more input than the room the model stages it in.
    if (sizes.input > KOVO_STAGING) return {KOVO_INVALID_PARAMETER, 0};
    const bool is_private = function.number == KOVO_PRIVATE_FUNCTION;
    // The private code is a command, never scripted; a block of zeros is no command.
    if (is_private && method == 0) return {KOVO_INVALID_PARAMETER, 0};
    // A scripted answer takes the next request, whatever it is.
    if (script == kScriptedFailure) return {kScriptedError, 0};
    if (script == kScriptedReply) return {KOVO_OK, std::min(sizes.output, KOVO_SCRIPT_REPLY)};
    // Only the buffered method of the library's own functions is served.
    if (method != 0 || is_private || function.number == 0xBFF) return {KOVO_INVALID_FUNCTION, 0};
    switch (function.number) {
        case KOVO_FUNCTION_GetVersion:  // the empty query block; up to 16 bytes of version
            if (sizes.input == 2 + 16) return {KOVO_OK, std::min(sizes.output, 16u)};
            break;
        case KOVO_FUNCTION_GetDevCaps:  // no block; the 92 bytes of capabilities
            if (sizes.input <= 2 && sizes.input != 1 && sizes.output >= 92) return {KOVO_OK, 92};
            break;
        case KOVO_FUNCTION_SetSpeed:  // a 12-byte block kept; no reply
            if (sizes.input == 2 + 12) return {KOVO_OK, 0};
            break;
        case KOVO_FUNCTION_ReadRegDw:  // operation 0 is neither read nor write
            break;
    }
    return {KOVO_INVALID_PARAMETER, 0};
}

std::string CaseName(uint32_t method, const Function& function, Script script, const Sizes& sizes) {
    return std::string(kMethodNames[method]) + " " + function.name + " " + kScriptNames[script] +
           ", " + std::to_string(sizes.input) + " in, " + std::to_string(sizes.output) + " out";
}

// Every case that failed, one line each, and how many cases there were.
::testing::AssertionResult EveryCasePassed(const std::vector<std::string>& failures, int cases) {
    if (failures.empty()) return ::testing::AssertionSuccess();
    auto result = ::testing::AssertionFailure();
    result << failures.size() << " of " << cases << " cases failed:";
    for (const auto& failure : failures) result << "\n  " << failure;
    return result;
}

// Separate input and output buffers, as the direct methods have them: each request gets the
// status and the reply that it should, the input is never written, the output only up to what
// is returned. Every method, function, script and size, each case reported on its own.
TEST_F(ModelRequestTest, AnswersEveryMethodAndSizeWithinItsBuffers) {
    std::vector<std::string> failures;
    int cases = 0;
    for (uint32_t method = 0; method < 4; ++method) {
        for (const Function& function : kFunctions) {
            for (Script script : {kNoScript, kScriptedReply, kScriptedFailure}) {
                for (const Sizes& sizes : kSizes) {
                    ++cases;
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
                    const Outcome wanted = Expected(method, function, script, sizes);
                    std::ostringstream why;
                    if (status != wanted.status || returned != wanted.returned) {
                        why << "status " << status << " with " << returned << " bytes, wanted "
                            << wanted.status << " with " << wanted.returned << "; ";
                    }
                    const auto kept = output.untouched_from(returned);
                    if (!kept) why << kept.message() << "; ";
                    const auto* in = input.data();
                    const size_t written =
                        std::find_if(in, in + sizes.input, [](uint8_t b) { return b != 0; }) - in;
                    if (written != sizes.input) why << "input byte " << written << " written; ";
                    kovo_model_reset(model.get());
                    const auto after = answers();
                    if (!after) why << "afterwards " << after.message();
                    if (!why.str().empty()) {
                        failures.push_back(CaseName(method, function, script, sizes) + ": " +
                                           why.str());
                    }
                }
            }
        }
    }
    EXPECT_TRUE(EveryCasePassed(failures, cases));
}

// One buffer for both, as large as the larger, as the buffered method has it: the reply is
// written over the input, never past the buffer.
TEST_F(ModelRequestTest, AnswersIntoTheBufferItsInputCameIn) {
    std::vector<std::string> failures;
    int cases = 0;
    for (const Function& function : kFunctions) {
        for (Script script : {kNoScript, kScriptedReply}) {
            for (const Sizes& sizes : kSizes) {
                ++cases;
                const uint32_t code = KOVO_CONTROL_CODE(function.number);
                if (code != KOVO_PRIVATE_CODE) queue(script);
                GuardedBuffer buffer(sizes.input > sizes.output ? sizes.input : sizes.output);
                std::memset(buffer.data(), 0, sizes.input);
                uint32_t returned = 0xDEADBEEF;
                const uint32_t status = control(code, buffer.data(), sizes.input, buffer.data(),
                                                sizes.output, &returned);
                const Outcome wanted = Expected(0, function, script, sizes);
                std::ostringstream why;
                if (status != wanted.status || returned != wanted.returned) {
                    why << "status " << status << " with " << returned << " bytes, wanted "
                        << wanted.status << " with " << wanted.returned << "; ";
                }
                const auto kept =
                    buffer.untouched_from(sizes.input > returned ? sizes.input : returned);
                if (!kept) why << kept.message() << "; ";
                kovo_model_reset(model.get());
                const auto after = answers();
                if (!after) why << "afterwards " << after.message();
                if (!why.str().empty()) {
                    failures.push_back(CaseName(0, function, script, sizes) + ": " + why.str());
                }
            }
        }
    }
    EXPECT_TRUE(EveryCasePassed(failures, cases));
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
