/*
 * Swings a hook between two points, stops it on a cast and judges how near it came to the perfect
 * point. RestartSwing must run before each cast, since ThrowHookCheckPrefect ends the swing and
 * only measures. Start pins one end of the line once, while LateUpdate moves the other end with
 * lineEnd every frame.
 */
#include "minigames/fishing/ThrowHook.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/tween/Tweens.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(ThrowHook, "ThrowHook");

void ThrowHook::Serialize(engine::Fields& f) {
    f("hookStart", hookStart);
    f("hookEnd", hookEnd);
    f("lineStart", lineStart);
    f("lineEnd", lineEnd);
    f("hookObj", hookObj);
    f("prefectPoint", prefectPoint);
    f("line", line);
}

void ThrowHook::Start() {
    if (!line) line = gameObject()->GetComponent<engine::LineRenderer>();
    if (line && lineStart) line->SetPosition(0, lineStart->transform()->position());
}

void ThrowHook::LateUpdate() {
    if (line && lineEnd) line->SetPosition(1, lineEnd->transform()->position());
}

void ThrowHook::OnDisable() {
    if (swing_.IsActive()) swing_.Kill();
}

void ThrowHook::RestartSwing() {
    if (swing_.IsActive()) swing_.Kill();
    if (!hookObj || !hookStart || !hookEnd) return;
    hookObj->transform()->SetPosition(hookStart->transform()->position());
    if (prefectPoint) {
        engine::Transform* p = prefectPoint->transform();
        // Only x is drawn anew; the point keeps its own height.
        p->SetLocalPosition(engine::Vector3(static_cast<float>(engine::Random::Default().Range(-150, 250)), p->localPosition().y, 0));
    }
    // One leg takes kSwingTime, so there and back is 1.2 s.
    swing_ = engine::Tweens::Move(hookObj->transform(), hookEnd->transform()->position(), kSwingTime)
                 .SetEase(engine::Ease::Linear)
                 .SetLoops(-1, engine::LoopType::Yoyo);
}

bool ThrowHook::ThrowHookCheckPrefect() {
    if (swing_.IsActive()) swing_.Kill();
    if (!hookObj || !prefectPoint) return false;
    const engine::Vector3 a = hookObj->transform()->position();
    const engine::Vector3 b = prefectPoint->transform()->position();
    // Depth is ignored and the limit itself is a miss: an offset of (3, 2) is about 3.6 and
    // perfect, (4, 0) is not.
    return std::hypot(a.x - b.x, a.y - b.y) < kPerfectDistance;
}

}  // namespace UI
