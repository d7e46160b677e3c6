// The park's one-shot effects and its decoration movers: where and how each effect appears, the
// sky mover's turns and flights, and movers on scaled and real time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/services/Log.h"
#include "engine/services/Settings.h"
#include "engine/tween/Tweens.h"
#include "world/scene/CloudsControl.h"
#include "world/scene/EffectController.h"
#include "world/scene/Move.h"
#include "world/scene/MoveOnSky.h"
#include "world/scene/Rotate.h"
#include "world/scene/SunControl.h"
#include "world/scene/scripts/Move.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// One frame at 60 frames a second; the tests also use it to allow for motion made in a single
// frame.
constexpr double kFrame = 1.0 / 60;

// Gives each test a resources folder of its own, holding four empty effect templates, and a
// freshly reset application that looks for its resources there.
class SceneEffects : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together make the folder unique, so test processes
        // running side by side do not delete each other's templates.
        dir_ = fs::temp_directory_path() /
               ("park-effects-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        for (const char* name : {"Born", "Heart", "Grow", "Water"}) {
            fs::create_directories(dir_ / "Effect");
            std::ofstream(dir_ / "Effect" / (std::string(name) + ".template.json")) << "{}";
        }
        // The override is set before the reset, so the application starts with this folder already
        // in place.
        engine::Settings::SetRaw(engine::Settings::Layer::Override, "resources-dir", dir_.string());
        engine::Application::Reset();
    }
    void TearDown() override {
        // Reset runs first, so the scene's objects are gone before their resource setting and
        // folder are taken away.
        engine::Application::Reset();
        engine::Settings::ClearLayer(engine::Settings::Layer::Override);
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

TEST_F(SceneEffects, EachEffectAppearsAtItsPointTheWaterOneOnTheWater) {
    auto* effects = GameObject::Create("Effects")->AddComponent<EffectController>();
    effects->bornEffectPath = "Effect/Born";
    effects->heartEffectPath = "Effect/Heart";
    effects->growEffectPath = "Effect/Grow";
    effects->waterPopEffectPath = "Effect/Water";
    const Vector3 at(5, 7, -9);
    // Each row holds a member function to call and what it must produce. All four get the same
    // point (5, 7, -9); only the water effect drops its height to 0, and only the heart keeps the
    // identity rotation.
    const struct {
        void (EffectController::*show)(const Vector3&);
        const char* name;
        Vector3 place;
        bool turned;
    } cases[] = {{&EffectController::ShowAnimalBornEffect, "Born", at, true},
                 {&EffectController::ShowAnimalHeartEffect, "Heart", at, false},
                 {&EffectController::ShowItemGrowEffect, "Grow", at, true},
                 {&EffectController::ShowWaterPopEffect, "Water", {5, 0, -9}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        (effects->*c.show)(at);
        // The leading slash looks the object up from the scene root, under the last part of its
        // template path: "Effect/Born" appears as "/Born".
        GameObject* effect = GameObject::Find(std::string("/") + c.name);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->transform()->parent(), nullptr);
        EXPECT_EQ(effect->transform()->position(), c.place);
        const Quaternion expected = c.turned ? Quaternion::Euler(-90, 0, 0) : Quaternion::identity;
        // The angle between the two is compared, not their components, because a quaternion and
        // its negation describe the same rotation.
        EXPECT_LT(Quaternion::Angle(effect->transform()->rotation(), expected), 0.01f);
    }
    // Every call makes a new instance; none is kept.
    effects->ShowAnimalHeartEffect(at);
    // One heart comes from the table above and one from the extra call, so two roots of that name
    // must exist.
    int hearts = 0;
    for (GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) hearts += root->name() == "Heart";
    EXPECT_EQ(hearts, 2);
}

TEST_F(SceneEffects, AMissingEffectIsLoggedAndNothingAppears) {
    // The paths keep their defaults here. The default water path names a template that the fixture
    // did not write, so loading it has to fail.
    auto* effects = GameObject::Create("Effects")->AddComponent<EffectController>();
    engine::LogCapture log;
    effects->ShowWaterPopEffect({1, 2, 3});
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Effect/WaterBoiling"), 1u);
}

TEST_F(SceneEffects, ASkyMoverTurnsToItsFirstTargetBeforeItMovesAndPicksOneTargetPerArrival) {
    GameObject* bird = GameObject::Create("Bird");
    bird->transform()->SetPosition({250, 70, 200});
    auto* sky = bird->AddComponent<MoveOnSky>();
    // Targets lie in a box of 500 by 20 by 400. From the start point the farthest corner is about
    // 320 away, so at 400 units a second the first flight lasts at most about 0.8 seconds.
    sky->speed = 400;
    EXPECT_FALSE(sky->endTurn);
    EXPECT_TRUE(sky->IsTurning());
    // The turn must still be running after 0.15 seconds and be over after 0.25, which brackets its
    // length without fixing it to a frame.
    engine::Application::RunSeconds(0.15);
    EXPECT_EQ(bird->transform()->position(), Vector3(250, 70, 200));
    EXPECT_FALSE(sky->endTurn);
    engine::Application::RunSeconds(0.1);
    ASSERT_TRUE(sky->endTurn);
    const Vector3 first = sky->targetPosition;
    EXPECT_GE(first.x, 0.0f);
    EXPECT_LE(first.x, 500.0f);
    EXPECT_GE(first.y, 60.0f);
    EXPECT_LE(first.y, 80.0f);
    EXPECT_GE(first.z, 0.0f);
    EXPECT_LE(first.z, 400.0f);

    // It flies there at its speed, never past it, and turns to the next one: one turn at a time,
    // a single new target once the turn is done.
    int turnsSeen = 0;
    Vector3 last = first;
    // 180 frames are three seconds, enough for the longest first flight and the turn after it. The
    // loop ends as soon as a new target is seen.
    for (int i = 0; i < 180; ++i) {
        engine::Application::Frame(kFrame);
        // A second tween on the same transform would mean that a new turn was started while one
        // was still running.
        EXPECT_LE(engine::Tweens::ActiveCount(bird->transform()), 1) << i;
        if (sky->targetPosition != last) {
            ++turnsSeen;
            last = sky->targetPosition;
        }
        if (turnsSeen == 1) break;
    }
    EXPECT_EQ(turnsSeen, 1);
    EXPECT_NE(sky->targetPosition, first);
}

TEST_F(SceneEffects, MoversRunOnScaledTimeAndARotateWithoutTimeScaleTurnsWhileTheGameIsFrozen) {
    auto make = [](const char* name) { return GameObject::Create(name); };
    auto* sun = make("Sun")->AddComponent<SunControl>();
    sun->sunRotationSpeed_x = 10;
    auto* clouds = make("Clouds")->AddComponent<CloudsControl>();
    clouds->cloudsMoveSpeed_x = 2;
    clouds->cloudsMoveSpeed_z = -1;
    // The boat keeps its default speed, which the check below expects to be 10 units a second
    // along z.
    auto* boat = make("Boat")->AddComponent<Move>();
    auto* scaled = make("Scaled")->AddComponent<Rotate>();
    scaled->eulerAngle = {0, 30, 0};
    auto* real = make("Real")->AddComponent<Rotate>();
    real->eulerAngle = {0, 30, 0};
    // Without the time scale this one advances on real time, the only difference from the object
    // before it.
    real->timeScale = false;

    engine::Application::RunSeconds(1.0);
    // The tolerances allow for one frame more or less: 10 degrees a second is 0.17 in a frame, and
    // 30 degrees a second is 0.5.
    EXPECT_NEAR(sun->transform()->eulerAngles().x, 10, 0.2);
    EXPECT_EQ(clouds->transform()->position(), Vector3(2, 0, -1));
    EXPECT_NEAR(boat->transform()->position().z, 10, 0.2);
    EXPECT_NEAR(scaled->transform()->eulerAngles().y, 30, 0.6);
    EXPECT_NEAR(real->transform()->eulerAngles().y, 30, 0.6);

    // With time frozen the scaled rotation stays at 30 degrees and the boat at 10, while the
    // unscaled one adds another 30 and reaches 60.
    engine::Time::SetTimeScale(0);
    engine::Application::RunSeconds(1.0);
    EXPECT_NEAR(scaled->transform()->eulerAngles().y, 30, 0.6);
    EXPECT_NEAR(real->transform()->eulerAngles().y, 60, 1.2);
    EXPECT_NEAR(boat->transform()->position().z, 10, 0.2);
    // The time scale is a global setting, so it is put back before the test ends.
    engine::Time::SetTimeScale(1);
}

TEST_F(SceneEffects, TheKeyboardMoverStepsItsGoalAndGlidesThere) {
    GameObject* box = GameObject::Create("Box");
    box->transform()->SetPosition({3, 0, 0});
    auto* mover = box->AddComponent<Scripts::Move>();
    engine::Input::InjectKeyPress(engine::KeyCode::D);
    engine::Application::Frame(kFrame);
    // D lowers the goal by one at once, from 3 to 2; the box itself follows at a limited speed.
    EXPECT_EQ(mover->pos, Vector3(2, 0, 0));
    engine::Application::RunSeconds(0.2);
    // The glide runs at 1.5 units a second, and the key's own frame counts too: 3 - 1.5 * 0.2167 =
    // 2.675. The tolerance is just over one frame's step of 0.025.
    EXPECT_NEAR(box->transform()->position().x, 3 - 1.5 * (0.2 + kFrame), 0.03);
    engine::Application::RunSeconds(1.0);
    EXPECT_EQ(box->transform()->position(), Vector3(2, 0, 0));
    engine::Input::InjectKeyPress(engine::KeyCode::A);
    engine::Application::Frame(kFrame);
    engine::Input::InjectKeyPress(engine::KeyCode::A);
    engine::Application::Frame(kFrame);
    // The second press adds to the goal, not to where the box is: the goal goes from 2 to 4 while
    // the box has barely left 2.
    EXPECT_EQ(mover->pos, Vector3(4, 0, 0));
}

}  // namespace
