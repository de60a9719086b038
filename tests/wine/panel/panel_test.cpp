// Tacto Panel against the simulated filter driver, driven as a user drives it: what opening it
// sends, a value edited and applied, settings files saved and restored (also those of tacto),
// a call from the operations page, the live view, the list of requests, the keyboard, and the
// driver going away while the panel is open.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include "common/wire_bytes.h"
#include "driver_client.h"
#include "panel_window.h"
#include "rows.h"

namespace tacto_wine {
namespace {

constexpr DWORD kToolTimeoutMs = 20000;
constexpr DWORD kClassKeyCode = 0xD82625E0;
constexpr DWORD kClassKeyRead = 1, kClassKeyWrite = 2;

class PanelTest : public ::testing::Test {
protected:
    void SetUp() override { Driver().reset(); }
    void TearDown() override { Driver().reset(); }

    // The driver's log holds 128 requests: it is read while the panel works, and kept here.
    void Drain() {
        for (auto& record : Driver().requests()) logged_.push_back(std::move(record));
    }
    std::vector<DriverRecord> Logged() {
        Drain();
        std::vector<DriverRecord> logged;
        logged.swap(logged_);
        return logged;
    }

    std::unique_ptr<PanelWindow> Open() {
        auto panel = std::make_unique<PanelWindow>([this] { Drain(); });
        EXPECT_TRUE(panel->shown()) << "the panel's window did not show";
        EXPECT_TRUE(panel->WaitReady()) << "the panel did not finish reading";
        return panel;
    }

    // tacto.exe beside the test program: its exit code, and what it printed in `output`.
    DWORD Tool(const std::string& arguments, std::string* output = nullptr) {
        Peer tool("tacto", arguments);
        const DWORD code = tool.finish(kToolTimeoutMs);
        if (output) *output = tool.output();
        Drain();
        return code;
    }

    std::vector<DriverRecord> logged_;
};

// A request as the driver logged it, without the address in a class-key block, which is the
// sending process's own.
struct Sent {
    DWORD code;
    Bytes input;
    DWORD output_size;
    DWORD status;
    std::u16string name;
    bool operator==(const Sent& other) const {
        return code == other.code && input == other.input && output_size == other.output_size &&
               status == other.status && name == other.name;
    }
};

void PrintTo(const Sent& sent, std::ostream* os) {
    *os << std::hex << sent.code << " " << ::testing::PrintToString(sent.input) << " out "
        << std::dec << sent.output_size << " status " << sent.status;
}

std::vector<Sent> WhatWasSent(const std::vector<DriverRecord>& records) {
    std::vector<Sent> sent;
    for (const auto& record : records) {
        Bytes input = record.input;
        if (record.code == kClassKeyCode && input.size() == 22)
            std::fill(input.begin() + 14, input.begin() + 18, BYTE(0));
        sent.push_back({record.code, input, record.output_size, record.status, record.name});
    }
    return sent;
}

// The store mode of the processes that load the DLL from now on.
std::optional<DWORD> MultiUser(WORD store_mode) {
    return store_mode == 3 ? std::optional<DWORD>(1) : std::nullopt;
}

TEST_F(PanelTest, OpeningSendsWhatInfoAndSettingsSendAndListsEachRequest) {
    for (WORD store_mode : {WORD(2), WORD(3)}) {
        ScopedPadrixValue multi_user("EnableMultiUser", MultiUser(store_mode));
        Driver().reset();
        Logged();
        ASSERT_EQ(Tool("info"), 0u);
        ASSERT_EQ(Tool("settings"), 0u);
        const std::vector<Sent> tools = WhatWasSent(Logged());
        Driver().reset();
        auto panel = Open();
        const std::vector<DriverRecord> opened = Logged();
        EXPECT_EQ(WhatWasSent(opened), tools) << "store mode " << store_mode;
        for (const auto& record : opened) EXPECT_EQ(record.process, panel->id());

        // Each of them is on the requests page, in the order sent.
        HWND requests = panel->Control(TACTO_PAGE_REQUESTS, IDC_REQUEST_LIST);
        ASSERT_EQ(panel->Rows(requests), int(opened.size())) << "store mode " << store_mode;
        EXPECT_EQ(panel->Cell(requests, 0, 2), L"GetVersion");
        EXPECT_EQ(panel->Cell(requests, 0, 3), L"0xD8262404");
        EXPECT_EQ(panel->Cell(requests, 0, 6), L"done");
        HWND device = panel->Control(TACTO_PAGE_DEVICE, IDC_DEVICE_LIST);
        EXPECT_EQ(panel->Cell(device, 0, 1), L"8.2.1040.0");
        EXPECT_EQ(panel->Close(), 0u);
    }
}

}  // namespace
}  // namespace tacto_wine
