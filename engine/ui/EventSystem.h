#pragma once
// Pointer events. A press is hit-tested against the shown UI in draw order (canvas sorting, then
// hierarchy order, children over parents): the topmost raycast target under the point wins, unless
// a mask clips it or a canvas group lets rays through. The event then goes to the first object from
// the hit upwards that handles it. Down, up and click go to the pressed object; a click only when
// the release lands on the same clickable object and no drag began on another one; enter and exit
// follow the pointer; begin drag, drag and end drag go to the first drag handler above the press.
//
// The input step feeds it touches and the mouse; tests and the script runner may call Press,
// Release, Move and Scroll directly, which route at once.
#include <exception>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class Graphic;

enum class PointerButton { Left, Right, Middle };

struct PointerEventData {
    int pointerId = 0;              // finger id, or -1/-2/-3 for the mouse buttons
    PointerButton button = PointerButton::Left;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    int clickCount = 0;
    double clickTime = 0;           // unscaled time of the last press
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    bool used = false;

    Ref<GameObject> pointerEnter;    // the object the pointer is over
    Ref<GameObject> pointerPress;    // the object that took the press
    Ref<GameObject> rawPointerPress; // the object hit by the press
    Ref<GameObject> pointerDrag;     // the object that takes the drag
    Ref<GameObject> pointerCurrentRaycast;  // the object hit now

    void Use() { used = true; }
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
};

class EventSystem {
public:
    // Pointer ids of the mouse buttons (touches use their finger ids, 0 and up).
    static constexpr int kMouseLeft = -1;
    static constexpr int kMouseRight = -2;
    static constexpr int kMouseMiddle = -3;

    // Hooks the event system to the input step (once; the first canvas does it).
    static void Install();
    // Forgets every pointer and the selection; for tests.
    static void Reset();

    // Every raycast target under the point, topmost first. Lays the canvases out first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    // The topmost one (null gameObject when none).
    static RaycastResult Raycast(Vector2 screenPoint);
    // Whether the pointer is over a UI raycast target: the mouse (-1), a finger (its id) or, for
    // kAnyPointer, any finger down or the mouse.
    static constexpr int kAnyPointer = -100;
    static bool IsPointerOverUI(int pointerId = kAnyPointer);

    // Direct routing (the input step uses these too).
    static void Press(int pointerId, Vector2 position, PointerButton button = PointerButton::Left);
    static void Move(int pointerId, Vector2 position);
    // `hovering`: the pointer stays (a mouse) and keeps its enter state; a finger leaves.
    static void Release(int pointerId, Vector2 position, bool hovering = false);
    static void Scroll(Vector2 position, Vector2 delta);

    // Forgets a pointer that is not pressed (its hover and its run of quick presses).
    static void ForgetPointer(int pointerId);
    // The pointer's data, or null when it is not known.
    static const PointerEventData* GetPointer(int pointerId);

    // What the last click went to (null when the last release clicked nothing).
    static GameObject* lastClickTarget();

    // The selected object (an input field being edited).
    static GameObject* currentSelectedGameObject();
    static void SetSelectedGameObject(GameObject* object);

    // Distance in screen units a press must move before a drag begins.
    static float dragThreshold();
    static void SetDragThreshold(float units);
    // Presses this close in unscaled time on the same object count as one multiple click.
    static constexpr double kMultiClickInterval = 0.3;

    // The first object from `object` upwards with an enabled component implementing H.
    template <class H>
    static GameObject* GetEventHandler(GameObject* object);
    // Calls fn on every enabled component of `object` implementing H; false when there was none.
    template <class H, class Fn>
    static bool Execute(GameObject* object, Fn&& fn);
    // Execute on GetEventHandler<H>(object); returns the object that handled it (null when none, or
    // when a handler destroyed it).
    template <class H, class Fn>
    static GameObject* ExecuteHierarchy(GameObject* object, Fn&& fn);

private:
    static bool Handles(Component* component);
    static void LogHandlerError(Component* component, const std::exception& error);
};

template <class H>
GameObject* EventSystem::GetEventHandler(GameObject* object) {
    for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        for (size_t i = 0; i < go->componentCount(); ++i) {
            Component* c = go->GetComponentAt(i);
            if (dynamic_cast<H*>(c) && Handles(c)) return go;
        }
    }
    return nullptr;
}

template <class H, class Fn>
bool EventSystem::Execute(GameObject* object, Fn&& fn) {
    if (!object) return false;
    Ref<GameObject> alive(object);
    bool any = false;
    for (size_t i = 0; alive && i < object->componentCount(); ++i) {
        Component* c = object->GetComponentAt(i);
        auto* handler = dynamic_cast<H*>(c);
        if (!handler || !Handles(c)) continue;
        any = true;
        try {
            fn(*handler);
        } catch (const std::exception& error) {
            LogHandlerError(c, error);
        }
    }
    return any;
}

template <class H, class Fn>
GameObject* EventSystem::ExecuteHierarchy(GameObject* object, Fn&& fn) {
    GameObject* target = GetEventHandler<H>(object);
    if (!target) return nullptr;
    const Ref<GameObject> alive(target);
    Execute<H>(target, fn);
    return alive.get();  // null when a handler destroyed it
}

}  // namespace engine
