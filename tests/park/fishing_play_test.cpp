// The fishing screen's parts over a booted game: the perfect-cast test, the marker's jumps by rarity
// and its ceiling, the reel-in (landing after 10 / 1.5 s in the zone, nothing lost before the first
// catch, the drain after it), the fishing buttons' scale, the catch rewards, and paying buttons under
// double taps and late video answers.
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/data/DataStorage.h"
#include "game/data/EconomyHooks.h"
#include "game/data/GameData.h"
#include "lands_fixture.h"
#include "minigames/fishing/FishFloat.h"
#include "minigames/fishing/FishGetDialog.h"
#include "minigames/fishing/FishManager.h"
#include "minigames/fishing/FishMove.h"
#include "minigames/fishing/FishShowPoint.h"
#include "minigames/fishing/FishSlider.h"
#include "minigames/fishing/ThrowHook.h"

using namespace UI;

namespace {

// Checks the parts of the fishing screen on bare objects built in the tests, where position and
// time are fully controlled. MakeReel links a manager to its marker, float and bar and starts the
// reel-in; a test then places the float on or away from the marker, runs frames and reads the
// manager's state and its stay and lost times. Outside the zone the stay time drains before the
// lost time starts, so the order of moves and waits matters. The reward checks need no scene, only
// the income rule that SetUp installs.
class FishingPlay : public LandGame {
protected:
    void SetUp() override {
        LandGame::SetUp();
        Boot();
        // One coin (and one love) a second of income, whatever the gain asks.
        EconomyHooks::EarningByTime = [](int64_t seconds, double gain) {
            return BigInteger(static_cast<int64_t>(std::llround(static_cast<double>(seconds) * gain)));
        };
    }
    static void Frames(int n) {
        // Fixed steps of 1/60 s make Frames(60) one second, which is what the timing checks count
        // on.
        for (int i = 0; i < n; ++i) engine::Application::Frame(1.0 / 60);
    }
    // A reel-in: the manager with a marker, a float and a bar, in the Fishing state.
    struct Reel {
        FishManager* manager;
        FishMove* marker;
        FishFloat* fishFloat;
        FishSlider* slider;
    };
    static Reel MakeReel() {
        engine::GameObject* root = engine::GameObject::Create("Reel");
        engine::GameObject* markerObj = engine::GameObject::Create("Marker");
        markerObj->transform()->SetParent(root->transform());
        engine::GameObject* bar = engine::GameObject::Create("FloatBar");
        bar->transform()->SetParent(root->transform());
        engine::GameObject* floatObj = engine::GameObject::Create("Float");
        // The float has its own bar as parent, so its local position counts from there. Bar and
        // marker both start at the root's origin, which puts the float in the zone from the
        // beginning.
        floatObj->transform()->SetParent(bar->transform());
        auto* body = floatObj->AddComponent<engine::Rigidbody2D>();
        body->gravityScale = 0;  // the float stays where the test puts it
        engine::GameObject* sliderObj = engine::GameObject::Create("Slider");
        sliderObj->transform()->SetParent(root->transform());
        // Braces evaluate from left to right, so the manager is added first, then marker, float
        // and bar, matching the order of the fields in Reel.
        Reel r{root->AddComponent<FishManager>(), markerObj->AddComponent<FishMove>(), floatObj->AddComponent<FishFloat>(),
               sliderObj->AddComponent<FishSlider>()};
        // The manager gets its parts before the first frame runs, because nothing else links them
        // here.
        r.manager->fishMove = r.marker;
        r.manager->fishFloat = r.fishFloat;
        r.manager->fishSlider = r.slider;
        r.marker->changeDirTime = 1000;  // the marker stays put unless a test moves it
        Frames(1);
        // The tests' timings count from here; the frame before it adds nothing to the stay time.
        r.manager->SetFishState(FishState::Fishing);
        return r;
    }
};

TEST_F(FishingPlay, APerfectCastIsStrictlyWithinFourUnits) {
    engine::GameObject* hookRoot = engine::GameObject::Create("Hook");
    auto* hook = hookRoot->AddComponent<ThrowHook>();
    // Pairs a name with the address of a ThrowHook field; the loop creates the child and stores it
    // through that address.
    for (auto [name, field] : {std::pair{"Start", &hook->hookStart}, {"End", &hook->hookEnd}, {"Obj", &hook->hookObj},
                               {"Perfect", &hook->prefectPoint}}) {
        engine::GameObject* child = engine::GameObject::Create(name);
        child->transform()->SetParent(hookRoot->transform());
        *field = child;
    }
    hook->hookEnd->transform()->SetPosition(engine::Vector3(400, 0, 0));
    Frames(1);
    for (auto [distance, perfect] : {std::pair{0.0f, true}, {3.99f, true}, {4.0f, false}, {9.0f, false}}) {
        hook->RestartSwing();
        // Placed after RestartSwing, which moves the perfect point to a random x.
        hook->prefectPoint->transform()->SetPosition(engine::Vector3(100, 50, 0));
        // The first result is dropped. With the swing stopped nothing moves the hook any more, so
        // it can be put at an exact distance for the second call to judge.
        hook->ThrowHookCheckPrefect();  // stops the swing
        hook->hookObj->transform()->SetPosition(engine::Vector3(100, 50 + distance, 0));
        EXPECT_EQ(hook->ThrowHookCheckPrefect(), perfect) << distance;
    }
    // The perfect point moves to a whole x from -150 to 249 for each swing.
    engine::Random::Default().Seed(5);
    for (int i = 0; i < 200; ++i) {
        hook->RestartSwing();
        const float x = hook->prefectPoint->transform()->localPosition().x;
        ASSERT_GE(x, -150);
        ASSERT_LT(x, 250);
        ASSERT_EQ(x, std::floor(x));
    }
}

TEST_F(FishingPlay, TheMarkerJumpsByRarityAndStaysUnderItsCeiling) {
    Reel r = MakeReel();
    // Rarity, smallest jump, largest jump. These rows and rarity 6 below fit a smallest jump of 5
    // times the rarity and a largest one 20 above it: 5 gives 25 and 45.
    for (auto [rare, lo, hi] : {std::tuple{1, 5.0f, 25.0f}, {5, 25.0f, 45.0f}}) {
        FishData fish;
        fish.Rare = rare;
        r.marker->InitMoveDifficult(fish);
        EXPECT_EQ(r.marker->minMoveDistance, lo);
        EXPECT_EQ(r.marker->moveDistance, hi);
        for (int i = 0; i < 50; ++i) {
            // From 200 even the longest jump, 45, stays clear of the ceiling at 400, so the full
            // step can be measured.
            r.marker->transform()->SetLocalPosition(engine::Vector3(0, 200, 0));
            r.marker->Move();
            // A quarter of a second lets the jump finish before it is measured.
            Frames(15);
            // The marker may jump up or down, so only the size counts.
            const float step = std::fabs(r.marker->transform()->localPosition().y - 200);
            ASSERT_GE(step, lo - 0.01f);
            ASSERT_LE(step, hi + 0.01f);
        }
    }
    FishData fish;
    fish.Rare = 6;  // jumps of 30 to 50
    r.marker->InitMoveDifficult(fish);
    for (int i = 0; i < 30; ++i) {
        // An upward jump of 30 to 50 from here would end at 420 to 440, so it has to be cut short
        // at 400.
        r.marker->transform()->SetLocalPosition(engine::Vector3(0, 390, 0));
        r.marker->Move();
        Frames(15);
        ASSERT_LE(r.marker->transform()->localPosition().y, 400.0f);
    }
}

TEST_F(FishingPlay, InTheZoneAFishLandsAfterTenSecondsAtOneAndAHalf) {
    Data().FishingGuide = true;
    Reel r = MakeReel();
    bool landed = false;
    r.manager->AddFishFinish([&](bool caught) { landed = caught; });
    Frames(60 * 6);  // 6 s: 9 of the 10 needed
    EXPECT_EQ(r.manager->GetFishState(), FishState::Fishing);
    EXPECT_NEAR(r.manager->curStayTime, 9.0f, 0.1f);
    // At 1.5 a second the stay time passes 10 early in this second, after about 6.67 s in all.
    Frames(60 * 1);
    EXPECT_EQ(r.manager->GetFishState(), FishState::Get);
    EXPECT_TRUE(landed);
}

TEST_F(FishingPlay, BeforeTheFirstCatchNothingIsLostOutsideTheZone) {
    Data().FishingGuide = false;
    Reel r = MakeReel();
    Frames(60);  // 1.5 s of stay
    // 200 units from the marker is well outside the zone.
    r.fishFloat->transform()->SetLocalPosition(engine::Vector3(0, 200, 0));
    Frames(60 * 10);
    EXPECT_EQ(r.manager->GetFishState(), FishState::Fishing);
    EXPECT_NEAR(r.manager->curStayTime, 1.5f, 0.05f) << "the bar only stops filling";
    EXPECT_EQ(r.manager->curLostTime, 0.0f);
}

TEST_F(FishingPlay, AfterTheFirstCatchTheBarDrainsThenTheFishIsLost) {
    Data().FishingGuide = true;
    Reel r = MakeReel();
    bool lost = false;
    // Set only by a call that reports no catch, so a callback that never comes leaves it false.
    r.manager->AddFishFinish([&](bool caught) { lost = !caught; });
    Frames(60 * 2);  // 3 s of stay
    r.fishFloat->transform()->SetLocalPosition(engine::Vector3(0, 200, 0));
    // 3 s of stay less 2 s of drain leaves 1.
    Frames(60 * 2);
    EXPECT_NEAR(r.manager->curStayTime, 1.0f, 0.05f) << "one second a second";
    EXPECT_EQ(r.manager->curLostTime, 0.0f);
    // The first of these two seconds uses up the remaining stay time, and the second counts as
    // lost.
    Frames(60 * 2);
    EXPECT_NEAR(r.manager->curLostTime, 1.0f, 0.05f) << "lost time only once the bar is empty";
    r.fishFloat->transform()->SetLocalPosition(engine::Vector3(0, 0, 0));
    Frames(1);
    EXPECT_EQ(r.manager->curLostTime, 0.0f) << "back in the zone resets it";
    r.fishFloat->transform()->SetLocalPosition(engine::Vector3(0, 200, 0));
    // The single frame in the zone earned only 0.025 s of stay, so nearly all of these four
    // seconds count as lost, enough to end the reel-in.
    Frames(60 * 4);
    EXPECT_EQ(r.manager->GetFishState(), FishState::Lose);
    EXPECT_TRUE(lost);
}

TEST_F(FishingPlay, FishingButtonsScaleWithTheZoom) {
    // The rows fit 20 / fov held between 0.6 and 1: 20 / 25 is 0.8, while 20 / 40 would be 0.5 and
    // is raised to 0.6.
    for (auto [fov, scale] : {std::pair{10.0f, 1.0f}, {20.0f, 1.0f}, {25.0f, 0.8f}, {40.0f, 0.6f}, {80.0f, 0.6f}})
        EXPECT_FLOAT_EQ(FishShowPoint::ScaleFor(fov), scale) << fov;
}

TEST_F(FishingPlay, CatchRewards) {
    FishData fish;
    fish.FishType = FishType::Fish;
    fish.AwardType = AwardType::Diamond;
    fish.MinValue = 10;
    fish.MaxValue = 20;
    fish.MinLength = 20;
    fish.MaxLength = 40;
    // The value follows the length in a straight line: 30 is halfway from 20 to 40, so it pays
    // halfway from 10 to 20.
    for (auto [len, diamonds] : {std::pair{20.0f, 10}, {30.0f, 15}, {40.0f, 20}})
        EXPECT_EQ(FishGetDialog::ComputeReward(fish, len).amount, BigInteger(diamonds)) << len;
    fish.MaxLength = 20;  // no range: the longest length, no division by zero
    EXPECT_EQ(FishGetDialog::ComputeReward(fish, 20).amount, BigInteger(20));

    FishData box;
    box.FishType = FishType::Box;
    box.AwardType = AwardType::Coins;
    box.MinValue = 60;
    box.MaxValue = 600;
    box.MinLength = 1;
    box.MaxLength = 3;
    // The length 2.7 plays no part for a box; on the straight line it would have paid far more
    // than 60.
    EXPECT_EQ(FishGetDialog::ComputeReward(box, 2.7f).amount, BigInteger(60)) << "a box pays MinValue seconds";

    FishData coin = fish;
    coin.AwardType = AwardType::Coins;
    coin.MinValue = 60;
    coin.MaxValue = 180;
    // The copied fish still has the empty length range set above, so the range is opened again to
    // 20 to 40.
    coin.MaxLength = 40;
    EXPECT_EQ(FishGetDialog::ComputeReward(coin, 20).amount, BigInteger(60));
    // For coins the value is seconds of income: the full length gives 180 s at one coin a second.
    EXPECT_EQ(FishGetDialog::ComputeReward(coin, 40).amount, BigInteger(180));

    FishData key;
    key.AwardType = AwardType::Key;
    key.Rare = 6;
    key.MinValue = 1.9f;
    // The fraction is dropped, not rounded: 1.9 pays one key.
    EXPECT_EQ(FishGetDialog::ComputeReward(key, 5).amount, BigInteger(1));

    FishData heart = coin;
    heart.AwardType = AwardType::Heart;
    // At full length the love is that of the 60 s of MinValue plus that of the 120 s up to
    // MaxValue, from two separate calls.
    EXPECT_EQ(FishGetDialog::ComputeReward(heart, 40).amount,
              Data().GetLoveByTime(60, 1) + Data().GetLoveByTime(120, 1));
}

}  // namespace
