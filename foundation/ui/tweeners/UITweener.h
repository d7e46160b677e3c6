#pragma once
// Base of the per-object tweeners: drives one property from a start to an end value over time with
// an easing curve, a start delay, one-shot, looping or back-and-forth play, and callbacks when a
// one-shot play ends. Tweeners run from their own per-frame step, apart from the tween library.
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/resources/Fields.h"
#include "engine/tween/AnimationCurve.h"
#include "foundation/ui/tweeners/EaseType.h"
#include "foundation/ui/tweeners/EventDelegate.h"

// An animation curve in a template: [[time, value, inSlope, outSlope], ...].
template <>
struct engine::FieldCodec<engine::AnimationCurve> {
    static engine::Value Write(const engine::AnimationCurve& curve);
    static std::string Read(const engine::Value& value, engine::AnimationCurve& out);
};

class UITweener : public engine::Behaviour {
public:
    enum class Style : int32_t { Once = 0, Loop = 1, PingPong = 2 };

    // The tweener whose finished callbacks are running, null otherwise.
    static UITweener* current;
    // The straight curve from (0, 0) to (1, 1) every tweener starts with.
    static engine::AnimationCurve DefaultCurve();

    EaseType easeType = EaseType::linear;
    Style style = Style::Once;
    // Applied after the easing; a curve without keys is not applied.
    engine::AnimationCurve animationCurve = DefaultCurve();
    bool ignoreTimeScale = true;
    float delay = 0;
    float duration = 1;
    int tweenGroup = 0;
    std::vector<EventDelegate> onFinished;

    // The time factor, normally 0..1; writing clamps.
    float tweenFactor() const { return mFactor; }
    void SetTweenFactor(float value);
    // Factor change per second; its sign is the play direction.
    float amountPerDelta();
    // -1 while playing backwards, else 1.
    int direction();

    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool forward);
    // The delay counts again and the start (or, backwards, the end) is shown.
    void ResetToBeginning();
    // Plays back from where it is, or forwards from the start.
    void Toggle();
    // Clamps, eases, applies the curve and shows the result.
    void Sample(float factor, bool isFinished);

    void SetOnFinished(EventDelegate::Callback callback);
    void SetOnFinished(const EventDelegate& entry);
    // Adds unless an equal entry is there already.
    void AddOnFinished(EventDelegate::Callback callback);
    void AddOnFinished(const EventDelegate& entry);
    void RemoveOnFinished(const EventDelegate& entry);

    // The start step: one update at once.
    void Start() override;
    virtual void OnUpdate(float factor, bool isFinished) = 0;
    virtual void SetStartToCurrentValue() {}
    virtual void SetEndToCurrentValue() {}

    void Update() override;
    void OnDisable() override;
    void Serialize(engine::Fields& f) override;

    // The tweener of type T on `target` (the first one of group 0 when the first found is in another
    // group; a new one when there is none), set to play once forwards from the start.
    template <class T>
    static T* Begin(engine::GameObject* target, float duration);

    bool mStarted = false;
    float mStartTime = 0;
    float mDuration = 0;
    float mAmountPerDelta = 1000;
    float mFactor = 0;
    std::vector<EventDelegate> mTemp;

protected:
    // The per-frame step for a frame time and a current time.
    void Step(float delta, float now);
    // After a Begin with a duration of 0 or less: shows the end and stops, without callbacks.
    void EndAtOnceIfInstant(float duration);
    // Begin without showing the end of a zero duration yet, for the shortcuts that set their own
    // start and end first (so the start is the value before the call, not the old end).
    template <class T>
    static T* Prepare(engine::GameObject* target, float duration);

private:
    void RunFinished();
};

template <class T>
T* UITweener::Begin(engine::GameObject* target, float duration) {
    T* comp = Prepare<T>(target, duration);
    if (comp) comp->EndAtOnceIfInstant(duration);
    return comp;
}

template <class T>
T* UITweener::Prepare(engine::GameObject* target, float duration) {
    if (!target) return nullptr;
    T* comp = target->GetComponent<T>();
    if (comp && comp->tweenGroup != 0) {
        comp = nullptr;
        for (T* candidate : target->GetComponents<T>()) {
            if (candidate->tweenGroup == 0) {
                comp = candidate;
                break;
            }
        }
    }
    if (!comp) comp = target->AddComponent<T>();
    comp->mStarted = false;
    comp->duration = duration;
    comp->mFactor = 0;
    comp->mAmountPerDelta = comp->mAmountPerDelta < 0 ? -comp->mAmountPerDelta : comp->mAmountPerDelta;
    if (comp->mAmountPerDelta == 0) comp->mAmountPerDelta = 1;
    comp->style = Style::Once;
    comp->animationCurve = DefaultCurve();
    comp->SetEnabled(true);
    return comp;
}
