#pragma once
// The tween manager and the ways to make tweens. Tweens step once a frame in the frame loop's tween
// phase (after routines, before LateUpdate), on scaled time unless SetUpdate(true) asks for unscaled
// time. A tween made during a frame's updates takes its first step in that frame. Tweeners ease with
// Ease::OutQuad unless told otherwise; sequences, punches, shakes and typed text run linearly.
//
//   Tweens::LocalMoveY(panel, -480, 0.2f).SetEase(Ease::OutBack).OnComplete([] { ... });
//   Sequence s = Tweens::NewSequence();
//   s.Append(Tweens::Scale(box, 1, 0.5f)).AppendInterval(1).AppendCallback([] { ... });
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPlugin.h"

namespace engine {

class Object;
class Transform;

// Fast turns each Euler angle the short way (at most 180 degrees); FastBeyond360 turns by the plain
// difference of the angles, so a change of -360 makes a full turn.
enum class RotateMode : uint8_t { Fast, FastBeyond360 };

class Tweens {
public:
    // A tween of any value through a getter and a setter. T: float, double, int (rounded), Vector2,
    // Vector3, Color.
    template <class T>
    static Tweener To(std::function<T()> getter, std::function<void(const T&)> setter, T endValue, float duration) {
        return Make(std::make_unique<detail::LerpPlugin<T>>(std::move(getter), std::move(setter), std::move(endValue)),
                    duration);
    }
    // A tween of a value of a scene object through a getter and a setter taking the object: it
    // targets the object and never reads or writes it once the object is gone. A null object gives
    // a tween that does nothing (logged).
    template <class T, class C, class Get, class Set>
    static Tweener ToMember(C* object, Get get, Set set, T endValue, float duration) {
        if (!object) return NullObject();
        Ref<C> ref(object);
        return To<T>(
                   [ref, get]() -> T {
                       C* o = ref.get();
                       return o ? T(get(*o)) : T{};
                   },
                   [ref, set](const T& v) {
                       if (C* o = ref.get()) set(*o, v);
                   },
                   std::move(endValue), duration)
            .SetTarget(object);
    }
    // A tween driven by a plugin of one's own.
    static Tweener Make(std::unique_ptr<TweenPlugin> plugin, float duration);
    // Types `endText` over `duration`, one character (code point) at a time, over the text the
    // getter gives at the start (its characters not yet typed over stay until the end). With `richText`, markup
    // tags (<...>) are written whole and count as no characters.
    static Tweener TypeText(std::function<std::string()> getter, std::function<void(const std::string&)> setter,
                            std::string endText, float duration, bool richText = true);
    static Sequence NewSequence();

    // Transform shortcuts; each targets the transform.
    static Tweener Move(Transform* t, const Vector3& to, float duration);
    static Tweener MoveX(Transform* t, float to, float duration);
    static Tweener MoveY(Transform* t, float to, float duration);
    static Tweener MoveZ(Transform* t, float to, float duration);
    static Tweener LocalMove(Transform* t, const Vector3& to, float duration);
    static Tweener LocalMoveX(Transform* t, float to, float duration);
    static Tweener LocalMoveY(Transform* t, float to, float duration);
    static Tweener LocalMoveZ(Transform* t, float to, float duration);
    static Tweener Scale(Transform* t, const Vector3& to, float duration);
    static Tweener Scale(Transform* t, float to, float duration) { return Scale(t, Vector3(to, to, to), duration); }
    // To Euler angles in degrees (world or local rotation).
    static Tweener Rotate(Transform* t, const Vector3& to, float duration, RotateMode mode = RotateMode::Fast);
    static Tweener LocalRotate(Transform* t, const Vector3& to, float duration, RotateMode mode = RotateMode::Fast);
    // Turns so that the forward axis points at `towards` (world point), the shorter way.
    static Tweener LookAt(Transform* t, const Vector3& towards, float duration, const Vector3& up = Vector3::up);
    // A blow in `punch`'s direction that swings back and forth around the start and settles there;
    // `vibrato` swings in all, `elasticity` (0..1) scales the swings past the start.
    static Tweener PunchPosition(Transform* t, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1);
    static Tweener PunchScale(Transform* t, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1);
    static Tweener PunchRotation(Transform* t, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1);
    // Random jolts around the start (local values): `vibrato` jolts a second, each turned from the
    // last by up to `randomness` degrees, up to `strength` on each axis, fading to nothing with
    // `fadeOut`. They end back at the start. Draws from Random::Default().
    static Tweener ShakePosition(Transform* t, float duration, const Vector3& strength, int vibrato = 10,
                                 float randomness = 90, bool fadeOut = true);
    static Tweener ShakePosition(Transform* t, float duration, float strength = 1, int vibrato = 10,
                                 float randomness = 90, bool fadeOut = true) {
        return ShakePosition(t, duration, Vector3(strength, strength, strength), vibrato, randomness, fadeOut);
    }
    static Tweener ShakeRotation(Transform* t, float duration, const Vector3& strength, int vibrato = 10,
                                 float randomness = 90, bool fadeOut = true);
    static Tweener ShakeScale(Transform* t, float duration, const Vector3& strength, int vibrato = 10,
                              float randomness = 90, bool fadeOut = true);

    // Kills the running tweens tied to `target` (not those inside sequences); with `complete` each
    // first jumps to its end. Returns how many were killed.
    static int Kill(const Object* target, bool complete = false);
    // Kills every running tween, with their OnKill callbacks.
    static int KillAll(bool complete = false);
    // Drops every tween at once without running any callback (a restart of the game).
    static void Clear();
    // Tweens not yet killed, outside sequences; of them, the ones tied to `target`.
    static int ActiveCount();
    static int ActiveCount(const Object* target);

    // Steps every playing tween by the frame's scaled or unscaled time. The frame loop calls this.
    static void Step(float scaledDelta, float unscaledDelta);

private:
    static Tweener NullObject();
};

}  // namespace engine
