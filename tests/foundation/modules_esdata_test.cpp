// Named saved values over a real engine store in a temporary folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/Log.h"
#include "engine/services/PlayerPrefs.h"
#include "foundation/modules/ESBool.h"
#include "foundation/modules/ESDouble.h"
#include "foundation/modules/ESFloat.h"
#include "foundation/modules/ESInt.h"
#include "foundation/modules/ESLong.h"
#include "foundation/modules/EventData.h"
#include "foundation/security/MD5Util.h"
#include "foundation/security/PlayerPrefsAES.h"

using namespace UI::GameScript::Util::Core;
using Prefs = Plume::Security::PlayerPrefsAES;

namespace {

// Covers values that live under a name in encrypted preferences: construction reads the entry or
// falls back to a default, and an assignment updates the value, tells the listeners and, with
// auto-save on, writes the entry. Cases reopen the store to imitate a second run of the program,
// and plant odd entries to separate absent, unparsable and undecryptable data. The last case tests
// the underlying event data without any store.
class NamedValues : public testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        // The process id and a counter keep parallel processes and successive cases out of each
        // other's folders.
        dir_ = std::filesystem::temp_directory_path() /
               ("esdata_test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        std::filesystem::create_directories(dir_);
        engine::PlayerPrefs::Open(dir_ / "prefs.sqlite");
    }
    void TearDown() override {
        // The database must be closed before its folder is deleted.
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(dir_);
    }
    // Objects made before this call keep their values in memory, so cases build new ones
    // afterwards to read what was stored.
    void Restart() {
        ASSERT_TRUE(engine::PlayerPrefs::Save());
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::Open(dir_ / "prefs.sqlite");
    }

    std::filesystem::path dir_;
};

TEST_F(NamedValues, FirstRunStoresTheDefaultSecondRunOnlyReads) {
    {
        ESFloat power("powerValue", 100, true);
        EXPECT_EQ(power.Value(), 100.0f);
        EXPECT_EQ(power.Name(), "powerValue");
        EXPECT_EQ(Prefs::GetString("powerValue"), "100");
    }
    Restart();
    // A text the setter would not write shows whether construction wrote the entry again.
    Prefs::SetString("powerValue", " 250.5 ");
    // The entry exists, so the default of 100 is ignored. The text parses to 250.5 despite its
    // spaces, and finding those spaces still there proves that it was not rewritten.
    ESFloat power("powerValue", 100, true);
    EXPECT_EQ(power.Value(), 250.5f);
    EXPECT_EQ(Prefs::GetString("powerValue"), " 250.5 ");
}

// With auto-save off, neither the default nor an assignment reaches the store; Save is the one
// step that writes.
TEST_F(NamedValues, WithoutAutoSaveNothingIsWrittenUntilSave) {
    ESLong leave("last_leave_time", 1700000000123LL, false);
    EXPECT_EQ(leave.Value(), 1700000000123LL);
    EXPECT_FALSE(Prefs::hasKey("last_leave_time"));
    leave.SetValue(1800000000000LL);
    EXPECT_FALSE(Prefs::hasKey("last_leave_time"));
    leave.Save();
    Restart();
    // The default of 0 differs from the expected number, so the result must have come from the
    // store.
    EXPECT_EQ(ESLong("last_leave_time", 0, false).Value(), 1800000000000LL);
}

TEST_F(NamedValues, EveryTypeRoundTripsAcrossRuns) {
    {
        ESBool b("b", false, true);
        ESInt i("i", 0, true);
        ESLong l("l", 0, true);
        ESFloat f("f", 0, true);
        ESDouble d("d", 0, true);
        b.SetValue(true);
        i.SetValue(-123456);
        // The magnitude is 2^53 + 1, which a double can't represent, so any detour through
        // floating point would change the last digit.
        l.SetValue(-9007199254740993LL);
        f.SetValue(3.1415927f);
        // The sum is 0.30000000000000004 as a double; fifteen significant digits turn it into 0.3.
        d.SetValue(0.1 + 0.2);
    }
    Restart();
    EXPECT_TRUE(ESBool("b", false, true).Value());
    // The defaults differ from the saved values, so a failed read could not pass unnoticed.
    EXPECT_EQ(ESInt("i", 1, true).Value(), -123456);
    EXPECT_EQ(ESLong("l", 1, true).Value(), -9007199254740993LL);
    // Floats are written with 7 significant digits and doubles with 15: they come back rounded.
    EXPECT_EQ(ESFloat("f", 1, true).Value(), 3.141593f);
    EXPECT_EQ(ESDouble("d", 1, true).Value(), 0.3);
}

TEST_F(NamedValues, ListenersSeeOldAndNewOnEveryAssignmentAndEachOneSaves) {
    ESInt value("count", 5, true);
    std::vector<std::pair<int32_t, int32_t>> seen;
    // The value is updated before listeners run, so one that reads it back sees the new number.
    value.OnValueChange.Add([&](const int32_t& oldValue, const int32_t& newValue) {
        EXPECT_EQ(value.Value(), newValue);  // already stored
        seen.emplace_back(oldValue, newValue);
    });
    value.SetValue(8);
    Prefs::SetString("count", "stale");
    // Assigning the same number is not skipped: listeners receive 8 and 8, and the write replaces
    // the planted "stale".
    value.SetValue(8);
    EXPECT_EQ((std::vector<std::pair<int32_t, int32_t>>{{5, 8}, {8, 8}}), seen);
    EXPECT_EQ(Prefs::GetString("count"), "8");
}

// The entry decrypts but is no number, so the result is the type's zero, not the default of 100,
// and the entry stays as it was.
TEST_F(NamedValues, UnparsableEntryGivesTheTypedFallbackNotTheDefault) {
    Prefs::SetString("powerValue", "abc");
    ESFloat power("powerValue", 100, true);
    EXPECT_EQ(power.Value(), 0.0f);
    EXPECT_EQ(Prefs::GetString("powerValue"), "abc");
}

// Here the entry can't be decrypted, which yields the default, unlike a readable entry that fails
// to parse. Even with auto-save on, construction leaves the damaged entry alone.
TEST_F(NamedValues, DamagedEntryGivesTheDefaultLogsOnceAndIsKeptUntilWritten) {
    const std::string digest = Plume::Security::MD5Util::GetMD5("powerValue");
    // Written straight to the engine store under the hashed key, bypassing encryption.
    engine::PlayerPrefs::SetString(digest, "QUJD");
    engine::LogCapture log;
    ESFloat power("powerValue", 100, true);
    EXPECT_EQ(power.Value(), 100.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "powerValue"), 1u);
    // The log names the key but must not reveal the stored content.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "QUJD"), 0u);
    EXPECT_EQ(engine::PlayerPrefs::GetString(digest), "QUJD");
    power.SetValue(120);
    EXPECT_EQ(Prefs::GetFloat("powerValue"), 120.0f);
}

TEST(EventDataTest, ListenersCanBeRemovedAndChangesDuringARaiseApplyNextTime) {
    Util::Core::Data::EventData<int> data;
    std::vector<std::string> calls;
    // Zero means that the second listener has not been added yet, so the first one adds it just
    // once.
    size_t late = 0;
    size_t first = data.OnValueChange.Add([&](const int&, const int& v) {
        calls.push_back("first " + std::to_string(v));
        if (late == 0) {
            late = data.OnValueChange.Add([&](const int&, const int& w) { calls.push_back("late " + std::to_string(w)); });
        }
    });
    data.SetValue(1);
    EXPECT_EQ(calls, std::vector<std::string>{"first 1"});
    data.SetValue(2);
    // Value 1 reached the first listener alone, since "late" was added while that raise was
    // running. From value 2 on both are called, in the order they were added.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "first 2", "late 2"}));
    EXPECT_TRUE(data.OnValueChange.Remove(first));
    // Removing an id a second time reports false and changes nothing.
    EXPECT_FALSE(data.OnValueChange.Remove(first));
    data.SetValue(3);
    EXPECT_EQ(calls.back(), "late 3");
    // One call for value 1, two for value 2 and one for value 3.
    EXPECT_EQ(calls.size(), 4u);
    EXPECT_EQ(data.Value(), 3);
}

}  // namespace
