#pragma once
// Handles to running tweens. A `Tweener` animates one value from its current value to an end value;
// a `Sequence` lays tweens, intervals and callbacks out on one timeline and plays them as one.
// Handles are small values: copy and keep them across frames. Once a tween is killed (at its end,
// by default) its handles read as inactive and every call on them does nothing.
//
// Settings (ease, delay, loops, callbacks, ...) are meant to be made in the frame the tween is
// created, before it first plays; a tween placed in a sequence is played by the sequence and its
// own Play/Pause/Kill calls are ignored.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;
class Sequence;
namespace detail {
struct TweenCore;
}

// Restart: each loop plays from the start again. Yoyo: every second loop plays backwards.
enum class LoopType : uint8_t { Restart, Yoyo };

using TweenCallback = std::function<void()>;

class Tween {
public:
    Tween() = default;

    // False once killed (or for a default handle).
    bool IsActive() const;
    bool IsPlaying() const;
    // True once every loop has played (a tween kept with SetAutoKill(false) stays complete).
    bool IsComplete() const;
    // Seconds of one loop, or of all loops (a negative number for infinite loops); delay excluded.
    float Duration(bool includeLoops = true) const;
    // Seconds played since the delay ended, within the current loop or in all.
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;
    // True while the tween sits in a sequence.
    bool IsNested() const;

    void Play();
    void Pause();
    // Back to the start (values included) and playing; the delay counts again when asked.
    void Restart(bool includeDelay = true);
    // Jumps to the end of the last loop, running OnUpdate and OnComplete (then the auto kill).
    // Tweens with infinite loops cannot complete.
    void Complete();
    // Ends the tween, running OnKill; with `complete` it first jumps to its end as Complete does.
    void Kill(bool complete = false);

    // Identity: two handles of one tween are equal.
    friend bool operator==(const Tween& a, const Tween& b) { return a.slot_ == b.slot_ && a.generation_ == b.generation_; }

protected:
    friend class Sequence;
    friend struct detail::TweenCore;
    detail::TweenCore* core() const;

    void SetEaseImpl(Ease ease, float overshoot, float period);
    void SetCurveImpl(AnimationCurve curve);
    void SetDelayImpl(float seconds);
    void SetLoopsImpl(int loops, LoopType type);
    void SetUpdateImpl(bool unscaled);
    void SetAutoKillImpl(bool autoKill);
    void SetRelativeImpl(bool relative);
    void SetTargetImpl(Object* target);
    enum class Hook : uint8_t { Start, Update, Complete, Kill };
    void SetHookImpl(Hook hook, TweenCallback callback);

    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

// The fluent settings, returning the handle's own type so chains keep it.
template <class Self>
class TweenSettings : public Tween {
public:
    Self& SetEase(Ease ease) { SetEaseImpl(ease, Easing::kDefault, Easing::kDefaultPeriod); return self(); }
    // Back eases: overshoot; elastic eases: amplitude and period.
    Self& SetEase(Ease ease, float overshootOrAmplitude, float period = Easing::kDefaultPeriod) {
        SetEaseImpl(ease, overshootOrAmplitude, period);
        return self();
    }
    // The tween follows the curve over time 0..1 (its value 0 is the start, 1 the end).
    Self& SetEase(AnimationCurve curve) { SetCurveImpl(std::move(curve)); return self(); }
    // Seconds before the tween starts (each play, not each loop).
    Self& SetDelay(float seconds) { SetDelayImpl(seconds); return self(); }
    // Number of loops; -1 loops forever. 0 counts as 1.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) { SetLoopsImpl(loops, type); return self(); }
    // True: runs on unscaled time (it moves while the time scale is 0).
    Self& SetUpdate(bool unscaledTime) { SetUpdateImpl(unscaledTime); return self(); }
    // False: the tween stays alive (complete, not playing) at its end, to be restarted.
    Self& SetAutoKill(bool autoKill) { SetAutoKillImpl(autoKill); return self(); }
    // The end value is an offset from the start value.
    Self& SetRelative(bool relative = true) { SetRelativeImpl(relative); return self(); }
    // Ties the tween to an object: killed by Tweens::Kill(target), and killed quietly (no
    // callbacks) once the object is destroyed. The shortcuts set it themselves.
    Self& SetTarget(Object* target) { SetTargetImpl(target); return self(); }

    // Once, when the tween first starts moving (after its delay).
    Self& OnStart(TweenCallback callback) { SetHookImpl(Hook::Start, std::move(callback)); return self(); }
    // After every change of the value.
    Self& OnUpdate(TweenCallback callback) { SetHookImpl(Hook::Update, std::move(callback)); return self(); }
    // When the last loop ends.
    Self& OnComplete(TweenCallback callback) { SetHookImpl(Hook::Complete, std::move(callback)); return self(); }
    // When the tween is killed, by its auto kill or by a call (not when its target is destroyed).
    Self& OnKill(TweenCallback callback) { SetHookImpl(Hook::Kill, std::move(callback)); return self(); }

private:
    Self& self() { return static_cast<Self&>(*this); }
};

class Tweener : public TweenSettings<Tweener> {
public:
    // Plays from the given value to the current one: the given value is applied at once. With
    // `relative` the given value is an offset from the current one.
    Tweener& From(bool relative = false);

private:
    friend class Tweens;
    friend struct detail::TweenCore;
};

class Sequence : public TweenSettings<Sequence> {
public:
    // At the end of the timeline.
    Sequence& Append(const Tween& tween);
    // At the start of the last appended (or joined, or inserted) item.
    Sequence& Join(const Tween& tween);
    // At `atTime` seconds from the start of the timeline.
    Sequence& Insert(float atTime, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Moves everything on the timeline later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& InsertCallback(float atTime, TweenCallback callback);

private:
    friend class Tweens;
    friend struct detail::TweenCore;
    bool AddItem(const Tween& tween, float atTime);
};

}  // namespace engine
