/*
 * Runs one throw of food at an animal, from the rest position and back. ThrowFood launches the
 * body and starts a timeout; Update then watches for a hit, which triggers NiceThrow, or a fall
 * below the animal, which leaves a splash. Either outcome, or the timeout, triggers AlreadyThrow
 * and calls ResetPos. isout marks a throw in progress: it blocks a second one and lets Update skip
 * its checks.
 */
#include "world/animals/Throw.h"

#include "engine/core/Transform.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/resources/Resources.h"
#include "engine/services/Log.h"
#include "engine/world/SpriteRenderer.h"
#include "game/data/EventManage.h"
#include "world/camera/CameraController.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(Throw, "Throw");

// Looks only at the camera's first child, so the component has to sit there; otherwise the result
// is null.
Throw* Throw::OnCamera() {
    CameraController* controller = CameraController::Ins();
    engine::Camera* camera = controller ? controller->Camera() : nullptr;
    engine::Transform* t = camera ? camera->transform() : nullptr;
    if (!t || t->childCount() == 0) return nullptr;
    return t->GetChild(0)->gameObject()->GetComponent<Throw>();
}

void Throw::Serialize(engine::Fields& f) {
    f("posx", posx);
    f("Spritedef", Spritedef);
    f("preps", preps);
}

void Throw::Awake() {
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    if (!body) body = gameObject()->AddComponent<engine::Rigidbody>();
    body->mass = 1;
    // Gravity stays off until ThrowFood, so the food does not fall from its rest position.
    body->useGravity = false;
    rig = engine::Ref<engine::Rigidbody>(body);
}

void Throw::OnEnable() {
    target = nullptr;
    isout = false;
    ResetPos();
    SetSprite(Spritedef);
}

void Throw::ThrowFood(const engine::Vector3& /*velocity*/, engine::GameObject* animal) {
    if (isout) return;
    isout = true;
    target = engine::Ref<engine::GameObject>(animal);
    if (engine::Rigidbody* body = rig.get()) {
        body->useGravity = true;
        // Rotating the impulse makes the food fly relative to the way this object faces.
        body->AddForce(transform()->rotation() * kImpulse, engine::ForceMode::Impulse);
    }
    if (gameObject()->activeInHierarchy()) StartRoutine(Timeout(), "timeout");
}

engine::Routine Throw::Timeout() {
    // Ends a throw that neither hits nor drops far enough. It triggers no NiceThrow, so it earns
    // no rating.
    co_await engine::Wait(kTimeout);
    ResetPos();
    SetSprite(Spritedef);
    EventManage::AlreadyThrow.Trigger();
}

void Throw::Update() {
    if (!isout) return;
    engine::GameObject* animal = target.get();
    // An animal gone meanwhile: the timeout ends the throw.
    if (!animal) return;
    const engine::Vector3 food = transform()->position();
    const engine::Vector3 at = animal->transform()->position();
    // Squared lengths are compared to avoid a square root; a limit of 4 would mean a distance of
    // 2.
    if ((food - at).SqrMagnitude() < kHitSqrDistance) {
        EventManage::NiceThrow.Trigger();
    } else if (food.y < at.y - kMissDrop) {
        Splash(food);
    } else {
        return;
    }
    // Triggered after NiceThrow on a hit, so the rating starts before listeners learn that the
    // throw is over.
    EventManage::AlreadyThrow.Trigger();
    ResetPos();
}

void Throw::Splash(const engine::Vector3& at) {
    // The splash is a separate object, so it stays at the point of the miss when the food goes
    // back.
    engine::GameObject* splash = engine::Instantiate(engine::Resources::LoadTemplate(preps));
    if (!splash) {
        engine::Log::Error("[Throw] no splash \"" + preps + "\"");
        return;
    }
    splash->transform()->SetPosition(at);
    splash->transform()->SetRotation(engine::Quaternion::Euler(-90, 0, 0));
}

void Throw::ResetPos() {
    isout = false;
    if (engine::Rigidbody* body = rig.get()) {
        body->useGravity = false;
        // Speed left over from the throw would carry the food away from its rest position.
        body->velocity = engine::Vector3::zero;
    }
    // Stops the pending timeout, which could otherwise cut the next throw short.
    StopAllRoutines();
    transform()->SetLocalPosition(kRestPosition);
}

void Throw::SetSprite(const engine::SpriteRef& sprite) {
    if (!sprite) return;
    if (auto* renderer = GetComponent<engine::SpriteRenderer>()) renderer->sprite = sprite;
    // The scale follows the sprite's size: 500 by 250 gives 0.5 by 0.25, with a fixed depth of
    // 0.5.
    transform()->SetLocalScale({sprite->size.x / 1000, sprite->size.y / 1000, 0.5f});
}

void Throw::SetPosX(float f) {
    engine::Vector3 p = transform()->localPosition();
    // Sets x from posx instead of adding to it, so repeated calls do not accumulate: posx 2 and f
    // 0.5 give 1 each time.
    p.x = posx * f;
    transform()->SetLocalPosition(p);
}

}  // namespace UI
