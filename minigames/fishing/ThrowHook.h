#pragma once
// The hook swinging over the water: it runs from hookStart to hookEnd and back every 0.6 s until a
// cast stops it; a cast that stops it within 4 units of the perfect point (moved at random for each
// swing) is a perfect one. The fishing line runs from lineStart to lineEnd.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/Tween.h"

namespace UI {

class ThrowHook : public engine::Behaviour {
public:
    static constexpr float kPerfectDistance = 4;
    static constexpr float kSwingTime = 0.6f;

    engine::Ref<engine::GameObject> hookStart;
    engine::Ref<engine::GameObject> hookEnd;
    engine::Ref<engine::GameObject> lineStart;
    engine::Ref<engine::GameObject> lineEnd;
    engine::Ref<engine::GameObject> hookObj;
    engine::Ref<engine::GameObject> prefectPoint;
    engine::Ref<engine::LineRenderer> line;

    // A new swing from hookStart, with a new perfect point.
    void RestartSwing();
    // Stops the hook where it is; whether it is within 4 units of the perfect point.
    bool ThrowHookCheckPrefect();

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void Serialize(engine::Fields& f) override;

private:
    engine::Tweener swing_;
};

}  // namespace UI
