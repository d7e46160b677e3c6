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
    if (!Input::GetMouseButtonDown(0) || EventSystem::IsPointerOverUI()) return;
    Camera* camera = Camera::main();
    if (!camera) return;
    const Vector2 screen = Camera::PointerToScreen(Input::mousePosition());
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay(Vector3(screen.x, screen.y, 0)), hit)) return;
    Transform* at = hit.transform();
    if (!at) return;
    std::vector<Ref<Behaviour>> receivers;
    for (Behaviour* b : at->gameObject()->GetComponents<Behaviour>()) receivers.emplace_back(b);
    for (const Ref<Behaviour>& b : receivers) {
        if (!b || !b->isActiveAndEnabled()) continue;
        try {
            b->OnMouseDown();
        } catch (const std::exception& error) {
            Log::Error(std::string("OnMouseDown failed: ") + error.what());
        }
    }
}

}  // namespace engine
