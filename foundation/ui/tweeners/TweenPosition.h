#pragma once
// Moves an object: its world position (worldSpace), its local position (an object without a UI
// rectangle) or its rectangle's anchored position (x and y only).
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ui/tweeners/TweenValue.h"

class TweenPosition : public TweenValue<engine::Vector3> {
public:
    bool worldSpace = false;
    // Set when the object has no UI rectangle.
    bool notRectTransform = false;

    engine::Vector3 value() override;
    void SetValue(const engine::Vector3& value) override;

    static TweenPosition* Begin(engine::GameObject* target, float duration, const engine::Vector3& position,
                                bool worldSpace = false);

    void Awake() override;
    void Serialize(engine::Fields& f) override;

private:
    engine::RectTransform* cachedRect();
    engine::Ref<engine::RectTransform> mRect;
    bool cached_ = false;
};
