#pragma once
// Base of the pointer-feedback components: the target (its own transform when empty) moves to its
// `hover` pose while the pointer is over it, to its `pressed` pose while it is held, and back to the
// rest pose captured at start on exit and release. Click does nothing. Disabled after its start,
// the component puts the target back at rest, so a button hidden while pressed returns at rest.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventSystem.h"

class UIButtonEffect : public engine::Behaviour,
                       public engine::IPointerEnterHandler,
                       public engine::IPointerExitHandler,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler {
public:
    engine::Ref<engine::Transform> tweenTarget;
    engine::Vector3 hover;
    engine::Vector3 pressed;
    float duration;

    void Start() override;
    void OnDisable() override;
    void OnPointerEnter(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void Serialize(engine::Fields& f) override;

protected:
    enum class Pose { Rest, Hover, Pressed };
    UIButtonEffect(engine::Vector3 hover_, engine::Vector3 pressed_, float duration_)
        : hover(hover_), pressed(pressed_), duration(duration_) {}

    // Records the target's rest value.
    virtual void CaptureRest(engine::Transform& target) = 0;
    // Starts the target's tweener towards a pose (linear easing).
    virtual void TweenTo(engine::GameObject& target, Pose pose) = 0;
    // Puts the target at rest and stops its tweener of the matching kind, when it has one.
    virtual void StopAtRest(engine::GameObject& target) = 0;

private:
    void Go(Pose pose);
    bool mStarted = false;
};
