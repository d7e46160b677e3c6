// A player's first meeting with the game through `park --script`: the boot to the board, the first
// land unlocked; then a game further on upgrading, being refused, earning and evolving; then the
// income of three hours away collected once for a video.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "game/data/BigInteger.h"
#include "game/lands/LandInfo.h"
#include "game/lands/LandMod.h"
#include "support/ParkScript.h"
#include "support/SavedGame.h"

namespace {

using UI::BigInteger;

class MainBoardScript : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("park-board-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Runs the script and returns what it printed; nothing it logged may be an error.
    std::string Run(const std::string& script, const std::string& flags = {}) {
        const testing_support::ScriptRun run = testing_support::RunParkScript(dir_, data(), script, flags);
        EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
        return run.out;
    }
    static std::vector<std::string> States(const std::string& out) { return testing_support::StateLines(out); }
    static BigInteger Coins(const std::string& state) {
        std::smatch m;
        if (!std::regex_search(state, m, std::regex("\"coins\":\"([0-9]+)\""))) {
            ADD_FAILURE() << "no coins in " << state;
            return BigInteger(0);
        }
        return *BigInteger::Parse(m[1].str());
    }
    // The part of `ui`'s output from the line after `marker`'s line to the next command's output.
    static bool Shows(const std::string& out, const std::string& line) { return out.find(line) != std::string::npos; }
    static int Count(const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
    std::filesystem::path data() const { return dir_ / "data"; }
    std::filesystem::path dir_;
};

// The start as every script does it: the bar fills in about 100 frames, then the button shows.
constexpr const char* kStart = "wait 1\nui\nwait 1\ntap LoadingPanel/StartBtn\ntap LoadingPanel/StartBtn\nwait 1\n";

TEST_F(MainBoardScript, AFreshPlayerBootsToTheBoardAndUnlocksTheFirstLand) {
    const std::string out = Run(std::string(kStart) +
                                    "ui\n"
                                    "tap LandUnlockBtn\n"
                                    "wait 1\n"
                                    "ui\n"
                                    "tap LandUnlockBtn\n"
                                    "tap UnlockDialog/Content/UnlockBtn\n"
                                    "wait 4\n"
                                    "tap UnlockDone/Content/OkBtn\n"
                                    "state\nquit\n",
                                "--language=fr-FR");
    // After one second the bar is on its way and the button not yet shown.
    EXPECT_TRUE(Shows(out, "LoadingPanel/StartBtn inactive\n")) << out;
    EXPECT_EQ(Count(out, "clicked ModMenu/Group/LoadingPanel/StartBtn"), 2) << out;
    // A French device plays in English; the new player has 150 coins and, in the tutorial's first
    // step, only the coin bar: its pointer shows over the unlock button after a moment, and until
    // then a layer takes the taps.
    EXPECT_TRUE(Shows(out, "1UnlockLand/Pointer/Tip/Text text=\"Tap here to unlock your first land\"")) << out;
    EXPECT_TRUE(Shows(out, "MainBoard/Top/CoinBar/Amount text=\"150\"")) << out;
    EXPECT_TRUE(Shows(out, "MainBoard/LeftBtns inactive")) << out;
    EXPECT_TRUE(Shows(out, "MainBoard/Tab/TabBtns/LandBtn inactive")) << out;
    EXPECT_TRUE(Shows(out, "not clicked: covered by ModMenu/Group/1UnlockLand/Block")) << out;
    EXPECT_TRUE(Shows(out, "clicked UIHUD/LandUnlockBtn")) << out;
    EXPECT_TRUE(Shows(out, "clicked ModMenu/Group/UnlockDialog/Content/UnlockBtn")) << out;
    EXPECT_TRUE(Shows(out, "clicked ModMenu/Group/UnlockDone/Content/OkBtn")) << out;
    const auto states = States(out);
    ASSERT_EQ(states.size(), 1u) << out;
    EXPECT_NE(states[0].find("{\"id\":0,\"unlock\":true"), std::string::npos) << states[0];
    // 150 coins less the price of 150; the land has paid every 3 s since.
    const BigInteger coins = Coins(states[0]);
    EXPECT_EQ(BigInteger::Parse("20").value() * (coins / BigInteger(20)), coins) << "whole payouts of 20";
    EXPECT_LE(coins, BigInteger(60));
}

TEST_F(MainBoardScript, AGameFurtherOnUpgradesIsRefusedEarnsEvolvesAndLaterCollectsItsTimeAwayOnce) {
    {
        testing_support::SavedGame game(data());
        game.GuideDone().Edit([](UI::GameData&, UI::DataStorage&) {
            UI::LandMod::Ins()->Find(0)->Unlock();
        });
        game.Coins("1000000").Love("1000000");
    }
    std::string out = Run(std::string(kStart) +
                          "tap MainBoard/Tab/TabBtns/LandBtn\n"
                          "wait 1\n"
                          "tap LandItem[0]/Unlocked/UpBtn\n"
                          "ui\n"
                          "tap LandItem[2]/Locked/UnlockBtn\n"
                          "ui\n"
                          "state\n"
                          "wait 60\n"
                          "state\n"
                          "ui\n"
                          "tap LandItem[0]/Unlocked/EvolveBtn\n"
                          "wait 4\n"
                          "tap EarningUpDialog/Content/OkBtn\n"
                          "tap EarningUpDialog/Content/OkBtn\n"
                          "wait 1\n"
                          "ui\n"
                          "state\nquit\n");
    EXPECT_TRUE(Shows(out, "clicked ModMenu/Group/MainBoard/TabContent/LandPage/Scroll/Viewport/Content/LandItem/Unlocked/UpBtn"))
        << out;
    EXPECT_TRUE(Shows(out, "LandItem[0]/Unlocked/Level text=\"LV.2\"")) << out;
    EXPECT_TRUE(Shows(out, "text=\"Upgraded!\"")) << out;
    EXPECT_TRUE(Shows(out, "text=\"Unlock the land before this one first\"")) << out;
    auto states = States(out);
    ASSERT_EQ(states.size(), 3u) << out;
    EXPECT_NE(states[0].find("{\"id\":0,\"unlock\":true,\"level\":2"), std::string::npos) << states[0];
    EXPECT_NE(states[0].find("{\"id\":2,\"unlock\":false"), std::string::npos) << states[0];
    // A minute of payouts, shown as they come.
    EXPECT_GT(Coins(states[1]), Coins(states[0]));
    EXPECT_TRUE(std::regex_search(out, std::regex("MainBoard/Top/CoinBar/Add text=\"\\+[0-9]+\""))) << out;
    // The evolve's dialog closes on the first tap; the second, while it slides away, adds nothing;
    // the board and its open panel stay.
    EXPECT_NE(states[2].find("{\"id\":0,\"unlock\":true,\"level\":2,\"evolve\":2"), std::string::npos) << states[2];
    EXPECT_GE(Count(out, "clicked ModMenu/Group/EarningUpDialog/Content/OkBtn"), 1) << out;
    const std::string last = out.substr(out.rfind("EarningUpDialog/Content/OkBtn"));
    EXPECT_FALSE(Shows(last.substr(last.find('\n')), "EarningUpDialog/Content")) << last;
    EXPECT_TRUE(Shows(last, "MainBoard/TabContent/LandPage/Scroll/Viewport/Content/LandItem[0]")) << last;

    // Three hours later: the capped two hours at a fifth, ten times over for the video, once.
    BigInteger offline;
    {
        testing_support::SavedGame game(data());
        offline = UI::LandMod::Ins()->GetEarningByTime(7200, 0.2);
        game.Commit();
    }
    ASSERT_GT(offline, BigInteger(0));
    out = Run(std::string(kStart) + "wait 2\nui\nstate\ntap OfflineDialog/Content/ADButton\ntap OfflineDialog/Content/ADButton\n"
                                    "wait 5\nui\nstate\nquit\n",
              "--script.start-time=" + std::to_string(1767225600000 + 3 * 3600 * 1000));
    EXPECT_TRUE(Shows(out, "OfflineDialog/Content/MaxTime/Value text=\"120\"")) << out;
    EXPECT_TRUE(std::regex_search(out, std::regex("OfflineDialog/Content/Time text=\"Away 1[0-9]{2} min \\(up to 120 min\\)\"")))
        << out;
    states = States(out);
    ASSERT_EQ(states.size(), 2u) << out;
    const BigInteger paid = Coins(states[1]) - Coins(states[0]);
    // Besides the video's ten shares, only the lands' payouts of those seconds.
    EXPECT_GE(paid, offline * BigInteger(10));
    EXPECT_LT(paid, offline * BigInteger(11)) << "paid once";
    // What `ui` showed after the video: the board, and no offline dialog.
    const size_t from = out.find(states[0]) + states[0].size();
    const std::string after = out.substr(from, out.find(states[1]) - from);
    EXPECT_TRUE(Shows(after, "\nModMenu/Group/MainBoard")) << after;
    EXPECT_FALSE(Shows(after, "\nModMenu/Group[1]/OfflineDialog")) << after;
    EXPECT_FALSE(Shows(after, "\nModMenu/Group/OfflineDialog")) << after;

    std::ifstream log(data() / "host" / "analytics.jsonl");
    std::stringstream events;
    events << log.rdbuf();
    EXPECT_EQ(Count(events.str(), "\"event\":\"OfflineDialog\""), 1) << events.str();
    EXPECT_GE(Count(events.str(), "\"event\":\"LandDialog\""), 2) << events.str();
}

// Settings and gift boxes end to end: the day-night switch and the board-button mode set, the board's
// ad button paying a coin video once and then offering the types out of their rest, and a language
// change that restarts in English with the settings kept.
TEST_F(MainBoardScript, SettingsAndTheBoardsGiftButtonThroughTheirRestsAndARestartInEnglish) {
    {
        testing_support::SavedGame game(data());
        game.GuideDone().Edit([](UI::GameData&, UI::DataStorage&) { UI::LandMod::Ins()->Find(0)->Unlock(); });
        game.Coins("1000000").Love("1000000");
    }
    const std::string out = Run(std::string(kStart) +
                                "tap MainBoard/LeftBtns/SettingBtn\n"
                                "tap SettingDialog/DayNightItem\n"
                                "tap SettingDialog/AdModeItem[1]\n"
                                "tap SettingDialog/CloseBtn\n"
                                "wait 1\n"
                                "ui\n"
                                "tap MainBoard/AdBtn\n"
                                "ui\n"
                                "state\n"
                                "tap GiftBoxDialog/AdBtn\n"
                                "tap GiftBoxDialog/AdBtn\n"
                                "wait 4\n"
                                "state\n"
                                "ui\n"
                                "tap MainBoard/AdBtn\n"
                                "tap GiftBoxDialog/CloseBtn\n"
                                "wait 1\n"
                                "ui\n"
                                "wait 180\n"
                                "ui\n"
                                "tap MainBoard/LeftBtns/SettingBtn\n"
                                "tap SettingDialog/LangItem[2]\n" +
                                kStart + "ui\nstate\nquit\n",
                                "--language=zh-CN");
    // The `ui` outputs, in order.
    std::vector<std::string> uis;
    // (each starts with the world overlay's root once the park is loaded)
    for (size_t at = out.find("\nUIHUD\n"); at != std::string::npos; at = out.find("\nUIHUD\n", at + 1))
        uis.push_back(out.substr(at, out.find("\nUIHUD\n", at + 1) - at));
    const std::vector<std::string> states = States(out);
    ASSERT_EQ(states.size(), 3u) << out;
    ASSERT_EQ(uis.size(), 6u) << out;
    // The icon the board's ad button shows in a `ui` output.
    auto icon = [](const std::string& ui) {
        const std::string& until = ui;
        std::string shown;
        for (const char* name : {"CoinIcon", "LoveIcon", "DiamondIcon"})
            if (until.find("MainBoard/AdBtn/" + std::string(name) + " image=") != std::string::npos) shown += name;
        return shown;
    };
    // Board-button mode: the ad button with the coin icon and no button over a world box.
    EXPECT_EQ(icon(uis[0]), "CoinIcon") << uis[0];
    EXPECT_FALSE(std::regex_search(uis[0], std::regex("UIHUD/GiftBtn image="))) << uis[0];
    EXPECT_EQ(icon(uis[2]), "LoveIcon") << "coins rest after the video";
    EXPECT_EQ(icon(uis[3]), "DiamondIcon") << "love rests after the decline";
    EXPECT_EQ(icon(uis[4]), "CoinIcon") << "the coins' rest ended";
    EXPECT_TRUE(Shows(uis[5], "MainBoard/AdBtn image=")) << uis[5];
    EXPECT_TRUE(Shows(uis[5], "text=\"Settings\"") || Shows(uis[5], "Setting")) << uis[5];

    // The coin video paid the dialog's amount once, counted one watch and rests the coins 180 s.
    std::smatch m;
    // The amount as the dialog shows it ("8.00a" is 8000 and a little): its thousands and hundredths.
    ASSERT_TRUE(std::regex_search(out, m, std::regex("GiftBoxDialog/Reward/Amount text=\"([0-9]+)\\.([0-9]{2})a\""))) << out;
    const BigInteger reward = *BigInteger::Parse(m[1].str() + m[2].str() + "0");
    ASSERT_GT(reward, BigInteger(0));
    const BigInteger paid = Coins(states[1]) - Coins(states[0]);
    EXPECT_GE(paid, reward);
    EXPECT_LT(paid, reward * BigInteger(2)) << "paid once";
    EXPECT_TRUE(Shows(states[1], "\"AdWatchCount\":1")) << states[1];
    EXPECT_TRUE(std::regex_search(states[1], m, std::regex("\"adRest\":\\{\"coin\":(1[6-8][0-9])"))) << states[1];
    EXPECT_TRUE(std::regex_search(states[1], std::regex("\"isDayNightOn\":false"))) << states[1];

    // The final state after the restart: English, the switch and the mode kept.
    EXPECT_TRUE(Shows(states[2], "\"language\":\"en\"")) << states[2];
    EXPECT_TRUE(Shows(states[2], "\"isDayNightOn\":false")) << states[2];
    EXPECT_TRUE(Shows(states[2], "\"AdBtnMode\":true")) << states[2];
}

}  // namespace
