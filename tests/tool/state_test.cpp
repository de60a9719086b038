// The host tool's state and watch on the simulated machine: the machine written to the state
// text and read back into a fresh one, texts and driver images that must be refused without a
// change, and watch and a restore driven by the simulated driver's script.
#include "state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "call.h"
#include "settings.h"
#include "sim/kovo_filter.h"
#include "sim/machine.h"
#include "tacto.h"
#include "watch.h"

namespace {

class MachineState : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }

    void Fresh() {
        machine_ = &sim::Machine::reset();
        driver_ = sim::KovoFilter::plug(*machine_);
        machine_->load_library();
    }

    sim::Bytes Shared() const {
        return sim::Bytes(machine_->shared_data(),
                          machine_->shared_data() + machine_->shared_data_size());
    }

    sim::Machine* machine_ = nullptr;
    std::shared_ptr<sim::KovoFilter> driver_;
};

TEST_F(MachineState, EveryPartComesBackInAFreshMachine) {
    machine_->registry.create_key(HKEY_CURRENT_USER, "SOFTWARE\\Kovo\\Padrix");
    machine_->registry.create_key(HKEY_LOCAL_MACHINE, "SOFTWARE\\Empty Key");
    machine_->registry.set(HKEY_CURRENT_USER, "SOFTWARE\\Other", "A name with spaces", REG_SZ,
                           {'h', 'i', 0});
    ASSERT_EQ(IOCTL_WriteRegDw(TACTO_SETTING_SnapTo, 7), 1u);
    ASSERT_EQ(IOCTL_WriteRegDw(TACTO_SETTING_EnableFB, 4), 1u);
    ASSERT_EQ(IOCTL_SetSensitivity(0, 9), TACTO_STATUS_SUCCESS);
    const BYTE acceleration[5] = {1, 2, 3, 4, 5};
    ASSERT_EQ(IOCTL_Set_SpRaw_Acc(acceleration, sizeof acceleration), TACTO_STATUS_SUCCESS);
    ASSERT_EQ(IOCTL_SetPostMsgInfo(0x10, 0x400, 1), TACTO_STATUS_SUCCESS);
    const std::string text = tacto_tool::EncodeState(*machine_, *driver_);
    const std::string registry = machine_->registry.dump();
    const sim::Bytes shared = Shared();

    Fresh();
    std::string error;
    ASSERT_TRUE(tacto_tool::DecodeState(text, *machine_, *driver_, &error)) << error;
    EXPECT_EQ(machine_->registry.dump(), registry);
    EXPECT_EQ(Shared(), shared);
    EXPECT_EQ(IOCTL_ReadRegDw(TACTO_SETTING_SnapTo, 0), 7u);
    EXPECT_EQ(IOCTL_ReadRegDw(TACTO_SETTING_EnableFB, 0), 4u);
    BYTE sensitivity[2] = {};
    ASSERT_EQ(IOCTL_GetSensitivity(0, sensitivity, sizeof sensitivity), TACTO_STATUS_SUCCESS);
    EXPECT_EQ(sensitivity[0], 9);
    BYTE read_back[16] = {};
    ASSERT_EQ(IOCTL_Get_SpRaw_Acc(read_back, sizeof read_back), TACTO_STATUS_SUCCESS);
    EXPECT_EQ(driver_->requests().back().status, DWORD(ERROR_SUCCESS));
    EXPECT_EQ(sim::Bytes(read_back, read_back + 6), (sim::Bytes{1, 2, 3, 4, 5, 0}));
    // Written again from the machine read back, the text is the same.
    EXPECT_EQ(tacto_tool::EncodeState(*machine_, *driver_), text);
}

// A driver image the model could not have saved is refused whole: nothing of it is taken.
TEST_F(MachineState, DriverImagesTheModelCannotHaveKeptAreRefused) {
    ASSERT_EQ(IOCTL_WriteRegDw(TACTO_SETTING_EnableFB, 4), 1u);
    const sim::Bytes kept = driver_->save_settings();
    ASSERT_EQ(kept.size(), size_t(KOVO_SETTINGS_IMAGE_SIZE));
    auto with_word = [&](size_t at, uint32_t value) {
        sim::Bytes image(kept.size(), 0x11);
        for (int i = 0; i < 4; ++i) image[at + i] = BYTE(value >> (8 * i));
        for (size_t slot = 0; slot < KOVO_CLASS_KEY_VALUES; ++slot) {
            const size_t units =
                KOVO_BLOCK_STORE + 4 + KOVO_KEYED_VALUES * 12 + slot * (8 + 2 * KOVO_NAME_UNITS);
            if (units != at) std::fill(image.begin() + units, image.begin() + units + 4, 0);
        }
        if (at != KOVO_BLOCK_STORE)
            std::fill(image.begin() + KOVO_BLOCK_STORE, image.begin() + KOVO_BLOCK_STORE + 4, 0);
        return image;
    };
    const size_t first_name = KOVO_BLOCK_STORE + 4 + KOVO_KEYED_VALUES * 12;
    const size_t last_name = first_name + (KOVO_CLASS_KEY_VALUES - 1) * (8 + 2 * KOVO_NAME_UNITS);
    struct Case {
        const char* name;
        sim::Bytes image;
    } cases[] = {
        {"empty", {}},
        {"one byte short", sim::Bytes(kept.begin(), kept.end() - 1)},
        {"one byte long",
         [&] {
             sim::Bytes image = kept;
             image.push_back(0);
             return image;
         }()},
        {"variable block longer than its setter takes", with_word(KOVO_BLOCK_STORE, 2051)},
        {"first value name without room for its zero", with_word(first_name, KOVO_NAME_UNITS)},
        {"last value name far too long", with_word(last_name, 0xFFFFFFFF)},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(driver_->load_settings(c.image)) << c.name;
        EXPECT_EQ(driver_->save_settings(), kept) << c.name;
    }
    // The edge that is still an image the model can keep.
    EXPECT_TRUE(driver_->load_settings(with_word(first_name, KOVO_NAME_UNITS - 1)));
}

// A text refused on its last lines leaves the machine as it was: nothing of the good lines
// before is taken.
TEST_F(MachineState, ARefusedTextChangesNothing) {
    ASSERT_EQ(IOCTL_WriteRegDw(TACTO_SETTING_EnableFB, 4), 1u);
    const std::string registry = machine_->registry.dump();
    const sim::Bytes driver = driver_->save_settings();
    const sim::Bytes shared = Shared();
    const std::string good_lines =
        "tacto host state 1\n"
        "value\tHKCU\tSOFTWARE\\Kovo\\Padrix\tSnapTo\t4\t09000000\n"
        "driver\t0\tffffffff\n"
        "replay\t0\t01000000\n";
    const char* const endings[] = {
        "",  // no end line
        "driver\t12676\tc8000000\nend\n",
        "value\tHKCU\tx\ty\t4\tzz\nend\n",
        "end\nkey\tHKCU\tSOFTWARE\n",
    };
    for (const char* ending : endings) {
        std::string error;
        EXPECT_FALSE(tacto_tool::DecodeState(good_lines + ending, *machine_, *driver_, &error))
            << ending;
        EXPECT_NE(error.find("line "), std::string::npos) << error;
        EXPECT_EQ(machine_->registry.dump(), registry) << ending;
        EXPECT_EQ(driver_->save_settings(), driver) << ending;
        EXPECT_EQ(Shared(), shared) << ending;
    }
}

// watch, driven through the driver's script: between polls the test scripts the next answers,
// and only what changed is handed over again.
TEST_F(MachineState, WatchHandsOverEachChangeOfTheScriptedDriver) {
    int poll = 0;
    tacto_tool::WatchClock clock{[&] { return poll * 0.25; },
                                 [&](DWORD milliseconds) {
                                     EXPECT_EQ(milliseconds, 50u);
                                     ++poll;
                                     // Touchpad status answers 0 once, then the driver's own 1;
                                     // the device status query then fails once.
                                     if (poll == 1) driver_->reply({0, 0, 0, 0});
                                     if (poll == 3) {
                                         driver_->reply({1, 0, 0, 0});
                                         driver_->fail(KOVO_INVALID_FUNCTION);
                                     }
                                 }};
    std::vector<std::string> seen;
    tacto_tool::StatusWatch watch(tacto_tool::StatusQueries());
    const bool answered = tacto_tool::RunWatch(
        watch, 50, 5, clock, nullptr, [&](const tacto_tool::WatchChange& change) {
            std::string line = std::to_string(int(change.time * 1000)) + " " + change.query + ":";
            if (!change.answer.succeeded) line += " error " + std::to_string(change.answer.error);
            for (DWORD word : change.answer.words) line += " " + std::to_string(word);
            seen.push_back(line);
        });
    EXPECT_FALSE(answered);
    const std::vector<std::string> expected = {
        "0 touchpad status: 1",        "0 device status: 1 0 0 0", "0 absolute data: 3472 2928 0 0",
        "250 touchpad status: 0",      "500 touchpad status: 1",   "750 device status: error 1",
        "1000 device status: 1 0 0 0",
    };
    EXPECT_EQ(seen, expected);
}

// A restore reads each value back: a write that the driver accepted but did not keep is a
// failure, with what the value reads back as.
TEST_F(MachineState, ARestoreFailsAValueThatReadsBackOtherwise) {
    ASSERT_EQ(IOCTL_WriteRegDw(TACTO_SETTING_EnableFB, 4), 1u);
    driver_->reply({4, 0, 0, 0});  // the read before the write, as the driver would answer it
    driver_->reply({});            // the write: accepted, and kept nowhere
    const tacto_tool::Setting* setting = tacto_tool::FindSetting("EnableFB");
    ASSERT_NE(setting, nullptr);
    const std::vector<tacto_tool::ApplyStep> steps =
        tacto_tool::ApplySettings({{*setting, 9}}, false);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(std::string(tacto_tool::OutcomeToken(steps[0].outcome)), "failed");
    EXPECT_EQ(steps[0].error, "written, but reads back as 4");
    EXPECT_EQ(IOCTL_ReadRegDw(TACTO_SETTING_EnableFB, 0), 4u);
}

// The on/off utility's answer is judged by what became of the query: a utility that does not
// respond gives 0 with ERROR_TIMEOUT, which is no answer; a responsive one's 0 is its answer.
LRESULT CALLBACK UtilityAnswersZero(HWND, UINT, WPARAM, LPARAM) { return 0; }

TEST_F(MachineState, AnOnOffUtilityThatDoesNotRespondGivesNoAnswer) {
    for (const bool hung : {false, true}) {
        SCOPED_TRACE(hung ? "a hung utility" : "a responsive utility");
        Fresh();
        const HWND utility = machine_->windows.create("Nuvola", UtilityAnswersZero);
        machine_->windows.hang(utility, hung);
        const tacto_tool::Operation* operation = tacto_tool::FindOperation("GetTPOnOffStatus");
        ASSERT_NE(operation, nullptr);
        tacto_tool::Call call;
        std::string error;
        ASSERT_TRUE(tacto_tool::PrepareCall(*operation, "Kovo_GetTPOnOffStatus", {}, &call, &error))
            << error;
        tacto_tool::CallReport report;
        SetLastError(ERROR_SUCCESS);
        report.outcome.result = Kovo_GetTPOnOffStatus();
        report.outcome.last_error = GetLastError();
        report.requests.resize(1);  // the query reached the driver and succeeded

        tacto_tool::JudgeCall(call, true, &report);

        EXPECT_EQ(report.done, !hung);
        EXPECT_EQ(report.problem, hung ? "the on/off utility does not respond (error 1460)" : "");
    }
}

}  // namespace
