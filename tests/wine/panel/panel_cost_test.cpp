// What a poll of Tacto Panel's live page costs: its queries, an open of the driver's device for
// each (the library's own), and nothing else: no open and no registry read of the panel's after
// each job. Counted in Wine's trace of the panel, whose standard error goes to the file that
// TACTO_PANEL_TRACE names (its CMake test sends the test program's there).
#include <gtest/gtest.h>

#include "driver_client.h"
#include "panel_window.h"
#include "wine_trace.h"

namespace tacto_wine {
namespace {

std::wstring TracePath() {
    wchar_t path[MAX_PATH] = L"";
    GetEnvironmentVariableW(L"TACTO_PANEL_TRACE", path, MAX_PATH);
    return path;
}

TEST(PanelCostTest, ALivePollSendsItsQueriesAndNothingMore) {
    const std::wstring trace = TracePath();
    ASSERT_FALSE(trace.empty()) << "TACTO_PANEL_TRACE names no file";
    Driver().reset();
    // The panel's own trace: the variable as the panel starts, not for this program.
    SetEnvironmentVariableA("WINEDEBUG", kTraceChannels);
    size_t logged = 0;
    PanelWindow panel([&] {
        for (const auto& record : Driver().requests()) logged += record.process == panel.id();
    });
    SetEnvironmentVariableA("WINEDEBUG", "-all");
    ASSERT_TRUE(panel.WaitReady());
    HWND requests = panel.Control(TACTO_PAGE_REQUESTS, IDC_REQUEST_LIST);
    const int listed = panel.Rows(requests);
    panel.SetText(TACTO_PAGE_LIVE, IDC_INTERVAL, L"10");
    logged = 0;
    const size_t from = TraceMark(trace);
    panel.Click(TACTO_PAGE_LIVE, IDC_START_PAUSE);
    ASSERT_TRUE(panel.WaitFor([&] { return logged >= 90; }));
    panel.Click(TACTO_PAGE_LIVE, IDC_START_PAUSE);
    // Every request sent is listed: the worker is done with the polls.
    ASSERT_TRUE(panel.WaitFor([&] { return size_t(panel.Rows(requests) - listed) == logged; }));
    const TraceCounts counts = CountTrace(trace, from, TraceMark(trace));
    EXPECT_EQ(counts.requests, logged) << "the trace does not see the requests";
    // The library opens the device for each request; the panel's look at the driver while
    // nothing else tells its state (once a second) may come before the first poll and after
    // the last.
    EXPECT_GE(counts.opens, logged);
    EXPECT_LE(counts.opens, logged + 2) << "opens beside the requests";
    EXPECT_EQ(counts.registry_reads, 0u) << "registry reads beside the requests";
}

}  // namespace
}  // namespace tacto_wine
