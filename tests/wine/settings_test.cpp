// The settings store in the shipped DLL: settings under the per-user key against Wine's real
// registry, and what the class-key settings and the driver's registry maintenance give without
// a driver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dll.h"
#include "settings/setting_routes.h"

namespace tacto_wine {
namespace {

// Checks the DLL's exported setting calls from two sides: what they return, and what the registry
// holds afterwards, read and written directly by the fixture's own helpers. SetUp saves the
// per-user key's values and deletes the key, so a test that needs it must call Create() first and
// then Set() for any starting value. TearDown deletes what the test left and puts the saved values
// back. The two tests outside the fixture judge a call by its return value together with
// GetLastError, which they clear beforehand.
constexpr char kPadrixKeyPath[] = "SOFTWARE\\Kovo\\Padrix";
// Parent of the key above. It has its own name because creating the key also creates a missing
// parent, which then has to be removed separately.
constexpr char kKovoKeyPath[] = "SOFTWARE\\Kovo";

// A failure to open for any reason, not just a missing key, counts as absent.
bool KeyExists(const char* path) {
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

// HKEY_CURRENT_USER\SOFTWARE\Kovo\Padrix for one test: created empty, or removed; whatever the
// prefix held before is put back afterwards.
class UserKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be noted before a test runs: Create() also makes a missing parent, and TearDown
        // deletes the parent only if it was absent here.
        had_kovo_ = KeyExists(kKovoKeyPath);
        HKEY key;
        had_padrix_ =
            RegOpenKeyExA(HKEY_CURRENT_USER, kPadrixKeyPath, 0, KEY_READ, &key) == ERROR_SUCCESS;
        if (had_padrix_) {
            for (DWORD i = 0;; ++i) {
                Value value;
                char name[256];
                // Both sizes go in as capacity and come back as actual length, so they are set
                // again on every round. Otherwise a short value would shrink the room for the next
                // one.
                DWORD nameSize = sizeof name;
                BYTE data[1024];
                DWORD dataSize = sizeof data;
                if (RegEnumValueA(key, i, name, &nameSize, nullptr, &value.type, data, &dataSize) !=
                    ERROR_SUCCESS) {
                    break;
                }
                value.name = name;
                value.data.assign(data, data + dataSize);
                saved_.push_back(value);
            }
            RegCloseKey(key);
        }
        // A fatal failure here makes gtest skip the test body but still run TearDown, so the saved
        // values are put back in that case too.
        ASSERT_TRUE(Remove()) << "cannot remove the per-user key before the test";
        ASSERT_NE(read_, nullptr);
        ASSERT_NE(write_, nullptr);
    }

    void TearDown() override {
        // Deleting first keeps values that the test added from surviving among the restored ones.
        // If only the parent existed before, this is all the cleanup needed.
        Remove();
        if (had_padrix_) {
            Create();
            for (const auto& value : saved_) Set(value.name.c_str(), value.type, value.data);
        } else if (!had_kovo_) {
            RegDeleteKeyA(HKEY_CURRENT_USER, kKovoKeyPath);
        }
    }

    // RegCreateKeyExA creates missing parents and simply opens a key that already exists. A failed
    // ASSERT leaves this helper only; the calling test goes on.
    void Create() {
        HKEY key;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kPadrixKeyPath, 0, nullptr, 0, KEY_WRITE,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }

    // A key that is already gone counts as removed, so this can be called in any state.
    // RegDeleteKeyA refuses a key that has subkeys, which gives false.
    bool Remove() {
        LONG status = RegDeleteKeyA(HKEY_CURRENT_USER, kPadrixKeyPath);
        return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
    }

    // Opens the key without creating it, so Create() has to come first. Type and bytes are stored
    // as given, which lets a test put data of any length or type under a setting's name.
    void Set(const char* name, DWORD type, const std::vector<BYTE>& data) {
        HKEY key;
        ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kPadrixKeyPath, 0, KEY_WRITE, &key),
                  ERROR_SUCCESS);
        EXPECT_EQ(RegSetValueExA(key, name, 0, type, data.data(), DWORD(data.size())),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }

    // The value as the registry holds it: its type and its data.
    bool Get(const char* name, DWORD* type, std::vector<BYTE>* data) {
        HKEY key;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, kPadrixKeyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) {
            return false;
        }
        // Ample for these tests, whose values have at most 6 bytes. A value over 64 bytes would
        // make the query fail and Get return false with *data unchanged.
        BYTE bytes[64];
        DWORD size = sizeof bytes;
        LONG status = RegQueryValueExA(key, name, nullptr, type, bytes, &size);
        RegCloseKey(key);
        if (status != ERROR_SUCCESS) return false;
        data->assign(bytes, bytes + size);
        return true;
    }

    // Each pointer has the type of the IOCTL_ function but holds the Kovo_ export, so the two must
    // keep the same signature. SetUp stops the test if either is null.
    decltype(&IOCTL_ReadRegDw) read_ = TACTO_DLL_EXPORT(Kovo_ReadRegDw);
    decltype(&IOCTL_WriteRegDw) write_ = TACTO_DLL_EXPORT(Kovo_WriteRegDw);

private:
    // One saved registry value, kept as raw type and bytes so that it goes back exactly as it was.
    struct Value {
        std::string name;
        DWORD type = REG_NONE;
        std::vector<BYTE> data;
    };
    bool had_kovo_ = false;
    bool had_padrix_ = false;
    std::vector<Value> saved_;
};

// The number 7 as a REG_DWORD lies in the registry: four bytes, lowest first.
const std::vector<BYTE> kDword7 = {7, 0, 0, 0};

TEST_F(UserKeyTest, WriteStoresADwordThatReadGivesBack) {
    Create();
    EXPECT_EQ(write_(TACTO_SETTING_SnapTo, 7), 1u);
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
    ASSERT_TRUE(Get("SnapTo", &type, &data)) << "no SnapTo under the per-user key";
    EXPECT_EQ(type, DWORD(REG_DWORD));
    EXPECT_EQ(data, kDword7);
    // The fallback 9 differs from the stored 7, so getting 7 shows that the value came from the
    // registry.
    EXPECT_EQ(read_(TACTO_SETTING_SnapTo, 9), 7u);
}

// Create() is deliberately not called. The write reports 0 and the read gives its fallback; the
// key is checked after each call to tell which one made it.
TEST_F(UserKeyTest, MissingKeyIsNeitherCreatedNorWritten) {
    EXPECT_EQ(write_(TACTO_SETTING_SnapTo, 7), 0u);
    EXPECT_FALSE(KeyExists(kPadrixKeyPath)) << "the write created the per-user key";
    EXPECT_EQ(read_(TACTO_SETTING_SnapTo, 9), 9u);
    EXPECT_FALSE(KeyExists(kPadrixKeyPath)) << "the read created the per-user key";
}

TEST_F(UserKeyTest, ReadsFourBytesWhateverTheType) {
    struct Case {
        const char* name;
        DWORD type;
        std::vector<BYTE> data;
        DWORD read;
    };
    // Up to four bytes are taken lowest first: 1, 2, 3, 4 read as 0x04030201, and a lone 0xA7 as
    // 0x000000A7. Anything longer gives the fallback 9, not its first four bytes.
    const Case cases[] = {
        {"FourBinaryBytes", REG_BINARY, {1, 2, 3, 4}, 0x04030201},
        {"OneByte", REG_BINARY, {0xA7}, 0xA7},  // followed by zeros
        {"FiveBytes", REG_BINARY, {1, 2, 3, 4, 5}, 9},
        {"LongerString", REG_SZ, {'h', 'e', 'l', 'l', 'o', 0}, 9},
    };
    Create();
    for (const auto& c : cases) {
        Set("SnapTo", c.type, c.data);
        EXPECT_EQ(read_(TACTO_SETTING_SnapTo, 9), c.read) << c.name;
    }
}

TEST_F(UserKeyTest, IdsThatAreNotSettingsLeaveTheValueAlone) {
    Create();
    Set("SnapTo", REG_DWORD, kDword7);
    // 0x10074 is 116 in its low 16 bits: the string table answers it with "SnapTo". Then strings
    // that are no settings, and the ids either side of the settings.
    const DWORD ids[] = {0x10074, 1, 50, 60, kFirstSettingId - 1, kLastSettingId + 1};
    for (DWORD id : ids) {
        // SnapTo holds 7, so an id cut down to its low 16 bits would read 7 instead of 9, and its
        // write would turn the stored 7 into 5.
        EXPECT_EQ(read_(id, 9), 9u) << id;
        EXPECT_EQ(write_(id, 5), 0u) << id;
    }
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
    ASSERT_TRUE(Get("SnapTo", &type, &data)) << "no SnapTo under the per-user key";
    EXPECT_EQ(data, kDword7);
}

// TactoReadSetting and TactoWriteSetting under the per-user key and, without a driver, under
// the class key: what became of the setting, and a read that writes nothing.
TEST_F(UserKeyTest, OwnReadAndWriteSayWhatBecameOfTheSetting) {
    auto read = TACTO_DLL_EXPORT(TactoReadSetting);
    auto write = TACTO_DLL_EXPORT(TactoWriteSetting);
    ASSERT_NE(read, nullptr);
    ASSERT_NE(write, nullptr);
    struct Case {
        const char* name;
        bool key;                   // the per-user key exists
        std::vector<BYTE> snap_to;  // "SnapTo" there as REG_BINARY; empty: none
        bool writes;                // TactoWriteSetting with 7, else TactoReadSetting
        DWORD id;
        // What the call must return; the three fields after it are compared with the result
        // structure it fills.
        DWORD outcome;
        DWORD place;
        // A write reports the 7 it was given even when nothing is stored, while a read that finds
        // no usable value reports 0.
        DWORD value;
        DWORD error;
    };
    const Case cases[] = {
        {"read without the key",
         false,
         {},
         false,
         TACTO_SETTING_SnapTo,
         TACTO_OUTCOME_NO_USER_KEY,
         TACTO_PLACE_USER_KEY,
         0,
         ERROR_FILE_NOT_FOUND},
        {"write without the key",
         false,
         {},
         true,
         TACTO_SETTING_SnapTo,
         TACTO_OUTCOME_NO_USER_KEY,
         TACTO_PLACE_USER_KEY,
         7,
         ERROR_FILE_NOT_FOUND},
        {"read of no value",
         true,
         {},
         false,
         TACTO_SETTING_SnapTo,
         TACTO_OUTCOME_NOT_STORED,
         TACTO_PLACE_USER_KEY,
         0,
         ERROR_FILE_NOT_FOUND},
        {"read of a value",
         true,
         {7, 0, 0, 0},
         false,
         TACTO_SETTING_SnapTo,
         TACTO_OUTCOME_STORED,
         TACTO_PLACE_USER_KEY,
         7,
         0},
        {"read of five bytes",
         true,
         {1, 2, 3, 4, 5},
         false,
         TACTO_SETTING_SnapTo,
         TACTO_OUTCOME_USER_KEY_ERROR,
         TACTO_PLACE_USER_KEY,
         0,
         ERROR_MORE_DATA},
        {"write",
         true,
         {},
         true,
         TACTO_SETTING_SnapTo,
         TACTO_OUTCOME_STORED,
         TACTO_PLACE_USER_KEY,
         7,
         0},
        {"class-key read without a driver",
         true,
         {},
         false,
         TACTO_SETTING_EnableFB,
         TACTO_OUTCOME_DRIVER_UNREACHABLE,
         TACTO_PLACE_CLASS_KEY,
         0,
         ERROR_FILE_NOT_FOUND},
        {"class-key write without a driver",
         true,
         {},
         true,
         TACTO_SETTING_EnableFB,
         TACTO_OUTCOME_DRIVER_UNREACHABLE,
         TACTO_PLACE_CLASS_KEY,
         7,
         ERROR_FILE_NOT_FOUND},
        {"an id that is no setting",
         true,
         {},
         true,
         kLastSettingId + 1,
         TACTO_OUTCOME_NOT_A_SETTING,
         TACTO_PLACE_NONE,
         7,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole table, so each case clears away the key that the one
        // before it left.
        ASSERT_TRUE(Remove());
        if (c.key) Create();
        if (!c.snap_to.empty()) Set("SnapTo", REG_BINARY, c.snap_to);
        // No case expects 9 as value or error, so a call that leaves either field unfilled is
        // caught.
        TactoSettingResult result = {TACTO_SETTING_RESULT_SIZE, 9, 9, 9};
        EXPECT_EQ(c.writes ? write(c.id, 7, &result) : read(c.id, &result), c.outcome);
        EXPECT_EQ(result.Place, c.place);
        EXPECT_EQ(result.Value, c.value);
        EXPECT_EQ(result.Error, c.error);
        EXPECT_EQ(KeyExists(kPadrixKeyPath), c.key) << "the per-user key was created";
        DWORD type = REG_NONE;
        std::vector<BYTE> data;
        const bool stored = Get("SnapTo", &type, &data);
        // Only the successful SnapTo write may change the value. In the other cases it must exist
        // exactly if the case put it there, with the same bytes; a class-key write must not land
        // under the per-user key.
        if (c.writes && c.outcome == TACTO_OUTCOME_STORED && c.id == TACTO_SETTING_SnapTo) {
            EXPECT_TRUE(stored && type == REG_DWORD && data == kDword7) << "the value written";
        } else {
            EXPECT_EQ(stored, !c.snap_to.empty()) << "a value written";
            if (stored) {
                EXPECT_EQ(data, c.snap_to);
            }
        }
    }
}

TEST(Settings, ClassKeySettingsWithoutADriver) {
    auto read = TACTO_DLL_EXPORT(Vxd_ReadRegDw);
    auto write = TACTO_DLL_EXPORT(IOCTL_WriteRegDw);
    ASSERT_NE(read, nullptr);
    ASSERT_NE(write, nullptr);
    SetLastError(0);
    EXPECT_EQ(read(TACTO_SETTING_EnableFB, 42), 42u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    SetLastError(0);
    // The write returns 1 although no driver was reached, unlike a per-user write without its key,
    // which returns 0. Here only the last error tells of the failure.
    EXPECT_EQ(write(TACTO_SETTING_EnableFB, 1), 1u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
}

TEST(Maintenance, FailsWithFileNotFoundWithoutADriver) {
    const TactoUpdateBlock block{};
    struct Case {
        const char* name;
        // All six exports are held in this one pointer type, so their signatures must stay alike
        // for the table to compile.
        decltype(&IOCTL_UpdateKovoHKLM) call;
    };
    const Case cases[] = {
        {"IOCTL_UpdateKovoHKLM", TACTO_DLL_EXPORT(IOCTL_UpdateKovoHKLM)},
        {"Vxd_UpdateKovoHKLM", TACTO_DLL_EXPORT(Vxd_UpdateKovoHKLM)},
        {"Kovo_UpdateKovoHKLM", TACTO_DLL_EXPORT(Kovo_UpdateKovoHKLM)},
        {"IOCTL_UpdateKovoHKLM_SubKey", TACTO_DLL_EXPORT(IOCTL_UpdateKovoHKLM_SubKey)},
        {"Vxd_UpdateKovoHKLM_SubKey", TACTO_DLL_EXPORT(Vxd_UpdateKovoHKLM_SubKey)},
        {"Kovo_UpdateKovoHKLM_SubKey", TACTO_DLL_EXPORT(Kovo_UpdateKovoHKLM_SubKey)},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.call, nullptr) << c.name;
        // Cleared before each call so that a code left by an earlier one cannot pass for this
        // call's error.
        SetLastError(0);
        EXPECT_EQ(c.call(&block), TACTO_STATUS_FAILURE) << c.name;
        EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND)) << c.name;
        // A null block fails before the device is opened.
        SetLastError(0);
        EXPECT_EQ(c.call(nullptr), TACTO_STATUS_FAILURE) << c.name;
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER)) << c.name;
    }
    // The braced list compiles only while the three functions share one type.
    for (auto init :
         {TACTO_DLL_EXPORT(IOCTL_InitRegOnFirstRun), TACTO_DLL_EXPORT(Vxd_InitRegOnFirstRun),
          TACTO_DLL_EXPORT(Kovo_InitRegOnFirstRun)}) {
        ASSERT_NE(init, nullptr);
        SetLastError(0);
        EXPECT_EQ(init(), TACTO_STATUS_FAILURE);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    }
}

}  // namespace
}  // namespace tacto_wine
