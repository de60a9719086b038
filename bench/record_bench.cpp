// What tacto record costs beside the polls themselves, on the host build against the simulated
// filter driver: the requests each poll sends while recording and while only watching, the
// recording's bytes per poll, and the time per poll of each (the line the recording writes
// included).
//   tacto_record_bench [POLLS]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "recording.h"
#include "sim/kovo_filter.h"
#include "sim/machine.h"
#include "tacto/version.h"
#include "watch.h"

namespace {

struct Cost {
    double requests_per_poll;
    double microseconds_per_poll;
};

// Runs `poll` `polls` times, the driver's log cleared after each (it holds 512 requests).
Cost Measure(sim::KovoFilter& filter, int polls, const std::function<void(int)>& poll) {
    size_t requests = 0;
    double seconds = 0;
    for (int i = 0; i < polls; ++i) {
        filter.clear();
        const auto start = std::chrono::steady_clock::now();
        poll(i);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        requests += filter.requests().size();
    }
    return {double(requests) / polls, seconds * 1e6 / polls};
}

}  // namespace

int main(int argc, char** argv) {
    const int polls = argc > 1 ? std::atoi(argv[1]) : 10000;
    if (polls <= 0) {
        std::fprintf(stderr, "usage: tacto_record_bench [POLLS]\n");
        return 2;
    }
    sim::Machine& machine = sim::Machine::reset();
    auto filter = sim::KovoFilter::plug(machine);
    machine.load_library();

    filter->clear();
    tacto_tool::Recording recording =
        tacto_tool::StartRecording(100, TACTO_VERSION_STRING, "2027-01-01T00:00:00Z");
    const size_t start_requests = filter->requests().size();
    const size_t start_bytes = tacto_tool::RecordingStartText(recording).size();

    tacto_tool::StatusWatch watch(tacto_tool::StatusQueries());
    const Cost watching = Measure(*filter, polls, [&](int i) { watch.Poll(i * 0.1, nullptr); });
    size_t poll_bytes = 0;
    tacto_tool::StatusWatch recorder(tacto_tool::StatusQueries());
    const Cost recording_cost = Measure(*filter, polls, [&](int i) {
        recorder.Poll(i * 0.1, nullptr);
        recording.polls.push_back(tacto_tool::PollOf(recorder, DWORD(i) * 100));
        poll_bytes += tacto_tool::RecordingPollText(recording.polls.back(), size_t(i)).size();
    });
    recording.duration = DWORD(polls) * 100;
    const size_t total = tacto_tool::RecordingText(recording).size();

    std::printf("the start (identity queries and every setting): %zu requests, %zu bytes\n",
                start_requests, start_bytes);
    std::printf("%-10s %8.2f requests per poll  %8.2f us per poll\n", "watch",
                watching.requests_per_poll, watching.microseconds_per_poll);
    std::printf("%-10s %8.2f requests per poll  %8.2f us per poll  %6.1f bytes per poll\n",
                "record", recording_cost.requests_per_poll, recording_cost.microseconds_per_poll,
                double(poll_bytes) / polls);
    std::printf("record/watch: %.2f of the requests, %.2f of the time; %d polls: %zu bytes\n",
                recording_cost.requests_per_poll / watching.requests_per_poll,
                recording_cost.microseconds_per_poll / watching.microseconds_per_poll, polls,
                total);
    return recording_cost.requests_per_poll == watching.requests_per_poll ? 0 : 1;
}
