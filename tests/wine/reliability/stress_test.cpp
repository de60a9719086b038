// The replayable operations from many processes at once, against the simulated filter driver:
// writer processes store and send the five registrations with payloads that name their write
// (peers/stress_payload.h) while notifier processes make the writers' hidden windows replay the
// shared table. The run goes in rounds counted out in advance (peers/stress_rounds.h), each
// small enough for the driver's log, which the test takes after every round. In every round the
// test holds the flag of the slot that every writer writes first, as a replay holds it while it
// copies the slot: the slot must not change meanwhile, or a replay could send it half written.
// Afterwards every request in the driver's log must carry one whole write of some writer, in the
// slot of its operation, with the slot's control code and size; no process may have failed.
#include <windows.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/harness.h"
#include "peer.h"
#include "peers/shared_section.h"
#include "peers/stress_payload.h"
#include "peers/stress_rounds.h"

namespace tacto_wine {
namespace {

constexpr int kWriters = 8;
constexpr int kNotifiers = 2;
constexpr int kPeers = kWriters + kNotifiers;  // writers first, then notifiers
constexpr DWORD kRounds = 80;
constexpr DWORD kWritesPerRound = 4;
// The most a round leaves in the driver's log: every writer's writes, and a replay of the five
// slots for every window that each notifier notifies.
static_assert(kWriters * kWritesPerRound + kNotifiers * kWriters * stress::kOperations <=
                  KOVO_LOG_CAPACITY,
              "a round's requests fit the driver's log");
constexpr DWORD kHold = 10;  // ms that the test holds a slot's flag in each round
// A writer that waits this long for a held flag may take it over: a hold that lasted as long
// proves nothing about the writers.
constexpr DWORD kTakeOver = 100;
constexpr DWORD kPeerTimeout = 60000;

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

// The flags of the slots in this process's view of the shared section.
LONG volatile* SlotFlag(DWORD slot) {
    BYTE* shared = const_cast<BYTE*>(SharedSection(Dll()));
    return reinterpret_cast<LONG volatile*>(shared + kReplayTableSize + 4 * slot);
}

std::vector<BYTE> SlotBytes(DWORD slot) {
    const BYTE* begin = SharedSection(Dll()) + slot * kReplaySlotSize;
    return std::vector<BYTE>(begin, begin + kReplaySlotSize);
}

TEST(Stress, ManyProcessesWriteAndReplayOnlyWholePayloads) {
    ASSERT_NE(SharedSection(Dll()), nullptr) << "Tacto.dll or its shared section";
    Driver().reset();
    const DWORD run = GetCurrentProcessId();
    std::vector<HANDLE> go;
    for (int peer = 0; peer < kPeers; ++peer) {
        go.push_back(CreateEventA(nullptr, FALSE, FALSE, stress::GoName(run, peer).c_str()));
    }
    HANDLE done = CreateSemaphoreA(nullptr, 0, kPeers, stress::DoneName(run).c_str());
    HANDLE end = CreateEventA(nullptr, TRUE, FALSE, stress::EndName(run).c_str());

    std::vector<std::unique_ptr<Peer>> writers, notifiers;
    for (int i = 0; i < kWriters; ++i) {
        writers.push_back(std::make_unique<Peer>(
            "stress_writer", std::to_string(i) + " " + std::to_string(kRounds) + " " +
                                 std::to_string(kWritesPerRound) + " " + std::to_string(run)));
    }
    for (int i = 0; i < kNotifiers; ++i) {
        notifiers.push_back(std::make_unique<Peer>(
            "stress_notifier", std::to_string(kWriters + i) + " " + std::to_string(kRounds) + " " +
                                   std::to_string(kWriters) + " " + std::to_string(run)));
    }
    std::map<DWORD, int> writerOf;  // process id -> writer
    for (int i = 0; i < kWriters; ++i) {
        ASSERT_TRUE(writers[i]->started()) << "writer " << i;
        writerOf[writers[i]->id()] = i;
    }
    for (auto& notifier : notifiers) ASSERT_TRUE(notifier->started());

    // Every writer's first write, and its hidden window, before the first round.
    std::vector<DriverRecord> records;
    bool in_step = true;
    for (int i = 0; i < kWriters && in_step; ++i) {
        in_step = WaitForSingleObject(done, kPeerTimeout) == WAIT_OBJECT_0;
    }
    for (int i = 0; i < kWriters && in_step; ++i) {
        in_step = writers[i]->window("PDTACTOHIDDENWND", kPeerTimeout) != nullptr;
        EXPECT_TRUE(in_step) << "writer " << i << " has no hidden window: " << writers[i]->output();
    }
    records = Driver().requests();

    std::vector<std::string> torn;
    DWORD inconclusive = 0;
    for (DWORD round = 0; round < kRounds && in_step; ++round) {
        // The slot that every writer writes first in this round, held while they start.
        const DWORD slot = (1 + round * kWritesPerRound) % stress::kOperations;
        const DWORD start = GetTickCount();
        while (InterlockedCompareExchange(SlotFlag(slot), 1, 0) != 0) {
            ASSERT_LT(GetTickCount() - start, kPeerTimeout)
                << "slot " << slot << "'s flag stays held";
            Sleep(0);
        }
        const std::vector<BYTE> before = SlotBytes(slot);
        const DWORD held_from = GetTickCount();
        for (HANDLE event : go) SetEvent(event);
        Sleep(kHold);
        const std::vector<BYTE> after = SlotBytes(slot);
        const DWORD held = GetTickCount() - held_from;
        InterlockedExchange(SlotFlag(slot), 0);
        if (held >= kTakeOver) {
            ++inconclusive;
        } else if (after != before) {
            torn.push_back("round " + std::to_string(round) + ", slot " + std::to_string(slot) +
                           ": " + Hex(before.data(), before.size()) + " became " +
                           Hex(after.data(), after.size()));
        }
        for (int i = 0; i < kPeers && in_step; ++i) {
            in_step = WaitForSingleObject(done, kPeerTimeout) == WAIT_OBJECT_0;
        }
        EXPECT_TRUE(in_step) << "round " << round << " did not end in time";
        const std::vector<DriverRecord> taken = Driver().requests();
        records.insert(records.end(), taken.begin(), taken.end());
    }
    SetEvent(end);

    std::vector<long> written(kWriters);
    for (int i = 0; i < kWriters; ++i) {
        EXPECT_EQ(writers[i]->finish(kPeerTimeout), 0u)
            << "writer " << i << ": " << writers[i]->output();
        written[i] = Count(writers[i]->output(), "wrote");
        EXPECT_EQ(written[i], long(1 + kRounds * kWritesPerRound)) << "writer " << i;
    }
    long notifications = 0;
    for (auto& notifier : notifiers) {
        EXPECT_EQ(notifier->finish(kPeerTimeout), 0u) << notifier->output();
        EXPECT_EQ(Count(notifier->output(), "sent"), long(kRounds * kWriters))
            << notifier->output();
        EXPECT_EQ(Count(notifier->output(), "missed"), 0) << notifier->output();
        notifications += Count(notifier->output(), "sent");
    }
    for (HANDLE event : go) CloseHandle(event);
    CloseHandle(done);
    CloseHandle(end);

    std::ostringstream tears;
    for (const auto& t : torn) tears << "\n  " << t;
    EXPECT_EQ(torn.size(), 0u) << "slots written while their flag was held, so that a replay "
                                  "could send them half written:"
                               << tears.str();
    EXPECT_LT(inconclusive, kRounds) << "no hold of a flag was short enough to tell";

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
    EXPECT_EQ(bad, 0) << "requests that carry no whole write";
    // Each write made its own request, and each notification that a window handled replayed at
    // least one slot (four of the five were never held).
    EXPECT_EQ(sent, written);
    EXPECT_GE(replayed, notifications) << "replayed requests";
    Driver().reset();
}

}  // namespace
}  // namespace tacto_wine
