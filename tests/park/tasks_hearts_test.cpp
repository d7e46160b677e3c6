// A love heart taken in the park counts for the daily chain and the achievements through the game's
// own hooks: a tapped heart in both, one taken by its timer in the chain only.
#include <gtest/gtest.h>

#include "activities/achievements/AchievementMod.h"
#include "activities/tasks/DailyTask.h"
#include "animals_scene_fixture.h"
#include "game/boot/GameHooks.h"
#include "game/data/DataStorage.h"
#include "game/data/GameData.h"
#include "game/lands/LandHooks.h"
#include "world/animals/AnimalHeart.h"
#include "world/camera/PhotoDialog.h"

namespace {

using UI::TaskType;

class HeartCounts : public ScenePark {
protected:
    void SetUp() override {
        ScenePark::SetUp();
        UI::PhotoDialog::IsPhoto = false;
        Boot();
        OwnNothing();
        Own(1, 1001);
        BuildPark();
        UI::GameData::DoubleLoveInterval = 30;
        Game::GameHooks::Connect();
    }
    void TearDown() override {
        UI::LandHooks::Reset();
        UI::PhotoDialog::IsPhoto = false;
        ScenePark::TearDown();
    }
    // A heart over animal 1, as its double-love roll makes one.
    UI::AnimalHeart* Heart() {
        engine::Transform* parent = Ai(1)->transform()->parent();
        Ai(1)->ShowLoveByGuide();
        UI::AnimalHeart* heart = nullptr;
        for (size_t i = 0; i < parent->childCount(); ++i)
            if (auto* h = parent->GetChild(i)->gameObject()->GetComponent<UI::AnimalHeart>()) heart = h;
        return heart;
    }
};

TEST_F(HeartCounts, ATappedHeartCountsInBothATimedOneInTheChainOnly) {
    UI::DailyTask& tasks = *UI::DailyTask::Ins();
    while (tasks.CurrentTask() != TaskType::TakeLove && !tasks.IsLastTask()) tasks.RefreshCurrent();
    ASSERT_EQ(tasks.CurrentTask(), TaskType::TakeLove);
    UI::AchievementInfo* hearts = UI::AchievementMod::Ins()->Find("TakeLove-1");
    ASSERT_NE(hearts, nullptr);
    const int32_t before = hearts->_progress;

    UI::AnimalHeart* tapped = Heart();
    ASSERT_NE(tapped, nullptr);
    Frame();
    tapped->OnMouseDown();
    Frame();
    EXPECT_EQ(tasks.CurrentInfo()->Progress, 1);
    EXPECT_EQ(hearts->_progress, before + 1);

    // With the hearts switch off a heart is taken unseen by its timer after a second.
    UI::DataStorage::Ins()->isAixinOn = false;
    ASSERT_NE(Heart(), nullptr);
    Seconds(1.1);
    EXPECT_EQ(tasks.CurrentInfo()->Progress, 2);
    EXPECT_EQ(hearts->_progress, before + 1);
}

}  // namespace
