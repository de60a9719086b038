// The fixtures of the host tests: a fresh simulated machine for every test, with a recording
// device at the default filter device path.
#ifndef TACTO_TESTS_HOST_FIXTURE_H
#define TACTO_TESTS_HOST_FIXTURE_H

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "common/same_bytes.h"
#include "common/wire_bytes.h"
#include "sim/machine.h"
#include "tacto.h"

namespace tacto_test {

inline constexpr char kPdfiltr[] = "\\\\.\\Pdfiltr";
inline constexpr char kPdhfiltr[] = "\\\\.\\Pdhfiltr";
inline constexpr char kPadrixKey[] = "SOFTWARE\\Kovo\\Padrix";

// What a check of the machine shows when it fails: the control codes of the requests that a
// device received, the paths that CreateFileA was asked to open, the texts of the boxes shown.
inline std::vector<DWORD> Codes(const std::vector<sim::DeviceRequest>& requests) {
    std::vector<DWORD> codes;
    for (const auto& request : requests) codes.push_back(request.code);
    return codes;
}

inline std::vector<std::string> Paths(const std::vector<sim::DeviceOpen>& opens) {
    std::vector<std::string> paths;
    for (const auto& open : opens) paths.push_back(open.path);
    return paths;
}

inline std::vector<std::string> BoxTexts(const std::vector<sim::MessageBoxCall>& boxes) {
    std::vector<std::string> texts;
    for (const auto& box : boxes) texts.push_back(box.caption + ": " + box.text);
    return texts;
}

// A fresh machine with a recording device at \\.\Pdfiltr; the library not loaded yet. The
// fixture owns the device, so that it outlives being unplugged.
class MachineTest : public ::testing::Test {
protected:
    MachineTest() { machine.devices.plug(kPdfiltr, recorder); }

    sim::Machine& machine = sim::Machine::reset();
    std::shared_ptr<sim::RecordingDevice> recorder = std::make_shared<sim::RecordingDevice>();
    sim::RecordingDevice& device = *recorder;
};

// The same, with the library loaded into the test's process.
class LibraryTest : public MachineTest {
protected:
    void SetUp() override { machine.load_library(); }

    // The one request the device received; fails the test unless there was exactly one.
    sim::DeviceRequest only_request() const {
        auto requests = device.requests();
        EXPECT_EQ(requests.size(), 1u)
            << "requests of the codes " << ::testing::PrintToString(Codes(requests));
        return requests.empty() ? sim::DeviceRequest{} : requests.front();
    }
};

using tacto_bytes::framed;
using tacto_bytes::le16;
using tacto_bytes::le32;
using tacto_bytes::operator+;
using tacto_bytes::SameBytes;
using tacto_bytes::zeros;

}  // namespace tacto_test

#endif
