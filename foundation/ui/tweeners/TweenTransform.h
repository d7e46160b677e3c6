#pragma once
// Blends an object's position, rotation and local scale between two transforms. Without `from`,
// the object's own pose at the first update is the start.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "foundation/ui/tweeners/UITweener.h"

class TweenTransform : public UITweener {
public:
    engine::Ref<engine::Transform> from;
    engine::Ref<engine::Transform> to;

    static TweenTransform* Begin(engine::GameObject* target, float duration, engine::Transform* to);
    static TweenTransform* Begin(engine::GameObject* target, float duration, engine::Transform* from,
                                 engine::Transform* to);

    void OnUpdate(float factor, bool isFinished) override;
    void Serialize(engine::Fields& f) override;

private:
    bool captured_ = false;
    engine::Vector3 mPos;
    engine::Quaternion mRot;
    engine::Vector3 mScale;
};
