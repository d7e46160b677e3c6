// Love hearts over the animals: taken by a tap, after 11 s in view or by their timer, each once,
// into the love jar; hidden in photo mode, invisible with the hearts switch off, and worth nothing
// once their animal is gone.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "animals_scene_fixture.h"
#include "client/core/Client.h"
#include "client/core/EventModule.h"
#include "engine/physics/Physics.h"
#include "engine/world/SpriteRenderer.h"
#include "game/data/DataStorage.h"
#include "game/data/EventManage.h"
#include "game/data/GameData.h"
#include "world/animals/AnimalHeart.h"
#include "world/camera/PhotoDialog.h"

namespace {

using UI::AnimalHeart;
using UI::BigInteger;

// Makes a heart over the park's one animal and records what its taking sends out. SetUp creates
// the client with its event module, boots, builds the park and then hooks two recorders: jar_
// receives the amounts sent to the love jar, tasks_ the kinds of daily-task progress. A test sets
// the interval or switch it needs, calls Heart, lets time pass and reads both lists; a heart taken
// twice would show as a second entry.
class Hearts : public ScenePark {
protected:
    void SetUp() override {
        ScenePark::SetUp();
        UI::PhotoDialog::IsPhoto = false;
        // The hearts speak through the client's event bus.
        GameClient::Client* client = GameClient::Client::Create();
        client->AddModule(client->Event);
        Boot();
        OwnNothing();
        Own(1, 1001);
        BuildPark();
        // Longer than the 11 s in view, so the timed take stays out of the way. Tests of the timer
        // shorten it before they make their heart.
        UI::GameData::DoubleLoveInterval = 30;
        // The amount is the event's first argument and must be exactly a BigInteger, or any_cast
        // throws.
        jarListener_ = GameClient::EventListener([this](const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>& a) {
            jar_.push_back(std::any_cast<BigInteger>((*a)[0]));
        });
        UI::EventManage::AddAixinChu.Register(jarListener_);
        tasksListener_ = [this](std::string_view kind) { tasks_.emplace_back(kind); };
        UI::LandHooks::DailyTaskAddProgress = tasksListener_;
    }
    void TearDown() override {
        // The listener captures this fixture, so it has to leave the event before the fixture
        // goes.
        UI::EventManage::AddAixinChu.Remove(jarListener_);
        UI::PhotoDialog::IsPhoto = false;
        ScenePark::TearDown();
    }
    // A heart over animal 1, as its double-love roll makes one.
    AnimalHeart* Heart() {
        // The heart is looked for among the animal's siblings, not its children. The last match
        // wins, and the result is null if the roll made none.
        engine::Transform* parent = Ai(1)->transform()->parent();
        Ai(1)->ShowLoveByGuide();
        AnimalHeart* heart = nullptr;
        for (size_t i = 0; i < parent->childCount(); ++i)
            if (auto* h = parent->GetChild(i)->gameObject()->GetComponent<AnimalHeart>()) heart = h;
        return heart;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    std::vector<BigInteger> jar_;
    std::vector<std::string> tasks_;
    GameClient::EventListener jarListener_;
    std::function<void(std::string_view)> tasksListener_;
};

TEST_F(Hearts, InViewAHeartIsTakenAfterElevenSecondsIntoTheJar) {
    AnimalHeart* heart = Heart();
    ASSERT_NE(heart, nullptr);
    // The reference turns false once the heart is destroyed, while the raw pointer would dangle.
    engine::Ref<AnimalHeart> keep(heart);
    EXPECT_EQ(heart->_attachAnimal.get(), Ai(1));
    Frames(2);
    const float above = heart->transform()->position().y - Ai(1)->transform()->position().y;
    EXPECT_NEAR(above, Ai(1)->modelHeight * 1.5f, 0.01f);
    // 10.8 s stays just short of the 11 s, and the next 0.4 s passes them.
    Seconds(10.8);
    EXPECT_TRUE(jar_.empty());
    Seconds(0.4);
    ASSERT_EQ(jar_.size(), 1u);
    EXPECT_GT(jar_[0], BigInteger(0));
    EXPECT_EQ(tasks_, std::vector<std::string>{"TakeLove"});
    Frames(1);
    EXPECT_FALSE(keep) << "removed";
}

TEST_F(Hearts, WithTheSwitchOffItIsTakenUnseenAfterOneSecond) {
    // Set before the heart is made, so that it starts out unseen.
    UI::DataStorage::Ins()->isAixinOn = false;
    AnimalHeart* heart = Heart();
    Frames(1);
    EXPECT_FALSE(heart->GetComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_FALSE(heart->GetComponent<engine::Collider>()->enabled()) << "it cannot be tapped";
    Seconds(1.1);
    EXPECT_EQ(jar_.size(), 1u) << "the jar still gets the love";
}

TEST_F(Hearts, ATapTakesItOnceAndATakeInTheSameFrameGrantsNothingMore) {
    AnimalHeart* heart = Heart();
    Frames(1);
    heart->OnMouseDown();
    // No frame runs between these three calls, so the heart's own record of being taken must stop
    // the later two; its removal comes too late for that.
    heart->Take(AnimalHeart::Way::Timed);
    heart->OnMouseDown();
    EXPECT_EQ(jar_.size(), 1u);
    EXPECT_EQ(tasks_.size(), 1u);
    // Runs past the 11 s, in case a take were still pending.
    Seconds(12);
    EXPECT_EQ(jar_.size(), 1u);
}

TEST_F(Hearts, TheTimedTakeComesAfterTheDoubleLoveInterval) {
    // Below 11 s, so the take at 5 s can come from the timer alone.
    UI::GameData::DoubleLoveInterval = 5;
    Heart();
    Seconds(4.9);
    EXPECT_TRUE(jar_.empty());
    Seconds(0.2);
    EXPECT_EQ(jar_.size(), 1u);
    EXPECT_EQ(tasks_.size(), 1u) << "the daily task counts it";
}

TEST_F(Hearts, PhotoModeHidesItAndOnlyTheElevenSecondsInViewRemain) {
    UI::GameData::DoubleLoveInterval = 8;
    AnimalHeart* heart = Heart();
    engine::Ref<AnimalHeart> keep(heart);
    Seconds(5);
    UI::PhotoDialog::IsPhoto = true;
    // The flag is set before the event, so a handler that reads it sees the new mode.
    UI::EventManage::PhotoModeChange.Trigger();
    EXPECT_FALSE(heart->gameObject()->activeSelf());
    Seconds(20);
    EXPECT_TRUE(jar_.empty()) << "a hidden heart is not taken";
    UI::PhotoDialog::IsPhoto = false;
    UI::EventManage::PhotoModeChange.Trigger();
    EXPECT_TRUE(heart->gameObject()->activeSelf());
    // 5 s before the photo mode and 5.9 s after it make 10.9 s in view, still too few; 0.3 s more
    // make 11.2. A timer of 8 s that had merely paused would have fired 3 s after the return.
    Seconds(5.9);
    EXPECT_TRUE(jar_.empty()) << "its timer ended with the photo mode";
    Seconds(0.3);
    EXPECT_EQ(jar_.size(), 1u) << "11 s in view in all";
}

TEST_F(Hearts, AHeartWhoseAnimalIsGoneGrantsNothing) {
    UI::GameData::DoubleLoveInterval = 3;
    AnimalHeart* heart = Heart();
    engine::Ref<AnimalHeart> keep(heart);
    Frames(1);
    const engine::Vector3 at = heart->transform()->position();
    engine::Object::Destroy(Placed(1));
    Seconds(1);
    EXPECT_EQ(heart->transform()->position(), at) << "it does not move";
    // 3.5 s in all, past the interval of 3 s: the timed take comes due and removes the heart
    // without an entry in either list.
    Seconds(2.5);
    EXPECT_TRUE(jar_.empty());
    EXPECT_TRUE(tasks_.empty());
    EXPECT_FALSE(keep) << "removed at its timed take";
}

}  // namespace
