/*
 * Moves the fishing float and ties its visibility to the fishing state. AddForce replaces the
 * body's speed, and LateUpdate pulls the position back inside the limits. FishManager announces
 * each state through the listener added in Awake; Fishing centres the float and shows its parent,
 * while the other states hide that parent.
 */
#include "minigames/fishing/FishFloat.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "minigames/fishing/FishManager.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(FishFloat, "FishFloat");

void FishFloat::Serialize(engine::Fields& f) {
    f("forceArgs", forceArgs);
    f("minY", minY);
    f("maxY", maxY);
    f("body", body);
}

void FishFloat::Awake() {
    if (!body) body = gameObject()->GetComponent<engine::Rigidbody2D>();
    // The lambda captures this and the listener list is static, so OnDestroy must remove the
    // entry.
    FishManager::AddStateListener(this, [this](FishState state) { OnState(state); });
}

void FishFloat::OnDestroy() { FishManager::RemoveStateListeners(this); }

void FishFloat::AddForce() {
    if (body) body->velocity = engine::Vector2(0, forceArgs);
}

void FishFloat::LateUpdate() {
    engine::Vector3 p = transform()->localPosition();
    if (p.y < minY || p.y > maxY) {
        p.y = p.y < minY ? minY : maxY;
        transform()->SetLocalPosition(p);
        // Dropping the speed at a limit keeps the float from pressing against it in later frames.
        if (body) body->velocity = engine::Vector2(0, 0);
    }
}

void FishFloat::OnState(FishState state) {
    engine::Transform* parent = transform()->parent();
    if (state == FishState::Fishing) {
        transform()->SetLocalPosition(engine::Vector3(0, 0, 0));
        if (body) body->velocity = engine::Vector2(0, 0);
        if (parent) parent->gameObject()->SetActive(true);
    } else if (parent) {
        parent->gameObject()->SetActive(false);
    }
}

}  // namespace UI
