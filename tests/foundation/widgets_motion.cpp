// The motion and decoration widgets on simulated time: the fill bar and its fade, frame
// animations, the curtain under its toggle, shakes, spins, the spiral, the marker on its path and
// particles on real time.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/services/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/world/SpriteRenderer.h"
#include "foundation/ui/widgets/AutoAlpha.h"
#include "foundation/ui/widgets/AutoBar.h"
#include "foundation/ui/widgets/AutoRotate.h"
#include "foundation/ui/widgets/AutoShake.h"
#include "foundation/ui/widgets/Autoscale.h"
#include "foundation/ui/widgets/CurtainEffect.h"
#include "foundation/ui/widgets/Fly.h"
#include "foundation/ui/widgets/LineBar.h"
#include "foundation/ui/widgets/LineSurround.h"
#include "foundation/ui/widgets/ParticalSystemIgnoreTimeScale.h"
#include "foundation/ui/widgets/SpiralAction.h"
#include "foundation/ui/widgets/SpriteFrameAnim.h"
#include "foundation/WidgetTest.h"

using engine::Application;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {

// Drives the motion widgets frame by frame on simulated time and compares positions, sizes, alphas
// and log entries with worked-out values. Node, from the WidgetTest base, makes the objects,
// Application::Frame advances a single step and Run covers a longer span in steps. Widgets that
// begin when they are activated are filled in while their object is inactive and then switched on,
// because their fields have to be ready by that time. Many expected values depend on how the time
// is cut into frames, so changing a step can change a result.
struct Motion : WidgetTest {
    // A bar of a 200-high background and its fill, inactive until the caller adds the bar.
    AutoBar* MakeBar() {
        RectTransform* root = Node("Bar", {40, 200});
        // The fade works through this group's alpha, which the fade tests read back.
        root->gameObject()->AddComponent<engine::CanvasGroup>();
        RectTransform* bg = Node("Bg", {40, 200}, root);
        RectTransform* top = Node("Top", {40, 50}, root);
        auto* bar = root->gameObject()->AddComponent<AutoBar>();
        bar->bg = bg;
        bar->top = top;
        // The background and the fill are assigned only after the component was added, so the bar
        // is reset once it knows both.
        bar->ResetBar();
        return bar;
    }

};

TEST_F(Motion, AutoBarFillsAtOnceAndCallsBackOnlyWhenFull) {
    struct Case {
        float target;
        float height;
        bool called;
    };
    // The target is a share of the 200-unit background and is held between 0 and 1, with NAN
    // counting as 0. At 0.99 the fill is 198 and there is no callback: this call wants the bar
    // truly full, while the smooth one accepts 10 units less.
    const Case cases[] = {{1.2f, 200, true}, {1.0f, 200, true}, {0.99f, 198, false}, {-1, 0, false}, {NAN, 0, false}};
    for (const Case& c : cases) {
        AutoBar* bar = MakeBar();
        bool called = false;
        // The last two arguments are whether to fade when full and whether to come back
        // afterwards. Both are off here, so only the height and the callback matter.
        bar->BarReachTarget(c.target, [&] { called = true; }, false, false);
        EXPECT_NEAR(bar->top->rect().height, c.height, 1e-3) << c.target;
        EXPECT_EQ(called, c.called) << c.target;
        engine::Object::DestroyImmediate(bar->gameObject());
    }
}

TEST_F(Motion, AutoBarFadesOutWhenFullAndComesBackWhenAsked) {
    AutoBar* bar = MakeBar();
    auto* group = bar->gameObject()->GetComponent<engine::CanvasGroup>();
    Application::Frame(0.1);
    bar->BarReachTarget(1, {}, true, true);
    // alpha = countdown² / 0.16 and scale 1 + (1 - alpha) / 2, then the countdown runs down by the
    // frame time.
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    Application::Frame(0.1);
    // 0.3² / 0.16 is 0.5625, so the bar grows to 1 + 0.4375 / 2 = 1.21875 while it fades.
    EXPECT_NEAR(group->alpha(), 0.3f * 0.3f / 0.16f, 1e-4);
    EXPECT_NEAR(bar->transform()->localScale().x, 1 + (1 - 0.3f * 0.3f / 0.16f) * 0.5f, 1e-4);
    EXPECT_TRUE(bar->isfading);
    Run(0.2, 0.1);
    // Two more frames bring the countdown to 0.1 and the alpha to 0.0625.
    EXPECT_NEAR(group->alpha(), 0.1f * 0.1f / 0.16f, 1e-3);
    Run(0.4, 0.1);  // ended, then 0.2 s later back to full
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_EQ(bar->transform()->localScale(), Vector3(1, 1, 1));
    EXPECT_FALSE(bar->isfading);
    EXPECT_TRUE(bar->gameObject()->activeSelf());

    // Without coming back the bar ends inactive.
    bar->BarReachTarget(1, {}, true, false);
    // The fade takes 0.4 s, and the extra 0.2 s would be enough to bring the bar back if it had
    // been asked to.
    Run(0.6, 0.1);
    EXPECT_FALSE(bar->gameObject()->activeSelf());
}

TEST_F(Motion, AutoBarFillsSmoothly) {
    AutoBar* bar = MakeBar();
    bool called = false;
    bar->BarReachTargetSmoothly(0.5f, 1.0f, [&] { called = true; });
    Run(0.5);
    // Half the time gives half of the 100-unit target. The 6 units of slack allow for the frame
    // steps.
    EXPECT_NEAR(bar->top->rect().height, 50, 6);
    Run(0.6);
    // Exact despite the steps: at the end the fill lands on the target and does not run past it.
    EXPECT_FLOAT_EQ(bar->top->rect().height, 100);
    EXPECT_FALSE(called);  // more than 10 units short of full: no call, no fade
    EXPECT_FALSE(bar->isfading);
    // A time of 0 fills at once; within 10 units of full calls back and fades for good.
    bar->BarReachTargetSmoothly(0.96f, 0, [&] { called = true; });
    // 0.96 * 200 is 192, only 8 units short of full, so the callback runs although the bar is not
    // quite filled.
    EXPECT_FLOAT_EQ(bar->top->rect().height, 192);
    EXPECT_TRUE(called);
    Run(0.5);
    EXPECT_FALSE(bar->gameObject()->activeSelf());
    // Enabled again: empty, opaque, unscaled.
    bar->gameObject()->SetActive(true);
    // Switching the object on again resets it, so a bar that faded away can be used once more.
    EXPECT_FLOAT_EQ(bar->top->rect().height, 0);
    EXPECT_FLOAT_EQ(bar->gameObject()->GetComponent<engine::CanvasGroup>()->alpha(), 1);
}

// Makes a sprite 10 units wide for each letter of its name, so that a change of frame also changes
// the native size.
engine::SpriteRef Frame(const std::string& name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->size = {10.0f * static_cast<float>(name.size()), 10};
    return sprite;
}

TEST_F(Motion, SpriteFrameAnimPlaysItsFrames) {
    struct Case {
        const char* name;
        int frames;
        float duration;
        bool loop;
        float coldTime;
        std::vector<std::string> shown;  // the sprite after each 0.1 s frame
        bool playingAtEnd;
    };
    // Playing once stops on the last frame, and looping wraps to f0. In the cold case f0 comes
    // back on the second step and stays for the 0.2 s pause, two steps, before f1. A single frame
    // or a duration of 0 never starts, so the image keeps its empty name.
    const Case cases[] = {
        {"once", 3, 0.1f, false, 0, {"f1", "f2", "f2", "f2"}, false},
        {"loop", 3, 0.1f, true, 0, {"f1", "f2", "f0", "f1", "f2", "f0"}, true},
        {"cold", 2, 0.1f, true, 0.2f, {"f1", "f0", "f0", "f0", "f1", "f0"}, true},  // two frames of pause
        {"single", 1, 0.1f, true, 0, {"", "", ""}, false},
        {"zero", 3, 0, true, 0, {"", "", ""}, false},
    };
    for (const Case& c : cases) {
        LogCapture log;
        GameObject* go = Node(c.name)->gameObject();
        // Inactive while the fields are filled, because play_onload acts once the object is
        // switched on.
        go->SetActive(false);
        auto* image = go->AddComponent<engine::Image>();
        auto* anim = go->AddComponent<SpriteFrameAnim>();
        for (int i = 0; i < c.frames; ++i) anim->sprite_frames.push_back(Frame("f" + std::to_string(i)));
        anim->duration = c.duration;
        anim->is_loop = c.loop;
        anim->play_onload = true;
        anim->ColdTime = c.coldTime;
        go->SetActive(true);
        Application::Frame(0);  // starts
        std::vector<std::string> shown;
        for (size_t i = 0; i < c.shown.size(); ++i) {
            // Slightly longer than the 0.1 s duration, so rounding cannot leave a step just short
            // of the next frame.
            Application::Frame(0.1001);
            shown.push_back(image->spriteName());
        }
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_EQ(anim->is_playing, c.playingAtEnd) << c.name;
        // Only the zero duration is logged as an error. A single frame is quietly left alone.
        EXPECT_EQ(log.Count(LogLevel::Error, "frame duration"), c.duration > 0 ? 0u : 1u) << c.name;
    }
}

TEST_F(Motion, SpriteFrameAnimPrefersASpriteRendererAndCanSizeTheImage) {
    GameObject* world = GameObject::Create("Sparkle");
    auto* renderer = world->AddComponent<engine::SpriteRenderer>();
    auto* anim = world->AddComponent<SpriteFrameAnim>();
    anim->sprite_frames = {Frame("a"), Frame("bb")};
    anim->play_loop();
    Application::Frame(0.15);
    EXPECT_EQ(renderer->spriteName(), "bb");
    anim->stop_anim();
    // As much time as before passes, yet the sprite stays, so stop_anim holds the current frame
    // and does not go back to the first.
    Application::Frame(0.15);
    EXPECT_EQ(renderer->spriteName(), "bb");

    RectTransform* rect = Node("Sized", {1, 1});
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    auto* sized = rect->gameObject()->AddComponent<SpriteFrameAnim>();
    sized->setNativeSize = true;
    sized->sprite_frames = {Frame("a"), Frame("bbb")};
    sized->play_once();
    Application::Frame(0.15);
    EXPECT_EQ(image->spriteName(), "bbb");
    // The rectangle started at 1 x 1 and took the size of "bbb", three letters of 10 units by 10.
    EXPECT_EQ(rect->size(), Vector2(30, 10));
}

TEST_F(Motion, CurtainSlidesUnderItsQuestionToggle) {
    // Anchored away from the parent's pivot: the slide still ends.
    RectTransform* panel = Node("Curtain", {300, 20});
    panel->SetAnchors({0, 1}, {1, 1});
    // With the pivot on the top edge the panel grows downwards, so height and position can change
    // together without the top edge jumping.
    panel->SetPivot({0.5f, 1});
    auto* curtain = panel->gameObject()->AddComponent<CurtainEffect>();
    // The slide runs from y 0 and height 20 to y -150 and height 300.
    curtain->origin_pos_y = 0;
    curtain->origin_height = 20;
    curtain->tar_pos_y = -150;
    curtain->tar_height = 300;
    panel->gameObject()->SetActive(false);
    GameObject* question = Node("Question")->gameObject();
    auto* toggle = question->AddComponent<engine::Toggle>();
    auto* line = question->AddComponent<LineBar>();
    line->_CurtainEffect = curtain;
    line->QuestionToggle = toggle;
    // The bar gets a frame to start before the toggle changes.
    Application::Frame(0.016);
    toggle->SetIsOn(true);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    Run(0.2, 0.016);
    const float midway = panel->anchoredPosition().y;
    // The range only asks that the slide is under way after 0.2 s, neither at its start nor at its
    // end, and does not fix the easing.
    EXPECT_LT(midway, -10);
    EXPECT_GT(midway, -150);
    Run(2, 0.016);
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, -150);
    EXPECT_FLOAT_EQ(panel->rect().height, 300);
    toggle->SetIsOn(false);
    // Switching off hides the curtain at once, with no slide back.
    EXPECT_FALSE(panel->gameObject()->activeSelf());

    // Reapeat does not move; an unknown type is logged.
    panel->gameObject()->SetActive(true);
    // Neither the start nor the end of the slide, so any movement would show.
    panel->SetAnchoredPosition({0, 5});
    curtain->_CurtainEffectType = CurtainEffectType::Reapeat;
    curtain->DoCurtainEffect();
    Run(0.5);
    EXPECT_EQ(panel->anchoredPosition(), Vector2(0, 5));
    LogCapture log;
    curtain->_CurtainEffectType = static_cast<CurtainEffectType>(7);
    curtain->DoCurtainEffect();
    EXPECT_EQ(log.Count(LogLevel::Error, "unknown effect type 7"), 1u);

    // A curtain destroyed under its toggle, and a toggle destroyed under its bar: logged, no crash.
    engine::Object::DestroyImmediate(panel->gameObject());
    // The toggle still reaches the bar, whose curtain is gone, and this has to end in a log entry
    // and not in the use of a dead object.
    toggle->SetIsOn(true);
    EXPECT_EQ(log.Count(LogLevel::Error, "no curtain"), 1u);
    // The toggle goes before the object that holds the bar, so the bar is torn down when its
    // toggle no longer exists.
    engine::Object::DestroyImmediate(toggle);
    engine::Object::DestroyImmediate(question);
    Application::Frame(0.016);
}

TEST_F(Motion, AutoShakeTurnsAndRestores) {
    GameObject* jar = GameObject::Create("Jar");
    jar->transform()->SetEulerAngles({0, 0, 10});
    auto* shake = jar->AddComponent<AutoShake>();
    shake->StopShake();  // before any shake: nothing
    EXPECT_NEAR(jar->transform()->eulerAngles().z, 10, 1e-3);
    // The curve blends from the angle at the start to the given one, so half of 0.5 s gives 10 +
    // (30 - 10) * 0.5 = 20. A count of -1 repeats without end.
    shake->StartShake({0, 0, 30}, 0.5f, engine::AnimationCurve::Linear(0, 0, 1, 1), -1);
    Run(0.25);
    EXPECT_NEAR(jar->transform()->eulerAngles().z, 20, 1.5);
    // 0.55 s in all is 0.05 s into the second round, near 12 degrees. Without the restart it would
    // stand at 30.
    Run(0.3);  // starts over from 10
    EXPECT_LT(jar->transform()->eulerAngles().z, 15);
    shake->StopShake();
    // Time goes on after the stop to show that the restored angle of 10 is left alone.
    Run(0.2);
    EXPECT_NEAR(jar->transform()->eulerAngles().z, 10, 1e-3);
}

TEST_F(Motion, SpinsScalesAndPulses) {
    // AutoRotate turns by speed only; the second speed swings its sign every T seconds.
    GameObject* spinner = GameObject::Create("Spinner");
    auto* rotate = spinner->AddComponent<AutoRotate>();
    rotate->speed = 90;
    Run(1, 0.1);
    // 90 degrees a second for one second. The changing speed2 adds nothing to the angle.
    EXPECT_NEAR(spinner->transform()->eulerAngles().z, 90, 0.5);
    EXPECT_FLOAT_EQ(rotate->speed2, -2);
    Run(2.05, 0.1);
    EXPECT_FLOAT_EQ(rotate->speed2, 2);

    // Autoscale: shrinks, vanishes for its sleep, pops back at 0.9.
    GameObject* pop = GameObject::Create("Pop");
    auto* scale = pop->AddComponent<Autoscale>();
    // The scale shrinks by 1 a second: 0.5 after the first frame, and the next 0.35 s takes it low
    // enough to vanish, which sets flag.
    scale->speed = 1;
    Application::Frame(0.5);
    EXPECT_NEAR(pop->transform()->localScale().x, 0.5f, 1e-4);
    Application::Frame(0.35);
    EXPECT_EQ(pop->transform()->localScale(), Vector3(0, 0, 0));
    EXPECT_TRUE(scale->flag);
    Application::Frame(0.31);
    EXPECT_FALSE(scale->flag);
    Application::Frame(0.1);
    // It came back at 0.9 when the sleep ended, and 0.1 s more brings it to 0.8.
    EXPECT_NEAR(pop->transform()->localScale().x, 0.8f, 1e-4);

    // AutoAlpha swings between about 0 and 1 and keeps the colour white.
    RectTransform* glow = Node("Glow");
    auto* image = glow->gameObject()->AddComponent<engine::Image>();
    // Starts red so that the green of 1 below proves that the widget writes white.
    image->SetColor(engine::Color(1, 0, 0, 1));
    glow->gameObject()->AddComponent<AutoAlpha>()->image = image;
    Application::Frame(0.2);
    EXPECT_NEAR(image->color().a, 0.7f, 1e-4);
    EXPECT_FLOAT_EQ(image->color().g, 1);
    // The swing is 1.5 a second, so 0.7 falls to about -0.05 in 0.5 s. It then turns, and 0.6 s
    // later stands near 0.85.
    Run(0.5, 0.1);
    EXPECT_LT(image->color().a, 0.0f);  // below 0 once, then back up
    Run(0.6, 0.1);
    EXPECT_GT(image->color().a, 0.7f);
}

TEST_F(Motion, SpiralPassesItsPoints) {
    struct Case {
        float t;
        Vector2 at;
    };
    // The path is defined for t from 0 up to 2. The last case stops just short of 2 to catch the
    // end point.
    const Case cases[] = {{0, {0, 0}}, {0.5f, {-100, 0}}, {1, {100, 0}}, {1.5f, {-300, 0}}, {1.99999f, {0, 1500}}};
    for (const Case& c : cases) {
        const Vector2 p = SpiralAction::PathPoint(c.t, 100);
        // 6.28 is not quite a full turn.
        EXPECT_NEAR(p.x, c.at.x, 1.0f) << c.t;
        EXPECT_NEAR(p.y, c.at.y, 1.0f) << c.t;
    }
    RectTransform* heart = Node("Heart");
    heart->gameObject()->AddComponent<SpiralAction>();
    Application::Frame(0.5);  // starts: t 0, then 0.5
    // The first frame only places the object at t 0, whatever its length, so it is always one step
    // behind the time that has passed.
    EXPECT_NEAR(heart->anchoredPosition().x, 0, 0.2f);
    Application::Frame(0.5);
    EXPECT_NEAR(heart->anchoredPosition().x, -100, 0.2f);
    // Small steps make the last point drawn lie close to t = 2. A coarse step could stop visibly
    // short of 1500.
    Run(3, 0.001);
    EXPECT_NEAR(heart->anchoredPosition().y, 1500, 5);
    const Vector2 end = heart->anchoredPosition();
    // Once the path is done the object rests and does not start again.
    Run(0.5);
    EXPECT_EQ(heart->anchoredPosition(), end);
}

TEST_F(Motion, LineSurroundRunsAlongItsCorners) {
    // Places a corner in the world and wraps it as the reference type that trans holds.
    auto corner = [](const char* name, Vector3 at) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        return engine::Ref<engine::Transform>(go->transform());
    };
    GameObject* marker = GameObject::Create("Marker");
    GameObject* path = GameObject::Create("Path");
    // Inactive until the corners, marker and speed are set, because activation hides the marker
    // and begins the run.
    path->SetActive(false);
    auto* surround = path->AddComponent<LineSurround>();
    surround->trans = {corner("A", {0, 0, 0}), corner("B", {10, 0, 0})};
    surround->line = marker->transform();
    surround->speed = 10;
    path->SetActive(true);
    EXPECT_FALSE(marker->activeSelf());
    Run(0.55, 0.05);
    EXPECT_FALSE(marker->activeSelf());  // hidden for 0.6 s
    Application::Frame(0.05);
    Application::Frame(0.5);
    EXPECT_TRUE(marker->activeSelf());
    // The frame that ended the 0.6 s wait already moved the marker, so the distance is (0.05 +
    // 0.5) * 10 = 5.5.
    EXPECT_NEAR(marker->transform()->position().x, 5.5f, 1e-3);
    // Another 5 units would reach 10.5, but the marker stops at B and drops the rest. The next
    // half second therefore counts from 10 back to 5.
    Application::Frame(0.5);  // reaches B: snaps there and heads back
    EXPECT_EQ(surround->from, 1);
    EXPECT_EQ(marker->transform()->position(), Vector3(10, 0, 0));
    Application::Frame(0.5);
    EXPECT_NEAR(marker->transform()->position().x, 5, 1e-3);

    // One corner: nothing happens.
    LogCapture log;
    GameObject* lone = GameObject::Create("Lone");
    lone->SetActive(false);
    auto* single = lone->AddComponent<LineSurround>();
    // The corner lies away from the dot's place at the origin, so even a jump onto it would be
    // seen.
    single->trans = {corner("C", {1, 1, 0})};
    single->line = GameObject::Create("Dot")->transform();
    lone->SetActive(true);
    Run(1);
    EXPECT_EQ(single->line->position(), Vector3(0, 0, 0));
    EXPECT_EQ(log.Count(LogLevel::Warning, "two corners"), 1u);
}

TEST_F(Motion, FlyMovesForOneFrameWithoutSet) {
    RectTransform* coin = Node("Coin");
    auto* fly = coin->gameObject()->AddComponent<Fly>();
    fly->speed = 1;
    Application::Frame(0.1);
    // A T below 0 marks the flight as over, so the next frame leaves the coin where it is.
    EXPECT_LT(fly->T, 0);
    const Vector2 at = coin->anchoredPosition();
    Application::Frame(0.1);
    EXPECT_EQ(coin->anchoredPosition(), at);
    // With a flight time of 0 the scale still has to be a finite number.
    fly->time = 0;
    fly->Set({0.5f, 0.5f}, 1);
    Application::Frame(0.1);
    EXPECT_TRUE(std::isfinite(coin->transform()->localScale().x));
}

TEST_F(Motion, ParticlesRunOnRealTimeWhileTheGameStands) {
    GameObject* effect = GameObject::Create("Sparks");
    auto* system = effect->AddComponent<engine::ParticleSystem>();
    // Much longer than the test, so the system is still playing at the end and its time has not
    // run out.
    system->duration = 10;
    GameObject* child = GameObject::Create("Trail", effect->transform());
    auto* trail = child->AddComponent<engine::ParticleSystem>();
    trail->duration = 10;
    // Added to the parent only, and the child system has to follow as well.
    effect->AddComponent<ParticalSystemIgnoreTimeScale>();
    Application::Frame(0.1);
    // From here scaled time stands still, so the second that both systems gain can only be real
    // time. The tolerance leaves room for the 0.1 s frame before it.
    engine::Time::SetTimeScale(0);
    Run(1, 0.1);
    EXPECT_NEAR(system->time(), 1.0f, 0.15f);
    EXPECT_NEAR(trail->time(), 1.0f, 0.15f);
    EXPECT_TRUE(system->isPlaying());
}

}  // namespace
