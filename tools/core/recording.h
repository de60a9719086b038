// Recordings of a device: what `tacto record` writes (the identity queries' answers, every
// setting, then the status queries' answers at each poll, as JSON Lines) and reads back whole
// and strictly, the image that the simulated driver plays, and the comparison of two recordings
// of one device. docs/recordings.md describes the format.
#ifndef TACTO_TOOLS_RECORDING_H
#define TACTO_TOOLS_RECORDING_H

#include <functional>
#include <string>
#include <vector>

#include "core/platform.h"
#include "watch.h"

namespace tacto_tool {

constexpr int kRecordingFormat = 1;
// What the reader takes: a file of at most this many bytes, each line at most this long.
constexpr size_t kLargestRecording = 16u << 20;
constexpr size_t kLongestRecordingLine = 1024;

// One query's answer: its reply as u32 words, or the last error it failed with.
struct RecordedAnswer {
    std::string query;  // the operation: GetVersion, GetAbsData, ...
    bool succeeded = true;
    DWORD error = 0;
    std::vector<DWORD> words;
    bool operator==(const RecordedAnswer& other) const {
        return query == other.query && succeeded == other.succeeded && error == other.error &&
               words == other.words;
    }
};

// A setting as recorded: where it lives, and its value or that it is not stored, or why it
// could not be read.
struct RecordedSetting {
    std::string name;
    DWORD id = 0;
    bool user_key = false;
    bool read = true;
    bool stored = false;
    DWORD value = 0;
    std::string error;
    bool operator==(const RecordedSetting& other) const {
        return name == other.name && id == other.id && user_key == other.user_key &&
               read == other.read && stored == other.stored && value == other.value &&
               error == other.error;
    }
};

// The status queries' answers at one poll, in the order of StatusQueries().
struct RecordedPoll {
    DWORD time = 0;  // milliseconds since the recording started
    std::vector<RecordedAnswer> answers;
};

struct Recording {
    // The head.
    std::string tool;     // the version of the tool that recorded it
    std::string library;  // the version of the library it ran
    std::string time;     // when it started, UTC, as 2027-01-03T11:20:00Z
    WORD store_mode = 2;
    std::string device_path;
    DWORD interval = 100;  // milliseconds between polls
    // The identity queries' answers, in the order of IdentityQueries(); every setting.
    std::vector<RecordedAnswer> identity;
    std::vector<RecordedSetting> settings;
    std::vector<RecordedPoll> polls;
    DWORD duration = 0;  // milliseconds: the last poll's time and one interval
};

// The lines of a recording: the head, identity and settings lines; one poll's lines; the end.
std::string RecordingStartText(const Recording& recording);
std::string RecordingPollText(const RecordedPoll& poll, size_t index);
std::string RecordingEndText(const Recording& recording);
std::string RecordingText(const Recording& recording);

// A recording's text read and checked whole: false with the reason, naming the line ("line 7:
// ..."), for a text that is not a whole recording of this format.
bool ParseRecording(const std::string& text, Recording* recording, std::string* error);

// A recording file read and checked: its recording, or why it is refused.
struct RecordingLoad {
    enum Status { Loaded, Unreadable, Refused } status = Loaded;
    std::string error;
    Recording recording;
};
RecordingLoad LoadRecordingFile(const std::string& path);

// Sends the identity queries and reads every setting: a recording's start, polled next.
Recording StartRecording(DWORD interval, const std::string& library, const std::string& time);
// The poll of a watch's answers at its last poll: a front-end that watches records what it
// polled without sending the queries again.
RecordedPoll PollOf(const StatusWatch& watch, DWORD time);
// The current time, UTC, as a recording's head gives it.
std::string RecordingTimeNow();

// A recording made poll by poll from the answers of a watch's polls: what RunRecording does, for
// a front-end that polls on its own (Tacto Panel's Live page).
class Recorder {
public:
    explicit Recorder(Recording start);  // as StartRecording gives it
    // The watch's answers at its last poll, at `time` ms since the start; false, nothing added,
    // once the text would grow past what the reader takes.
    bool Add(const StatusWatch& watch, DWORD time);
    const Recording& recording() const { return recording_; }
    // The recording whole: its duration the last poll's time and one interval.
    const Recording& Finish();

private:
    Recording recording_;
    size_t bytes_;
};

// How long a recording runs: `count` polls, or for `duration` milliseconds; both 0: until
// `stopped` says so.
struct RecordingRun {
    DWORD interval = 100;
    DWORD count = 0;
    DWORD duration = 0;
    std::string time;  // the head's time; empty: now
};
// Records: the start, then a poll every interval until the run is over, `stopped` gives true
// or the text would grow past what the reader takes; `polled` hears of each poll. Only queries
// that change nothing are sent.
Recording RunRecording(const RecordingRun& run, const WatchClock& clock,
                       const std::function<bool()>& stopped, const std::string& library,
                       const std::function<void(const RecordedPoll&)>& polled);

// The image that the simulated driver plays (driver/model.h): the identity answers at time 0,
// each status query's first answer and every change after it, the class-key settings recorded
// as stored. False with the reason for a recording beyond what the driver plays.
bool RecordingImage(const Recording& recording, bool loop, std::vector<BYTE>* image,
                    std::string* error);

// What playing a recording came to.
struct PlayResult {
    enum Status { Playing, Refused, NotTaken } status = Playing;
    std::string error;
    size_t answers = 0;        // the changes the driver plays
    size_t user_settings = 0;  // per-user settings written as recorded
    std::string user_problem;  // why per-user settings recorded as stored were not written
};
// Hands the image to the filter driver through its private control code, then writes the
// per-user settings that the recording has as stored. NotTaken: the driver is not there, or
// does not play recordings (only the simulated one does).
PlayResult PlayRecording(const Recording& recording, bool loop);
// Back to the driver's own answers.
bool StopPlaying(std::string* error);

// Whether `copy` shows the device of `original`: the same store mode and device path, identity
// answers and settings, each status query's first answer, and every change after it with the
// same answer within `tolerance` milliseconds of the original's (a change in the last
// `tolerance` ms of the shorter recording may be missing from the other). False with the first
// difference.
bool SameDevice(const Recording& original, const Recording& copy, DWORD tolerance,
                std::string* difference);

}  // namespace tacto_tool

#endif
