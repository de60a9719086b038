// Recordings on the simulated machine: the shipped recordings are what the tool records while the
// driver's script changes its status words; a recording made against a played one shows the same
// device; and a text that is not a whole recording is refused with the reason and its line.
#include "recording.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "sim/kovo_filter.h"
#include "sim/machine.h"
#include "tacto.h"

#ifndef TACTO_SOURCE_DIR
#error "TACTO_SOURCE_DIR names the source tree"
#endif

namespace {

constexpr DWORD kInterval = 100;

sim::Bytes Le32s(std::initializer_list<DWORD> words) {
    sim::Bytes bytes;
    for (DWORD word : words) {
        for (int i = 0; i < 4; ++i) bytes.push_back(BYTE(word >> (8 * i)));
    }
    return bytes;
}

// What the driver's script does before one poll: the poll's number, the driver.
using Step = std::function<void(int poll, sim::KovoFilter& driver)>;

// The scripted sequences of the shipped recordings: each changes the simulated driver's status
// words between polls through its script, as the device would.
struct Scene {
    const char* file;
    int polls;
    Step step;
    size_t answers;  // that the driver plays: each query's first answer and every change
};

// A finger put down at poll 5, moved across the pad and lifted at poll 20: the device status
// says a finger is there, the absolute data where and how hard.
void Touch(int poll, sim::KovoFilter& driver) {
    if (poll < 5 || poll >= 20) return;
    const DWORD along = DWORD(poll - 5);
    driver.reply(Le32s({1}));
    driver.reply(Le32s({1, 1, 0, 0}));
    driver.reply(Le32s({2000 + 100 * along, 2200 + 40 * along, poll < 8 ? 30u : 60u, 1}));
}

// The bus reset for three polls in the middle: every query fails with ERROR_BUS_RESET.
void BusReset(int poll, sim::KovoFilter& driver) {
    if (poll >= 8 && poll < 11) driver.fail(KOVO_BUS_RESET, 3);
}

// The device gone from poll 6 to poll 12 (its paths removed), then back.
void DeviceGone(int poll, sim::KovoFilter& driver) {
    if (poll == 6) {
        driver.drop_link(sim::KovoFilter::kPdfiltr);
        driver.drop_link(sim::KovoFilter::kPdhfiltr);
    }
    if (poll == 13) {
        driver.restore_link(sim::KovoFilter::kPdfiltr);
        driver.restore_link(sim::KovoFilter::kPdhfiltr);
    }
}

const Scene kScenes[] = {
    // The 9 identity answers (those of the two status queries among them the first of those),
    // the first absolute data, then the changes.
    {"touch.jsonl", 30, Touch, 9 + 1 + 2 + 16},
    {"bus-reset.jsonl", 20, BusReset, 9 + 1 + 3 + 3},
    {"device-gone.jsonl", 20, DeviceGone, 9 + 1 + 3 + 3},
};

std::string ShippedPath(const char* file) {
    return std::string(TACTO_SOURCE_DIR) + "/driver/recordings/" + file;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class Recordings : public ::testing::Test {
protected:
    void SetUp() override {
        machine_ = &sim::Machine::reset();
        driver_ = sim::KovoFilter::plug(*machine_);
        machine_->load_library();
    }

    // Records `polls` polls a tenth of a second apart on the machine's clock, the step run
    // before each.
    tacto_tool::Recording Record(int polls, const Step& step) {
        int poll = 0;
        const DWORD start = machine_->now();
        tacto_tool::WatchClock clock{[&] { return (machine_->now() - start) / 1000.0; },
                                     [&](DWORD milliseconds) {
                                         machine_->advance_clock(milliseconds);
                                         step(++poll, *driver_);
                                     }};
        tacto_tool::RecordingRun run;
        run.interval = kInterval;
        run.count = DWORD(polls);
        run.time = "2027-01-01T00:00:00Z";
        return tacto_tool::RunRecording(
            run, clock, [] { return false; }, TACTO_VERSION_STRING,
            [](const tacto_tool::RecordedPoll&) {});
    }

    sim::Machine* machine_ = nullptr;
    std::shared_ptr<sim::KovoFilter> driver_;
};

// The shipped recordings are the tool's own, made against the scripted simulated driver (by the
// tool of the version their heads name, which a new version does not change): UPDATE_RECORDINGS=1
// writes them anew (and fails, naming each); read their diff.
TEST_F(Recordings, TheShippedOnesAreWhatTheToolRecordsOfTheirScenes) {
    const bool update = std::getenv("UPDATE_RECORDINGS") != nullptr;
    for (const Scene& scene : kScenes) {
        SCOPED_TRACE(scene.file);
        SetUp();
        tacto_tool::Recording recorded = Record(scene.polls, scene.step);
        if (update) {
            std::ofstream(ShippedPath(scene.file), std::ios::binary)
                << tacto_tool::RecordingText(recorded);
            ADD_FAILURE() << "rewrote " << ShippedPath(scene.file);
            continue;
        }
        const std::string shipped = ReadText(ShippedPath(scene.file));
        tacto_tool::Recording read;
        std::string error;
        ASSERT_TRUE(tacto_tool::ParseRecording(shipped, &read, &error)) << error;
        recorded.tool = read.tool;
        recorded.library = read.library;
        EXPECT_EQ(shipped, tacto_tool::RecordingText(recorded))
            << "UPDATE_RECORDINGS=1 writes it anew";
    }
}

// Played back, each shipped recording is recorded again as it was: a round trip shows the same
// device, every change at its time (the machine's clock runs exactly as it did).
TEST_F(Recordings, ARecordingOfAPlayedOneShowsTheSameDevice) {
    for (const Scene& scene : kScenes) {
        SCOPED_TRACE(scene.file);
        SetUp();
        const tacto_tool::RecordingLoad load =
            tacto_tool::LoadRecordingFile(ShippedPath(scene.file));
        ASSERT_EQ(load.status, tacto_tool::RecordingLoad::Loaded) << load.error;
        driver_->clear();
        const tacto_tool::PlayResult played = tacto_tool::PlayRecording(load.recording, false);
        ASSERT_EQ(played.status, tacto_tool::PlayResult::Playing) << played.error;
        EXPECT_EQ(played.answers, scene.answers);
        tacto_tool::Recording copy = Record(scene.polls, [](int, sim::KovoFilter&) {});
        std::string difference;
        EXPECT_TRUE(tacto_tool::SameDevice(load.recording, copy, kInterval, &difference))
            << difference;
        copy.tool = load.recording.tool;
        copy.library = load.recording.library;
        EXPECT_EQ(tacto_tool::RecordingText(copy), tacto_tool::RecordingText(load.recording));
    }
}

// The comparison itself finds what a round trip can get wrong: an answer, or a change moved by
// more than the tolerance.
TEST_F(Recordings, TheComparisonNamesTheFirstDifference) {
    const tacto_tool::RecordingLoad load =
        tacto_tool::LoadRecordingFile(ShippedPath("touch.jsonl"));
    ASSERT_EQ(load.status, tacto_tool::RecordingLoad::Loaded) << load.error;
    struct Case {
        const char* name;
        std::function<void(tacto_tool::Recording*)> change;
        const char* difference;  // empty: the same device
    };
    const Case cases[] = {
        {"every time later by one interval",
         [](tacto_tool::Recording* r) {
             for (auto& poll : r->polls) poll.time += kInterval;
         },
         ""},
        {"a change two intervals late",
         [](tacto_tool::Recording* r) {
             r->polls[5].answers = r->polls[4].answers;
             r->polls[6].answers = r->polls[4].answers;
         },
         "GetDeviceStatus: change 1 is 1 1 0 0 at 0.500 s in the original, 1 1 0 0 at 0.700 s"},
        {"another word", [](tacto_tool::Recording* r) { r->polls[10].answers[2].words[0] = 7; },
         "GetAbsData: change 6 is 2500 2400 60 1 at 1.000 s in the original, 7 2400 60 1"},
        {"another identity", [](tacto_tool::Recording* r) { r->identity[0].words[0] = 9; },
         "identity answer 0 differs"},
        {"another setting", [](tacto_tool::Recording* r) { r->settings[3].stored = true; },
         "the setting HomeDirectory differs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tacto_tool::Recording copy = load.recording;
        c.change(&copy);
        std::string difference;
        EXPECT_EQ(tacto_tool::SameDevice(load.recording, copy, kInterval, &difference),
                  std::string(c.difference).empty());
        EXPECT_NE(difference.find(c.difference), std::string::npos) << difference;
    }
}

// A text that is not a whole recording of this format is refused, naming the line and why.
TEST(RecordingReader, RefusesWhatIsNotAWholeRecordingNamingTheLine) {
    const std::string good = ReadText(ShippedPath("touch.jsonl"));
    tacto_tool::Recording recording;
    std::string error;
    ASSERT_TRUE(tacto_tool::ParseRecording(good, &recording, &error)) << error;
    ASSERT_EQ(recording.polls.size(), 30u);

    std::vector<std::string> lines;
    std::istringstream in(good);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const size_t polls = 1 + 9 + 63;  // the lines before the first poll
    const auto join = [](const std::vector<std::string>& parts) {
        std::string text;
        for (const auto& part : parts) text += part + "\n";
        return text;
    };
    // The text with line `number` (from 1) replaced, or dropped when `line` is null.
    const auto with = [&](size_t number, const char* line) {
        std::vector<std::string> changed = lines;
        if (line)
            changed[number - 1] = line;
        else
            changed.erase(changed.begin() + long(number - 1));
        return join(changed);
    };
    std::vector<std::string> swapped = lines;
    std::swap(swapped[polls + 3], swapped[polls + 6]);
    struct Case {
        const char* name;
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"empty", "", "line 1: the file is empty"},
        {"foreign: a settings file", "{\"format\": \"tacto settings\", \"version\": 1}\n",
         "line 1: not a tacto recording"},
        {"foreign: text", "hello\n", "line 1: not a tacto recording (not JSON)"},
        {"a later format", with(1, "{\"recording\": \"tacto\", \"format\": 2}"),
         "line 1: recording format 2, which this tacto does not read (it reads format 1)"},
        {"cut short", good.substr(0, good.rfind("{\"end\"")),
         "the recording ends before its end line (it was cut short)"},
        {"cut inside a line", good.substr(0, good.size() / 2), "not JSON"},
        {"a poll line missing", with(polls + 5, nullptr),
         "line " + std::to_string(polls + 5) +
             ": expected the answer of GetDeviceStatus in poll 1"},
        {"polls out of order", join(swapped),
         "line " + std::to_string(polls + 4) + ": poll 2 where poll 1 was due (a line is"},
        {"an identity answer out of order", with(2, lines[3].c_str()),
         "line 2: expected the identity answer of GetVersion"},
        {"time running back",
         with(polls + 7,
              "{\"poll\": 2, \"time\": 0, \"query\": \"GetTouchPadStatus\", "
              "\"words\": [1]}"),
         "line " + std::to_string(polls + 7) + ": time 0 before the last poll's, 100"},
        {"words as text",
         with(polls + 1,
              "{\"poll\": 0, \"time\": 0, \"query\": \"GetTouchPadStatus\", "
              "\"words\": \"1\"}"),
         "line " + std::to_string(polls + 1) + ": \"words\" is not an array of 1 numbers"},
        {"a word too wide",
         with(polls + 1,
              "{\"poll\": 0, \"time\": 0, \"query\": \"GetTouchPadStatus\", "
              "\"words\": [4294967296]}"),
         "a word of \"words\" is not a number from 0 to 4294967295"},
        {"error 0",
         with(polls + 1,
              "{\"poll\": 0, \"time\": 0, \"query\": \"GetTouchPadStatus\", "
              "\"error\": 0}"),
         "\"error\" is not an error number from 1"},
        {"a negative time",
         with(polls + 1,
              "{\"poll\": 0, \"time\": -1, \"query\": \"GetTouchPadStatus\", "
              "\"words\": [1]}"),
         "\"time\" is not a number of milliseconds"},
        {"a key twice",
         with(2, "{\"identity\": \"GetVersion\", \"words\": [8, 2, 1040, 0], \"words\": [1]}"),
         "line 2: the key \"words\" is given twice"},
        {"a key too many",
         with(2, "{\"identity\": \"GetVersion\", \"words\": [8, 2, 1040, 0], \"x\": 1}"),
         "line 2: an identity answer's keys are"},
        {"nested deeper", with(2, "{\"identity\": \"GetVersion\", \"words\": [[8], 2, 1040, 0]}"),
         "line 2: values nest deeper than a recording's do"},
        {"an unknown setting",
         with(11, "{\"setting\": \"Nothing\", \"id\": 101, \"place\": \"class\", \"value\": 0}"),
         "line 11: \"Nothing\" is not a setting"},
        {"a setting's value as text",
         with(11,
              "{\"setting\": \"VxdLoaded\", \"id\": 101, \"place\": \"class\", \"value\": "
              "\"5\"}"),
         "line 11: \"value\" is not null or a number"},
        {"settings out of order", with(11, lines[11].c_str()),
         "line 12: settings out of the order of their ids"},
        {"an end line that counts otherwise",
         with(lines.size(), "{\"end\": \"tacto\", \"polls\": 29, \"duration\": 3000}"),
         "the end line counts other polls than the 30 before it"},
        {"text after the end", good + "{\"end\": \"tacto\"}\n", "text after the end line"},
        {"an empty line", with(5, ""), "line 5: an empty line"},
        {"a line longer than any", with(5, std::string(1100, ' ').c_str()),
         "line 5: longer than 1024 bytes"},
        {"an interval too short",
         with(1, std::string(lines[0])
                     .replace(lines[0].find("\"interval\": 100"), 15, "\"interval\": 1")
                     .c_str()),
         "line 1: \"interval\" is not a number of milliseconds from 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tacto_tool::Recording read;
        std::string why;
        EXPECT_FALSE(tacto_tool::ParseRecording(c.text, &read, &why));
        EXPECT_NE(why.find(c.error), std::string::npos) << why;
    }
}

// The limits: a file larger than a recording may be is not read; one whose answers change more
// often than the driver plays is refused before anything reaches the driver.
TEST_F(Recordings, ARecordingBeyondTheLimitsIsRefusedAndTheDriverKeepsWhatItPlays) {
    const std::string path = ::testing::TempDir() + "/large.jsonl";
    std::ofstream(path, std::ios::binary) << std::string(tacto_tool::kLargestRecording + 1, ' ');
    const tacto_tool::RecordingLoad large = tacto_tool::LoadRecordingFile(path);
    EXPECT_EQ(large.status, tacto_tool::RecordingLoad::Refused);
    EXPECT_NE(large.error.find("is larger than a recording may be (16777216 bytes)"),
              std::string::npos)
        << large.error;

    const tacto_tool::RecordingLoad touch =
        tacto_tool::LoadRecordingFile(ShippedPath("touch.jsonl"));
    ASSERT_EQ(touch.status, tacto_tool::RecordingLoad::Loaded) << touch.error;
    ASSERT_EQ(tacto_tool::PlayRecording(touch.recording, false).status,
              tacto_tool::PlayResult::Playing);
    tacto_tool::Recording busy = touch.recording;
    busy.polls.clear();
    for (DWORD i = 0; i < 5000; ++i)
        busy.polls.push_back({i * 10,
                              {{"GetTouchPadStatus", true, 0, {i % 2}},
                               {"GetDeviceStatus", true, 0, {1, 0, 0, 0}},
                               {"GetAbsData", true, 0, {3472, 2928, 0, 0}}}});
    busy.duration = 50000;
    const tacto_tool::PlayResult refused = tacto_tool::PlayRecording(busy, false);
    EXPECT_EQ(refused.status, tacto_tool::PlayResult::Refused);
    EXPECT_NE(refused.error.find("more than the simulated driver plays (at most 4096 answers"),
              std::string::npos)
        << refused.error;
    // Still the touch recording: its device status at the start.
    BYTE status[16] = {};
    ASSERT_EQ(IOCTL_GetDeviceStatus(0, status, sizeof status), TACTO_STATUS_SUCCESS);
    EXPECT_EQ(status[0], 1);
    machine_->advance_clock(1000);
    ASSERT_EQ(IOCTL_GetDeviceStatus(0, status, sizeof status), TACTO_STATUS_SUCCESS);
    EXPECT_EQ(status[4], 1) << "the finger that the touch recording has down at 1 s";
}

}  // namespace
