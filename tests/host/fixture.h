// The fixtures of the host tests: a fresh simulated machine for every test, with a recording
// device at the default filter device path.
#ifndef TACTO_TESTS_HOST_FIXTURE_H
#define TACTO_TESTS_HOST_FIXTURE_H

#include <gtest/gtest.h>

#include <initializer_list>

#include "sim/machine.h"
#include "tacto.h"

namespace tacto_test {

inline constexpr char kPdfiltr[] = "\\\\.\\Pdfiltr";
inline constexpr char kPdhfiltr[] = "\\\\.\\Pdhfiltr";
inline constexpr char kPadrixKey[] = "SOFTWARE\\Kovo\\Padrix";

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
        EXPECT_EQ(requests.size(), 1u);
        return requests.empty() ? sim::DeviceRequest{} : requests.front();
    }
};

// Little-endian bytes of 32-bit and 16-bit words, for writing expected blocks.
inline sim::Bytes le32(std::initializer_list<DWORD> words) {
    sim::Bytes bytes;
    for (DWORD w : words) {
        for (int i = 0; i < 4; ++i) bytes.push_back(BYTE(w >> (8 * i)));
    }
    return bytes;
}

inline sim::Bytes le16(std::initializer_list<DWORD> words) {
    sim::Bytes bytes;
    for (DWORD w : words) {
        bytes.push_back(BYTE(w));
        bytes.push_back(BYTE(w >> 8));
    }
    return bytes;
}

inline sim::Bytes operator+(sim::Bytes a, const sim::Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// What the device receives for a block: the channel's 16-bit zero word, then the block.
inline sim::Bytes framed(const sim::Bytes& block) { return sim::Bytes{0, 0} + block; }

inline sim::Bytes zeros(size_t count) { return sim::Bytes(count, 0); }

}  // namespace tacto_test

#endif
