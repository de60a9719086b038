// Whatever a client sends to the simulated kernel driver, straight through DeviceIoControl:
// every transfer method, input and output sizes from 0 to past the largest reply, null and
// misaligned buffers, with and without a scripted answer queued, and while the device path is
// dropped. Every request gets a status, nothing is written before the output buffer or past the
// bytes it returns, and afterwards the device opens again and answers.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "core/operation_table.h"
#include "e2e/driver_client.h"

namespace tacto_wine {
namespace {

constexpr BYTE kUntouched = 0xCC;
constexpr size_t kGuard = 64;  // bytes before and after every buffer that must stay as they were
constexpr DWORD kNoPath = ERROR_FILE_NOT_FOUND;
constexpr DWORD kScriptedError = ERROR_BUS_RESET;        // what a scripted failure gives the caller
constexpr DWORD kScriptedReplySize = KOVO_SCRIPT_REPLY;  // larger than most outputs below

enum Method : DWORD { kBuffered, kInDirect, kOutDirect, kNeither };
const char* const kMethodNames[] = {"Buffered", "InDirect", "OutDirect", "Neither"};

enum Script { kNoScript, kScriptedReply, kScriptedFailure };
const char* const kScriptNames[] = {"NoScript", "ScriptedReply", "ScriptedFailure"};

// Functions of each kind the driver meets: one that replies up to the caller's size, one with a
// fixed reply that needs a buffer of its size, one it does not serve, and its private function
// (served as such only with the buffered method).
struct Function {
    const char* name;
    DWORD number;
};
const Function kFunctions[] = {
    {"GetVersion", KOVO_FUNCTION_GetVersion},
    {"GetDevCaps", KOVO_FUNCTION_GetDevCaps},
    {"Unknown", 0xBFF},
    {"Private", KOVO_PRIVATE_FUNCTION},
};

DWORD Code(DWORD function, Method method) { return KOVO_CONTROL_CODE(function) | method; }

// Input and output sizes around what the functions take (GetVersion: 2 + 16 in, 16 out;
// GetDevCaps: none in, 92 out), the largest input the driver keeps (4096) and the largest reply
// (196624), each once over.
struct Sizes {
    DWORD input;
    DWORD output;
};
const Sizes kSizes[] = {
    {0, 0},     {0, 1},     {1, 4},       {2, 0},      {2, 4096},      {18, 0},    {18, 15},
    {18, 16},   {18, 17},   {0, 91},      {0, 92},     {0, 93},        {17, 2048}, {4096, 4096},
    {4097, 16}, {0, 65537}, {18, 196624}, {0, 196625}, {4096, 196625},
};

Bytes Pattern(size_t count, BYTE seed) {
    Bytes bytes(count);
    for (size_t i = 0; i < count; ++i) bytes[i] = BYTE(seed + i * 7);
    return bytes;
}

// A buffer of `size` bytes at `offset` bytes past an aligned start, with guard bytes around it.
class GuardedBuffer {
public:
    GuardedBuffer(size_t size, size_t offset = 0)
        : size_(size), offset_(offset), memory_(2 * kGuard + offset + size, kUntouched) {}
    BYTE* data() { return memory_.data() + kGuard + offset_; }
    // Whether everything but the first `written` bytes of the buffer is as it was.
    ::testing::AssertionResult untouched_but(size_t written) const {
        for (size_t i = 0; i < memory_.size(); ++i) {
            const bool written_byte = i >= kGuard + offset_ && i < kGuard + offset_ + written;
            if (!written_byte && memory_[i] != kUntouched) {
                return ::testing::AssertionFailure()
                       << "byte " << (long(i) - long(kGuard + offset_)) << " of a buffer of "
                       << size_ << " changed, " << written << " returned";
            }
        }
        return ::testing::AssertionSuccess();
    }

private:
    size_t size_;
    size_t offset_;
    std::vector<BYTE> memory_;
};

HANDLE OpenDevice(const char* path = "\\\\.\\Pdfiltr") {
    return CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

struct Outcome {
    DWORD error;     // 0 for success
    DWORD returned;  // 0 for a failure, whose count the caller's side leaves as it was
};

Outcome Send(HANDLE device, DWORD code, const void* input, DWORD input_size, void* output,
             DWORD output_size) {
    DWORD returned = 0xDEADBEEF;
    BOOL ok = DeviceIoControl(device, code, const_cast<void*>(input), input_size, output,
                              output_size, &returned, nullptr);
    if (!ok) return {GetLastError(), 0};
    return {ERROR_SUCCESS, returned};
}

// The device opens at its path and answers GetVersion as it does at its start.
::testing::AssertionResult DeviceAnswers(const char* path = "\\\\.\\Pdfiltr") {
    HANDLE device = OpenDevice(path);
    if (device == INVALID_HANDLE_VALUE) {
        return ::testing::AssertionFailure() << path << " does not open: " << GetLastError();
    }
    const Bytes input(18, 0);
    DWORD version[4] = {};
    Outcome outcome = Send(device, Code(KOVO_FUNCTION_GetVersion, kBuffered), input.data(),
                           DWORD(input.size()), version, sizeof version);
    CloseHandle(device);
    if (outcome.error != ERROR_SUCCESS || outcome.returned != sizeof version || version[0] != 8 ||
        version[1] != 2 || version[2] != 1040) {
        return ::testing::AssertionFailure()
               << path << " answers GetVersion with error " << outcome.error << ", "
               << outcome.returned << " bytes, version " << version[0] << "." << version[1] << "."
               << version[2];
    }
    return ::testing::AssertionSuccess();
}

void Queue(Script script) {
    if (script == kScriptedReply) Driver().reply(Pattern(kScriptedReplySize, 0x31));
    if (script == kScriptedFailure) Driver().fail(kScriptedError);
}

using RequestParam = std::tuple<Method, Function, Script>;

// What the driver answers a request of the sweep below, whose input is all zeros: its status and
// the reply bytes it returns, worked out from driver/README.md.
Outcome Expected(Method method, const Function& function, Script script, const Sizes& sizes) {
    // Refused before the driver's model sees it: its buffers are unchecked addresses.
    if (method == kNeither) return {DWORD(ERROR_INVALID_FUNCTION), 0};
    if (sizes.input > KOVO_STAGING) return {DWORD(ERROR_INVALID_PARAMETER), 0};
    if (script == kScriptedFailure) return {kScriptedError, 0};
    if (script == kScriptedReply) {
        return {DWORD(ERROR_SUCCESS),
                sizes.output < kScriptedReplySize ? sizes.output : kScriptedReplySize};
    }
    // Only the buffered method of the library's own functions is served.
    if (method != kBuffered || function.number == 0xBFF) return {DWORD(ERROR_INVALID_FUNCTION), 0};
    if (function.number == KOVO_FUNCTION_GetVersion && sizes.input == 2 + 16) {
        return {DWORD(ERROR_SUCCESS), sizes.output < 16 ? sizes.output : 16};
    }
    if (function.number == KOVO_FUNCTION_GetDevCaps && (sizes.input == 0 || sizes.input == 2) &&
        sizes.output >= 92) {
        return {DWORD(ERROR_SUCCESS), 92};
    }
    return {DWORD(ERROR_INVALID_PARAMETER), 0};
}

class DriverRequestTest : public ::testing::TestWithParam<RequestParam> {
protected:
    void SetUp() override { Driver().reset(); }
    void TearDown() override { Driver().reset(); }
};

// Every size of the table, with the method, function and script of the test. A scripted answer
// takes the next request whose buffers the driver may use (any method but neither) if its input
// fits the driver's staging room; the neither method is refused without a look at its buffers.
TEST_P(DriverRequestTest, AnswersEverySizeWithAStatusAndStaysUp) {
    const auto [method, function, script] = GetParam();
    for (const Sizes& sizes : kSizes) {
        SCOPED_TRACE(std::to_string(sizes.input) + " bytes in, " + std::to_string(sizes.output) +
                     " out");
        Queue(script);
        GuardedBuffer input(sizes.input);
        std::memset(input.data(), 0, sizes.input);
        GuardedBuffer output(sizes.output);
        HANDLE device = OpenDevice();
        ASSERT_NE(device, INVALID_HANDLE_VALUE) << GetLastError();
        const Outcome outcome =
            Send(device, Code(function.number, method), sizes.input ? input.data() : nullptr,
                 sizes.input, sizes.output ? output.data() : nullptr, sizes.output);
        CloseHandle(device);

        const Outcome wanted = Expected(method, function, script, sizes);
        EXPECT_EQ(outcome.error, wanted.error) << "the status";
        EXPECT_EQ(outcome.returned, wanted.returned) << "the reply bytes returned";
        EXPECT_TRUE(output.untouched_but(outcome.returned));
        if (script == kScriptedReply && wanted.error == ERROR_SUCCESS) {
            const Bytes reply = Pattern(kScriptedReplySize, 0x31);
            EXPECT_EQ(std::memcmp(output.data(), reply.data(), wanted.returned), 0)
                << "the scripted reply";
        }
        // What the script left for a request that did not take it goes first.
        Driver().reset();
        EXPECT_TRUE(DeviceAnswers());
    }
}

std::string RequestName(const ::testing::TestParamInfo<RequestParam>& info) {
    const auto [method, function, script] = info.param;
    return std::string(kMethodNames[method]) + "_" + function.name + "_" + kScriptNames[script];
}

// Every method, function and script, but the buffered private function: those requests are
// commands to the driver, tested as such in tests/wine/e2e/.
std::vector<RequestParam> RequestParams() {
    std::vector<RequestParam> params;
    for (Method method : {kBuffered, kInDirect, kOutDirect, kNeither}) {
        for (const Function& function : kFunctions) {
            if (function.number == KOVO_PRIVATE_FUNCTION && method == kBuffered) continue;
            for (Script script : {kNoScript, kScriptedReply, kScriptedFailure}) {
                params.emplace_back(method, function, script);
            }
        }
    }
    return params;
}

INSTANTIATE_TEST_SUITE_P(Driver, DriverRequestTest, ::testing::ValuesIn(RequestParams()),
                         RequestName);

class DriverBufferTest : public ::testing::Test {
protected:
    void SetUp() override { Driver().reset(); }
    void TearDown() override { Driver().reset(); }
};

// The case that used to end the driver's host process: a scripted reply far larger than the
// input of an out-direct request lands in its output, not over its input.
TEST_F(DriverBufferTest, PutsAScriptedReplyToADirectRequestIntoItsOutput) {
    Driver().reply(Pattern(kScriptedReplySize, 0x31));
    const BYTE input[2] = {};
    GuardedBuffer output(4096);
    HANDLE device = OpenDevice();
    ASSERT_NE(device, INVALID_HANDLE_VALUE) << GetLastError();
    const Outcome outcome = Send(device, 0xD8262406, input, 2, output.data(), 4096);
    CloseHandle(device);
    EXPECT_EQ(outcome.error, DWORD(ERROR_SUCCESS));
    EXPECT_EQ(outcome.returned, kScriptedReplySize);
    EXPECT_EQ(
        std::memcmp(output.data(), Pattern(kScriptedReplySize, 0x31).data(), kScriptedReplySize),
        0);
    EXPECT_TRUE(output.untouched_but(kScriptedReplySize));
    EXPECT_TRUE(DeviceAnswers());
}

// Buffers at every offset from an aligned address: the reply lands at the caller's address,
// whichever method carries it (GetVersion's own for the buffered code, a scripted one for the
// direct codes, which the driver does not serve itself).
TEST_F(DriverBufferTest, AnswersIntoMisalignedBuffers) {
    const DWORD version[4] = {8, 2, 1040, 0};
    const Bytes scripted = Pattern(kScriptedReplySize, 0x31);
    for (Method method : {kBuffered, kInDirect, kOutDirect}) {
        for (size_t offset = 1; offset < 4; ++offset) {
            SCOPED_TRACE(std::string(kMethodNames[method]) + " at offset " +
                         std::to_string(offset));
            if (method != kBuffered) Queue(kScriptedReply);
            GuardedBuffer input(18, 4 - offset);
            std::memset(input.data(), 0, 18);
            GuardedBuffer output(16, offset);
            HANDLE device = OpenDevice();
            ASSERT_NE(device, INVALID_HANDLE_VALUE) << GetLastError();
            const Outcome outcome = Send(device, Code(KOVO_FUNCTION_GetVersion, method),
                                         input.data(), 18, output.data(), 16);
            CloseHandle(device);
            EXPECT_EQ(outcome.error, DWORD(ERROR_SUCCESS));
            EXPECT_EQ(outcome.returned, 16u);
            EXPECT_EQ(
                std::memcmp(
                    output.data(),
                    method == kBuffered ? static_cast<const void*>(version) : scripted.data(), 16),
                0);
            EXPECT_TRUE(output.untouched_but(outcome.returned));
            EXPECT_TRUE(DeviceAnswers());
        }
    }
}

// A null buffer with a length: whatever the caller's side makes of it, the driver stays up and
// nothing is written.
TEST_F(DriverBufferTest, StaysUpWithNullBuffersOfAnyLength) {
    struct NullCase {
        const char* name;
        bool input_null;
        DWORD input_size;
        bool output_null;
        DWORD output_size;
    };
    const NullCase cases[] = {
        {"null input of 18", true, 18, false, 16},
        {"null output of 16", false, 18, true, 16},
        {"both null", true, 18, true, 4096},
        {"null output of the largest reply", false, 2, true, 196624},
    };
    for (Method method : {kBuffered, kInDirect, kOutDirect, kNeither}) {
        for (const NullCase& c : cases) {
            for (Script script : {kNoScript, kScriptedReply}) {
                SCOPED_TRACE(std::string(kMethodNames[method]) + ", " + c.name + ", " +
                             kScriptNames[script]);
                Queue(script);
                GuardedBuffer input(c.input_size);
                std::memset(input.data(), 0, c.input_size);
                GuardedBuffer output(c.output_size);
                HANDLE device = OpenDevice();
                ASSERT_NE(device, INVALID_HANDLE_VALUE) << GetLastError();
                const Outcome outcome =
                    Send(device, Code(KOVO_FUNCTION_GetVersion, method),
                         c.input_null ? nullptr : input.data(), c.input_size,
                         c.output_null ? nullptr : output.data(), c.output_size);
                CloseHandle(device);
                if (c.output_null) {
                    EXPECT_NE(outcome.error, DWORD(ERROR_SUCCESS));
                }
                EXPECT_TRUE(output.untouched_but(0));
                Driver().reset();
                EXPECT_TRUE(DeviceAnswers());
            }
        }
    }
}

// The other requests a client can make of the device handle: the driver serves none of them,
// each is refused with ERROR_INVALID_FUNCTION and the buffer left as it was.
TEST_F(DriverBufferTest, RefusesReadsWritesAndFlushes) {
    GuardedBuffer buffer(4096);
    HANDLE device = OpenDevice();
    ASSERT_NE(device, INVALID_HANDLE_VALUE) << GetLastError();
    DWORD count = 0;
    EXPECT_FALSE(ReadFile(device, buffer.data(), 4096, &count, nullptr)) << "a read served";
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_FUNCTION));
    EXPECT_FALSE(WriteFile(device, buffer.data(), 4096, &count, nullptr)) << "a write served";
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_FUNCTION));
    EXPECT_FALSE(FlushFileBuffers(device)) << "a flush served";
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_FUNCTION));
    CloseHandle(device);
    EXPECT_TRUE(buffer.untouched_but(0));
    EXPECT_TRUE(DeviceAnswers());
}

// With its path dropped, a device cannot be opened, yet a handle opened before is served as
// before, for every method; once the path is back it opens and answers.
TEST_F(DriverBufferTest, ServesAnOpenHandleWhileItsPathIsDropped) {
    const char* const paths[KOVO_DEVICES] = {"\\\\.\\Pdfiltr", "\\\\.\\Pdhfiltr"};
    for (DWORD dropped = 0; dropped < KOVO_DEVICES; ++dropped) {
        SCOPED_TRACE(paths[dropped]);
        HANDLE device = OpenDevice(paths[dropped]);
        ASSERT_NE(device, INVALID_HANDLE_VALUE) << GetLastError();
        Driver().drop_link(dropped);
        EXPECT_EQ(OpenDevice(paths[dropped]), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), kNoPath);
        for (Method method : {kBuffered, kInDirect, kOutDirect, kNeither}) {
            for (Script script : {kNoScript, kScriptedReply}) {
                SCOPED_TRACE(std::string(kMethodNames[method]) + ", " + kScriptNames[script]);
                Queue(script);
                Bytes input(18, 0);
                GuardedBuffer output(4096);
                const Outcome outcome = Send(device, Code(KOVO_FUNCTION_GetVersion, method),
                                             input.data(), 18, output.data(), 4096);
                EXPECT_LE(outcome.returned, 4096u);
                EXPECT_TRUE(output.untouched_but(outcome.returned));
                if (method == kBuffered) {
                    EXPECT_EQ(outcome.error, DWORD(ERROR_SUCCESS));
                }
                if (method == kNeither) {
                    EXPECT_EQ(outcome.error, DWORD(ERROR_INVALID_FUNCTION));
                }
                Driver().reset();
                Driver().drop_link(dropped);
            }
        }
        CloseHandle(device);
        Driver().restore_link(dropped);
        EXPECT_TRUE(DeviceAnswers(paths[dropped]));
    }
}

}  // namespace
}  // namespace tacto_wine
