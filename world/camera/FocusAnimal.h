#pragma once
// The small marker over the animal tapped in orbit mode: made from the template "Focus" under the
// dialog stack's root when first shown, it pops in with its scale tween and follows the animal on
// the overlay, its model height above it.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "foundation/modules/Singleton.h"

class TweenScale;

class FocusAnimal : public Singleton<FocusAnimal> {
public:
    static constexpr const char* kTemplate = "Focus";

    // The animal's object it follows; the scale tween on the marker.
    engine::Ref<engine::GameObject> _attachAnimal;
    engine::Ref<TweenScale> _tween;

    // Makes the marker when there is none, then attaches it to the animal.
    static void Show(engine::GameObject* animal);
    // Destroys the marker when there is one.
    static void Hide();
    // Follows this animal and plays the pop-in again.
    void SetAnimal(engine::GameObject* animal);

    void Awake() override;
    void Update() override;
};
