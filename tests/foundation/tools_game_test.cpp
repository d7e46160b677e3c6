// Shared game tools: countdown texts, the shuffle, the name check and the 2020-based deadlines.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/math/Random.h"
#include "engine/resources/Resources.h"
#include "engine/services/Log.h"
#include "engine/services/Settings.h"
#include "engine/ui/Graphic.h"
#include "foundation/localization/LString.h"
#include "foundation/localization/LocalizedDict.h"
#include "foundation/localization/Localization.h"
#include "foundation/nu/StringUtility.h"
#include "foundation/tools/Pair.h"
#include "foundation/tools/Tools.h"

using namespace Plume::Localization;

namespace {

// Checks the shared Tools helpers against tables of expected results and a few traced cases. The
// plain tests call a helper and compare what it returns, while the ToolsCheckName fixture first
// loads the English texts and installs two static hooks, ShowTip and FilterWords, so that a
// refused name can be seen as a recorded tip. Those hooks, the default random generator, the
// settings and the application clock are shared by the whole process, so tests that change the
// hooks or the clock put them back at their end.
TEST(ToolsTimeFormat, Table) {
    struct Case {
        int64_t seconds;
        const char* text;
    };
    // Negative times read as zero, and hours run past a day instead of wrapping: 90061 is 25 *
    // 3600 + 60 + 1, so it gives 25:01:01. The hours field is at least two digits wide and grows
    // to three at 360000.
    const Case cases[] = {
        {-5, "00:00:00"},      {0, "00:00:00"},        {59, "00:00:59"},       {60, "00:01:00"},
        {3661, "01:01:01"},    {35999, "09:59:59"},    {36000, "10:00:00"},    {86399, "23:59:59"},
        {90061, "25:01:01"},   {360000, "100:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(Tools::TimeFormat(c.seconds), c.text) << c.seconds;
}

TEST(ToolsShuffle, KeepsTheItemsAndReachesEveryOrder) {
    // A fixed seed keeps the 600 draws the same from run to run. Three items have six orders, so
    // an even shuffle meets each about 100 times.
    engine::Random::Default().Seed(7);
    std::set<std::vector<int>> seen;
    for (int i = 0; i < 600; ++i) {
        std::vector<int> data{1, 2, 3};
        std::vector<int>& out = Tools::Shuffle(data);
        // Shuffle works in place and returns its argument, which is why the checks below may read
        // data instead of out.
        EXPECT_EQ(&out, &data);
        std::vector<int> sorted = data;
        std::sort(sorted.begin(), sorted.end());
        // Sorting a copy shows that no item was lost or doubled, while data keeps its shuffled
        // order for the set.
        ASSERT_EQ(sorted, (std::vector<int>{1, 2, 3}));
        seen.insert(data);
    }
    EXPECT_EQ(seen.size(), 6u);

    std::vector<int> same{5, 5}, one{9}, none;
    EXPECT_EQ(Tools::Shuffle(same), (std::vector<int>{5, 5}));
    EXPECT_EQ(Tools::Shuffle(one), std::vector<int>{9});
    EXPECT_TRUE(Tools::Shuffle(none).empty());
}

// The toasts show the shipped English texts.
class ToolsCheckName : public testing::Test {
protected:
    void SetUp() override {
        engine::Settings::SetRaw(engine::Settings::Layer::Override, "resources-dir", PARK_SOURCE_DIR "/resources");
        engine::Resources::UnloadAll();
        LocalizedDict::UnLoad();
        Localization::Init(LanguageEnum::en);
        LString::Load_ScriptText();
        // The lambda holds this fixture's address in a static hook, so TearDown has to clear it
        // before the fixture is gone.
        Tools::ShowTip = [this](const std::string& text) { tips.push_back(text); };
        // A listed word comes back altered: "badger" turns into "***ger". Names without one pass
        // through unchanged.
        Tools::FilterWords = [](std::string_view text) {
            return NuUtil::Util::StringUtil::StringUtility::Replace(
                NuUtil::Util::StringUtil::StringUtility::Replace(text, "bad", "***"), "坏蛋", "**");
        };
    }
    void TearDown() override {
        Tools::ShowTip = nullptr;
        Tools::FilterWords = nullptr;
        LocalizedDict::UnLoad();
        Localization::Reset();
        engine::Resources::UnloadAll();
        engine::Settings::ClearLayer(engine::Settings::Layer::Override);
    }
    std::vector<std::string> tips;
    static constexpr const char* kTooLong = "That name is too long. Please try a shorter one.";
    static constexpr const char* kBanned = "That contains words that are not allowed. Please try again.";
};

TEST_F(ToolsCheckName, Table) {
    struct Case {
        const char* name;
        int nameLen;
        bool ok;
        const char* tip;  // "" for none
    };
    // The limit is inclusive: "Lulu" fits 4 and "Lulus" does not. An empty name passes even with a
    // limit of 0.
    const Case cases[] = {
        {"Lulu", 4, true, ""},
        {"Lulus", 4, false, kTooLong},
        {"小熊猫", 3, true, ""},  // one text unit per Chinese character
        {"小熊猫猫", 3, false, kTooLong},
        {"badger", 20, false, kBanned},
        {"大坏蛋熊猫熊猫熊猫熊猫", 3, false, kBanned},  // a listed word wins over the length
        {"", 0, true, ""},
    };
    for (const Case& c : cases) {
        // Tips pile up across calls, so each case starts empty and the comparison below also
        // catches a tip shown twice.
        tips.clear();
        EXPECT_EQ(Tools::CheckName(c.name, c.nameLen), c.ok) << c.name;
        if (*c.tip) {
            EXPECT_EQ(tips, std::vector<std::string>{c.tip}) << c.name;
        } else {
            EXPECT_TRUE(tips.empty()) << c.name;
        }
    }
}

TEST_F(ToolsCheckName, WithoutTheWordFilterLogsAnErrorAndChecksOnlyTheLength) {
    Tools::FilterWords = nullptr;
    engine::LogCapture log;
    // "badger" holds a listed word and is exactly 6 long, so it passes only because no filter is
    // set.
    EXPECT_TRUE(Tools::CheckName("badger", 6));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "word filter is not ready"), 1u);
    EXPECT_FALSE(Tools::CheckName("badgers", 6));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "word filter is not ready"), 2u);
    EXPECT_EQ(tips, std::vector<std::string>{kTooLong});
}

TEST(ToolsDeadLine, CountsFrom2020LocalTime) {
    engine::Application::Reset();
    // 2020-01-02 00:00:00 at UTC+8 is 2020-01-01 16:00:00 UTC: one local day after the epoch.
    engine::Clock::UseSimulated(int64_t(1577836800 + 57600) * 1000, 28800);
    // The clock stands 86400 seconds after the local epoch, and a deadline is that number plus the
    // delay. A negative delay counts as 0.
    EXPECT_EQ(Tools::DeadLine(0), 86400);
    EXPECT_EQ(Tools::DeadLine(-30), 86400);
    EXPECT_EQ(Tools::DeadLine(100), 86500);
    EXPECT_EQ(Tools::TimeLeft(86500), 100);
    // A deadline already past leaves 0, not a negative time.
    EXPECT_EQ(Tools::TimeLeft(5), 0);
    engine::Application::Reset();
}

TEST(ToolsColours, SetTheGraphicsOfActiveObjectsBelowTheRoot) {
    engine::Application::Reset();
    engine::GameObject* root = engine::GameObject::Create("root");
    auto* label = engine::GameObject::Create("label", root->transform())->AddComponent<engine::Text>();
    label->SetColor(engine::Color(1, 0, 0, 1));
    engine::GameObject* hidden = engine::GameObject::Create("hidden", root->transform());
    auto* icon = hidden->AddComponent<engine::Image>();
    hidden->SetActive(false);

    // Only the alpha changes here, so the label stays red. SetColor below replaces all four
    // channels and brings the alpha back to 1.
    Tools::SetAlphaLow(root, 0.4f);
    EXPECT_EQ(label->color(), engine::Color(1, 0, 0, 0.4f));
    EXPECT_EQ(icon->color(), engine::Color(1, 1, 1, 1)) << "inactive objects are left alone";
    Tools::SetColor(root, engine::Color(0, 0, 1, 1));
    EXPECT_EQ(label->color(), engine::Color(0, 0, 1, 1));
    engine::Application::Reset();
}

TEST(ToolsMisc, ArrayContainAndPair) {
    EXPECT_TRUE(Tools::ArrayContain(std::vector<int>{3, 4}, 4));
    EXPECT_FALSE(Tools::ArrayContain(std::vector<int>{}, 4));
    Pair<int, float> p(3, 0.5f);
    EXPECT_EQ(p.left, 3);
    EXPECT_EQ(p.right, 0.5f);
}

}  // namespace
