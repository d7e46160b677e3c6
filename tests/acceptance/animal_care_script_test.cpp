// Caring for an animal through `park --script`: bought from the animal tab and named (the typed name
// shows in its field), tapped in the park, sent from its close-up board on a 30-minute outing at the
// first land's play place, its likability and love collected at the end, then the love jar
// collected; a restart keeps the record.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/ParkScript.h"
#include "game/lands/LandMod.h"
#include "support/SavedGame.h"

namespace {

class AnimalCareScript : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("park-care-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path data() const { return dir_ / "data"; }

    // Returns the first value stored under the key, as raw text: a number comes back as 50, a
    // string with its quotes, as "Bun", which is why the expectations below include them. A
    // missing key, or a value that is neither string nor number, gives an empty string.
    static std::string Field(const std::string& json, const std::string& key) {
        std::smatch m;
        return std::regex_search(json, m, std::regex("\"" + key + "\":(\"[^\"]*\"|-?[0-9.eE+-]+)")) ? m[1].str() : "";
    }
    // For unquoted numbers only, since std::stod throws on a leading quote. A missing key gives
    // NAN, which equals nothing and so fails the comparisons.
    static double Num(const std::string& json, const std::string& key) {
        const std::string text = Field(json, key);
        return text.empty() ? NAN : std::stod(text);
    }
    // Cuts 600 characters from the start of the animal's record, enough to read its fields without
    // parsing the JSON. The comma after the id keeps 1 from matching 10. The cut may run into the
    // next record, but Field takes the first match.
    static std::string Record(const std::string& state, int uniqueId) {
        const size_t at = state.find("{\"unique_id\":" + std::to_string(uniqueId) + ",");
        return at == std::string::npos ? "" : state.substr(at, 600);
    }

    std::filesystem::path dir_;
};

TEST_F(AnimalCareScript, BuyNameSendOutCollectTheOutingAndTheJar) {
    {
        // The block ends the saved game's life before the executable starts on the same directory.
        testing_support::SavedGame game(data());
        game.GuideDone().LandAnimals(0, 1001, 0);
        // Coins for exactly one animal.
        game.Coins(UI::LandMod::Ins()->AnimalCost().ToString()).Commit();
    }
    // The four state commands become states[0] to states[3]: after the naming, after the send-off,
    // after the outing's likability is collected, and after the jar is emptied.
    const std::string script =
        "wait 2\ntap LoadingPanel/StartBtn\nwait 2\n"
        "tap TabBtns/AnimalBtn\nwait 1\n"
        "tap AnimalLandItem[0]/AnimalItem[0]/BuyBtn\nwait 4\n"
        "type ModifyNameDialog/Content/Input Bun\nui\n"
        "tap ModifyNameDialog/Content/OkBtn\nwait 1\n"
        "tap EarningUpDialog/Content/OkBtn\nwait 1\n"
        "tap TabContent/CloseBtn\nwait 3\n"
        "state\n"
        "tap Animal_1\n"
        "tap PlaySignBtn\nwait 3\n"
        "tap PlayBtn\nwait 1\n"
        "tap PlayTourTip/Panel/OkBtn\nwait 2\n"
        "tap AnimalPlayPosButton\nwait 1\n"
        "tap StartBtn\nwait 2\n"
        "state\n"
        "wait 1800\n"
        "tap PlayLikabilityGetBtn\nwait 0.5\n"
        "ui\nstate\n"
        "tap BackBtn\nwait 3\n"
        "tap BackBtn\nwait 3\n"
        "tap AixinChuxu\nwait 2.5\n"
        "tap AiXinChuDialog/Content/OkBtn\n"
        "state\nsave\nquit\n";
    const auto run = testing_support::RunParkScript(dir_, data(), script);
    const auto states = testing_support::StateLines(run.out);
    ASSERT_EQ(states.size(), 4u) << run.out << run.log;
    std::string taps;
    // Gathers the output without the state lines, which begin with a brace, and cuts each line to
    // 160 characters, to keep failure messages readable.
    for (size_t at = 0, end; (end = run.out.find('\n', at)) != std::string::npos; at = end + 1)
        if (run.out.compare(at, 1, "{") != 0) taps += run.out.substr(at, std::min<size_t>(end - at, 160)) + "\n";
    const std::string bought = Record(states[0], 1);
    ASSERT_FALSE(bought.empty()) << run.out.substr(0, 4000);
    EXPECT_EQ(Num(bought, "likability"), 0) << bought;
    EXPECT_EQ(Field(bought, "animal_name"), "\"Bun\"") << bought;
    EXPECT_NE(run.out.find("ModifyNameDialog/Content/Input/Text text=\"Bun\""), std::string::npos) << "the typed name shows";

    const std::string out = Record(states[1], 1);
    // The script waits 2 seconds after the send-off, so about 1798 of the 1800 seconds remain; the
    // tolerance of 3 covers that.
    EXPECT_NEAR(Num(out, "play_left_time"), 1800, 3) << out;

    const std::string back = Record(states[2], 1);
    EXPECT_EQ(Num(back, "play_left_time"), 0) << back;
    EXPECT_EQ(Num(back, "likability"), 50) << "the first mode's likability: " << back;
    // Accepts the Chinese or the English tip, as the run does not set a language.
    EXPECT_TRUE(std::regex_search(run.out, std::regex("(好感度\\+|Likability \\+)50"))) << "the gain tip";

    EXPECT_EQ(Field(states[3], "curAixinChu"), "\"0\"") << taps;
    // Love is stored as a quoted number: for "120", substr drops the opening quote and std::stod
    // stops at the closing one. Missing or empty text gives NAN.
    const auto love = [](const std::string& state) {
        const std::string text = Field(state, "love");
        return text.size() > 2 ? std::stod(text.substr(1)) : NAN;
    };
    // The jar stood still while the board covered the main board; it pays what it held then, and
    // the seconds since.
    const double jar = std::stod(Field(states[2], "curAixinChu").substr(1));
    // With an empty jar the next check would pass even if nothing had been collected.
    EXPECT_GT(jar, 0);
    EXPECT_GE(love(states[3]) - love(states[2]), jar) << taps;
    EXPECT_EQ(Field(states[3], "AixinChuGetTimes"), "1");

    // A new process on the same directory can only know the likability from the save made at the
    // end of the first script.
    const auto again = testing_support::StateLines(testing_support::RunParkScript(dir_, data(), "wait 2\nstate\nquit\n").out);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(Num(Record(again[0], 1), "likability"), 50);
}

}  // namespace
