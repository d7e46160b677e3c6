#pragma once
// Turns an object between two sets of Euler angles (degrees), each angle interpolated on its own, so
// a turn from 0 to 350 passes through 175.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "foundation/ui/tweeners/UITweener.h"

class TweenRotation : public UITweener {
public:
    engine::Vector3 from;
    engine::Vector3 to;
    bool worldSpace = false;

    engine::Quaternion value() const;
    void SetValue(const engine::Quaternion& value);

    static TweenRotation* Begin(engine::GameObject* target, float duration, const engine::Quaternion& rotation,
                                bool worldSpace = false);

    void SetStartToCurrentValue() override { from = value().EulerAngles(); }
    void SetEndToCurrentValue() override { to = value().EulerAngles(); }
    void SetCurrentValueToStart() { SetValue(engine::Quaternion::Euler(from)); }
    void SetCurrentValueToEnd() { SetValue(engine::Quaternion::Euler(to)); }

    void OnUpdate(float factor, bool isFinished) override;
    void Serialize(engine::Fields& f) override;
};
