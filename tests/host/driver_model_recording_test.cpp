// The driver model playing a recording image: each played query answers what was recorded at the
// time since the load, the log and the refusals stay what they are without a recording, and an
// image that the model does not allow is refused whole, the model keeping what it played. The
// images are written out here byte by byte as driver/README.md lays them out.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/operation_table.h"
#include "driver/model.h"

namespace tacto_test {
namespace {

using Bytes = std::vector<uint8_t>;

// Writes the low byte first, so an image has the same bytes whatever the byte order of the machine
// that builds it. Bits above the width are dropped: 0x1234 with width 2 appends 34 12 in hex.
void Put(Bytes* bytes, uint32_t value, int width = 4) {
    for (int i = 0; i < width; ++i) bytes->push_back(uint8_t(value >> (8 * i)));
}

// One recorded answer: its time is in milliseconds since the load, and its reply is given as
// 32-bit words, so a reply built here is a multiple of four bytes long. A failure has a nonzero
// status and no words.
struct Answer {
    uint32_t time;
    uint32_t function;
    uint32_t status;
    std::vector<uint32_t> words;
};

struct Value {
    std::u16string name;
    uint32_t value;
};

// Lays out the header, then the class-key values, then the answers. Both counts come from the
// vectors, so they agree with what follows, but nothing else is checked: the refusal tests rely on
// building images here that the model must not accept.
Bytes Image(uint32_t flags, uint32_t duration, const std::vector<Value>& values,
            const std::vector<Answer>& answers) {
    Bytes image;
    for (uint32_t word :
         {0x4345524Bu, 1u, flags, duration, uint32_t(values.size()), uint32_t(answers.size())})
        Put(&image, word);
    for (const Value& v : values) {
        Put(&image, v.value);
        Put(&image, uint32_t(v.name.size()));
        // The length before the name counts 16-bit units and the name has no terminator. A name
        // with an odd number of units is then filled up with zeros to a multiple of four bytes:
        // "Other" takes 10 bytes and gets 2 more.
        for (char16_t unit : v.name) Put(&image, unit, 2);
        while (image.size() % 4) image.push_back(0);
    }
    for (const Answer& a : answers) {
        Put(&image, a.time);
        Put(&image, a.function, 2);
        // The reply length is in bytes, not words: four words are written as 16. It shares one
        // 32-bit word with the function number, which makes the fixed part of an answer 12 bytes.
        Put(&image, uint32_t(a.words.size() * 4), 2);
        Put(&image, a.status);
        for (uint32_t word : a.words) Put(&image, word);
    }
    return image;
}

// The absolute data at 0, 100 and 200 ms (a failure at 200), 300 ms long.
const std::vector<Answer> kAbsolute = {
    {0, KOVO_FUNCTION_GetAbsData, 0, {10, 20, 0, 0}},
    {100, KOVO_FUNCTION_GetAbsData, 0, {11, 21, 5, 1}},
    {200, KOVO_FUNCTION_GetAbsData, KOVO_BUS_RESET, {}},
};

// The class-key name the caller's memory holds, for the class-key reads below, in as much memory
// as the model reads of a name.
const char16_t kName[KOVO_NAME_UNITS] = u"EnableFB";

// Plays the part of the driver's access to its caller's memory by copying within the test's own
// process. The address has 32 bits, so the memory named must lie in the low 4 GiB for the widened
// pointer to reach it.
uint32_t ReadCaller(void*, uint32_t, uint32_t address, void* into, uint32_t size) {
    std::memcpy(into, reinterpret_cast<const void*>(uintptr_t(address)), size);
    return KOVO_OK;
}

// Gives each test a new model whose clock is the field below. Time stands still until a test
// assigns it, so the answer due at a given millisecond can be checked exactly.
class ModelRecording : public ::testing::Test {
protected:
    // The fixture itself is the host's context, which is how the static clock function finds the
    // time of the running test.
    void SetUp() override {
        const KovoHost host{this, ReadCaller, nullptr, &ModelRecording::Clock};
        ASSERT_EQ(kovo_model_init(model.get(), &host), KOVO_OK);
    }

    static uint32_t Clock(void* context) { return static_cast<ModelRecording*>(context)->now; }

    struct Reply {
        uint32_t status;
        Bytes bytes;
    };
    // Sends one request and returns its status with just the bytes that the model says it
    // returned. The output starts as 0xCC, so a byte that is counted but not written shows up in a
    // comparison.
    Reply Send(uint32_t function, const Bytes& input, uint32_t output_length) {
        Bytes output(output_length, 0xCC);
        uint32_t returned = 0;
        const KovoRequest request{KOVO_PDFILTR, KOVO_CONTROL_CODE(function), 7,
                                  input.data(), uint32_t(input.size()),      output.data(),
                                  output_length};
        const uint32_t status = kovo_model_control(model.get(), &request, &returned);
        output.resize(returned);
        return {status, output};
    }
    Reply AbsData() { return Send(KOVO_FUNCTION_GetAbsData, {}, 16); }

    // The time of the clock at this call is time 0 of the recording, so a test sets the clock
    // before it plays an image.
    uint32_t Play(const Bytes& image) {
        return kovo_model_play(model.get(), image.data(), uint32_t(image.size()));
    }

    // A class-key read of kName: the status and the value.
    Reply ReadValue() {
        // The block of a class-key request is 2 + 20 bytes. The fields not set below stay zero.
        Bytes block(22, 0);
        block[2] = 1;  // read
        block[6] = 3;  // the mouse class key
        const uint32_t address = uint32_t(uintptr_t(kName));
        // The address of the name goes into bytes 14 to 17, low byte first, and comes back to
        // ReadCaller when the model fetches the name.
        for (int i = 0; i < 4; ++i) block[14 + i] = uint8_t(address >> (8 * i));
        return Send(KOVO_FUNCTION_ReadRegDw, block, 4);
    }

    // Starting away from 0 tells the time since the load from the bare clock value: taken as a
    // time in the recording, 1000 would already be past the end of kAbsolute.
    uint32_t now = 1000;
    std::unique_ptr<KovoModel> model = std::make_unique<KovoModel>();
};

Bytes Words(std::initializer_list<uint32_t> words) {
    Bytes bytes;
    for (uint32_t word : words) Put(&bytes, word);
    return bytes;
}

TEST_F(ModelRecording, EachQueryAnswersWhatWasRecordedAtTheTimeSinceTheLoad) {
    ASSERT_EQ(Play(Image(0, 300, {}, kAbsolute)), KOVO_OK);
    struct Case {
        uint32_t since;
        uint32_t status;
        Bytes bytes;
    };
    // An answer holds from its own time until the next one's, so both sides of each change are
    // tried: 99 still gives the answer of 0, and 100 gives the new one. Without the loop flag the
    // last answer stays after the 300 ms are over.
    const Case cases[] = {
        {0, KOVO_OK, Words({10, 20, 0, 0})},
        {99, KOVO_OK, Words({10, 20, 0, 0})},
        {100, KOVO_OK, Words({11, 21, 5, 1})},
        {199, KOVO_OK, Words({11, 21, 5, 1})},
        {200, KOVO_BUS_RESET, {}},
        {4900, KOVO_BUS_RESET, {}},  // the last after the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.since);
        now = 1000 + c.since;
        const Reply reply = AbsData();
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(reply.bytes, c.bytes);
    }
    // A query the recording does not name answers as ever.
    const Reply version = Send(KOVO_FUNCTION_GetVersion, Bytes(18, 0), 16);
    EXPECT_EQ(version.bytes, Words({8, 2, 1040, 0}));

    // Looping: the same answers again every 300 ms; the clock wrapping past 2^32 too.
    now = 0xFFFFFF00u;
    // The load is 256 ms before the 32-bit clock wraps. The first round is asked at 150 ms, before
    // the wrap, and the second at 450 ms, when the clock reads 194. Unsigned subtraction still
    // gives 450, and 450 modulo 300 is 150, where the answer recorded at 100 holds.
    ASSERT_EQ(Play(Image(KOVO_RECORDING_LOOP, 300, {}, kAbsolute)), KOVO_OK);
    for (const uint32_t since : {0u, 300u, 600u}) {
        now = 0xFFFFFF00u + since + 150;
        EXPECT_EQ(AbsData().bytes, Words({11, 21, 5, 1})) << since;
    }
    // This is 1150 ms after the load, which is 250 ms into the fourth round, so the failure
    // recorded at 200 is due.
    now = 0xFFFFFF00u + 3 * 300 + 250;
    EXPECT_EQ(AbsData().status, KOVO_BUS_RESET);

    // Once the playing stops, the model goes back to its own absolute data, which differs from
    // every recorded answer.
    kovo_model_stop_playing(model.get());
    EXPECT_EQ(AbsData().bytes, Words({3472, 2928, 0, 0}));
}

// A request the model refuses is refused as without a recording; a caller's smaller buffer takes
// the recorded answer cut to its size; the log is the same; a scripted answer comes first.
TEST_F(ModelRecording, OnlyARequestTheModelAnswersTakesARecordedAnswer) {
    // All three answers are recorded at time 0 and the clock does not move in this test, so they
    // stay due throughout. What differs between the cases is the request alone.
    ASSERT_EQ(Play(Image(0, 300, {},
                         {{0, KOVO_FUNCTION_GetTouchPadStatus, 0, {0x55}},
                          {0, KOVO_FUNCTION_GetDevCaps, 0, {92, 7, 8}},
                          {0, KOVO_FUNCTION_GetAbsData, 0, {10, 20, 30, 40}}})),
              KOVO_OK);
    struct Case {
        const char* name;
        uint32_t function;
        Bytes input;
        uint32_t output;
        uint32_t status;
        Bytes bytes;
    };
    Bytes caps = Words({92, 7, 8});
    // The recording holds 12 of the 92 bytes, so the model has to supply 80 zeros after them.
    caps.resize(92);
    const Case cases[] = {
        {"a fixed reply into a smaller buffer",
         KOVO_FUNCTION_GetTouchPadStatus,
         {},
         2,
         KOVO_INVALID_PARAMETER,
         {}},
        {"input that the query takes none of",
         KOVO_FUNCTION_GetTouchPadStatus,
         {0, 0, 1, 2},
         4,
         KOVO_INVALID_PARAMETER,
         {}},
        {"the recorded answer", KOVO_FUNCTION_GetTouchPadStatus, {}, 4, KOVO_OK, Words({0x55})},
        {"a shorter recorded reply, zero-extended",
         KOVO_FUNCTION_GetDevCaps,
         {},
         92,
         KOVO_OK,
         caps},
        {"the caller's size", KOVO_FUNCTION_GetAbsData, {}, 6, KOVO_OK, {10, 0, 0, 0, 20, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Reply reply = Send(c.function, c.input, c.output);
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(reply.bytes, c.bytes);
    }
    // The failure is queued for one request. The recording has an answer for that same query, so
    // the status shows which of the two is taken first.
    ASSERT_EQ(kovo_model_fail(model.get(), KOVO_INVALID_FUNCTION, 1), KOVO_OK);
    EXPECT_EQ(AbsData().status, KOVO_INVALID_FUNCTION);

    // The same requests without the recording are logged alike (but for what they answered).
    std::vector<KovoRecord> played(model->log, model->log + model->log_count);
    // The log has to be copied before this reset, which empties it and also ends the playing. The
    // second round therefore starts from a model without a recording.
    kovo_model_reset(model.get());
    for (const Case& c : cases) Send(c.function, c.input, c.output);
    ASSERT_EQ(kovo_model_fail(model.get(), KOVO_INVALID_FUNCTION, 1), KOVO_OK);
    AbsData();
    // This must be a fatal check, because the loop below uses one index for both logs.
    ASSERT_EQ(model->log_count, played.size());
    for (size_t i = 0; i < played.size(); ++i) {
        const KovoRecord& a = played[i];
        const KovoRecord& b = model->log[i];
        EXPECT_EQ(a.code, b.code) << i;
        EXPECT_EQ(a.input_length, b.input_length) << i;
        EXPECT_EQ(a.output_length, b.output_length) << i;
        EXPECT_EQ(std::memcmp(a.input, b.input, a.input_length), 0) << i;
    }
}

// The first read shows that a new model does not hold the value, so the later 4 can only come from
// the image. It is recorded as "enablefb" and read as "EnableFB", so names match whatever their
// case. The second image replaces the stored values and does not add to them.
TEST_F(ModelRecording, ClassKeyValuesStartAsRecorded) {
    ASSERT_EQ(ReadValue().status, KOVO_NOT_FOUND);
    ASSERT_EQ(Play(Image(0, 0, {{u"Other", 1}, {u"enablefb", 4}}, {})), KOVO_OK);
    const Reply reply = ReadValue();
    EXPECT_EQ(reply.status, KOVO_OK);
    EXPECT_EQ(reply.bytes, Words({4}));
    ASSERT_EQ(Play(Image(0, 0, {{u"Other", 1}}, {})), KOVO_OK);
    EXPECT_EQ(ReadValue().status, KOVO_NOT_FOUND) << "a value not recorded is not stored";
}

// Every image that driver/README.md does not allow is refused with 87 and the model plays on
// what it played.
TEST_F(ModelRecording, AnImageItDoesNotAllowIsRefusedWholeAndTheLastOnePlaysOn) {
    const Bytes good = Image(0, 300, {}, kAbsolute);
    ASSERT_EQ(Play(good), KOVO_OK);
    // Takes the image by value, so `good` stays as it is for the next case. Despite its name it
    // overwrites bytes at any offset, header fields included, and the offset plus the width must
    // lie within the image.
    const auto answer_at = [](Bytes image, size_t offset, uint32_t value, int width) {
        for (int i = 0; i < width; ++i) image[offset + size_t(i)] = uint8_t(value >> (8 * i));
        return image;
    };
    // `good` has no class-key values, so its answers follow the header directly. The function
    // number of the first one is 4 bytes further on, after its time.
    const size_t first = KOVO_RECORDING_HEADER_SIZE;  // the first answer of `good`
    // One answer more than the model plays, each of them acceptable by itself, so that the number
    // is the sole reason to refuse the image.
    std::vector<Answer> many(KOVO_RECORDING_ANSWERS + 1,
                             {0, KOVO_FUNCTION_GetTouchPadStatus, 0, {}});
    struct Case {
        const char* name;
        Bytes image;
    };
    // Each case breaks one rule and keeps to the others, so that a refusal points to that rule.
    // The answer cut short, for example, loses the 4 bytes of its status, since the last answer of
    // `good` has no reply after it.
    const Case cases[] = {
        {"empty", {}},
        {"a header cut short", Bytes(good.begin(), good.begin() + 20)},
        {"another magic", answer_at(good, 0, 0x4345524C, 4)},
        {"version 2", answer_at(good, 4, 2, 4)},
        {"an unknown flag", answer_at(good, 8, 2, 4)},
        {"an answer cut short", Bytes(good.begin(), good.end() - 4)},
        {"a byte after the last answer",
         [&] {
             Bytes longer = good;
             longer.push_back(0);
             return longer;
         }()},
        {"an answer after the duration", Image(0, 150, {}, kAbsolute)},
        {"answers out of the order of their times",
         Image(0, 300, {}, {kAbsolute[1], kAbsolute[0]})},
        {"a function that keeps a setting",
         Image(0, 300, {}, {{0, KOVO_FUNCTION_SetSensitivity, 0, {}}})},
        {"a function the model does not serve", answer_at(good, first + 4, 0xBFF, 2)},
        {"a reply longer than the query's",
         Image(0, 300, {}, {{0, KOVO_FUNCTION_GetTouchPadStatus, 0, {1, 2}}})},
        {"a failure with reply bytes",
         Image(0, 300, {}, {{0, KOVO_FUNCTION_GetAbsData, KOVO_BUS_RESET, {1}}})},
        {"a status above 65535", Image(0, 300, {}, {{0, KOVO_FUNCTION_GetAbsData, 0x10000, {}}})},
        {"a name twice, in another case", Image(0, 0, {{u"EnableFB", 1}, {u"ENABLEFB", 2}}, {})},
        {"a name with a zero unit", Image(0, 0, {{std::u16string(u"Ab\0c", 4), 1}}, {})},
        {"a name of 128 units", Image(0, 0, {{std::u16string(128, u'a'), 1}}, {})},
        {"more class-key values than the model keeps",
         [] {
             std::vector<Value> values;
             // The `<=` makes one value too many. The names run "aa", "ab" and so on, so that the
             // image is not refused for a repeated name instead.
             for (uint32_t i = 0; i <= KOVO_CLASS_KEY_VALUES; ++i)
                 values.push_back({std::u16string{u'a', char16_t(u'a' + i)}, 0});
             return Image(0, 0, values, {});
         }()},
        {"more answers than it plays", Image(0, 0, {}, many)},
    };
    // The second answer of `good` is due 100 ms after its load. Getting it after each refusal
    // shows that the old recording still plays and kept its load time. The clock then goes back,
    // so that each image is tried at the time `good` was loaded.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Play(c.image), KOVO_INVALID_PARAMETER);
        now = 1100;
        EXPECT_EQ(AbsData().bytes, Words({11, 21, 5, 1}));
        now = 1000;
    }
}

// Through the private control code: the image in parts, each following on from the last, then
// played whole; a part out of its place or a length other than the parts' is refused.
TEST_F(ModelRecording, ThePrivateCodeTakesTheImageInParts) {
    const Bytes image = Image(0, 300, {}, kAbsolute);
    // Builds a private command: three 32-bit words, then the bytes of a part. For a part the words
    // after the command are its offset in the image and its length; for playing, the first of them
    // is the length of the whole image.
    const auto command = [&](uint32_t what, uint32_t first, uint32_t second, const Bytes& bytes) {
        Bytes block;
        for (uint32_t word : {what, first, second}) Put(&block, word);
        block.insert(block.end(), bytes.begin(), bytes.end());
        uint32_t returned = 0;
        const KovoRequest request{KOVO_PDFILTR,           KOVO_PRIVATE_CODE, 7, block.data(),
                                  uint32_t(block.size()), nullptr,           0};
        return kovo_model_control(model.get(), &request, &returned);
    };
    // The image is 92 bytes long. Byte 30 lies inside the first answer, 6 bytes past the 24-byte
    // header, so a part may end in the middle of a record.
    const Bytes head(image.begin(), image.begin() + 30), tail(image.begin() + 30, image.end());
    EXPECT_EQ(command(KOVO_PRIVATE_PLAY_PART, 0, 30, head), KOVO_OK);
    // With 30 bytes taken, offset 10 would overlap them and offset 31 would leave a gap of one
    // byte.
    for (const uint32_t offset : {10u, 31u}) {
        EXPECT_EQ(command(KOVO_PRIVATE_PLAY_PART, offset, uint32_t(tail.size()), tail),
                  KOVO_INVALID_PARAMETER)
            << offset;
    }
    EXPECT_EQ(command(KOVO_PRIVATE_PLAY_PART, 30, uint32_t(tail.size()) + 1, tail),
              KOVO_INVALID_PARAMETER)
        << "more bytes than follow the block";
    // The tail is accepted in its place after three refusals, so a refused part does not lose the
    // parts taken before it.
    EXPECT_EQ(command(KOVO_PRIVATE_PLAY_PART, 30, uint32_t(tail.size()), tail), KOVO_OK);
    // Asking to play 91 bytes when 92 have come is refused and also discards the parts. The right
    // length then fails too, and the image must be sent again from offset 0.
    EXPECT_EQ(command(KOVO_PRIVATE_PLAY, uint32_t(image.size()) - 1, 0, {}),
              KOVO_INVALID_PARAMETER);
    EXPECT_EQ(AbsData().bytes, Words({3472, 2928, 0, 0})) << "nothing played yet";
    EXPECT_EQ(command(KOVO_PRIVATE_PLAY, uint32_t(image.size()), 0, {}), KOVO_INVALID_PARAMETER)
        << "the parts were let go";
    EXPECT_EQ(command(KOVO_PRIVATE_PLAY_PART, 0, 30, head), KOVO_OK);
    EXPECT_EQ(command(KOVO_PRIVATE_PLAY_PART, 30, uint32_t(tail.size()), tail), KOVO_OK);
    EXPECT_EQ(command(KOVO_PRIVATE_PLAY, uint32_t(image.size()), 0, {}), KOVO_OK);
    EXPECT_EQ(AbsData().bytes, Words({10, 20, 0, 0}));
    // The two logged requests are the AbsData calls before and after the playing starts.
    EXPECT_EQ(model->log_count, 2u) << "the private code is not logged";
    EXPECT_EQ(command(KOVO_PRIVATE_STOP_PLAYING, 0, 0, {}), KOVO_OK);
    EXPECT_EQ(AbsData().bytes, Words({3472, 2928, 0, 0}));
    // Plays the image once more, because the stop above has ended the playing and the reset below
    // needs something to end.
    EXPECT_EQ(command(KOVO_PRIVATE_PLAY_PART, 0, 30, head), KOVO_OK);
    EXPECT_EQ(command(KOVO_PRIVATE_PLAY_PART, 30, uint32_t(tail.size()), tail), KOVO_OK);
    EXPECT_EQ(command(KOVO_PRIVATE_PLAY, uint32_t(image.size()), 0, {}), KOVO_OK);
    EXPECT_EQ(command(KOVO_PRIVATE_RESET, 0, 0, {}), KOVO_OK);
    EXPECT_EQ(AbsData().bytes, Words({3472, 2928, 0, 0})) << "a reset ends the playing";
}

}  // namespace
}  // namespace tacto_test
