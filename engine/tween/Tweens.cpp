// The transform shortcuts, punch and shake, and typed text.
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/services/Log.h"

namespace engine {

namespace {

// Guards the shortcuts that build their own plugin and so bypass ToMember's null check. They
// return a default Tweener when this is false, before a Ref or plugin is made.
bool CheckTransform(const Transform* t) {
    if (!t) Log::Error("tween asked for on a null transform; nothing runs");
    return t != nullptr;
}

// Interpolates Euler angles, not quaternions, and builds the rotation afresh at each step. That is
// what lets one tween turn by more than 180 degrees, since a slerp between two rotations can't
// tell a full turn from none.
class RotatePlugin final : public TweenPlugin {
public:
    RotatePlugin(Ref<Transform> ref, bool local, Vector3 given, RotateMode mode)
        : ref_(ref), local_(local), mode_(mode), given_(given) {}

    void Setup(bool from, bool relative) override {
        Transform* p = ref_.get();
        if (!p) return;
        Vector3 current = local_ ? p->localEulerAngles() : p->eulerAngles();
        Vector3 start, end;
        // A relative turn keeps the plain difference whatever the mode, so a relative 720 on one
        // axis makes two full turns even with Fast.
        if (relative) {
            start = from ? current + given_ : current;
            end = from ? current : current + given_;
            change_ = end - start;
        } else {
            start = from ? given_ : current;
            end = from ? current : given_;
            change_ = end - start;
            if (mode_ == RotateMode::Fast) {
                // Wraps each axis to the short way round: from 350 to 10 the change is +20, so the
                // angle runs on to 370 instead of back through 340.
                for (int i = 0; i < 3; ++i) change_[i] = Mathf::DeltaAngle(start[i], end[i]);
            }
        }
        start_ = start;
    }
    void Apply(float e) override {
        Transform* p = ref_.get();
        if (!p) return;
        // An ease that overshoots passes e above 1 and carries the angles beyond the end value for
        // a moment, because nothing here clamps it.
        Quaternion q = Quaternion::Euler(start_ + change_ * e);
        if (local_) {
            p->SetLocalRotation(q);
        } else {
            p->SetRotation(q);
        }
    }

private:
    Ref<Transform> ref_;
    bool local_;
    RotateMode mode_;
    // The tween keeps start and change rather than start and end because under Fast the change may
    // differ from end minus start by whole turns.
    Vector3 given_, start_, change_;
};

// Slerps between the rotation found at the start and the one that faces the point. `relative` has
// no effect here.
class LookAtPlugin final : public TweenPlugin {
public:
    LookAtPlugin(Ref<Transform> ref, Vector3 towards, Vector3 up) : ref_(ref), towards_(towards), up_(up) {}
    void Setup(bool from, bool /*relative*/) override {
        Transform* p = ref_.get();
        if (!p) return;
        Quaternion current = p->rotation();
        // The aim is worked out once, from the transform's position at this moment. If the
        // transform or the thing looked at moves during the tween, the end rotation doesn't
        // follow.
        Quaternion look = Quaternion::LookRotation(towards_ - p->position(), up_);
        start_ = from ? look : current;
        end_ = from ? current : look;
    }
    void Apply(float e) override {
        if (Transform* p = ref_.get()) p->SetRotation(Quaternion::SlerpUnclamped(start_, end_, e));
    }

private:
    Ref<Transform> ref_;
    Vector3 towards_, up_;
    Quaternion start_, end_;
};

// Selects which local value an OffsetPlugin reads at the start and writes back. ReadLocal and
// WriteLocal must handle the same set, with Rotation as Euler angles in degrees.
enum class Channel { Position, Rotation, Scale };

Vector3 ReadLocal(const Transform& t, Channel channel) {
    switch (channel) {
        case Channel::Position: return t.localPosition();
        case Channel::Rotation: return t.localEulerAngles();
        case Channel::Scale: return t.localScale();
    }
    return {};
}

void WriteLocal(Transform& t, Channel channel, const Vector3& v) {
    switch (channel) {
        case Channel::Position: t.SetLocalPosition(v); break;
        case Channel::Rotation: t.SetLocalRotation(Quaternion::Euler(v)); break;
        case Channel::Scale: t.SetLocalScale(v); break;
    }
}

// An offset over the time fraction, added to the local value the tween found at its start. The
// offset is 0 at both ends, so the value settles where it began.
class OffsetPlugin : public TweenPlugin {
public:
    // Takes no end value: the subclass supplies the motion through Offset, and `from` and
    // `relative` are ignored by Setup.
    OffsetPlugin(Ref<Transform> ref, Channel channel) : ref_(ref), channel_(channel) {}
    void Setup(bool, bool) override {
        if (Transform* p = ref_.get()) base_ = ReadLocal(*p, channel_);
        // Runs after the base is read and before any Offset call, so a subclass can build per-run
        // data here.
        Prepare();
    }
    void Apply(float e) override {
        // The clamp holds t within 0..1 even under an overshooting ease; ShakePlugin turns t into
        // an array index and relies on it. The offset is added to the stored base, not to the
        // current value, so steps don't accumulate, and changes made to this channel by other code
        // during the tween are overwritten.
        if (Transform* p = ref_.get()) WriteLocal(*p, channel_, base_ + Offset(std::clamp(e, 0.0f, 1.0f)));
    }

protected:
    virtual void Prepare() {}
    virtual Vector3 Offset(float t) const = 0;

private:
    Ref<Transform> ref_;
    Channel channel_;
    Vector3 base_;
};

// A sine wave whose height shrinks linearly to nothing, aimed along `punch`.
class PunchPlugin final : public OffsetPlugin {
public:
    PunchPlugin(Ref<Transform> ref, Channel channel, Vector3 punch, int vibrato, float elasticity)
        : OffsetPlugin(ref, channel), punch_(punch), vibrato_(std::max(vibrato, 1)),
          elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {}

protected:
    Vector3 Offset(float t) const override {
        if (t <= 0 || t >= 1) return Vector3::zero;
        // Each unit of vibrato is half a wave, so swings alternate sides, beginning with the
        // punch's own direction. With vibrato 10, t = 0.05 gives sine 1 and an offset of 0.95 of
        // the punch; t = 0.15 gives sine -1 and 0.85 of the punch the other way, times the
        // elasticity.
        float swing = std::sin(t * static_cast<float>(vibrato_) * Mathf::PI);
        // Only swings to the far side are scaled, so elasticity 0 never lets the value pass behind
        // its start.
        if (swing < 0) swing *= elasticity_;
        return punch_ * (swing * (1 - t));
    }

private:
    Vector3 punch_;
    int vibrato_;
    float elasticity_;
};

// Picks its random points once in Prepare, then moves in straight lines between them, so Offset
// itself draws no random numbers and gives the same answer for the same t.
class ShakePlugin final : public OffsetPlugin {
public:
    ShakePlugin(Ref<Transform> ref, Channel channel, float duration, Vector3 strength, int vibrato, float randomness,
                bool fadeOut)
        : OffsetPlugin(ref, channel), duration_(duration), strength_(strength), vibrato_(std::max(vibrato, 1)),
          randomness_(std::clamp(randomness, 0.0f, 180.0f)), fadeOut_(fadeOut) {}

protected:
    void Prepare() override {
        // One segment per jolt: vibrato 10 over 0.5 seconds gives 5 segments and 6 points. At
        // least 2 are needed, or a very short shake would have no point between its two zero ends
        // and wouldn't move.
        const int segments = std::max(2, static_cast<int>(std::lround(vibrato_ * duration_)));
        Random& random = Random::Default();
        // The loop below fills only the inner points, so the first and last stay zero and the
        // shake starts and ends at the base.
        points_.assign(segments + 1, Vector3::zero);
        Vector3 direction = RandomDirection(random);
        for (int i = 1; i < segments; ++i) {
            // Each jolt swings back past the centre, turned by up to `randomness` degrees.
            Vector3 axis = Vector3::Cross(direction, RandomDirection(random)).Normalized();
            float angle = random.Range(-randomness_, randomness_);
            // A zero axis means the two directions were parallel and give no plane to turn in, so
            // the jolt just reverses.
            direction = axis == Vector3::zero ? -direction : Quaternion::AngleAxis(angle, axis) * -direction;
            // With 5 segments the inner points fade by 0.8, 0.6, 0.4 and 0.2.
            float fade = fadeOut_ ? 1 - static_cast<float>(i) / segments : 1.0f;
            // The direction has unit length, so no axis exceeds its own strength; a zero strength
            // keeps that axis still.
            points_[i] = Vector3::Scale(direction, strength_) * fade;
        }
    }
    Vector3 Offset(float t) const override {
        // No points exist until Setup has run, and the index arithmetic below would wrap on an
        // empty list.
        if (points_.size() < 2) return Vector3::zero;
        const float x = t * static_cast<float>(points_.size() - 1);
        // At t = 1 with 6 points x is 5, which has no following point; capping the index at 4
        // makes the lerp land exactly on the last point.
        const size_t i = std::min(static_cast<size_t>(x), points_.size() - 2);
        return Vector3::LerpUnclamped(points_[i], points_[i + 1], x - static_cast<float>(i));
    }

private:
    // Draws points in a cube and keeps those inside the unit sphere, so that directions towards
    // the corners aren't favoured. Near-zero vectors are refused because they can't be normalised
    // reliably. About half the draws pass, so the fallback to up is very rare.
    static Vector3 RandomDirection(Random& random) {
        for (int attempt = 0; attempt < 16; ++attempt) {
            Vector3 v(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
            float m = v.SqrMagnitude();
            if (m > 1e-4f && m <= 1) return v.Normalized();
        }
        return Vector3::up;
    }

    float duration_;
    Vector3 strength_;
    int vibrato_;
    float randomness_;
    bool fadeOut_;
    std::vector<Vector3> points_;
};

// Byte length of the UTF-8 sequence that starts with `lead` (1 for a stray byte).
size_t Utf8Length(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    // Bytes of 0xF8 and above never start a valid sequence, so they count as one stray byte.
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

// End of the markup tag starting at `at` (one past '>'), or `at` when there is none.
size_t TagEnd(const std::string& s, size_t at) {
    if (s[at] != '<') return at;
    // Stopping at either bracket means a '<' followed by another '<' is plain text: in "a < b <i>"
    // only the "<i>" is a tag.
    size_t close = s.find_first_of("<>", at + 1);
    return close != std::string::npos && s[close] == '>' ? close + 1 : at;
}

// Setup splits both texts into characters once; Apply then joins a prefix of the end text to the
// rest of the start text.
class TextPlugin final : public TweenPlugin {
public:
    TextPlugin(std::function<std::string()> getter, std::function<void(const std::string&)> setter, std::string end,
               bool rich)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(std::move(end)), rich_(rich) {}

    void Setup(bool from, bool /*relative*/) override {
        std::string current = getter_ ? getter_() : std::string();
        // With `from`, the given text is what shows first and the target's current text is typed
        // over it.
        if (from) std::swap(current, end_);
        // cuts_[n]: bytes of the end text that show n characters, with the tags that follow them.
        cuts_.clear();
        // Tags before the first character belong to cuts_[0]. With rich text "<b>Hi</b>!" the cuts
        // are 3, 4, 9 and 10, so the closing tag arrives together with the "i".
        size_t at = SkipTags(end_, 0);
        cuts_.push_back(at);
        while (at < end_.size()) {
            // The min stops a sequence cut short at the end of the text from reaching past it.
            at = std::min(end_.size(), at + Utf8Length(static_cast<unsigned char>(end_[at])));
            at = SkipTags(end_, at);
            cuts_.push_back(at);
        }
        // The start text's characters, tags dropped, to fill the part not typed yet.
        startChars_.clear();
        for (size_t i = 0; i < current.size();) {
            size_t tag = rich_ ? TagEnd(current, i) : i;
            if (tag != i) {
                i = tag;
                continue;
            }
            size_t n = std::min(current.size() - i, Utf8Length(static_cast<unsigned char>(current[i])));
            startChars_.push_back(current.substr(i, n));
            i += n;
        }
    }
    void Apply(float e) override {
        // Setup always stores at least one cut, so an empty list means it hasn't run, and the
        // subtraction below would wrap.
        if (!setter_ || cuts_.empty()) return;
        const size_t total = cuts_.size() - 1;
        const size_t shown = static_cast<size_t>(std::lround(std::clamp(e, 0.0f, 1.0f) * static_cast<float>(total)));
        std::string out = shown == 0 ? std::string() : end_.substr(0, cuts_[shown]);
        if (shown < total) {
            // Characters are replaced one for one: typing "ab" over "wxyz" shows "axyz" halfway.
            // At the full count this is skipped, so the surplus "yz" vanishes only then.
            for (size_t i = shown; i < startChars_.size(); ++i) out += startChars_[i];
        }
        setter_(out);
    }

private:
    size_t SkipTags(const std::string& s, size_t at) const {
        if (!rich_) return at;
        while (at < s.size()) {
            size_t next = TagEnd(s, at);
            if (next == at) break;
            at = next;
        }
        return at;
    }

    std::function<std::string()> getter_;
    std::function<void(const std::string&)> setter_;
    std::string end_;
    bool rich_;
    std::vector<size_t> cuts_;
    std::vector<std::string> startChars_;
};

}  // namespace

// Reached from ToMember, which has no object to build a Ref or a target from.
Tweener Tweens::NullObject() {
    Log::Error("tween asked for on a null object; nothing runs");
    return Tweener();
}

// Sets no target and holds no Ref, so the caller's functions must cope with their object going
// away, and the caller adds SetTarget if Kill by target should find the tween. Linear easing keeps
// the typing pace even.
Tweener Tweens::TypeText(std::function<std::string()> getter, std::function<void(const std::string&)> setter,
                         std::string endText, float duration, bool richText) {
    return Make(std::make_unique<TextPlugin>(std::move(getter), std::move(setter), std::move(endText), richText),
                duration)
        .SetEase(Ease::Linear);
}

Tweener Tweens::Move(Transform* t, const Vector3& to, float duration) {
    return Tweens::ToMember<Vector3>(
        t, [](const Transform& p) { return p.position(); }, [](Transform& p, const Vector3& v) { p.SetPosition(v); },
        to, duration);
}

namespace {
// Tweens a single component; `local` picks the space for both reading and writing, which must
// agree.
template <int Axis>
Tweener MoveAxis(Transform* t, float to, float duration, bool local) {
    return Tweens::ToMember<float>(
        t, [local](const Transform& p) { return (local ? p.localPosition() : p.position())[Axis]; },
        [local](Transform& p, const float& v) {
            // Reads the whole position again at each step and replaces one component, so MoveX and
            // MoveY can run together on one transform without undoing each other.
            Vector3 position = local ? p.localPosition() : p.position();
            position[Axis] = v;
            if (local) {
                p.SetLocalPosition(position);
            } else {
                p.SetPosition(position);
            }
        },
        to, duration);
}
}  // namespace

Tweener Tweens::MoveX(Transform* t, float to, float duration) { return MoveAxis<0>(t, to, duration, false); }
Tweener Tweens::MoveY(Transform* t, float to, float duration) { return MoveAxis<1>(t, to, duration, false); }
Tweener Tweens::MoveZ(Transform* t, float to, float duration) { return MoveAxis<2>(t, to, duration, false); }
Tweener Tweens::LocalMoveX(Transform* t, float to, float duration) { return MoveAxis<0>(t, to, duration, true); }
Tweener Tweens::LocalMoveY(Transform* t, float to, float duration) { return MoveAxis<1>(t, to, duration, true); }
Tweener Tweens::LocalMoveZ(Transform* t, float to, float duration) { return MoveAxis<2>(t, to, duration, true); }

Tweener Tweens::LocalMove(Transform* t, const Vector3& to, float duration) {
    return Tweens::ToMember<Vector3>(
        t, [](const Transform& p) { return p.localPosition(); },
        [](Transform& p, const Vector3& v) { p.SetLocalPosition(v); }, to, duration);
}

Tweener Tweens::Scale(Transform* t, const Vector3& to, float duration) {
    return Tweens::ToMember<Vector3>(
        t, [](const Transform& p) { return p.localScale(); }, [](Transform& p, const Vector3& v) { p.SetLocalScale(v); },
        to, duration);
}

Tweener Tweens::Rotate(Transform* t, const Vector3& to, float duration, RotateMode mode) {
    if (!CheckTransform(t)) return Tweener();
    return Make(std::make_unique<RotatePlugin>(Ref<Transform>(t), false, to, mode), duration).SetTarget(t);
}

Tweener Tweens::LocalRotate(Transform* t, const Vector3& to, float duration, RotateMode mode) {
    if (!CheckTransform(t)) return Tweener();
    return Make(std::make_unique<RotatePlugin>(Ref<Transform>(t), true, to, mode), duration).SetTarget(t);
}

Tweener Tweens::LookAt(Transform* t, const Vector3& towards, float duration, const Vector3& up) {
    if (!CheckTransform(t)) return Tweener();
    return Make(std::make_unique<LookAtPlugin>(Ref<Transform>(t), towards, up), duration).SetTarget(t);
}

namespace {
// Linear easing makes t the plain time fraction, so the swings are evenly spaced; another ease
// would bunch them up.
Tweener Punch(Transform* t, Channel channel, const Vector3& punch, float duration, int vibrato, float elasticity) {
    if (!CheckTransform(t)) return Tweener();
    return Tweens::Make(std::make_unique<PunchPlugin>(Ref<Transform>(t), channel, punch, vibrato, elasticity), duration)
        .SetTarget(t)
        .SetEase(Ease::Linear);
}
// The duration goes to both the plugin, which derives the number of jolts from it, and Make, which
// sets the tween's length. The two must match for vibrato to mean jolts a second.
Tweener Shake(Transform* t, Channel channel, float duration, const Vector3& strength, int vibrato, float randomness,
              bool fadeOut) {
    if (!CheckTransform(t)) return Tweener();
    return Tweens::Make(std::make_unique<ShakePlugin>(Ref<Transform>(t), channel, duration, strength, vibrato,
                                                      randomness, fadeOut),
                        duration)
        .SetTarget(t)
        .SetEase(Ease::Linear);
}
}  // namespace

Tweener Tweens::PunchPosition(Transform* t, const Vector3& punch, float duration, int vibrato, float elasticity) {
    return Punch(t, Channel::Position, punch, duration, vibrato, elasticity);
}
Tweener Tweens::PunchScale(Transform* t, const Vector3& punch, float duration, int vibrato, float elasticity) {
    return Punch(t, Channel::Scale, punch, duration, vibrato, elasticity);
}
// `punch` is in degrees, added to the local Euler angles.
Tweener Tweens::PunchRotation(Transform* t, const Vector3& punch, float duration, int vibrato, float elasticity) {
    return Punch(t, Channel::Rotation, punch, duration, vibrato, elasticity);
}
Tweener Tweens::ShakePosition(Transform* t, float duration, const Vector3& strength, int vibrato, float randomness,
                              bool fadeOut) {
    return Shake(t, Channel::Position, duration, strength, vibrato, randomness, fadeOut);
}
// `strength` is in degrees for each local Euler angle.
Tweener Tweens::ShakeRotation(Transform* t, float duration, const Vector3& strength, int vibrato, float randomness,
                              bool fadeOut) {
    return Shake(t, Channel::Rotation, duration, strength, vibrato, randomness, fadeOut);
}
Tweener Tweens::ShakeScale(Transform* t, float duration, const Vector3& strength, int vibrato, float randomness,
                           bool fadeOut) {
    return Shake(t, Channel::Scale, duration, strength, vibrato, randomness, fadeOut);
}

}  // namespace engine
