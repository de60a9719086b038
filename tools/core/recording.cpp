// Recordings: written a line at a time through nlohmann-json, read back whole and strictly
// (every line checked for its keys, their types and its place before the next is read), and
// turned into the image that the simulated driver plays.
#include "recording.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <set>

#include "catalogue.h"
#include "device.h"
#include "driver/model.h"
#include "files.h"
#include "info.h"
#include "invoke.h"
#include "json_text.h"
#include "settings.h"
#include "tacto.h"

namespace tacto_tool {
namespace {

const char kFormatName[] = "tacto";

// Stops a parse that goes deeper than a line of a recording does, or names a key twice.
struct NotALine {
    std::string why;
};

// The operations of the status queries, in the order a poll sends them.
const std::vector<std::string>& StatusOperations() {
    static const std::vector<std::string> operations = [] {
        std::vector<std::string> names;
        for (const auto& query : StatusQueries()) names.push_back(query.operation);
        return names;
    }();
    return operations;
}

// The words of a status query's reply: 16 bytes, but 4 for the touchpad status.
size_t StatusWords(const std::string& operation) {
    return operation == "GetTouchPadStatus" ? 1 : 4;
}

Json AnswerJson(Json line, const RecordedAnswer& answer) {
    if (answer.succeeded)
        line["words"] = answer.words;
    else
        line["error"] = answer.error;
    return line;
}

bool Dword(const Json& value, DWORD* result) {
    if (!value.is_number_unsigned() || value.get<unsigned long long>() > 0xFFFFFFFFull)
        return false;
    *result = DWORD(value.get<unsigned long long>());
    return true;
}

// One line as a JSON object of at most one level of arrays, no key named twice.
bool ParseLine(const std::string& line, Json* object, std::string* why) {
    std::set<std::string> keys;
    const auto check = [&](int depth, Json::parse_event_t event, Json& parsed) {
        const bool opens =
            event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        if (opens && depth >= 2) throw NotALine{"values nest deeper than a recording's do"};
        if (event == Json::parse_event_t::key && depth == 1 &&
            !keys.insert(parsed.get<std::string>()).second)
            throw NotALine{"the key \"" + parsed.get<std::string>() + "\" is given twice"};
        return true;
    };
    try {
        *object = Json::parse(line, check);
    } catch (const NotALine& bad) {
        *why = bad.why;
        return false;
    } catch (const Json::exception&) {
        *why = "not JSON";
        return false;
    }
    if (!object->is_object()) {
        *why = "not a JSON object";
        return false;
    }
    return true;
}

// Whether the object has exactly these keys.
bool HasKeys(const Json& object, std::initializer_list<const char*> keys) {
    if (object.size() != keys.size()) return false;
    for (const char* key : keys) {
        if (!object.contains(key)) return false;
    }
    return true;
}

std::string KeysText(std::initializer_list<const char*> keys) {
    std::string text;
    for (const char* key : keys) text += (text.empty() ? "" : ", ") + std::string(key);
    return text;
}

// The answer of a line that gives "words" (of `count` u32) or "error" besides `keys`.
bool ReadAnswer(const Json& line, const std::string& query, size_t count, RecordedAnswer* answer,
                std::string* why) {
    answer->query = query;
    if (line.contains("words")) {
        const Json& words = line["words"];
        if (!words.is_array() || words.size() != count) {
            *why = "\"words\" is not an array of " + std::to_string(count) + " numbers";
            return false;
        }
        for (const auto& word : words) {
            DWORD value = 0;
            if (!Dword(word, &value)) {
                *why = "a word of \"words\" is not a number from 0 to 4294967295";
                return false;
            }
            answer->words.push_back(value);
        }
        return true;
    }
    answer->succeeded = false;
    if (!Dword(line["error"], &answer->error) || answer->error == 0) {
        *why = "\"error\" is not an error number from 1 to 4294967295";
        return false;
    }
    return true;
}

// A string member of at most `longest` characters.
bool Text(const Json& line, const char* key, size_t longest, std::string* text, std::string* why) {
    if (!line[key].is_string() || line[key].get<std::string>().size() > longest) {
        *why = "\"" + std::string(key) + "\" is not a text of at most " + std::to_string(longest) +
               " characters";
        return false;
    }
    *text = line[key].get<std::string>();
    return true;
}

void PutWord(std::vector<BYTE>* bytes, DWORD word, size_t width = 4) {
    for (size_t i = 0; i < width; ++i) bytes->push_back(BYTE(word >> (8 * i)));
}

void Pad(std::vector<BYTE>* bytes) {
    while (bytes->size() % 4) bytes->push_back(0);
}

std::string Seconds(DWORD milliseconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%lu.%03lu s", static_cast<unsigned long>(milliseconds / 1000),
                  static_cast<unsigned long>(milliseconds % 1000));
    return text;
}

std::string AnswerText(const RecordedAnswer& answer) {
    if (!answer.succeeded) return "error " + std::to_string(answer.error);
    std::string text;
    for (DWORD word : answer.words) text += (text.empty() ? "" : " ") + std::to_string(word);
    return text;
}

}  // namespace

std::string RecordingStartText(const Recording& recording) {
    std::string text = JsonText({{"recording", kFormatName},
                                 {"format", kRecordingFormat},
                                 {"tool", recording.tool},
                                 {"library", recording.library},
                                 {"time", recording.time},
                                 {"store_mode", recording.store_mode},
                                 {"device_path", recording.device_path},
                                 {"interval", recording.interval}}) +
                       "\n";
    for (const auto& answer : recording.identity)
        text += JsonText(AnswerJson({{"identity", answer.query}}, answer)) + "\n";
    for (const auto& setting : recording.settings) {
        Json line = {
            {"setting", setting.name}, {"id", setting.id}, {"place", PlaceToken(setting.user_key)}};
        if (!setting.read)
            line["error"] = setting.error;
        else
            line["value"] = setting.stored ? Json(setting.value) : Json(nullptr);
        text += JsonText(line) + "\n";
    }
    return text;
}

std::string RecordingPollText(const RecordedPoll& poll, size_t index) {
    std::string text;
    for (const auto& answer : poll.answers) {
        text += JsonText(AnswerJson({{"poll", index}, {"time", poll.time}, {"query", answer.query}},
                                    answer)) +
                "\n";
    }
    return text;
}

std::string RecordingEndText(const Recording& recording) {
    return JsonText({{"end", kFormatName},
                     {"polls", recording.polls.size()},
                     {"duration", recording.duration}}) +
           "\n";
}

std::string RecordingText(const Recording& recording) {
    std::string text = RecordingStartText(recording);
    for (size_t i = 0; i < recording.polls.size(); ++i)
        text += RecordingPollText(recording.polls[i], i);
    return text + RecordingEndText(recording);
}

bool ParseRecording(const std::string& text, Recording* recording, std::string* error) {
    *recording = Recording{};
    const std::vector<IdentityQuery>& identity = IdentityQueries();
    const std::vector<std::string>& status = StatusOperations();
    size_t number = 0;  // the line being read
    bool ended = false;
    DWORD last_id = 0;
    std::string why;
    const auto fail = [&](const std::string& reason) {
        *error = "line " + std::to_string(number) + ": " + reason;
        return false;
    };
    if (text.empty()) {
        number = 1;
        return fail("the file is empty");
    }
    for (size_t start = 0; start < text.size();) {
        ++number;
        const size_t newline = text.find('\n', start);
        const size_t end = newline == std::string::npos ? text.size() : newline;
        const std::string line =
            text.substr(start, std::min(end - start, kLongestRecordingLine + 1));
        start = newline == std::string::npos ? text.size() : newline + 1;
        if (line.size() > kLongestRecordingLine)
            return fail("longer than " + std::to_string(kLongestRecordingLine) +
                        " bytes, more than any line of a recording");
        if (ended) return fail("text after the end line");
        if (line.empty()) return fail("an empty line");
        Json object;
        if (!ParseLine(line, &object, &why)) {
            return fail(number == 1 ? "not a tacto recording (" + why + ")" : why);
        }

        if (number == 1) {
            if (!object.contains("recording") || object["recording"] != kFormatName)
                return fail(
                    "not a tacto recording (the first line has no \"recording\": \"tacto\")");
            DWORD format = 0;
            if (!Dword(object.value("format", Json()), &format))
                return fail("\"format\" is not a number");
            if (format != DWORD(kRecordingFormat))
                return fail("recording format " + std::to_string(format) +
                            ", which this tacto does not read (it reads format " +
                            std::to_string(kRecordingFormat) + ")");
            const auto keys = {"recording", "format",     "tool",        "library",
                               "time",      "store_mode", "device_path", "interval"};
            if (!HasKeys(object, keys)) return fail("the head's keys are not " + KeysText(keys));
            DWORD mode = 0;
            if (!Text(object, "tool", 32, &recording->tool, &why) ||
                !Text(object, "library", 64, &recording->library, &why) ||
                !Text(object, "time", 32, &recording->time, &why) ||
                !Text(object, "device_path", MAX_PATH, &recording->device_path, &why))
                return fail(why);
            if (!Dword(object["store_mode"], &mode) || (mode != 2 && mode != 3))
                return fail("\"store_mode\" is not 2 or 3");
            recording->store_mode = WORD(mode);
            if (!Dword(object["interval"], &recording->interval) ||
                recording->interval < kShortestWatchInterval ||
                recording->interval > kLongestWatchInterval)
                return fail("\"interval\" is not a number of milliseconds from " +
                            std::to_string(kShortestWatchInterval) + " to " +
                            std::to_string(kLongestWatchInterval));
            continue;
        }

        const size_t identities = recording->identity.size();
        if (identities < identity.size()) {
            const std::string query = identity[identities].operation;
            if (!object.contains("identity") || object["identity"] != query)
                return fail("expected the identity answer of " + query);
            if (!HasKeys(object, {"identity", "words"}) && !HasKeys(object, {"identity", "error"}))
                return fail(
                    "an identity answer's keys are identity and words, or identity and error");
            RecordedAnswer answer;
            if (!ReadAnswer(object, query, identity[identities].size / 4, &answer, &why))
                return fail(why);
            recording->identity.push_back(answer);
            continue;
        }

        if (object.contains("setting")) {
            if (!recording->polls.empty()) return fail("a setting after the first poll");
            if (!HasKeys(object, {"setting", "id", "place", "value"}) &&
                !HasKeys(object, {"setting", "id", "place", "error"}))
                return fail("a setting's keys are setting, id, place and value, or error");
            RecordedSetting setting;
            if (!object["setting"].is_string()) return fail("\"setting\" is not a text");
            setting.name = object["setting"].get<std::string>();
            const Setting* known = nullptr;
            for (const auto& row : Settings()) {
                if (setting.name == row.name) known = &row;
            }
            if (!known) return fail("\"" + setting.name + "\" is not a setting");
            if (!Dword(object["id"], &setting.id) || setting.id != known->id)
                return fail("\"id\" is not " + setting.name + "'s id, " +
                            std::to_string(known->id));
            if (setting.id <= last_id) return fail("settings out of the order of their ids");
            last_id = setting.id;
            if (object["place"] != PlaceToken(true) && object["place"] != PlaceToken(false))
                return fail("\"place\" is not \"user\" or \"class\"");
            setting.user_key = object["place"] == PlaceToken(true);
            if (object.contains("error")) {
                setting.read = false;
                if (!Text(object, "error", 512, &setting.error, &why)) return fail(why);
            } else if (!object["value"].is_null()) {
                setting.stored = true;
                if (!Dword(object["value"], &setting.value))
                    return fail("\"value\" is not null or a number from 0 to 4294967295");
            }
            recording->settings.push_back(setting);
            continue;
        }

        if (object.contains("poll")) {
            if (!HasKeys(object, {"poll", "time", "query", "words"}) &&
                !HasKeys(object, {"poll", "time", "query", "error"}))
                return fail("a poll's keys are poll, time, query and words, or error");
            DWORD index = 0, time = 0;
            if (!Dword(object["poll"], &index)) return fail("\"poll\" is not a number");
            if (!Dword(object["time"], &time))
                return fail("\"time\" is not a number of milliseconds");
            std::vector<RecordedPoll>& polls = recording->polls;
            const bool next = polls.empty() || polls.back().answers.size() == status.size();
            const size_t expected = next ? polls.size() : polls.size() - 1;
            if (index != expected)
                return fail("poll " + std::to_string(index) + " where poll " +
                            std::to_string(expected) +
                            " was due (a line is missing or out of order)");
            const std::string query = status[next ? 0 : polls.back().answers.size()];
            if (object["query"] != query)
                return fail("expected the answer of " + query + " in poll " +
                            std::to_string(index));
            if (next) {
                if (!polls.empty() && time < polls.back().time)
                    return fail("time " + std::to_string(time) + " before the last poll's, " +
                                std::to_string(polls.back().time));
                polls.push_back({time, {}});
            } else if (time != polls.back().time) {
                return fail("a time other than the poll's, " + std::to_string(polls.back().time));
            }
            RecordedAnswer answer;
            if (!ReadAnswer(object, query, StatusWords(query), &answer, &why)) return fail(why);
            polls.back().answers.push_back(answer);
            continue;
        }

        if (object.contains("end")) {
            if (!HasKeys(object, {"end", "polls", "duration"}) || object["end"] != kFormatName)
                return fail("the end line's keys are end (\"tacto\"), polls and duration");
            DWORD polls = 0;
            if (!Dword(object["polls"], &polls) || polls != recording->polls.size())
                return fail("the end line counts other polls than the " +
                            std::to_string(recording->polls.size()) + " before it");
            if (!recording->polls.empty() &&
                recording->polls.back().answers.size() != status.size())
                return fail("the last poll lacks answers");
            if (!Dword(object["duration"], &recording->duration) ||
                (!recording->polls.empty() && recording->duration < recording->polls.back().time))
                return fail(
                    "\"duration\" is not a number of milliseconds from the last poll's time on");
            ended = true;
            continue;
        }
        return fail("not a line of a recording (no identity, setting, poll or end)");
    }
    if (!ended) {
        ++number;
        return fail("the recording ends before its end line (it was cut short)");
    }
    return true;
}

RecordingLoad LoadRecordingFile(const std::string& path) {
    RecordingLoad load;
    std::vector<BYTE> bytes;
    switch (ReadFileBytes(path, kLargestRecording, &bytes, &load.error)) {
        case FileRead::Done:
            break;
        case FileRead::TooLarge:
            load.status = RecordingLoad::Refused;
            load.error = path + " is larger than a recording may be (" +
                         std::to_string(kLargestRecording) + " bytes)";
            return load;
        case FileRead::Failed:
            load.status = RecordingLoad::Unreadable;
            return load;
    }
    std::string why;
    if (!ParseRecording(std::string(bytes.begin(), bytes.end()), &load.recording, &why)) {
        load.status = RecordingLoad::Refused;
        load.error = path + ": " + why;
    }
    return load;
}

Recording StartRecording(DWORD interval, const std::string& library, const std::string& time) {
    Recording recording;
    recording.tool = TACTO_VERSION_STRING;
    recording.library = library;
    recording.time = time;
    const DeviceState device = ReadDeviceState();
    recording.store_mode = device.store_mode;
    recording.device_path = device.path;
    recording.interval = interval;
    for (const auto& query : IdentityQueries()) {
        std::vector<BYTE> reply(query.size);
        RecordedAnswer answer;
        answer.query = query.operation;
        SetLastError(ERROR_SUCCESS);
        answer.succeeded = query.send(reply.data(), DWORD(query.size)) == TACTO_STATUS_SUCCESS;
        if (answer.succeeded)
            answer.words = Words32(reply, 0, reply.size());
        else
            answer.error = GetLastError();
        recording.identity.push_back(answer);
    }
    for (const auto& setting : Settings()) {
        const SettingRow row = ReadSetting(setting);
        recording.settings.push_back(
            {row.name, row.id, row.user_key, row.read, row.stored, row.value, row.error});
    }
    return recording;
}

RecordedPoll PollOf(const StatusWatch& watch, DWORD time) {
    RecordedPoll poll{time, {}};
    const std::vector<std::string>& operations = StatusOperations();
    for (size_t i = 0; i < watch.answers().size() && i < operations.size(); ++i) {
        const WatchAnswer& watched = watch.answers()[i];
        poll.answers.push_back({operations[i], watched.succeeded, watched.error, watched.words});
    }
    return poll;
}

std::string RecordingTimeNow() {
    const std::time_t now = std::time(nullptr);
    char text[32] = "";
    if (const std::tm* utc = std::gmtime(&now))
        std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", utc);
    return text;
}

Recorder::Recorder(Recording start)
    : recording_(std::move(start)),
      // Room for the end line, whatever it counts.
      bytes_(RecordingStartText(recording_).size() + 64) {}

bool Recorder::Add(const StatusWatch& watch, DWORD time) {
    RecordedPoll poll = PollOf(watch, time);
    // The clock of a poll never runs back, even where the clock it reads does.
    if (!recording_.polls.empty() && poll.time < recording_.polls.back().time)
        poll.time = recording_.polls.back().time;
    const size_t more = RecordingPollText(poll, recording_.polls.size()).size();
    if (bytes_ + more > kLargestRecording) return false;
    bytes_ += more;
    recording_.polls.push_back(std::move(poll));
    return true;
}

const Recording& Recorder::Finish() {
    recording_.duration =
        recording_.polls.empty() ? 0 : recording_.polls.back().time + recording_.interval;
    return recording_;
}

Recording RunRecording(const RecordingRun& run, const WatchClock& clock,
                       const std::function<bool()>& stopped, const std::string& library,
                       const std::function<void(const RecordedPoll&)>& polled) {
    Recorder recorder(
        StartRecording(run.interval, library, run.time.empty() ? RecordingTimeNow() : run.time));
    StatusWatch watch(StatusQueries());
    for (DWORD index = 0; run.count == 0 || index < run.count; ++index) {
        if (index > 0) clock.wait(run.interval);
        if (stopped()) break;
        const DWORD time = DWORD(std::lround(clock.seconds() * 1000));
        if (run.duration && index > 0 && time >= run.duration) break;
        watch.Poll(time / 1000.0, nullptr);
        if (!recorder.Add(watch, time)) break;
        polled(recorder.recording().polls.back());
    }
    return recorder.Finish();
}

bool RecordingImage(const Recording& recording, bool loop, std::vector<BYTE>* image,
                    std::string* error) {
    std::vector<BYTE> settings, answers;
    DWORD setting_count = 0, answer_count = 0;
    for (const auto& setting : recording.settings) {
        if (setting.user_key || !setting.stored) continue;
        PutWord(&settings, setting.value);
        PutWord(&settings, DWORD(setting.name.size()));
        for (char unit : setting.name) PutWord(&settings, BYTE(unit), 2);
        Pad(&settings);
        ++setting_count;
    }
    // Each function's last answer in the image: only a change is added.
    std::map<unsigned, RecordedAnswer> last;
    const auto add = [&](DWORD time, const RecordedAnswer& answer) {
        const Operation* operation = FindOperation(answer.query);
        if (!operation) return true;  // (the reader takes only the queries it knows)
        const auto found = last.find(operation->function);
        if (found != last.end() && found->second == answer) return true;
        if (!answer.succeeded && (answer.error == 0 || answer.error > 0xFFFF)) {
            *error = answer.query + " failed at " + Seconds(time) + " with error " +
                     std::to_string(answer.error) + ", which the simulated driver cannot answer";
            return false;
        }
        last[operation->function] = answer;
        PutWord(&answers, time);
        PutWord(&answers, operation->function, 2);
        PutWord(&answers, answer.succeeded ? DWORD(answer.words.size() * 4) : 0, 2);
        PutWord(&answers, answer.succeeded ? 0 : answer.error);
        for (DWORD word : answer.words) PutWord(&answers, word);
        ++answer_count;
        return true;
    };
    for (const auto& answer : recording.identity) {
        if (!add(0, answer)) return false;
    }
    for (const auto& poll : recording.polls) {
        for (const auto& answer : poll.answers) {
            if (!add(poll.time, answer)) return false;
        }
    }
    const size_t size = KOVO_RECORDING_HEADER_SIZE + settings.size() + answers.size();
    if (answer_count > KOVO_RECORDING_ANSWERS || size > KOVO_RECORDING_IMAGE) {
        *error = "the recording's answers change " + std::to_string(answer_count) +
                 " times, more than the simulated driver plays (at most " +
                 std::to_string(KOVO_RECORDING_ANSWERS) + " answers in " +
                 std::to_string(KOVO_RECORDING_IMAGE) + " bytes; this one needs " +
                 std::to_string(size) + ")";
        return false;
    }
    image->clear();
    PutWord(image, KOVO_RECORDING_MAGIC);
    PutWord(image, KOVO_RECORDING_VERSION);
    PutWord(image, loop ? KOVO_RECORDING_LOOP : 0);
    PutWord(image, recording.duration);
    PutWord(image, setting_count);
    PutWord(image, answer_count);
    image->insert(image->end(), settings.begin(), settings.end());
    image->insert(image->end(), answers.begin(), answers.end());
    return true;
}

namespace {

// Sends one block of the private control code; 0, or the last error.
DWORD SendPrivate(HANDLE device, DWORD command, DWORD first, DWORD second,
                  const BYTE* bytes = nullptr, DWORD count = 0) {
    std::vector<BYTE> block;
    PutWord(&block, command);
    PutWord(&block, first);
    PutWord(&block, second);
    if (count) block.insert(block.end(), bytes, bytes + count);
    DWORD returned = 0;
    if (DeviceIoControl(device, KOVO_PRIVATE_CODE, block.data(), DWORD(block.size()), nullptr, 0,
                        &returned, nullptr))
        return ERROR_SUCCESS;
    return GetLastError();
}

std::string NotTakenText(DWORD error) {
    if (error == KOVO_INVALID_FUNCTION)
        return "the driver at " + DevicePath() +
               " does not play recordings: only the simulated Kovo filter driver does";
    return "the driver refused the recording (error " + std::to_string(error) + ")";
}

// Sends the private code with these commands; 0, or the last error of the open or the request.
DWORD WithDevice(const std::function<DWORD(HANDLE)>& send) {
    HANDLE device = CreateFileA(DevicePath().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (device == INVALID_HANDLE_VALUE) return GetLastError();
    const DWORD error = send(device);
    CloseHandle(device);
    return error;
}

}  // namespace

PlayResult PlayRecording(const Recording& recording, bool loop) {
    PlayResult result;
    std::vector<BYTE> image;
    if (!RecordingImage(recording, loop, &image, &result.error)) {
        result.status = PlayResult::Refused;
        return result;
    }
    if (const DWORD open_error = OpenDriverError()) {
        result.status = PlayResult::NotTaken;
        result.error = DriverNotLoaded(open_error);
        return result;
    }
    // The image in parts that fit the private code's block, then played whole.
    constexpr DWORD kPart = KOVO_STAGING - sizeof(KovoPrivateBlock);
    const DWORD error = WithDevice([&](HANDLE device) {
        for (DWORD at = 0; at < image.size(); at += kPart) {
            const DWORD count = std::min<DWORD>(kPart, DWORD(image.size()) - at);
            if (const DWORD e = SendPrivate(device, KOVO_PRIVATE_PLAY_PART, at, count,
                                            image.data() + at, count))
                return e;
        }
        return SendPrivate(device, KOVO_PRIVATE_PLAY, DWORD(image.size()), 0);
    });
    if (error != ERROR_SUCCESS) {
        result.status = PlayResult::NotTaken;
        result.error = NotTakenText(error);
        return result;
    }
    result.answers = size_t(image[20]) | size_t(image[21]) << 8 | size_t(image[22]) << 16;
    // The per-user settings recorded as stored, where this machine keeps them under that key too.
    for (const auto& recorded : recording.settings) {
        if (!recorded.user_key || !recorded.stored) continue;
        const Setting* setting = FindSetting(recorded.name);
        if (!setting || !UnderUserKey(setting->id)) continue;
        std::string why;
        if (WriteSetting(*setting, recorded.value, &why)) {
            ++result.user_settings;
        } else if (result.user_problem.empty()) {
            result.user_problem = recorded.name + " not written: " + why;
        }
    }
    return result;
}

bool StopPlaying(std::string* error) {
    const DWORD status = WithDevice(
        [](HANDLE device) { return SendPrivate(device, KOVO_PRIVATE_STOP_PLAYING, 0, 0); });
    if (status == ERROR_SUCCESS) return true;
    *error = OpenDriverError() ? DriverNotLoaded(status) : NotTakenText(status);
    return false;
}

namespace {

struct Change {
    DWORD time;
    RecordedAnswer answer;
};

// Each status query's first answer and every change after it.
std::vector<Change> Changes(const Recording& recording, size_t query) {
    std::vector<Change> changes;
    for (const auto& poll : recording.polls) {
        if (query >= poll.answers.size()) continue;
        if (changes.empty() || !(changes.back().answer == poll.answers[query]))
            changes.push_back({poll.time, poll.answers[query]});
    }
    return changes;
}

DWORD LastPoll(const Recording& recording) {
    return recording.polls.empty() ? 0 : recording.polls.back().time;
}

}  // namespace

bool SameDevice(const Recording& original, const Recording& copy, DWORD tolerance,
                std::string* difference) {
    if (original.store_mode != copy.store_mode || original.device_path != copy.device_path) {
        *difference = "another store mode or device path";
        return false;
    }
    for (size_t i = 0; i < std::max(original.identity.size(), copy.identity.size()); ++i) {
        if (i >= original.identity.size() || i >= copy.identity.size() ||
            !(original.identity[i] == copy.identity[i])) {
            *difference = "identity answer " + std::to_string(i) + " differs";
            return false;
        }
    }
    if (original.settings != copy.settings) {
        for (size_t i = 0; i < std::min(original.settings.size(), copy.settings.size()); ++i) {
            if (!(original.settings[i] == copy.settings[i])) {
                *difference = "the setting " + original.settings[i].name + " differs";
                return false;
            }
        }
        *difference = "other settings";
        return false;
    }
    const std::vector<std::string>& status = StatusOperations();
    for (size_t query = 0; query < status.size(); ++query) {
        const std::vector<Change> a = Changes(original, query), b = Changes(copy, query);
        for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
            if (i < a.size() && i < b.size()) {
                const DWORD apart =
                    a[i].time > b[i].time ? a[i].time - b[i].time : b[i].time - a[i].time;
                // The first answers are those at the start, whenever the first poll came.
                if (a[i].answer == b[i].answer && (i == 0 || apart <= tolerance)) continue;
                *difference = status[query] + ": change " + std::to_string(i) + " is " +
                              AnswerText(a[i].answer) + " at " + Seconds(a[i].time) +
                              " in the original, " + AnswerText(b[i].answer) + " at " +
                              Seconds(b[i].time) + " in the copy";
                return false;
            }
            // A change past the other's last poll but one interval was not seen there.
            const bool in_original = i < a.size();
            const Change& extra = in_original ? a[i] : b[i];
            const DWORD other_last = LastPoll(in_original ? copy : original);
            if (extra.time + tolerance >= other_last) continue;
            *difference = status[query] + ": " + AnswerText(extra.answer) + " at " +
                          Seconds(extra.time) + " only in the " +
                          (in_original ? "original" : "copy");
            return false;
        }
    }
    return true;
}

}  // namespace tacto_tool
