// Tweens in the frame loop: scaled and unscaled time, delays, loops, sequences, callbacks, kills and
// destroyed targets.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/services/Log.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// Eight frames make one second, so Frames(4) is half a second of real time.
constexpr double kFrame = 0.125;  // exact in binary, so frame counts land on tween boundaries

struct TweenTest : ::testing::Test {
    void SetUp() override {
        Application::Reset();
        Tweens::Clear();
    }
    // Clearing drops the tweens whose lambdas point into this fixture before the fixture itself
    // goes away.
    void TearDown() override {
        Tweens::Clear();
        Application::Reset();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Application::Frame(kFrame);
    }
    // A linear float tween of `value` from its current value to `to`.
    Tweener FloatTo(float to, float duration) {
        // The tween reaches the float through a getter and a setter that capture the fixture.
        // Linear easing makes the expected values plain fractions of the duration.
        return Tweens::To<float>([this] { return value; }, [this](const float& v) { value = v; }, to, duration)
            .SetEase(Ease::Linear);
    }
    // The frame number in front lets one list of strings check both the order and the moment of
    // the callbacks.
    void Note(const std::string& what) { events.push_back(std::to_string(Time::frameCount()) + " " + what); }

    float value = 0;
    std::vector<std::string> events;
};

using Strings = std::vector<std::string>;

TEST_F(TweenTest, ScaledAndUnscaledTimeUnderTimeScale) {
    struct Case {
        bool unscaled;
        float timeScale;
        float afterOneSecond;  // of real time
        bool complete;
    };
    const Case cases[] = {
        {false, 0, 0, false},
        {true, 0, 1, true},
        {false, 0.5f, 0.5f, false},
        {true, 0.5f, 1, true},
        {false, 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "unscaled " << c.unscaled << ", time scale " << c.timeScale);
        // The scaled tween at time scale 0 never ends, so without this it would live on and write
        // to value in the next case.
        Tweens::Clear();
        value = 0;
        int completed = 0;
        Time::SetTimeScale(c.timeScale);
        Tweener t = FloatTo(1, 1).SetUpdate(c.unscaled).OnComplete([&] { ++completed; });
        Frames(4);
        // Half a second of real time has passed; at time scale 0.5 a scaled tween has seen 0.25 s
        // of it.
        EXPECT_FLOAT_EQ(value, c.unscaled ? 0.5f : 0.5f * c.timeScale);
        Frames(4);
        EXPECT_FLOAT_EQ(value, c.afterOneSecond);
        EXPECT_EQ(completed, c.complete ? 1 : 0);
        EXPECT_EQ(t.IsActive(), !c.complete);  // killed at its end
        Frames(16);
        // After 24 frames, 3 s, the scaled tween at 0.5 has had 1.5 s and is done too. The
        // finished ones must still count 1, so OnComplete does not run again.
        EXPECT_EQ(completed, c.complete || c.timeScale > 0 ? 1 : 0);
    }
}

TEST_F(TweenTest, DelayCountsOnTheTweensOwnTime) {
    int started = 0;
    Time::SetTimeScale(0);
    Tweener scaled = FloatTo(1, 1).SetDelay(0.5f).OnStart([&] { ++started; });
    Frames(40);
    EXPECT_EQ(started, 0);  // a scaled delay never passes at time scale 0
    // A tween waiting in its delay counts as playing.
    EXPECT_TRUE(scaled.IsPlaying());

    // Made after frame 40, so four unscaled frames of delay end at frame 44. The first tween is
    // still waiting and does not write to value, so the two do not disturb each other.
    FloatTo(2, 1).SetDelay(0.5f).SetUpdate(true).OnStart([&] { Note("start"); });
    Frames(4);
    EXPECT_EQ(events, Strings{"44 start"});  // 0.5 s after its creation
    EXPECT_FLOAT_EQ(value, 0);
    Frames(4);
    EXPECT_FLOAT_EQ(value, 1);  // halfway from 0 to 2
}

TEST_F(TweenTest, TweenMadeInUpdateStepsInThatFrame) {
    struct Starter : Behaviour {
        float* target = nullptr;
        void Update() override {
            // The tween is born in the middle of the second frame, during the Update calls.
            if (Time::frameCount() == 2) {
                Tweens::To<float>([this] { return *target; }, [this](const float& v) { *target = v; }, 1, 0.5f)
                    .SetEase(Ease::Linear);
            }
        }
    };
    GameObject::Create("starter")->AddComponent<Starter>()->target = &value;
    Frames(2);
    // Tweens are stepped after Update, so the new one already moves in its first frame. If they
    // were stepped before, value would still be 0 here.
    EXPECT_FLOAT_EQ(value, 0.25f);  // one frame of 0.125 s into 0.5 s
    Frames(3);
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
    struct Case {
        int loops;
        LoopType type;
        std::vector<float> expected;  // after each second and a quarter: 0.25, 1.25, 2.25, 3.25, 4.25 s
        bool activeAfter;
    };
    // An odd number of yoyo loops ends at the target, an even number back at the start. At 1.25 s
    // a yoyo is a quarter into its way back, hence 0.75, while a restart is at 0.25 again.
    const Case cases[] = {
        {3, LoopType::Yoyo, {0.25f, 0.75f, 0.25f, 1, 1}, false},
        {2, LoopType::Yoyo, {0.25f, 0.75f, 0, 0, 0}, false},
        {2, LoopType::Restart, {0.25f, 0.25f, 1, 1, 1}, false},
        {-1, LoopType::Yoyo, {0.25f, 0.75f, 0.25f, 0.75f, 0.25f}, true},
        {-1, LoopType::Restart, {0.25f, 0.25f, 0.25f, 0.25f, 0.25f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loops " << c.loops << (c.type == LoopType::Yoyo ? " yoyo" : " restart"));
        Tweens::Clear();
        value = 0;
        int completed = 0;
        Tweener t = FloatTo(1, 1).SetLoops(c.loops, c.type).OnComplete([&] { ++completed; });
        // The quarter second keeps the samples off the loop boundaries, where the end of one loop
        // and the start of the next coincide.
        Frames(2);
        for (float expected : c.expected) {
            EXPECT_FLOAT_EQ(value, expected);
            Frames(8);
        }
        EXPECT_EQ(t.IsActive(), c.activeAfter);
        EXPECT_EQ(completed, c.activeAfter ? 0 : 1);
        if (c.activeAfter) {
            // The last check is followed by another second, so 5.25 s have passed. An endless
            // tween reports a negative duration, so callers must not treat Duration as a plain
            // length.
            EXPECT_EQ(t.CompletedLoops(), 5);
            EXPECT_LT(t.Duration(), 0);
            t.Complete();  // endless loops cannot complete
            EXPECT_TRUE(t.IsActive());
        }
    }
}

TEST_F(TweenTest, SequenceOrder) {
    float a = 0, b = 0, c = 0, d = 0;
    // The float is captured by reference and has to outlive the tween; the name is copied, because
    // the parameter is gone by the time the callbacks run.
    auto make = [this](float& v, float to, float duration, const std::string& name) {
        return Tweens::To<float>([&v] { return v; }, [&v](const float& x) { v = x; }, to, duration)
            .SetEase(Ease::Linear)
            .OnStart([this, name] { Note(name + " start"); })
            .OnComplete([this, name] { Note(name + " end"); });
    };
    // Append places an item at the end and Join beside the item appended last. Insert uses a time
    // from the start, and PrependInterval pushes back what is already there. The times noted at
    // the items are those before that push.
    Sequence s = Tweens::NewSequence();
    s.Append(make(a, 1, 1, "A"))            // 0 .. 1
        .Join(make(b, 1, 0.5f, "B"))        // 0 .. 0.5
        .AppendInterval(0.5f)               // to 1.5
        .Append(make(c, 1, 1, "C"))         // 1.5 .. 2.5
        .Insert(0.25f, make(d, 1, 0.25f, "D"))  // 0.25 .. 0.5
        .PrependInterval(1)                 // everything 1 s later
        .AppendCallback([this] { Note("callback"); })
        .OnComplete([this] { Note("sequence end"); });
    // 2.5 s up to the end of C, plus the second put in front.
    EXPECT_FLOAT_EQ(s.Duration(), 3.5f);
    Frames(12);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_FLOAT_EQ(c, 0);
    Frames(20);
    // With the shift A starts at 1 s, frame 8, and D at 1.25 s, frame 10. B and D both end at 1.5
    // s, frame 12, and C runs from 2.5 s to 3.5 s. On frame 28 the item ends first, then the
    // callback at that time runs, then the sequence completes.
    EXPECT_EQ(events, (Strings{"8 A start", "8 B start", "10 D start", "12 B end", "12 D end", "16 A end",
                               "20 C start", "28 C end", "28 callback", "28 sequence end"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceItemsReadTheirStartWhenTheyStart) {
    Transform* t = GameObject::Create("mover")->transform();
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMoveX(t, 10, 1).SetEase(Ease::Linear)).Append(Tweens::LocalMoveX(t, 20, 1).SetEase(Ease::Linear));
    Frames(12);
    // The second move starts from the 10 the first one reached and is halfway to 20. Had it read
    // its start when it was made, it would run from 0 and stand at 10.
    EXPECT_FLOAT_EQ(t->localPosition().x, 15);
    // A looping sequence rewinds to the first item's start.
    Tweens::Clear();
    // Clear stops the tweens but leaves the transform where it was.
    t->SetLocalPosition(Vector3::zero);
    Sequence loop = Tweens::NewSequence();
    loop.Append(Tweens::LocalMoveX(t, 10, 1).SetEase(Ease::Linear))
        .Append(Tweens::LocalMoveY(t, 10, 1).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Restart);
    Frames(20);  // 2.5 s: half the first item of the second loop
    EXPECT_FLOAT_EQ(t->localPosition().x, 5);
    // The first loop left y at 10. The rewind has put it back to 0 although its own item has not
    // come round again.
    EXPECT_FLOAT_EQ(t->localPosition().y, 0);
}

TEST_F(TweenTest, YoyoSequencePlaysItemsAndCallbacksBackwards) {
    float a = 0;
    Sequence s = Tweens::NewSequence();
    // The callback at 0 does not run when it is added but in the first frame the sequence plays,
    // hence "1 at 0" below.
    s.AppendCallback([this] { Note("at 0"); })
        .Append(Tweens::To<float>([&] { return a; }, [&](const float& v) { a = v; }, 1, 1).SetEase(Ease::Linear))
        .AppendCallback([this] { Note("at 1"); })
        .AppendInterval(0.5f)
        .InsertCallback(0.5f, [this] { Note("at 0.5"); })
        .SetLoops(2, LoopType::Yoyo);
    Frames(16);  // 2 s: 1.5 forwards, 0.5 back
    // The sequence is 1.5 s long, so at 2 s it stands at position 1 on the way back, where the
    // tween is still at its end.
    EXPECT_FLOAT_EQ(a, 1);
    Frames(4);   // 2.5 s: at 0.5 on the way back
    EXPECT_FLOAT_EQ(a, 0.5f);
    Frames(4);
    EXPECT_FLOAT_EQ(a, 0);
    // Callbacks fire when the play position reaches them, in both directions. InsertCallback takes
    // a time from the start, so "at 0.5" comes before "at 1" although it was added later.
    EXPECT_EQ(events, (Strings{"1 at 0", "4 at 0.5", "8 at 1", "16 at 1", "20 at 0.5", "24 at 0"}));
}

TEST_F(TweenTest, NestedLoopingSequenceInAYoyoSequence) {
    float a = 0, b = 0;
    auto make = [](float& v) {
        return Tweens::To<float>([&v] { return v; }, [&v](const float& x) { v = x; }, 1, 1).SetEase(Ease::Linear);
    };
    Sequence inner = Tweens::NewSequence();
    inner.Append(make(a)).Append(make(b)).SetLoops(2, LoopType::Restart);  // 4 s
    Sequence outer = Tweens::NewSequence();
    outer.AppendInterval(1).Append(inner).SetLoops(2, LoopType::Yoyo);     // 5 s there, 5 s back
    EXPECT_FLOAT_EQ(outer.Duration(), 10);
    struct Spot {
        int halfSeconds;
        float a, b;
    };
    // At 5.5 s the outer sequence is back at position 4.5. Less the interval that is 3.5 in the
    // inner one, or 1.5 into its second loop: the first item is done and the second half way. At 3
    // s and 7 s the inner sequence stands on its loop boundary, which reads as the start of the
    // second loop in either direction.
    const Spot spots[] = {{3, 0.5f, 0},  {5, 1, 0.5f}, {6, 0, 0},      {10, 1, 1}, {11, 1, 0.5f},
                          {14, 0, 0},    {15, 1, 0.5f}, {17, 0.5f, 0}, {20, 0, 0}};
    int at = 0;
    for (const Spot& spot : spots) {
        // The position carries over from spot to spot, so the spots must be in rising order. Four
        // frames are half a second.
        for (; at < spot.halfSeconds; ++at) Frames(4);
        EXPECT_FLOAT_EQ(a, spot.a) << spot.halfSeconds / 2.0 << " s";
        EXPECT_FLOAT_EQ(b, spot.b) << spot.halfSeconds / 2.0 << " s";
    }
    EXPECT_FALSE(outer.IsActive());
}

TEST_F(TweenTest, KillWithAndWithoutCompletion) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "completing" : "not completing");
        Tweens::Clear();
        events.clear();
        GameObject* go = GameObject::Create("target");
        Transform* t = go->transform();
        t->SetLocalPosition(Vector3::zero);
        Tweens::LocalMove(t, {8, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([this] { Note("move end"); }).OnKill([this] {
            Note("move killed");
        });
        Tweens::Scale(t, 2, 1).OnKill([this] { Note("scale killed"); });
        Tweener other = FloatTo(1, 1);
        Frames(4);
        // The move and the scale count for this target; the float tween does not belong to it.
        EXPECT_EQ(Tweens::ActiveCount(t), 2);
        EXPECT_EQ(Tweens::Kill(t, complete), 2);
        EXPECT_EQ(Tweens::ActiveCount(t), 0);
        // Half of the way to 8 has been covered after half a second. Completing jumps to the end
        // first, while a plain kill leaves the value where it is.
        EXPECT_FLOAT_EQ(t->localPosition().x, complete ? 8 : 4);
        EXPECT_EQ(t->localScale().x == 2, complete);
        const std::string at = std::to_string(Time::frameCount());
        // OnKill runs in both cases, after OnComplete if there is one, and the tweens are killed
        // in the order they were made.
        const Strings expected = complete ? Strings{at + " move end", at + " move killed", at + " scale killed"}
                                          : Strings{at + " move killed", at + " scale killed"};
        EXPECT_EQ(events, expected);
        EXPECT_TRUE(other.IsActive());  // other targets keep running
        // More frames show that the killed tweens no longer write to the transform.
        Frames(4);
        EXPECT_FLOAT_EQ(t->localPosition().x, complete ? 8 : 4);
        Object::DestroyImmediate(go);
    }
}

TEST_F(TweenTest, KillingASequenceWithCompletionRunsWhatIsLeft) {
    Sequence s = Tweens::NewSequence();
    s.Append(FloatTo(1, 1)).AppendCallback([this] { Note("half"); }).AppendInterval(1).AppendCallback([this] {
        Note("end");
    });
    s.OnKill([this] { Note("killed"); });
    Frames(2);
    // Kill(true) runs the remaining 1.75 s within this call. The frame number stays at 2 while the
    // tween reaches its end, both callbacks fire in order and OnKill comes last.
    s.Kill(true);
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_EQ(events, (Strings{"2 half", "2 end", "2 killed"}));
    EXPECT_FALSE(s.IsActive());
    s.Kill(true);  // a dead handle does nothing
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(TweenTest, KillAllAndClear) {
    int killed = 0, completed = 0;
    FloatTo(1, 1).OnKill([&] { ++killed; }).OnComplete([&] { ++completed; });
    Sequence s = Tweens::NewSequence();
    s.Append(FloatTo(2, 1)).OnKill([&] { ++killed; });
    EXPECT_EQ(Tweens::ActiveCount(), 2);  // the nested tween is the sequence's
    // Without an argument KillAll does not complete anything: OnKill runs twice and OnComplete not
    // at all.
    EXPECT_EQ(Tweens::KillAll(), 2);
    EXPECT_EQ(killed, 2);
    EXPECT_EQ(completed, 0);

    FloatTo(1, 1).OnKill([&] { ++killed; }).OnComplete([&] { ++completed; });
    Frames(1);
    // Unlike KillAll this skips OnKill too, so the count below stays at 2.
    Tweens::Clear();  // a restart of the game: no callbacks at all
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_EQ(killed, 2);
    Frames(10);
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, DestroyedTargetDiesQuietly) {
    GameObject* go = GameObject::Create("doomed");
    // The reference turns false once its object is destroyed, which is how the test sees that the
    // transform is gone.
    Ref<Transform> t(go->transform());
    int callbacks = 0;
    Tweens::LocalMoveY(go->transform(), 10, 1).OnComplete([&] { ++callbacks; }).OnKill([&] { ++callbacks; });
    Sequence s = Tweens::NewSequence();
    // The first item loses its target while it plays; the second does not depend on that object
    // and still has to run.
    s.Append(Tweens::Scale(go->transform(), 3, 1)).Append(FloatTo(1, 1));
    Frames(2);
    Object::Destroy(go);  // gone at the end of this frame
    Frames(1);
    EXPECT_FALSE(t);
    EXPECT_EQ(Tweens::ActiveCount(), 1);  // the sequence plays on without its dead item
    // 19 frames in all cover the 2 s of both items.
    Frames(16);
    // Neither OnComplete nor OnKill runs for a tween whose target has died, so cleanup placed in
    // OnKill does not happen in that case.
    EXPECT_EQ(callbacks, 0);
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ControlsAndCallbacks) {
    int completed = 0, started = 0, updates = 0;
    // With auto kill off the tween stays usable after its end and has to be killed by hand.
    Tweener t = FloatTo(1, 1).SetAutoKill(false).OnStart([&] { ++started; }).OnUpdate([&] { ++updates; }).OnComplete([&] {
        ++completed;
    });
    Frames(2);
    t.Pause();
    Frames(4);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    Frames(6);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(t.IsActive());  // kept: auto kill is off
    EXPECT_TRUE(t.IsComplete());
    t.Play();  // a complete tween stays at its end
    Frames(2);
    // Two steps before the pause and six after it. Paused frames and frames after completion bring
    // no OnUpdate.
    EXPECT_EQ(updates, 8);
    t.Restart();
    // Restart puts the start value back at once, without waiting for a frame.
    EXPECT_FLOAT_EQ(value, 0);
    Frames(8);
    EXPECT_EQ(completed, 2);
    // OnStart is not repeated by Restart, while OnComplete fires again for the second run.
    EXPECT_EQ(started, 1);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, CallbacksMayKillAndThrow) {
    LogCapture log;
    // The handle exists before the tween, so that the callback can capture it and use it once it
    // has been assigned.
    Tweener self;
    self = FloatTo(1, 1).OnUpdate([&] {
        if (value >= 0.5f) self.Kill();
    });
    // This tween writes to the same float but ends after two frames. The other one computes each
    // step from its own start of 0, so it still reaches 0.5 at frame 4. The exception is caught
    // and logged, and does not escape from Frames.
    FloatTo(1, 0.25f).SetTarget(nullptr).OnComplete([] { throw std::runtime_error("boom"); });
    Frames(8);
    EXPECT_FLOAT_EQ(value, 0.5f);  // killed by its own callback, then never stepped again
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(log.Count(LogLevel::Error, "boom"), 1u);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, NestedTweensAreControlledByTheirSequence) {
    LogCapture log;
    Tweener inner = FloatTo(1, 1);
    Sequence s = Tweens::NewSequence();
    s.Append(inner);
    EXPECT_TRUE(inner.IsNested());
    // A kill through the handle of a nested tween is refused with a warning, so the value still
    // gets to 1 below.
    inner.Kill();
    EXPECT_EQ(log.Count(LogLevel::Warning, "sequence"), 1u);
    Frames(8);
    EXPECT_FLOAT_EQ(value, 1);
    Sequence other = Tweens::NewSequence();
    other.Append(s);  // already started: refused
    EXPECT_FALSE(s.IsNested());
}

TEST_F(TweenTest, FromAndRelative) {
    Transform* t = GameObject::Create("panel")->transform();
    t->SetLocalPosition({2, 100, 0});
    // From swaps the ends: the tween starts at -1000 and runs to the 100 that was there before.
    Tweens::LocalMoveY(t, -1000, 1).From().SetEase(Ease::Linear).SetDelay(0.5f);
    EXPECT_FLOAT_EQ(t->localPosition().y, -1000);  // applied at once, held through the delay
    Frames(4);
    EXPECT_FLOAT_EQ(t->localPosition().y, -1000);
    Frames(4);
    // Halfway between -1000 and 100, after four frames of delay and four of movement.
    EXPECT_FLOAT_EQ(t->localPosition().y, -450);
    Tweens::LocalMoveX(t, 5, 1).SetRelative().SetEase(Ease::Linear);
    Frames(8);
    // SetRelative adds the 5 to the start, so x goes from 2 to 7. The move in y used these same
    // frames to finish.
    EXPECT_FLOAT_EQ(t->localPosition().x, 7);
    EXPECT_FLOAT_EQ(t->localPosition().y, 100);

    // In a sequence, after an interval: the start shows at once and waits for its place.
    Sequence s = Tweens::NewSequence();
    // From(true) takes the 3 as an offset: x starts at 7 + 3 = 10 and returns to 7.
    s.AppendInterval(0.5f).Append(Tweens::LocalMoveX(t, 3, 1).From(true).SetEase(Ease::Linear));
    EXPECT_TRUE(s.Duration() == 1.5f && Tweens::ActiveCount() == 1);
    EXPECT_FLOAT_EQ(t->localPosition().x, 10);
    Frames(8);
    // The interval takes half of this second, and the other half brings x midway from 10 to 7.
    EXPECT_FLOAT_EQ(t->localPosition().x, 8.5f);
    Frames(4);
    EXPECT_FLOAT_EQ(t->localPosition().x, 7);
}

TEST_F(TweenTest, RotateModes) {
    struct Case {
        float fromZ, toZ;
        RotateMode mode;
        float halfway;
    };
    // Fast takes the shorter arc: 0 to 350 is a turn of -10, so halfway is -5, read back as 355.
    // FastBeyond360 keeps the difference as given: 10 to -350 is -360, so halfway is -170, read
    // back as 190.
    const Case cases[] = {
        {0, 350, RotateMode::Fast, 355},          // the short way, through 0
        {10, -350, RotateMode::Fast, 10},         // the same angle: no turn
        {10, -350, RotateMode::FastBeyond360, 190},  // a full turn backwards
        {0, 270, RotateMode::FastBeyond360, 135},
    };
    Transform* t = GameObject::Create("knob")->transform();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fromZ << " to " << c.toZ);
        Tweens::Clear();
        t->SetLocalEulerAngles({0, 0, c.fromZ});
        Tweens::LocalRotate(t, {0, 0, c.toZ}, 1, c.mode).SetEase(Ease::Linear);
        Frames(4);
        EXPECT_NEAR(t->localEulerAngles().z, c.halfway, 1e-3f);
    }
}

TEST_F(TweenTest, PunchAndShakeSettleWhereTheyStarted) {
    Transform* t = GameObject::Create("box")->transform();
    t->SetLocalPosition({1, 2, 3});
    // A fixed seed makes the shake take the same path in each run.
    Random::Default().Seed(7);
    Tweens::ShakePosition(t, 1, 1.5f, 10, 90, true);
    float furthest = 0;
    for (int i = 0; i < 8; ++i) {
        Frames(1);
        float off = (t->localPosition() - Vector3(1, 2, 3)).Magnitude();
        furthest = std::max(furthest, off);
        // The offset may reach 1.5 on each of three axes, so its length is bounded by 1.5 times
        // the square root of 3.
        EXPECT_LE(off, 1.5f * 1.7321f);
    }
    // Guards against a shake that does not move at all and would pass the other checks.
    EXPECT_GT(furthest, 0.1f);
    // Exact equality, not a tolerance: the last step has to restore the start and not merely come
    // near it.
    EXPECT_EQ(t->localPosition(), Vector3(1, 2, 3));

    Tweens::PunchScale(t, {0.5f, 0.5f, 0.5f}, 0.5f);
    Frames(1);
    EXPECT_NE(t->localScale(), Vector3::one);
    Frames(3);
    EXPECT_EQ(t->localScale(), Vector3::one);
}

TEST_F(TweenTest, ALongShakeFadesOutAndEndsWhereItStarted) {
    // The land-rise shake: 4 s, strength 1.5, 10 jolts a second, 90 degrees of randomness, fading.
    Transform* t = GameObject::Create("camera")->transform();
    t->SetLocalPosition({0, 30, -10});
    Random::Default().Seed(11);
    Tweens::ShakePosition(t, 4, 1.5f, 10, 90, true);
    float firstSecond = 0, lastHalfSecond = 0;
    const int frames = static_cast<int>(std::lround(4 / kFrame));
    for (int i = 1; i <= frames; ++i) {
        Frames(1);
        const float off = (t->localPosition() - Vector3(0, 30, -10)).Magnitude();
        if (i * kFrame <= 1) firstSecond = std::max(firstSecond, off);
        // Covers frames 28 to 31 of 32. The last frame is left out because the tween ends there
        // and has no offset.
        if (i * kFrame >= 3.5 && i < frames) lastHalfSecond = std::max(lastHalfSecond, off);
    }
    EXPECT_GT(firstSecond, 0.5f);
    EXPECT_LT(lastHalfSecond, firstSecond * 0.3f) << "fading out";
    Frames(1);
    EXPECT_EQ(t->localPosition(), Vector3(0, 30, -10));
}

TEST_F(TweenTest, ATurnToLookAtAPointEndsFacingIt) {
    Transform* t = GameObject::Create("bird")->transform();
    t->SetPosition({0, 70, 0});
    const Vector3 target{100, 60, 300};
    bool done = false;
    Tweens::LookAt(t, target, 0.2f).OnComplete([&] { done = true; });
    // 0.1 s rounds to one frame of 0.125 s, which is still short of the 0.2 s duration. The next
    // two frames go past it.
    Frames(static_cast<int>(std::lround(0.1 / kFrame)));
    EXPECT_FALSE(done);
    Frames(static_cast<int>(std::lround(0.1 / kFrame)) + 1);
    EXPECT_TRUE(done);
    const Vector3 facing = t->rotation() * Vector3::forward;
    // Compares two directions of length 1, so the target's distance plays no part.
    EXPECT_NEAR((facing - (target - t->position()).Normalized()).Magnitude(), 0, 1e-4);
}

TEST_F(TweenTest, TypedText) {
    struct Case {
        const char* what;
        std::string start, end;
        bool rich;
        float fraction;
        std::string expected;
    };
    // Rich text counts visible characters: the first row has four, so a quarter shows one of them
    // behind its whole opening tag. Plain text counts each sign, so a quarter of the eight in
    // <b>x</b> is "<b". The typed part replaces the start text from the front: one character of
    // "ab" leaves "xyz" of "wxyz", and that rest is gone at the end.
    const Case cases[] = {
        {"tags whole", "", "<color=#ff0000>红色</color>ab", true, 0.25f, "<color=#ff0000>红"},
        {"closing tag with the last character", "", "<color=#ff0000>红色</color>ab", true, 0.5f,
         "<color=#ff0000>红色</color>"},
        {"plain text counts tag characters", "", "<b>x</b>", false, 0.25f, "<b"},
        {"types over the start text", "wxyz", "ab", false, 0.5f, "axyz"},
        {"complete", "wxyz", "ab", false, 1, "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An unfinished tween of the previous case still refers to that case's text, which no
        // longer exists, so it has to go before the next frame runs.
        Tweens::Clear();
        std::string text = c.start;
        Tweens::TypeText([&] { return text; }, [&](const std::string& s) { text = s; }, c.end, 1, c.rich);
        // The tween lasts one second, so the fraction times eight is the number of frames to that
        // point.
        Frames(static_cast<int>(c.fraction * 8));
        EXPECT_EQ(text, c.expected);
    }
}

}  // namespace
