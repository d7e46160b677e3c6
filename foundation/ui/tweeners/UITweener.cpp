/*
 * Moves a factor between 0 and 1 over time and hands the eased result to OnUpdate, where
 * subclasses turn it into a property. Update feeds Step, which advances mFactor and calls Sample;
 * when a Once run ends, RunFinished calls the callbacks. The sign of mAmountPerDelta holds the
 * direction, and `current`, shared by all tweeners, is set while callbacks run. The curve codec
 * stores each key as an array of numbers.
 */
#include "foundation/ui/tweeners/UITweener.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/services/Log.h"

engine::Value engine::FieldCodec<engine::AnimationCurve>::Write(const engine::AnimationCurve& curve) {
    Value out = Value::Array();
    for (const Keyframe& k : curve.keys()) {
        Value key = Value::Array();
        key.Push(Value::Single(k.time));
        key.Push(Value::Single(k.value));
        key.Push(Value::Single(k.inTangent));
        key.Push(Value::Single(k.outTangent));
        out.Push(std::move(key));
    }
    return out;
}

// Assigns `out` only once every key has been read, so a failed read leaves the old curve; a key of
// two numbers gets slopes of 0.
std::string engine::FieldCodec<engine::AnimationCurve>::Read(const engine::Value& value, engine::AnimationCurve& out) {
    if (!value.isArray()) return std::string("expected [[time, value, inSlope, outSlope], ...], found ") +
                                 Value::KindName(value.kind());
    std::vector<Keyframe> keys;
    for (const Value& item : value.items()) {
        if (!item.isArray() || (item.size() != 2 && item.size() != 4)) return "expected a key [time, value, inSlope, outSlope]";
        float f[4] = {0, 0, 0, 0};
        for (size_t i = 0; i < item.size(); ++i) {
            if (!item.items()[i].isNumber()) return "expected numbers in a key";
            f[i] = item.items()[i].asFloat();
        }
        keys.emplace_back(f[0], f[1], f[2], f[3]);
    }
    out = AnimationCurve(std::move(keys));
    return {};
}

UITweener* UITweener::current = nullptr;

engine::AnimationCurve UITweener::DefaultCurve() {
    return engine::AnimationCurve{engine::Keyframe(0, 0, 0, 1), engine::Keyframe(1, 1, 1, 0)};
}

void UITweener::SetTweenFactor(float value) { mFactor = std::clamp(value, 0.0f, 1.0f); }

// The rate is recomputed only when duration differs from the one it was made for, and keeps its
// sign: a backward tween of 0.5 seconds has -2, and changing the duration to 4 gives -0.25.
float UITweener::amountPerDelta() {
    if (duration != mDuration) {
        mDuration = duration;
        const float amount = duration > 0 ? 1.0f / duration : 1000.0f;
        mAmountPerDelta = std::abs(amount) * (mAmountPerDelta < 0 ? -1.0f : 1.0f);
    }
    return mAmountPerDelta;
}

int UITweener::direction() { return amountPerDelta() < 0 ? -1 : 1; }

// Keeps mFactor, so a change of direction turns round from where the tween stands.
void UITweener::Play(bool forward) {
    mAmountPerDelta = std::abs(amountPerDelta());
    if (!forward) mAmountPerDelta = -mAmountPerDelta;
    SetEnabled(true);
    Update();
}

// Clearing mStarted makes the next step count the delay anew; a backward tween begins at 1.
void UITweener::ResetToBeginning() {
    mStarted = false;
    mFactor = amountPerDelta() < 0 ? 1.0f : 0.0f;
    Sample(mFactor, false);
}

void UITweener::Toggle() {
    if (mFactor > 0) mAmountPerDelta = -amountPerDelta();
    else mAmountPerDelta = std::abs(amountPerDelta());
    SetEnabled(true);
}

void UITweener::Sample(float factor, bool isFinished) {
    // NaN would pass through clamp unchanged, so it counts as 0.
    float value = std::clamp(std::isnan(factor) ? 0.0f : factor, 0.0f, 1.0f);
    value = EaseCurves::Evaluate(easeType, value);
    // The curve is applied to the eased value and its keys may lie outside 0 to 1, so OnUpdate can
    // be told to overshoot the ends.
    if (animationCurve.length() > 0) value = animationCurve.Evaluate(value);
    OnUpdate(value, isFinished);
}

void UITweener::SetOnFinished(EventDelegate::Callback callback) { SetOnFinished(EventDelegate(std::move(callback))); }

void UITweener::SetOnFinished(const EventDelegate& entry) {
    onFinished.clear();
    onFinished.push_back(entry);
}

void UITweener::AddOnFinished(EventDelegate::Callback callback) { AddOnFinished(EventDelegate(std::move(callback))); }

void UITweener::AddOnFinished(const EventDelegate& entry) {
    if (std::find(onFinished.begin(), onFinished.end(), entry) == onFinished.end()) onFinished.push_back(entry);
}

void UITweener::RemoveOnFinished(const EventDelegate& entry) {
    std::erase(onFinished, entry);
    // mTemp holds the list while RunFinished is at work; without this a callback removed by
    // another one would still be put back.
    std::erase(mTemp, entry);
}

void UITweener::Start() { Update(); }

void UITweener::Update() {
    const bool unscaled = ignoreTimeScale;
    const float delta = unscaled ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    const float now = static_cast<float>(unscaled ? engine::Time::unscaledTime() : engine::Time::time());
    Step(delta, now);
}

void UITweener::Step(float delta, float now) {
    if (!mStarted) {
        // The step that fixes the start moves nothing: the delay and the movement count from here.
        delta = 0;
        mStarted = true;
        mStartTime = now + delay;
    }
    if (now < mStartTime) return;

    // A zero duration reaches the end of its direction on the very first step.
    if (duration == 0)
        mFactor += amountPerDelta() < 0 ? -1.0f : 1.0f;
    else
        mFactor += amountPerDelta() * delta;

    if (style == Style::Loop) {
        if (mFactor > 1) mFactor -= std::floor(mFactor);
    } else if (style == Style::PingPong) {
        // Passing 1 at 1.25 reflects to 0.75 and passing 0 at -0.25 reflects to 0.25, each with
        // the direction flipped.
        if (mFactor > 1) {
            mFactor = 1 - (mFactor - std::floor(mFactor));
            mAmountPerDelta = -mAmountPerDelta;
        } else if (mFactor < 0) {
            mFactor = -mFactor;
            mFactor -= std::floor(mFactor);
            mAmountPerDelta = -mAmountPerDelta;
        }
    }

    if (style == Style::Once && (duration == 0 || mFactor > 1 || mFactor < 0)) {
        mFactor = std::clamp(mFactor, 0.0f, 1.0f);
        Sample(mFactor, true);
        // Disabled before the callbacks run, so a callback that plays this tweener again isn't
        // undone.
        if (duration == 0 || (mFactor == 1 && mAmountPerDelta > 0) || (mFactor == 0 && mAmountPerDelta < 0)) {
            SetEnabled(false);
        }
        // A tweener that finishes inside a finished callback, its own or another's, doesn't run
        // its callbacks, so they can't nest.
        if (current == nullptr) RunFinished();
    } else {
        Sample(mFactor, false);
    }
}

void UITweener::RunFinished() {
    current = this;
    // The list is moved aside so that callbacks can change onFinished while the loop runs; entries
    // added meanwhile wait there for the next finish.
    mTemp = std::move(onFinished);
    onFinished.clear();
    for (size_t i = 0; i < mTemp.size(); ++i) {
        // A copy, since the callback may remove entries from mTemp through RemoveOnFinished.
        const EventDelegate entry = mTemp[i];
        try {
            entry.Execute();
        } catch (const std::exception& error) {
            // One failing callback must not leave `current` set, which would silence every tweener.
            engine::Log::Error("tweener \"" + transform()->GetPath() + "\": finished callback failed: " + error.what());
        }
        if (i >= mTemp.size()) break;
        if (!(mTemp[i] == entry)) continue;
        if (entry.oneShot) {
            mTemp.erase(mTemp.begin() + static_cast<std::ptrdiff_t>(i));
            // At i = 0 this wraps round and the loop's ++i brings it back to 0, so the entry that
            // moved up is called next.
            --i;
        }
    }
    for (const EventDelegate& entry : mTemp) {
        if (std::find(onFinished.begin(), onFinished.end(), entry) == onFinished.end()) onFinished.push_back(entry);
    }
    mTemp.clear();
    current = nullptr;
}

// Called at the end of Begin, once the ends are set. The finished callbacks aren't run on this
// path.
void UITweener::EndAtOnceIfInstant(float duration) {
    if (duration > 0) return;
    Sample(1, true);
    SetEnabled(false);
}

// The next step after enabling counts the delay again, but mFactor goes on from where it was.
void UITweener::OnDisable() { mStarted = false; }

void UITweener::Serialize(engine::Fields& f) {
    f("easeType", easeType);
    f("style", style);
    f("animationCurve", animationCurve);
    f("ignoreTimeScale", ignoreTimeScale);
    f("delay", delay);
    f("duration", duration);
    f("tweenGroup", tweenGroup);
    f("onFinished", onFinished);
}
