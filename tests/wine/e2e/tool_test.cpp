// tacto.exe, the command-line tool, against the simulated filter driver: its trace of the
// library's requests is the driver's own log, and the warning box, which would block a run that
// nobody watches, is reported and closed.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "harness.h"
#include "peer.h"
#include "tacto.h"

namespace tacto_wine {
namespace {

constexpr DWORD kToolTimeoutMs = 20000;

class ToolTest : public DriverTest {
protected:
    // Runs tacto.exe to its end: its exit code, and its output and errors in `output`.
    DWORD RunTool(const std::string& arguments, std::string* output) {
        Peer tool("tacto", arguments);
        const DWORD code = tool.finish(kToolTimeoutMs);
        *output = tool.output();
        tool_process_ = tool.id();
        return code;
    }
    DWORD tool_process_ = 0;
};

// The trace line the tool prints for a request as the driver logged it, sent by `operation`: the
// first 64 bytes of its input, the address of a value name shown as the name that the driver read
// there, then " ..." for the rest; an error with what it means.
std::string TraceLine(const DriverRecord& request, const std::string& operation) {
    constexpr size_t kShown = 64;
    // Where the class-key block (function 0x978) holds the name's address, behind the zero word.
    constexpr size_t kNameAddress = 14;
    const bool names = ((request.code >> 2) & 0xFFF) == 0x978 && request.input.size() == 22;
    std::string input = "no input";
    if (!request.input.empty()) {
        input = "input " + std::to_string(request.input.size()) + " bytes:";
        const size_t shown = std::min(request.input.size(), kShown);
        for (size_t i = 0; i < shown; ++i) {
            if (names && i == kNameAddress) {
                input += " &\"" + std::string(request.name.begin(), request.name.end()) + "\"";
                i += 3;
                continue;
            }
            char pair[4];
            std::snprintf(pair, sizeof pair, " %02x", request.input[i]);
            input += pair;
        }
        if (shown < request.input.size()) input += " ...";
    }
    char line[512];
    std::snprintf(line, sizeof line,
                  "  request  %s  function 0x%03lX  code 0x%08lX  %s  output %lu bytes",
                  operation.c_str(), (request.code >> 2) & 0xFFF, request.code, input.c_str(),
                  request.output_size);
    return line + (request.status ? "  -> error " + std::to_string(request.status) + ": " +
                                        TactoLastErrorText(request.status)
                                  : std::string("  -> done"));
}

std::vector<std::string> TraceLines(const std::string& output) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string::npos) end = output.size();
        const std::string line = output.substr(start, end - start);
        if (line.rfind("  request  ", 0) == 0) lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

TEST_F(ToolTest, TracesEveryRequestTheDriverReceived) {
    struct Case {
        const char* name;
        const char* arguments;
        DWORD fail = 0;                       // the driver fails the first request with this error
        std::vector<std::string> operations;  // that send the requests, in their order
    };
    const Case cases[] = {
        {"a setter", "--trace call Kovo_SetSensitivity 0 0x12345", 0, {"SetSensitivity"}},
        {"a query into the caller's buffer",
         "--trace call IOCTL_GetVersion 0 16",
         0,
         {"GetVersion"}},
        {"a caller's block with its size field",
         "--trace call IOCTL_GetDevCaps -",
         0,
         {"GetDevCaps"}},
        {"a failed request",
         "--trace call Kovo_GetTouchPadStatus 0",
         ERROR_GEN_FAILURE,
         {"GetTouchPadStatus"}},
        {"a setting under the class key", "--trace set EnableFB 1", 0, {"WriteRegDw"}},
        {"every query of info",
         "--trace info",
         0,
         {"GetVersion", "GetDeviceType", "GetDeviceType2", "GetDeviceID", "GetDevCaps",
          "GetButtonCount", "GetDeviceStatus", "GetTouchPadStatus", "GetDrvSettings"}},
    };
    for (const Case& c : cases) {
        Driver().reset();
        if (c.fail) Driver().fail(c.fail);
        std::string output;
        RunTool(c.arguments, &output);
        const std::vector<DriverRecord> requests = Driver().requests();
        ASSERT_EQ(requests.size(), c.operations.size()) << c.name << "\n" << output;
        std::vector<std::string> expected;
        for (size_t i = 0; i < requests.size(); ++i) {
            EXPECT_EQ(requests[i].process, tool_process_) << c.name;
            expected.push_back(TraceLine(requests[i], c.operations[i]));
        }
        EXPECT_EQ(TraceLines(output), expected) << c.name << "\n" << output;
    }
}

// What tacto.exe says a result means, against the real DLL: the utility's answer after a failed
// request, a value not stored there, each said with its reason; the trace of a class-key read
// the same on every run.
TEST_F(ToolTest, JudgesEachResultByItsKind) {
    Peer utility("nuvola_window", "5 20000");
    ASSERT_TRUE(utility.started());
    ASSERT_NE(utility.window(TACTO_ONOFF_UTILITY_CLASS, kToolTimeoutMs), nullptr);
    struct Case {
        const char* name;
        const char* arguments;
        DWORD fail;  // the driver fails the first request with this error
        DWORD exit;
        std::string expected;  // in the output (the result kind's own words are the reference's)
    };
    const Case cases[] = {
        {"the utility's answer", "call Kovo_GetTPOnOffStatus", 0, 0, "  result      0x00000005 ("},
        {"the utility's answer after a failed request", "call Kovo_GetTPOnOffStatus",
         ERROR_GEN_FAILURE, 1,
         std::string(": the request failed (the driver answered error 31: ") +
             TactoLastErrorText(ERROR_GEN_FAILURE) +
             "), so the utility's answer 5 is not the touchpad's state\n"},
        {"a value that is not stored", "--trace call IOCTL_ReadRegDw 137 7", 0, 1,
         "  request  ReadRegDw  function 0x978  code 0xD82625E0  input 22 bytes: 00 00 01 00 00 00 "
         "03 00 00 00 00 00 00 00 &\"EnableFB\" 07 00 00 00  output 4 bytes  -> error 2: the value "
         "is not stored there\n"},
    };
    for (const Case& c : cases) {
        Driver().reset();
        if (c.fail) Driver().fail(c.fail);
        std::string output;
        EXPECT_EQ(RunTool(c.arguments, &output), c.exit) << c.name << "\n" << output;
        EXPECT_NE(output.find(c.expected), std::string::npos) << c.name << ": wanted\n"
                                                              << c.expected << "\nin\n"
                                                              << output;
    }
}

TEST_F(ToolTest, SaysThatNoRequestReachedTheDriverWhenTheLibraryRefusedOrCouldNotOpen) {
    std::string output;
    EXPECT_EQ(RunTool("--trace call Kovo_GetDevCaps null", &output), 1u);
    EXPECT_NE(output.find("no request reached the driver"), std::string::npos) << output;
    Driver().drop_link(KOVO_PDFILTR);
    EXPECT_EQ(RunTool("--trace call Kovo_GetVersion 0 8", &output), 1u);
    EXPECT_NE(output.find("no request reached the driver"), std::string::npos) << output;
    Driver().restore_link(KOVO_PDFILTR);
    EXPECT_TRUE(Driver().requests().empty());
}

// Standard output is a pipe here: the tool is not interactive and closes the box itself.
TEST_F(ToolTest, ReportsAndClosesTheWarningBoxWhenNotInteractive) {
    struct Case {
        const char* name;
        const char* arguments;
        DWORD fail;  // the driver refuses the request with this error
        const char* expected;
        size_t requests;
    };
    const Case cases[] = {
        {"a wrong size field", "call Kovo_GetDevCaps 5b000000", 0,
         "  message box \"WARNING\": KOVO driver has found IOCTL-error : 428 (answered OK)\n", 0},
        {"the driver refusing the block", "call Kovo_GetMultiTouchParams -",
         ERROR_INVALID_PARAMETER,
         "  message box \"WARNING\": KOVO driver has found IOCTL-error : 321 (answered OK)\n", 1},
        {"the driver refusing the block that is set", "call Kovo_SetMultiTouchParams -",
         ERROR_INVALID_PARAMETER,
         "  message box \"WARNING\": KOVO driver has found IOCTL-error : 320 (answered OK)\n", 1},
        {"in JSON", "--json call IOCTL_SendCommandSet_I2C 0100", 0,
         "\"boxes\": [{\"title\": \"WARNING\", \"text\": \"KOVO driver has found IOCTL-error : "
         "500\"}]",
         0},
    };
    for (const Case& c : cases) {
        Driver().reset();
        if (c.fail) Driver().fail(c.fail);
        std::string output;
        EXPECT_EQ(RunTool(c.arguments, &output), 1u) << c.name << "\n" << output;
        EXPECT_NE(output.find(c.expected), std::string::npos) << c.name << "\n" << output;
        EXPECT_EQ(Driver().requests().size(), c.requests) << c.name;
    }
}

}  // namespace
}  // namespace tacto_wine
