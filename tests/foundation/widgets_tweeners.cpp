// The per-object tweeners: easing, play styles, delays, time scale, finished callbacks, the Begin
// shortcuts, template values, and the pointer feedback of buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/services/Log.h"
#include "engine/services/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ui/tweeners/TweenAlpha.h"
#include "foundation/ui/tweeners/TweenCanvasGroupAlpha.h"
#include "foundation/ui/tweeners/TweenColor.h"
#include "foundation/ui/tweeners/TweenPosition.h"
#include "foundation/ui/tweeners/TweenRotation.h"
#include "foundation/ui/tweeners/TweenScale.h"
#include "foundation/ui/tweeners/TweenSlider.h"
#include "foundation/ui/tweeners/TweenText.h"
#include "foundation/ui/tweeners/TweenVolume.h"
#include "foundation/ui/tweeners/TweenWidth.h"
#include "foundation/ui/tweeners/UIButtonActivate.h"
#include "foundation/ui/tweeners/UIButtonOffset.h"
#include "foundation/ui/tweeners/UIButtonScale.h"

using engine::Application;
using engine::GameObject;
using engine::Vector3;

namespace {

// Each curve is pinned at one or more hand-checkable points. easeInOutCubic at 0.75, for example,
// is 1 - (2 - 1.5)^3 / 2 = 0.9375. The bounce, back and elastic in/out pairs mirror each other, so
// at 0.5 their values add up to 1: 0.234375 + 0.765625 for bounce.
TEST(WidgetsEase, SpotValues) {
    struct Case {
        EaseType ease;
        float t;
        float expected;
    };
    // Besides the curve shapes, the rows fix two rules: punch evaluates like linear here, and the
    // elastic curves give exactly 0 and 1 at the ends that are listed.
    const Case cases[] = {
        {EaseType::linear, 0.3f, 0.3f},
        {EaseType::punch, 0.3f, 0.3f},
        {EaseType::easeInQuad, 0.5f, 0.25f},
        {EaseType::easeOutQuad, 0.5f, 0.75f},
        {EaseType::easeInOutQuad, 0.25f, 0.125f},
        {EaseType::easeInOutCubic, 0.75f, 0.9375f},
        {EaseType::easeOutQuint, 0.5f, 0.96875f},
        {EaseType::easeInSine, 0.5f, 0.2928932f},
        {EaseType::easeOutExpo, 0.5f, 0.96875f},
        {EaseType::easeInOutCirc, 0.25f, 0.0669873f},
        {EaseType::spring, 0.5f, 1.0510158f},
        {EaseType::spring, 1.0f, 1.0f},
        {EaseType::easeOutBounce, 0.5f, 0.765625f},
        {EaseType::easeOutBounce, 0.9f, 0.988125f},
        {EaseType::easeInBounce, 0.5f, 0.234375f},
        {EaseType::easeInOutBounce, 0.25f, 0.1171875f},
        {EaseType::easeInBack, 0.5f, -0.0876975f},
        {EaseType::easeOutBack, 0.5f, 1.0876975f},
        {EaseType::easeInOutBack, 0.25f, -0.0996818f},
        {EaseType::easeOutElastic, 0.5f, 1.015625f},
        {EaseType::easeInElastic, 0.5f, -0.015625f},
        {EaseType::easeInElastic, 0.0f, 0.0f},
        {EaseType::easeInElastic, 1.0f, 1.0f},
        {EaseType::easeOutElastic, 0.0f, 0.0f},
        {EaseType::easeInOutElastic, 1.0f, 1.0f},
        {EaseType::easeInQuad, 1.7f, 1.0f},   // clamped first
        {EaseType::easeOutQuad, -0.5f, 0.0f},
    };
    // The tolerance of 1e-5 covers expected values that are rounded decimals, such as 0.2928932.
    // On a failure the message gives the enum's number, since EaseType has no text form here.
    for (const Case& c : cases) {
        EXPECT_NEAR(EaseCurves::Evaluate(c.ease, c.t), c.expected, 1e-5f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
    }
}

class Tweeners : public ::testing::Test {
protected:
    void SetUp() override { Application::Reset(); }
    void TearDown() override {
        // The time scale is global, so a test that slowed or stopped it must not hand that clock
        // to the next one.
        engine::Time::SetTimeScale(1);
        Application::Reset();
    }

    // A TweenScale from 0 to 1 on a fresh object, past its start frame.
    TweenScale* Scale(UITweener::Style style, float duration = 1) {
        GameObject* go = GameObject::Create("Box");
        auto* tween = go->AddComponent<TweenScale>();
        tween->from = Vector3::zero;
        tween->to = Vector3::one;
        tween->style = style;
        tween->duration = duration;
        // A frame of zero length lets the tween start without moving it. The factor is still 0
        // afterwards, so a following Frame(0.25) on a one-second tween lands on exactly 0.25.
        Application::Frame(0);
        return tween;
    }
    // One axis is enough, because Scale() gives all three the same start and end. With a range of
    // 0 to 1 and linear easing the result equals the clamped tween factor.
    static float ScaleX(UITweener* tween) { return tween->transform()->localScale().x; }
};

TEST_F(Tweeners, OncePlaysToTheEndThenStops) {
    TweenScale* tween = Scale(UITweener::Style::Once);
    int finished = 0;
    // The listener is added after the start frame, which is early enough: callbacks run only when
    // the tween reaches its end.
    tween->AddOnFinished([&] { ++finished; });
    Application::Frame(0.25);
    EXPECT_NEAR(ScaleX(tween), 0.25f, 1e-5f);
    Application::Frame(0.5);
    EXPECT_NEAR(ScaleX(tween), 0.75f, 1e-5f);
    EXPECT_EQ(finished, 0);
    // The factor would be 0.75 + 0.5 = 1.25. Style Once holds it at 1, applies the end value,
    // switches the component off and runs the callbacks, all in this one frame.
    Application::Frame(0.5);
    EXPECT_FLOAT_EQ(ScaleX(tween), 1.0f);
    EXPECT_FLOAT_EQ(tween->tweenFactor(), 1.0f);
    EXPECT_FALSE(tween->enabled());
    EXPECT_EQ(finished, 1);
}

// The tween is built by hand because it ends in its very first frame. Scale() runs a frame before
// it returns, which would be too early for the duration and the listener set here.
TEST_F(Tweeners, ZeroDurationJumpsToTheEndOnItsFirstStep) {
    GameObject* go = GameObject::Create("Box");
    auto* tween = go->AddComponent<TweenScale>();
    tween->from = Vector3::zero;
    tween->to = Vector3(3, 3, 3);
    tween->duration = 0;
    int finished = 0;
    tween->AddOnFinished([&] { ++finished; });
    Application::Frame(0.016);
    EXPECT_EQ(go->transform()->localScale(), Vector3(3, 3, 3));
    EXPECT_FALSE(tween->enabled());
    EXPECT_EQ(finished, 1);
}

// With no duration the direction alone decides where a play ends. Each row starts from a tween
// that already stands at its end, then checks that it settles on the proper side and stops again.
TEST_F(Tweeners, ZeroDurationPlayedBackwardsEndsAtTheStart) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        void (*play)(TweenScale*);
        float expected;
    };
    const Case cases[] = {
        {"PlayForward", [](TweenScale* t) { t->PlayForward(); }, 3},
        {"PlayReverse", [](TweenScale* t) { t->PlayReverse(); }, 0},
        {"Toggle at the end", [](TweenScale* t) { t->Toggle(); }, 0},
    };
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create("Box");
        auto* tween = go->AddComponent<TweenScale>();
        tween->from = Vector3::zero;
        tween->to = Vector3(3, 3, 3);
        tween->duration = 0;
        Application::Frame(0.016);  // jumps to the end and stops
        // The rows only mean something from this starting point, factor 1 and scale 3. Toggle in
        // particular chooses its direction by the current factor, and from 1 it turns back.
        ASSERT_EQ(go->transform()->localScale(), Vector3(3, 3, 3));
        c.play(tween);
        Application::Frame(0.016);
        EXPECT_EQ(go->transform()->localScale(), Vector3(c.expected, c.expected, c.expected)) << c.what;
        // The range is 0 to 3, so dividing the expected scale by 3 gives the factor: 3 becomes 1
        // and 0 stays 0.
        EXPECT_FLOAT_EQ(tween->tweenFactor(), c.expected / 3) << c.what;
        EXPECT_FALSE(tween->enabled()) << c.what;
    }
}

TEST_F(Tweeners, PingPongTurnsBackAtTheEnd) {
    TweenScale* tween = Scale(UITweener::Style::PingPong);
    // Writing the field puts the tween halfway without playing it there, so that the next frame
    // overshoots by a known amount.
    tween->mFactor = 0.5f;
    Application::Frame(0.75);  // 1.25
    // The part beyond 1 is reflected, not cut off: 1.25 is 0.25 too far, so the factor becomes 1 -
    // 0.25 = 0.75 and the direction flips.
    EXPECT_NEAR(tween->tweenFactor(), 0.75f, 1e-5f);
    EXPECT_NEAR(ScaleX(tween), 0.75f, 1e-5f);
    EXPECT_EQ(tween->direction(), -1);
    Application::Frame(1.0);  // -0.25
    // The same happens at the other end, where -0.25 is mirrored to 0.25 and the direction is
    // forward again. A ping-pong tween stays enabled throughout.
    EXPECT_NEAR(tween->tweenFactor(), 0.25f, 1e-5f);
    EXPECT_EQ(tween->direction(), 1);
    EXPECT_TRUE(tween->enabled());
}

TEST_F(Tweeners, LoopWrapsForwardsButStopsAtTheStartBackwards) {
    TweenScale* tween = Scale(UITweener::Style::Loop);
    Application::Frame(1.25);
    // Going forwards, a loop drops the whole part and keeps the rest, so 1.25 goes on at 0.25 with
    // no time lost at the seam.
    EXPECT_NEAR(tween->tweenFactor(), 0.25f, 1e-5f);
    EXPECT_NEAR(ScaleX(tween), 0.25f, 1e-5f);

    tween->PlayReverse();
    Application::Frame(0.5);
    // Backwards there is no wrap: 0.25 - 0.5 leaves the factor at -0.25. The easing clamps its
    // input, so the applied scale rests at the start value while the tween remains enabled.
    EXPECT_LT(tween->tweenFactor(), 0.0f);
    EXPECT_FLOAT_EQ(ScaleX(tween), 0.0f);
    EXPECT_TRUE(tween->enabled());
}

TEST_F(Tweeners, DelayAndTimeScale) {
    struct Case {
        bool ignoreTimeScale;
        float timeScale;
        float delay;
        float expected;  // factor after 0.5 s of frames
    };
    const Case cases[] = {
        {true, 1, 0, 0.5f},
        {true, 0, 0, 0.5f},   // unscaled time still moves
        {false, 0, 0, 0.0f},  // scaled time stands still
        {false, 0.5f, 0, 0.25f},
        {true, 1, 0.25f, 0.3f},  // frames from 0.3 s on move
    };
    for (const Case& c : cases) {
        // Each row needs a new clock and an empty scene, since delays are measured against running
        // time and tweens from earlier rows would go on playing.
        Application::Reset();
        engine::Time::SetTimeScale(c.timeScale);
        Application::Frame(0.1);  // the time scale applies from the next frame
        GameObject* go = GameObject::Create("Box");
        auto* tween = go->AddComponent<TweenScale>();
        tween->ignoreTimeScale = c.ignoreTimeScale;
        tween->delay = c.delay;
        tween->from = Vector3::zero;
        tween->to = Vector3::one;
        // The start frame has zero length, so the delay is counted from here and the five frames
        // below add up to exactly 0.5 s.
        Application::Frame(0);
        for (int i = 0; i < 5; ++i) Application::Frame(0.1);
        // With a delay of 0.25 the frames at 0.1 and 0.2 s are skipped, and those at 0.3, 0.4 and
        // 0.5 s each count in full. That gives 0.3, not 0.5 - 0.25 = 0.25. At half scale five
        // frames of 0.05 give 0.25.
        EXPECT_NEAR(tween->tweenFactor(), c.expected, 1e-4f)
            << "ignoreTimeScale " << c.ignoreTimeScale << " scale " << c.timeScale << " delay " << c.delay;
    }
}

TEST_F(Tweeners, DisablingMakesTheDelayCountAgain) {
    TweenScale* tween = Scale(UITweener::Style::Once);
    // The tween has already started without a delay, so this value has no effect until the tween
    // starts anew. Switching it off and on brings that about.
    tween->delay = 0.45f;
    tween->SetEnabled(false);
    tween->SetEnabled(true);
    for (int i = 0; i < 4; ++i) Application::Frame(0.1);
    EXPECT_FLOAT_EQ(tween->tweenFactor(), 0.0f);
    for (int i = 0; i < 3; ++i) Application::Frame(0.1);
    // The delay is counted from the first frame after enabling, at 0.1 s, and so runs out at 0.55
    // s. Of the seven frames only those at 0.6 and 0.7 s move the factor, which makes 0.2.
    EXPECT_NEAR(tween->tweenFactor(), 0.2f, 1e-4f);
}

TEST_F(Tweeners, ResetToggleAndFactor) {
    TweenScale* tween = Scale(UITweener::Style::Once);
    tween->PlayReverse();
    // The beginning depends on the direction: a reversed tween begins at factor 1. The reset
    // applies that value at once, without a frame, and marks the tween as not started, so its
    // delay would count again.
    tween->ResetToBeginning();
    EXPECT_FLOAT_EQ(tween->tweenFactor(), 1.0f);
    EXPECT_FLOAT_EQ(ScaleX(tween), 1.0f);
    EXPECT_FALSE(tween->mStarted);

    // The direction is still backwards from PlayReverse above, so turning round means going
    // forwards. The second toggle, at 0, keeps that direction where a plain flip would have
    // reversed it.
    tween->mFactor = 0.4f;
    tween->Toggle();  // above 0: turns round
    EXPECT_EQ(tween->direction(), 1);
    tween->mFactor = 0;
    tween->Toggle();  // at 0: forwards
    EXPECT_EQ(tween->direction(), 1);

    // Factors set from outside are clamped to the range 0 to 1.
    tween->SetTweenFactor(3);
    EXPECT_FLOAT_EQ(tween->tweenFactor(), 1.0f);
    tween->duration = 4;
    // The rate follows a changed duration without a restart: 1 / 4 s = 0.25 per second, with the
    // sign of the current direction.
    EXPECT_FLOAT_EQ(tween->amountPerDelta(), 0.25f);
    tween->PlayReverse();
    tween->duration = 0;
    // A zero duration cannot be divided by, so the rate has a fixed size of 1000. The sign must
    // survive, or a reversed instant tween would end on the wrong side.
    EXPECT_FLOAT_EQ(tween->amountPerDelta(), -1000.0f);
}

TEST_F(Tweeners, OneShotAndOrdinaryCallbacks) {
    TweenScale* tween = Scale(UITweener::Style::Once, 0.5f);
    int ordinary = 0, once = 0;
    tween->AddOnFinished([&] { ++ordinary; });
    // The second argument marks the entry as one-shot: it is taken off the list once it has run.
    tween->AddOnFinished(EventDelegate([&] { ++once; }, true));
    // The delegate is kept in a variable because adding it twice and removing it later both rely
    // on comparing entries for equality. Its step of 100 would show at once in the counter if it
    // ran after its removal.
    EventDelegate twice([&] { ordinary += 100; });
    tween->AddOnFinished(twice);
    tween->AddOnFinished(twice);  // equal entries are added once
    ASSERT_EQ(tween->onFinished.size(), 3u);
    tween->RemoveOnFinished(twice);
    for (int play = 0; play < 3; ++play) {
        // After a play the factor stands at 1. Rewinding it to 0 makes each round a full play, and
        // since the start frame counts its own time, a single frame of 0.6 s covers the 0.5 s
        // duration.
        tween->ResetToBeginning();
        tween->PlayForward();
        Application::Frame(0.6);
    }
    EXPECT_EQ(ordinary, 3);
    EXPECT_EQ(once, 1);
    // Of three entries one was removed by hand and one was used up in the first round, so only the
    // ordinary one remains.
    EXPECT_EQ(tween->onFinished.size(), 1u);
    EXPECT_EQ(UITweener::current, nullptr);
}

TEST_F(Tweeners, ATweenerEndingInsideAnothersCallbackRunsNoCallbacks) {
    TweenScale* outer = Scale(UITweener::Style::Once, 0.5f);
    GameObject* other = GameObject::Create("Other");
    auto* inner = other->AddComponent<TweenScale>();
    inner->duration = 0;
    // The inner tween must be idle until the outer callback starts it. Left enabled, its zero
    // duration would let it finish by itself in the first frame, outside any callback.
    inner->SetEnabled(false);
    int innerFinished = 0, outerFinished = 0;
    UITweener* seen = nullptr;
    inner->AddOnFinished([&] { ++innerFinished; });
    outer->AddOnFinished([&] {
        ++outerFinished;
        // UITweener::current names the tween whose callbacks are running. It is read inside the
        // callback because it is null again once they are done, as the end of the test checks.
        seen = UITweener::current;
        inner->PlayForward();  // ends at once, while outer's callbacks run
    });
    Application::Frame(0.6);
    EXPECT_EQ(outerFinished, 1);
    EXPECT_EQ(seen, outer);
    // The inner tween does end, but callbacks do not nest: while one tween is notifying, another
    // that finishes stays silent, and its listeners are not called later in this frame either.
    EXPECT_EQ(innerFinished, 0);
    EXPECT_EQ(UITweener::current, nullptr);
}

TEST_F(Tweeners, AThrowingCallbackDoesNotSilenceTheOthers) {
    TweenScale* first = Scale(UITweener::Style::Once, 0.5f);
    int ran = 0;
    // The throwing entry is placed first, so the counter only rises if the exception is caught per
    // entry and the list goes on.
    first->AddOnFinished([] { throw std::runtime_error("broken"); });
    first->AddOnFinished([&] { ++ran; });
    Application::Frame(0.6);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(UITweener::current, nullptr);
    // A second tween shows that the exception left no state behind. If UITweener::current were
    // still set, this tween would count as ending inside another's callbacks and would stay
    // silent.
    TweenScale* second = Scale(UITweener::Style::Once, 0.5f);
    second->AddOnFinished([&] { ++ran; });
    Application::Frame(0.6);
    EXPECT_EQ(ran, 2);
}

TEST_F(Tweeners, BeginReusesTheGroupZeroTweenerAndAppliesAZeroDurationAtOnce) {
    GameObject* go = GameObject::Create("Box");
    // The grouped tween is added first on purpose: a lookup that took the first TweenScale on the
    // object would pick it, and only the check for group 0 leads to the second one.
    auto* grouped = go->AddComponent<TweenScale>();
    grouped->tweenGroup = 2;
    grouped->SetEnabled(false);
    auto* plain = go->AddComponent<TweenScale>();
    plain->style = UITweener::Style::PingPong;
    plain->easeType = EaseType::easeOutBack;
    plain->SetEnabled(false);
    int finished = 0;
    plain->AddOnFinished([&] { ++finished; });
    // A stale end value, different from the object's real scale, shows where Begin takes its new
    // start from.
    plain->to = Vector3(9, 9, 9);
    go->transform()->SetLocalScale(Vector3(5, 5, 5));

    // A zero duration writes the end value inside the call and leaves the tween switched off. No
    // frame runs and no finished callback is made, so callers cannot wait for one here. The style
    // goes back to Once, but the easing survives.
    TweenScale* began = TweenScale::Begin(go, 0, Vector3(2, 2, 2));
    EXPECT_EQ(began, plain);
    EXPECT_EQ(began->from, Vector3(5, 5, 5));  // the value before the call, not the old end
    EXPECT_EQ(go->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_FALSE(began->enabled());
    EXPECT_EQ(began->style, UITweener::Style::Once);
    EXPECT_EQ(began->easeType, EaseType::easeOutBack);  // kept
    EXPECT_EQ(finished, 0);

    // With a real duration the same component is switched on again and starts from the 2 that the
    // previous call left, so successive calls join up without a jump.
    TweenScale::Begin(go, 1, Vector3(4, 4, 4));
    EXPECT_TRUE(plain->enabled());
    EXPECT_EQ(plain->from, Vector3(2, 2, 2));
    EXPECT_EQ(plain->to, Vector3(4, 4, 4));

    // An object without such a tween gets one, so Begin also serves objects that were never set up
    // for tweening.
    GameObject* bare = GameObject::Create("Bare");
    TweenWidth* width = TweenWidth::Begin(bare, 1, 50);
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(bare->GetComponent<TweenWidth>(), width);
}

TEST_F(Tweeners, PropertyTweeners) {
    engine::Canvas::SetScreenSize({800, 600});
    GameObject* canvas = GameObject::Create<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* panel = GameObject::Create<engine::RectTransform>("Panel", canvas->transform());
    auto* rect = static_cast<engine::RectTransform*>(panel->transform());
    rect->SetAnchoredPosition({10, 20});
    auto* image = panel->AddComponent<engine::Image>();
    image->SetColor(engine::Color(0.2f, 0.4f, 0.6f, 1));
    auto* text = panel->AddComponent<engine::Text>();
    auto* slider = GameObject::Create<engine::RectTransform>("Slider", canvas->transform())->AddComponent<engine::Slider>();

    // Begin takes only a duration and an end value; the start is read from the object. Position
    // therefore runs from 10 to 110, alpha from 1 to 0, and width from the panel's initial 100 to
    // 200.
    TweenPosition::Begin(panel, 1, Vector3(110, 20, 5));
    TweenAlpha::Begin(panel, 1, 0);
    TweenWidth::Begin(panel, 1, 200);
    auto* count = panel->AddComponent<TweenText>();
    count->from = 0;
    count->to = 10;
    count->digits = 1;
    auto* bar = TweenSlider::Begin(slider->gameObject(), 1, 1.5f);
    // One empty frame starts the five tweens together, so the halfway values below come from the
    // same 0.5 s.
    Application::Frame(0);
    Application::Frame(0.5);
    EXPECT_NEAR(rect->anchoredPosition().x, 60, 1e-3f);
    EXPECT_NEAR(image->color().a, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(image->color().r, 0.2f);
    EXPECT_NEAR(rect->size().x, 150, 1e-3f);
    // The text tween may show one decimal, but a whole number is written without it: "5", not
    // "5.0".
    EXPECT_EQ(text->text(), "5");
    EXPECT_NEAR(slider->value(), 0.75f, 1e-5f);
    Application::Frame(0.5);
    EXPECT_FLOAT_EQ(image->color().a, 0.0f);
    EXPECT_FALSE(image->enabled());  // switched off at alpha 0
    EXPECT_EQ(text->text(), "10");
    // A slider only covers 0 to 1, so a target of 1.5 means one full bar and a half: 0.75 at half
    // time, then 0.5 at the end.
    EXPECT_NEAR(slider->value(), 0.5f, 1e-5f);  // 1.5 wraps
    // NeedCarry settles the ambiguous value of exactly 1: with it the bar starts over at 0,
    // without it the bar stays full.
    bar->NeedCarry = true;
    bar->SetValue(1.0f);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    bar->NeedCarry = false;
    bar->SetValue(1.0f);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    text->SetText("4");
    // The start is parsed from the text on display, so the "4" set just before becomes from = 4.
    // The existing tween is reused, which is why it can be checked through count.
    TweenText::Begin(panel, 0, 8);
    EXPECT_FLOAT_EQ(count->from, 4);
    EXPECT_EQ(text->text(), "8");
    // 2.25 is exact in binary and so a true tie between 2.2 and 2.3; it comes out as the even 2.2.
    // Trailing zeros are dropped, which turns 3.0 with two digits into "3".
    EXPECT_EQ(TweenText::Format(2.25f, 1), "2.2");
    EXPECT_EQ(TweenText::Format(3.0f, 2), "3");
}

TEST_F(Tweeners, GroupsColoursAndSound) {
    GameObject* panel = GameObject::Create<engine::RectTransform>("Panel");
    GameObject* child = GameObject::Create<engine::RectTransform>("Child", panel->transform());
    auto* image = child->AddComponent<engine::Image>();  // found in the children
    auto* source = panel->AddComponent<engine::AudioSource>();

    auto* fade = TweenCanvasGroupAlpha::Begin(panel, 1, 0.5f);  // adds the group it fades
    ASSERT_NE(panel->GetComponent<engine::CanvasGroup>(), nullptr);
    // The panel has no graphic of its own, so the tween falls back on the child's image. It runs
    // from white to blue: red is at 0.5 halfway while blue stays at 1.
    TweenColor::Begin(panel, 1, engine::Color(0, 0, 1, 1));
    TweenVolume::Begin(panel, 1, 0);
    Application::Frame(0);
    Application::Frame(0.5);
    EXPECT_NEAR(panel->GetComponent<engine::CanvasGroup>()->alpha(), 0.75f, 1e-5f);
    EXPECT_NEAR(image->color().r, 0.5f, 1e-5f);
    EXPECT_NEAR(image->color().b, 1.0f, 1e-5f);
    EXPECT_NEAR(source->volume(), 0.5f, 1e-5f);
    EXPECT_TRUE(source->enabled());
    // The total is now 1.1 s, past the end of the three one-second tweens.
    Application::Frame(0.6);
    EXPECT_FALSE(source->enabled());  // silent: switched off
    EXPECT_FALSE(fade->enabled());

    // The capture has to exist before the component is added, because the missing AudioSource is
    // reported during AddComponent, where the tween also switches itself off.
    engine::LogCapture log;
    auto* lonely = GameObject::Create("Quiet")->AddComponent<TweenVolume>();
    EXPECT_FALSE(lonely->enabled());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "TweenVolume needs an AudioSource to work with"), 1u);
}

// Takes the calls a template's callback entries name.
class Closer : public engine::Behaviour, public IEventReceiver {
public:
    int closes = 0;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>&) override {
        // Returning false says that this receiver has no such method. The caller depends on it to
        // report the name, as the "Open" entry below shows.
        if (method != "Close") return false;
        ++closes;
        return true;
    }
};

TEST_F(Tweeners, CallbackEntriesCallTheirTargetByMethodName) {
    TweenScale* tween = Scale(UITweener::Style::Once, 0.5f);
    auto* closer = tween->gameObject()->AddComponent<Closer>();
    tween->AddOnFinished(EventDelegate(closer, "Close"));
    tween->AddOnFinished(EventDelegate(closer, "Close"));  // equal: same target and method
    // The same target with another method is a separate entry, so the list holds two. This one is
    // refused by Closer and ends as one logged error, without disturbing the "Close" call.
    tween->AddOnFinished(EventDelegate(closer, "Open"));
    EXPECT_EQ(tween->onFinished.size(), 2u);
    engine::LogCapture log;
    Application::Frame(0.6);
    EXPECT_EQ(closer->closes, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "\"Open\""), 1u);
}

TEST_F(Tweeners, RotationInterpolatesEachAngle) {
    GameObject* go = GameObject::Create("Wheel");
    auto* tween = go->AddComponent<TweenRotation>();
    tween->from = Vector3(0, 0, 0);
    tween->to = Vector3(0, 0, 350);
    // Sampling directly needs no frames and no started tween. Halfway from 0 to 350 is 175 when
    // the angles are blended as numbers; the shortest turn would go 10 degrees backwards and give
    // 355.
    tween->Sample(0.5f, false);
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 175, 1e-3f);
}

TEST_F(Tweeners, TemplateValuesAndDefaults) {
    engine::Settings::SetRaw(engine::Settings::Layer::Override, "resources-dir",
                             PARK_SOURCE_DIR "/tests/foundation/data/widgets");
    // Anything loaded earlier is dropped, so that the template comes from the test data directory
    // set above.
    engine::Resources::UnloadAll();
    GameObject* root = engine::Instantiate(engine::Resources::LoadTemplate("UI/TweenPanel"));
    ASSERT_NE(root, nullptr);
    auto* pop = root->GetComponent<TweenScale>();
    ASSERT_NE(pop, nullptr);
    // The values read here differ from the defaults checked at the end (linear, Once, unscaled
    // time, 1 s), so they can only have come from the template.
    EXPECT_EQ(pop->easeType, EaseType::easeOutBack);
    EXPECT_EQ(pop->style, UITweener::Style::PingPong);
    EXPECT_FALSE(pop->ignoreTimeScale);
    EXPECT_FLOAT_EQ(pop->duration, 0.3f);
    EXPECT_EQ(pop->from, Vector3(0.5f, 0.5f, 1));
    ASSERT_EQ(pop->onFinished.size(), 1u);
    // The callback target must be the component on the new instance's own child; a reference into
    // the template would call the wrong object.
    EXPECT_EQ(pop->onFinished[0].target(), root->transform()->Find("Close")->gameObject()->GetComponent<UIButtonActivate>());
    EXPECT_EQ(pop->onFinished[0].methodName(), "Close");
    EXPECT_TRUE(pop->onFinished[0].oneShot);
    EXPECT_EQ(pop->animationCurve.length(), 3);

    auto* press = root->transform()->Find("Close")->gameObject()->GetComponent<UIButtonScale>();
    ASSERT_NE(press, nullptr);
    EXPECT_EQ(press->pressed, Vector3(0.9f, 0.9f, 0.9f));
    EXPECT_FLOAT_EQ(press->duration, 0.1f);  // not in the template: the default
    EXPECT_EQ(press->hover, Vector3(1, 1, 1));

    // A bare component with no object around it shows what the constructor alone sets.
    // mAmountPerDelta is read as a field because the accessor works the rate out from the
    // duration.
    TweenAlpha fresh;
    EXPECT_EQ(fresh.easeType, EaseType::linear);
    EXPECT_EQ(fresh.style, UITweener::Style::Once);
    EXPECT_TRUE(fresh.ignoreTimeScale);
    EXPECT_FLOAT_EQ(fresh.duration, 1);
    EXPECT_FLOAT_EQ(fresh.mAmountPerDelta, 1000);
    EXPECT_FLOAT_EQ(fresh.from, 1);
    EXPECT_TRUE(fresh.AutoDisableByAlpha);
    // The override is global and would otherwise send later tests to this data directory.
    engine::Settings::ClearLayer(engine::Settings::Layer::Override);
}

class ButtonEffects : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        engine::EventSystem::Reset();
        button = GameObject::Create<engine::RectTransform>("Button");
    }
    void TearDown() override { Application::Reset(); }
    // Runs the 0.1 s and 0.2 s effects to their end.
    static void Settle() {
        // Twenty steps of 0.02 s make 0.4 s, twice the longest effect, in steps small enough that
        // the tweens really pass through values between start and end.
        for (int i = 0; i < 20; ++i) Application::Frame(0.02);
    }
    // The handlers are called directly with this default event, so no pointer position or hit test
    // is involved.
    engine::PointerEventData data;
    GameObject* button = nullptr;
};

TEST_F(ButtonEffects, ScaleGoesToAbsoluteScalesAndBack) {
    // A rest scale other than 1 tells absolute from relative targets: hovering must give 1, not 2
    // times 1, and releasing must lead back to 2.
    button->transform()->SetLocalScale(Vector3(2, 2, 2));
    auto* effect = button->AddComponent<UIButtonScale>();
    Application::Frame(0);
    effect->OnPointerEnter(data);
    Settle();
    EXPECT_EQ(button->transform()->localScale(), Vector3(1, 1, 1));
    effect->OnPointerDown(data);
    Settle();
    EXPECT_EQ(button->transform()->localScale(), Vector3(0.95f, 0.95f, 0.95f));
    EXPECT_EQ(button->GetComponent<TweenScale>()->easeType, EaseType::linear);
    effect->OnPointerUp(data);
    Settle();
    // Releasing returns to the rest scale even though the pointer never left, so the hover scale
    // is not restored.
    EXPECT_EQ(button->transform()->localScale(), Vector3(2, 2, 2));

    // Hidden while pressed: back at rest, its tweener stopped.
    effect->OnPointerDown(data);
    Application::Frame(0.02);
    // Switching the effect off during a tween restores the rest scale inside the call, with no
    // frame in between. The tween has to stop as well, or it would go on pulling the button
    // towards the pressed scale.
    effect->SetEnabled(false);
    EXPECT_EQ(button->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_FALSE(button->GetComponent<TweenScale>()->enabled());
}

TEST_F(ButtonEffects, OffsetMovesFromTheRestPositionOfAnotherTarget) {
    GameObject* label = GameObject::Create<engine::RectTransform>("Label", button->transform());
    static_cast<engine::RectTransform*>(label->transform())->SetAnchoredPosition({10, 20});
    auto* effect = button->AddComponent<UIButtonOffset>();
    // The target is set before the first frame, so the effect starts out with the label and its
    // position of (10, 20).
    effect->tweenTarget = label->transform();
    Application::Frame(0);
    effect->OnPointerDown(data);
    Settle();
    // The default offset of (2, -2) is added to the rest position: 10 + 2 and 20 - 2. The tween
    // sits on the label it moves, so the button itself gets none.
    EXPECT_EQ(static_cast<engine::RectTransform*>(label->transform())->anchoredPosition(), engine::Vector2(12, 18));
    EXPECT_EQ(button->GetComponent<TweenPosition>(), nullptr);
    // Leaving the button without a release is enough to bring the label back, so a press dragged
    // off it cannot leave the label shifted.
    effect->OnPointerExit(data);
    Settle();
    EXPECT_EQ(static_cast<engine::RectTransform*>(label->transform())->anchoredPosition(), engine::Vector2(10, 20));
}

TEST_F(ButtonEffects, ActivateShowsOrHidesItsTargetOnClick) {
    GameObject* panel = GameObject::Create("Panel");
    auto* effect = button->AddComponent<UIButtonActivate>();
    effect->OnPointerClick(data);  // no target: nothing
    effect->target = panel;
    // The state is the value given to the target on a click, not a toggle: false hides the panel
    // and true shows it again.
    effect->state = false;
    effect->OnPointerClick(data);
    EXPECT_FALSE(panel->activeSelf());
    effect->state = true;
    effect->OnPointerClick(data);
    EXPECT_TRUE(panel->activeSelf());
}

}  // namespace
