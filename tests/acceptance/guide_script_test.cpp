// A new player led through the whole tutorial by `park --script` from an empty store: every one of
// its 29 steps ended by the tap it asks for (the unlock button and dialogs, the quick upgrade, the
// tips, the animal rows' buy, the gift box and its free coins, the heart, the evolves, the love-box
// hint, the production tab), a restart after the first purchase resuming at the next step, the
// final overlay finishing it, the next start without the tutorial, and an achievement the
// tutorial earned claimed from the board.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/ParkScript.h"

namespace {

// The start as every script does it: the bar fills, the start button shows and is tapped.
constexpr const char* kStart = "wait 1\nwait 1\ntap LoadingPanel/StartBtn\nwait 2\n";

// Steps 1 to 8: the first land unlocked and upgraded, its tips, the coins waited for, the first
// animal bought (its earning-up dialog not yet confirmed).
constexpr const char* kToFirstPurchase =
    "tap LandUnlockBtn\nwait 1\n"
    "tap UnlockDialog/Content/UnlockBtn\nwait 4\n"
    "tap UnlockDone/Content/OkBtn\nwait 4\n"
    "tap MainBoard/Tab/SimpleLandItem\nwait 1\n"
    "tap 4UpLandTip1/Tip/NextBtn\nwait 1\n"
    "tap 5UpLandTip2/Tip/NextBtn\n"
    "wait 80\n"  // step 6 waits for 500 coins
    "tap MainBoard/Tab/TabBtns/AnimalBtn\nwait 1\n"
    "tap AnimalLandItem[0]/AnimalItem[0]/BuyBtn\nwait 4\n";

// Steps 9 to 29, resumed after a restart at step 9.
constexpr const char* kToTheEnd =
    "tap 9BuyAnimalTip1/Tip/NextBtn\nwait 1\n"
    "tap 10BuyAnimalTip2/Tip/NextBtn\nwait 20\n"
    // Step 11: the quick upgrade up to level 5 as the coins come in.
    "tap MainBoard/Tab/SimpleLandItem\nwait 30\n"
    "tap MainBoard/Tab/SimpleLandItem\nwait 40\n"
    "tap MainBoard/Tab/SimpleLandItem\nwait 60\n"
    "tap MainBoard/Tab/SimpleLandItem\nwait 3\n"
    "state\n"
    // Steps 12 and 13: the coin gift box and its free coins.
    "tap UIHUD/GiftBtn\nwait 1\n"
    "tap GiftBoxDialog/FreeBtn\nwait 3\n"
    // Steps 14 to 18: the second land, its tip, the second animal.
    "tap LandUnlockBtn\nwait 1\n"
    "tap UnlockDialog/Content/UnlockBtn\nwait 4\n"
    "tap UnlockDone/Content/OkBtn\nwait 1\n"
    "tap 16BuyAnimal2Tip/Tip/NextBtn\nwait 1\n"
    "tap MainBoard/Tab/TabBtns/AnimalBtn\nwait 1\n"
    "tap AnimalLandItem[1]/AnimalItem[0]/BuyBtn\nwait 4\n"
    "tap EarningUpDialog/Content/OkBtn\nwait 2.5\n"
    "state\n"
    // Step 19: the heart over the standing animal, tapped as the pointer asks.
    "wait 1\ntap HeartTip\nwait 1\n"
    "state\n"
    "tap 20AnimalLoveTip1/Tip/NextBtn\nwait 1\n"
    "tap 21AnimalLoveTip2/Tip/NextBtn\nwait 1\n"
    // Steps 22 to 24: the land tab and the first evolve.
    "tap MainBoard/Tab/TabBtns/LandBtn\nwait 1\n"
    "tap LandItem[0]/Unlocked/EvolveBtn\nwait 4\n"
    "tap EarningUpDialog/Content/OkBtn\nwait 1\n"
    "tap 24EvolveLandTip/Tip/NextBtn\nwait 11\n"
    // Step 25: the love-box hint 10 s on, then the second land's evolve from the land tab.
    "ui\n"
    "tap LoveBoxTip/Tip/OkBtn\nwait 1\n"
    "tap MainBoard/Tab/TabBtns/LandBtn\nwait 1\n"
    "ui\n"
    "tap LandItem[1]/Unlocked/EvolveBtn\nwait 4\n"
    "tap EarningUpDialog/Content/OkBtn\nwait 1\n"
    // Steps 26 to 29: the production tab opened and closed, the last tip, the final overlay.
    "tap MainBoard/Tab/TabBtns/ProduceBtn\nwait 1\n"
    "tap MainBoard/TabContent/CloseBtn\nwait 1\n"
    "tap 28UnlockLand3Tip/Tip/NextBtn\nwait 1\n"
    "state\n"
    "tap 29CompleteGuide/BackBtn\nwait 2\n"
    "state\n";

class GuideScript : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("park-guide-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Run(const std::string& script) {
        const testing_support::ScriptRun run = testing_support::RunParkScript(dir_, dir_ / "data", script);
        EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
        return run.out;
    }
    // The "guide" part of each state line, in order.
    static std::vector<std::string> Guides(const std::string& out) {
        std::vector<std::string> guides;
        const std::regex part("\"guide\":\\{[^}]*\\}");
        for (auto it = std::sregex_iterator(out.begin(), out.end(), part); it != std::sregex_iterator(); ++it)
            guides.push_back(it->str());
        return guides;
    }
    static std::string Guide(int step, bool done, bool showing) {
        return "\"guide\":{\"CurrentGuide\":" + std::to_string(step) + ",\"IsGuideDone\":" + (done ? "true" : "false") +
               ",\"showing\":" + (showing ? "true" : "false") + "}";
    }
    // Each line of the output that says what a tap did.
    static std::vector<std::string> Taps(const std::string& out) {
        std::vector<std::string> taps;
        const std::regex tap("^(clicked|tapped|not clicked)[^\n]*", std::regex::multiline);
        for (auto it = std::sregex_iterator(out.begin(), out.end(), tap); it != std::sregex_iterator(); ++it)
            taps.push_back(it->str());
        return taps;
    }
    static bool Shows(const std::string& out, const std::string& text) { return out.find(text) != std::string::npos; }

    std::filesystem::path dir_;
};

TEST_F(GuideScript, ANewPlayerIsLedThroughEveryStepResumesAfterARestartAndEndsTheTutorial) {
    // To the first purchase; the game quits before its earning-up dialog is confirmed.
    std::string out = Run(std::string(kStart) + "state\n" + kToFirstPurchase + "state\nquit\n");
    for (const std::string& tap : Taps(out)) EXPECT_EQ(tap.rfind("clicked ", 0), 0u) << tap << "\n" << out;
    ASSERT_EQ(Guides(out).size(), 2u) << out;
    EXPECT_EQ(Guides(out)[0], Guide(1, false, true));
    EXPECT_EQ(Guides(out)[1], Guide(8, false, false)) << "the buy closed step 8 without advancing";

    // The restart goes on at step 9, as the confirm would have.
    out = Run(std::string(kStart) + "state\n" + kToTheEnd + "quit\n");
    for (const std::string& tap : Taps(out))
        EXPECT_TRUE(tap.rfind("clicked ", 0) == 0 || tap.rfind("tapped ", 0) == 0) << tap << "\n" << out;
    EXPECT_TRUE(Shows(out, "tapped Map/Area_0/Part_0/HeartTip")) << out;
    const std::vector<std::string> guides = Guides(out);
    ASSERT_EQ(guides.size(), 6u) << out;
    EXPECT_EQ(guides[0], Guide(9, false, true));
    EXPECT_EQ(guides[1], Guide(12, false, true)) << "level 5 reached";
    EXPECT_EQ(guides[2], Guide(19, false, true));
    EXPECT_EQ(guides[3], Guide(20, false, true)) << "the heart ended step 19";
    EXPECT_EQ(guides[4], Guide(29, true, true)) << "the final overlay finished the tutorial as it opened";
    EXPECT_EQ(guides[5], Guide(29, true, false)) << "its button closed it";
    // The love-box hint came at step 25, and the evolve tip pointed at the second land's evolve.
    EXPECT_TRUE(Shows(out, "LoveBoxTip/Tip/OkBtn image=btn_green button=interactable")) << out;
    EXPECT_TRUE(Shows(out, "25EvolveLand2/EvolveTip/Text text=\"You have enough love: tap Evolve!\"")) << out;

    // The next start has no tutorial: every button shows, the daily sign-in offers itself (it waits
    // while the tutorial runs), and an achievement the tutorial earned (the first animal bought) is
    // claimed from the board.
    out = Run(std::string(kStart) + "state\nui\ntap DailySignDialog/CloseBtn\nwait 1\n"
              "tap MainBoard/LeftBtns/AchievementBtn\nwait 1\n"
              "tap AchievementItem[0]/ClaimBtn\nwait 1\nstate\nquit\n");
    ASSERT_EQ(Guides(out).size(), 2u) << out;
    EXPECT_EQ(Guides(out)[0], Guide(29, true, false));
    EXPECT_FALSE(Shows(out, "MainBoard/Btns inactive")) << out;
    EXPECT_FALSE(Shows(out, "MainBoard/LeftBtns inactive")) << out;
    EXPECT_TRUE(Shows(out, "clicked ModMenu/Group/DailySignDialog/CloseBtn")) << out;
    EXPECT_TRUE(Shows(out, "clicked ModMenu/Group/MainBoard/LeftBtns/AchievementBtn")) << out;
    EXPECT_TRUE(Shows(out, "clicked ModMenu/Group/AchievementDialog/List/ViewPort/Content/AchievementItem/ClaimBtn")) << out;
    const std::regex claimed("\"BuyAnimal1001\":\\{\"Progress\":1,\"Level\":1\\}");
    EXPECT_TRUE(std::regex_search(out, claimed)) << out;
}

}  // namespace
