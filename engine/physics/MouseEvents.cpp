/*
 * Turns a new primary press into OnMouseDown calls. The press must miss the interface, and a ray
 * through it from the main camera must hit a collider; otherwise the dispatch ends early. The
 * active behaviours on the hit object are then called in turn.
 */
#include "engine/physics/MouseEvents.h"

#include <exception>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/services/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/Camera.h"

namespace engine {

void MouseEvents::Dispatch() {
    // The primary press: the left button, or the first finger as it touches down (a phone's tap).
    Vector2 pointer;
    int pointerId = EventSystem::kAnyPointer;
    if (Input::GetMouseButtonDown(0)) {
        pointer = Input::mousePosition();
    } else if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began) {
        pointer = Input::GetTouch(0).position;
        // The interface test needs the finger that pressed; a mouse press keeps kAnyPointer.
        pointerId = Input::GetTouch(0).fingerId;
    } else {
        return;
    }
    if (EventSystem::IsPointerOverUI(pointerId)) return;
    Camera* camera = Camera::main();
    if (!camera) return;
    const Vector2 screen = Camera::PointerToScreen(pointer);
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay(Vector3(screen.x, screen.y, 0)), hit)) return;
    Transform* at = hit.transform();
    if (!at) return;
    // Handles instead of raw pointers, because a handler may destroy or disable a later receiver;
    // the loop checks again before calling.
    std::vector<Ref<Behaviour>> receivers;
    for (Behaviour* b : at->gameObject()->GetComponents<Behaviour>()) receivers.emplace_back(b);
    for (const Ref<Behaviour>& b : receivers) {
        if (!b || !b->isActiveAndEnabled()) continue;
        // One handler's exception is logged and the remaining receivers still get the press.
        try {
            b->OnMouseDown();
        } catch (const std::exception& error) {
            Log::Error(std::string("OnMouseDown failed: ") + error.what());
        }
    }
}

}  // namespace engine
