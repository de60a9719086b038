// The replayable operations from many processes at once, against the simulated filter driver:
// writer processes store and send the five registrations with payloads that name their write
// (peers/stress_payload.h) while notifier processes make the writers' hidden windows replay the
// shared table. Afterwards every request in the driver's log must carry one whole write of some
// writer, in the slot of its operation, with the slot's control code and size; no process may
// have crashed. Bounded in writes and in time.
#include <windows.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/harness.h"
#include "peer.h"
#include "peers/stress_payload.h"

namespace tacto_wine {
namespace {

constexpr int kWriters = 8;
constexpr int kNotifiers = 2;
constexpr DWORD kWrites = 1500;   // per writer, at most
constexpr DWORD kRunTime = 4000;  // ms, for writers and notifiers alike
constexpr DWORD kPeerTimeout = 60000;

// Takes the driver's log while the peers run, so that it never fills.
class LogDrain {
public:
    LogDrain() { thread_ = CreateThread(nullptr, 0, &LogDrain::Run, this, 0, nullptr); }
    ~LogDrain() { stop(); }
    LogDrain(const LogDrain&) = delete;
    LogDrain& operator=(const LogDrain&) = delete;

    // Stops taking it and gives everything taken, the rest of the log included.
    std::vector<DriverRecord> stop() {
        if (thread_) {
            InterlockedExchange(&stop_, 1);
            WaitForSingleObject(thread_, INFINITE);
            CloseHandle(thread_);
            thread_ = nullptr;
            take();
        }
        return records_;
    }

private:
    static DWORD WINAPI Run(LPVOID self) {
        auto drain = static_cast<LogDrain*>(self);
        while (!drain->stop_) {
            if (!drain->take()) Sleep(1);
        }
        return 0;
    }
    bool take() {
        std::vector<DriverRecord> taken = Driver().requests();
        records_.insert(records_.end(), taken.begin(), taken.end());
        return !taken.empty();
    }

    HANDLE thread_ = nullptr;
    volatile LONG stop_ = 0;
    std::vector<DriverRecord> records_;
};

// The number after `word` in a peer's output, or -1.
long Count(const std::string& output, const std::string& word) {
    std::istringstream in(output);
    std::string token;
    while (in >> token) {
        long value;
        if (token == word && in >> value) return value;
    }
    return -1;
}

// The operation whose slot has this control code, or kOperations.
DWORD SlotOf(DWORD code) {
    DWORD operation = 0;
    while (operation < stress::kOperations && stress::kSlots[operation].code != code) ++operation;
    return operation;
}

// The output buffer of an operation's own request; its replay asks for none.
DWORD OutputOf(DWORD operation) { return operation == 4 ? 4 : 2; }

TEST(Stress, ManyProcessesWriteAndReplayOnlyWholePayloads) {
    Driver().reset();
    LogDrain drain;
    std::vector<std::unique_ptr<Peer>> writers, notifiers;
    for (int i = 0; i < kWriters; ++i) {
        writers.push_back(std::make_unique<Peer>(
            "stress_writer",
            std::to_string(i) + " " + std::to_string(kWrites) + " " + std::to_string(kRunTime)));
    }
    for (int i = 0; i < kNotifiers; ++i) {
        notifiers.push_back(std::make_unique<Peer>("stress_notifier", std::to_string(kRunTime)));
    }

    std::map<DWORD, int> writerOf;  // process id -> writer
    std::vector<long> written(kWriters);
    for (int i = 0; i < kWriters; ++i) {
        ASSERT_TRUE(writers[i]->started());
        writerOf[writers[i]->id()] = i;
        EXPECT_EQ(writers[i]->finish(kPeerTimeout), 0u)
            << "writer " << i << ": " << writers[i]->output();
        written[i] = Count(writers[i]->output(), "wrote");
        EXPECT_GT(written[i], 0) << "writer " << i;
    }
    long notifications = 0;
    for (auto& notifier : notifiers) {
        ASSERT_TRUE(notifier->started());
        EXPECT_EQ(notifier->finish(kPeerTimeout), 0u) << notifier->output();
        notifications += Count(notifier->output(), "sent");
    }
    const std::vector<DriverRecord> records = drain.stop();

    std::vector<long> sent(kWriters);
    long replayed = 0, bad = 0;
    for (const DriverRecord& r : records) {
        std::ostringstream why;
        const DWORD operation = SlotOf(r.code);
        const Bytes block =
            r.input.size() >= 2 ? Bytes(r.input.begin() + 2, r.input.end()) : Bytes{};
        const auto write =
            operation < stress::kOperations ? stress::WriteOf(operation, block) : std::nullopt;
        if (operation == stress::kOperations) {
            why << "a request of another slot";
        } else if (r.status != 0 || r.input.size() != stress::kSlots[operation].size + 2 ||
                   r.input[0] != 0 || r.input[1] != 0) {
            why << "status " << r.status << ", " << r.input.size() << " bytes of input";
        } else if (!write || stress::OperationOf(*write) != operation ||
                   write->writer >= DWORD(kWriters) ||
                   long(write->sequence) >= written[write->writer]) {
            why << "a payload that no writer wrote in this slot";
        } else if (block != stress::Block(*write)) {
            why << "write " << write->sequence << " of writer " << write->writer << " not whole";
        } else if (!writerOf.count(r.process)) {
            why << "from process " << r.process << ", no writer";
        } else if (r.output_size == 0) {
            ++replayed;  // sent again by a writer's window, whoever wrote it
        } else if (r.output_size == OutputOf(operation) &&
                   DWORD(writerOf[r.process]) == write->writer) {
            ++sent[write->writer];
        } else {
            why << "output " << r.output_size << " from process " << r.process;
        }
        if (!why.str().empty() && bad++ < 10) {
            ADD_FAILURE() << "request 0x" << std::hex << r.code << std::dec << ": " << why.str();
        }
    }
    EXPECT_EQ(bad, 0);
    // Each write made its own request, and the notifications made the windows replay.
    EXPECT_EQ(sent, written);
    EXPECT_GT(notifications, 0);
    EXPECT_GT(replayed, 0);
    Driver().reset();
}

}  // namespace
}  // namespace tacto_wine
