/*
 * Turns touches, mouse input and direct calls into handler calls on UI objects. Each pointer id
 * has a record in one shared map, which carries position, press, drag and hover from Press through
 * Move to Release; the selection and the last click are shared by all pointers. Each routing call
 * hit-tests the point, updates the record and then runs handlers found by climbing from the hit.
 * Handlers can destroy objects or change the selection, so objects are held as handles and read
 * again after handlers have run. Input events pass through OnInput, which avoids repeated layouts
 * within one input step.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/services/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITree.h"

namespace engine {

namespace {

struct Pointer {
    PointerEventData data;
    // Kept apart from data.pointerPress, which Release clears, so that the next Press can still
    // tell whether it lands on the same object.
    Ref<GameObject> lastPress;
    bool pressed = false;
};

struct State {
    std::map<int, Pointer> pointers;
    Ref<GameObject> selected;
    Ref<GameObject> lastClick;
    float dragThreshold = 10.0f;
    bool installed = false;
    // The input step lays the canvases out once a frame, before its first event, as a drawn frame
    // would show them; presses routed directly lay them out each time.
    bool inInputStep = false;
    uint64_t laidOutStep = 0;
};

State& state() {
    static auto* s = new State;
    return *s;
}

// Exit for the objects the pointer leaves, enter for those it reaches (each ancestor once; the
// common ancestors hear nothing).
void HandleEnterExit(PointerEventData& data, GameObject* target) {
    GameObject* old = data.pointerEnter.get();
    // Staying on the same object costs no climb and sends no events.
    if (old == target) return;
    std::vector<GameObject*> oldChain, newChain;
    for (Transform* t = old ? old->transform() : nullptr; t; t = t->parent()) oldChain.push_back(t->gameObject());
    for (Transform* t = target ? target->transform() : nullptr; t; t = t->parent()) newChain.push_back(t->gameObject());
    GameObject* common = nullptr;
    // The chains run from the object up to the root, so the first shared entry is the nearest
    // common ancestor. Moving from Panel/A/Icon to Panel/B sends exit to Icon, then A, and enter
    // to B; Panel hears nothing.
    for (GameObject* g : oldChain) {
        if (std::find(newChain.begin(), newChain.end(), g) != newChain.end()) {
            common = g;
            break;
        }
    }
    // Set before any handler runs, so handlers already see the new target in the data.
    data.pointerEnter = target;
    // Handles: a handler may destroy what the chains hold.
    std::vector<Ref<GameObject>> exits, enters;
    for (GameObject* g : oldChain) {
        if (g == common) break;
        exits.emplace_back(g);
    }
    for (GameObject* g : newChain) {
        if (g == common) break;
        enters.emplace_back(g);
    }
    for (const Ref<GameObject>& g : exits) {
        EventSystem::Execute<IPointerExitHandler>(g.get(), [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
    for (const Ref<GameObject>& g : enters) {
        EventSystem::Execute<IPointerEnterHandler>(g.get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    }
}

void DeselectIfElsewhere(GameObject* hit) {
    GameObject* selected = state().selected.get();
    if (!selected) return;
    // Climbs from the hit, so pressing a child of the selected object keeps the selection. A press
    // on nothing finds null and clears it.
    GameObject* selectable = EventSystem::GetEventHandler<ISelectHandler>(hit);
    if (selectable != selected) EventSystem::SetSelectedGameObject(nullptr);
}

void ProcessDrag(Pointer& p) {
    PointerEventData& d = p.data;
    GameObject* drag = d.pointerDrag.get();
    if (!p.pressed || !drag) return;
    if (!d.dragging) {
        const float threshold = state().dragThreshold;
        // Squared lengths avoid a square root. With the default threshold of 10, a move of (6, 8)
        // from the press position gives 100 >= 100 and starts the drag. The distance is taken from
        // the press and not from the last move, so slow movement adds up.
        if (!d.useDragThreshold || (d.position - d.pressPosition).SqrMagnitude() >= threshold * threshold) {
            EventSystem::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
            // Set after OnBeginDrag, so that handler still sees dragging as false. The drag's
            // first OnDrag follows in this same call.
            d.dragging = true;
        }
    }
    if (!d.dragging) return;
    GameObject* press = d.pointerPress.get();
    // When the drag belongs to another object, such as a scrolling parent of a pressed button, the
    // pressed object gets its up now and loses the click. Clearing pointerPress keeps Release from
    // sending a second up. When both are the same object, the press stays and can still end in a
    // click.
    if (press && press != drag) {
        EventSystem::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    // Read again through the handle, because the begin or up handlers may have destroyed the drag
    // target.
    if (GameObject* still = d.pointerDrag.get()) {
        EventSystem::Execute<IDragHandler>(still, [&](IDragHandler& h) { h.OnDrag(d); });
    }
}

Pointer& PointerFor(int id) {
    // Creates the record on first use. References into a std::map stay valid while other pointers
    // are added, so callers can hold this one across handlers that do so.
    Pointer& p = state().pointers[id];
    p.data.pointerId = id;
    return p;
}

GameObject* HitAt(Vector2 position) {
    // Outside the input step the public Raycast lays the canvases out first; inside it,
    // InputStepScope has already done so.
    if (!state().inInputStep) return EventSystem::Raycast(position).gameObject;
    auto hits = ui_detail::RaycastAll(position);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

struct InputStepScope {
    InputStepScope() {
        State& s = state();
        // Later events of the same step find the count equal and skip the layout. The destructor
        // clears the flag on each way out of OnInput, so direct calls made afterwards lay out
        // again.
        if (s.laidOutStep != Input::stepCount()) {
            Canvas::ForceUpdateCanvases();
            s.laidOutStep = Input::stepCount();
        }
        s.inInputStep = true;
    }
    ~InputStepScope() { state().inInputStep = false; }
};

void OnInput(const InputEvent& e) {
    if (e.kind == InputEvent::Kind::Key || e.kind == InputEvent::Kind::Text) return;
    InputStepScope scope;
    switch (e.kind) {
        case InputEvent::Kind::Touch:
            switch (e.phase) {
                case TouchPhase::Began: EventSystem::Press(e.id, e.position); break;
                case TouchPhase::Moved:
                case TouchPhase::Stationary: EventSystem::Move(e.id, e.position); break;
                case TouchPhase::Ended: EventSystem::Release(e.id, e.position); break;
                case TouchPhase::Canceled: {
                    auto it = state().pointers.find(e.id);
                    // A cancelled touch still goes through Release, so the up and end drag
                    // handlers run and the hover ends, but no click can follow.
                    if (it != state().pointers.end()) it->second.data.eligibleForClick = false;
                    EventSystem::Release(e.id, e.position);
                    break;
                }
            }
            break;
        case InputEvent::Kind::MouseButton: {
            // Buttons 0, 1 and 2 become pointers -1, -2 and -3, below the finger ids, which start
            // at 0.
            const int id = -1 - e.id;
            const auto button = static_cast<PointerButton>(e.id);
            if (e.down) {
                EventSystem::Press(id, e.position, button);
            } else {
                EventSystem::Release(id, e.position, true);
            }
            break;
        }
        case InputEvent::Kind::MouseMove: {
            bool any = false;
            for (int id : {EventSystem::kMouseLeft, EventSystem::kMouseRight, EventSystem::kMouseMiddle}) {
                auto it = state().pointers.find(id);
                if (it != state().pointers.end() && it->second.pressed) {
                    EventSystem::Move(id, e.position);
                    any = true;
                }
            }
            // With no button held, the left button's pointer carries the hover.
            if (!any) EventSystem::Move(EventSystem::kMouseLeft, e.position);
            break;
        }
        case InputEvent::Kind::MouseWheel: EventSystem::Scroll(e.position, e.delta); break;
        default: break;
    }
}

}  // namespace

bool EventSystem::Handles(Component* component) {
    // A Behaviour must be enabled itself; other components have no such switch here and follow
    // their object's active state.
    if (auto* b = dynamic_cast<Behaviour*>(component)) return b->isActiveAndEnabled();
    return component->gameObject()->activeInHierarchy();
}

void EventSystem::LogHandlerError(Component* component, const std::exception& error) {
    Log::Error("UI event handler on \"" + component->transform()->GetPath() + "\" failed: " + error.what());
}

void EventSystem::Install() {
    State& s = state();
    if (s.installed) return;
    s.installed = true;
    Input::AddListener(OnInput);
}

void EventSystem::Reset() {
    State& s = state();
    // The installed flag is left alone: the listener stays registered, and clearing the flag would
    // make the next Install add it a second time.
    s.pointers.clear();
    s.selected = nullptr;
    s.lastClick = nullptr;
    s.dragThreshold = 10.0f;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
    Canvas::ForceUpdateCanvases();
    return ui_detail::RaycastAll(screenPoint);
}

RaycastResult EventSystem::Raycast(Vector2 screenPoint) {
    auto hits = RaycastAll(screenPoint);
    return hits.empty() ? RaycastResult{} : hits.front();
}

bool EventSystem::IsPointerOverUI(int pointerId) {
    std::vector<Vector2> points;
    if (pointerId == kAnyPointer) {
        for (const Touch& t : Input::touches()) points.push_back(t.position);
        // The mouse position counts only while no finger is down.
        if (points.empty()) points.push_back(Input::mousePosition());
    } else if (pointerId < 0) {
        points.push_back(Input::mousePosition());
    } else {
        auto it = state().pointers.find(pointerId);
        // The record covers pointers driven by direct Press and Move calls, which need not appear
        // among the input touches. An unknown finger leaves the list empty, and the answer is
        // false.
        if (it != state().pointers.end()) points.push_back(it->second.data.position);
        for (const Touch& t : Input::touches()) {
            if (t.fingerId == pointerId) points.push_back(t.position);
        }
    }
    for (Vector2 p : points) {
        if (Raycast(p).gameObject) return true;
    }
    return false;
}

void EventSystem::Press(int pointerId, Vector2 position, PointerButton button) {
    Install();
    Pointer& p = PointerFor(pointerId);
    PointerEventData& d = p.data;
    // Ends the old press at its last known position, so its up and end drag handlers run before
    // the fields below are overwritten.
    if (p.pressed) Release(pointerId, d.position);  // a press that never ended
    d.button = button;
    d.delta = position - d.position;
    d.position = position;
    d.pressPosition = position;
    d.eligibleForClick = true;
    d.useDragThreshold = true;
    d.dragging = false;
    d.used = false;
    p.pressed = true;

    GameObject* hit = HitAt(position);
    const Ref<GameObject> hitRef(hit);
    d.pointerCurrentRaycast = hit;
    HandleEnterExit(d, hit);
    DeselectIfElsewhere(hitRef.get());

    GameObject* pressed =
        ExecuteHierarchy<IPointerDownHandler>(hitRef.get(), [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    hit = hitRef.get();  // the handlers may have destroyed it
    // An object with only a click handler has nothing for OnPointerDown to reach, but it must
    // still become the pressed object, or Release would never click it.
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(hit);
    const double now = Time::unscaledTime();
    // Each press is compared with the one before it, not with the first of the run: presses on one
    // object at 1.0, 1.2 and 1.4 seconds count 1, 2 and 3, and one at 2.0 starts again at 1.
    if (pressed && p.lastPress == pressed && now - d.clickTime < kMultiClickInterval) {
        ++d.clickCount;
    } else {
        d.clickCount = 1;
    }
    d.clickTime = now;
    d.pointerPress = pressed;
    d.rawPointerPress = hit;
    p.lastPress = pressed;

    // Searched from the hit, independently of the pressed object, so a button can take the press
    // while a parent takes the drag.
    GameObject* drag = GetEventHandler<IDragHandler>(hit);
    d.pointerDrag = drag;
    if (drag) {
        Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) {
            h.OnInitializePotentialDrag(d);
        });
    }
}

void EventSystem::Move(int pointerId, Vector2 position) {
    Install();
    Pointer& p = PointerFor(pointerId);
    PointerEventData& d = p.data;
    d.delta = position - d.position;
    d.position = position;
    GameObject* hit = HitAt(position);
    d.pointerCurrentRaycast = hit;
    HandleEnterExit(d, hit);
    ProcessDrag(p);
}

void EventSystem::Release(int pointerId, Vector2 position, bool hovering) {
    auto it = state().pointers.find(pointerId);
    if (it == state().pointers.end() || !it->second.pressed) return;
    Pointer& p = it->second;
    PointerEventData& d = p.data;
    // Routes the last stretch as a move first, so hover and drag are up to date, and a drag that
    // begins only now can still take the click away.
    if (position.x != d.position.x || position.y != d.position.y) Move(pointerId, position);
    d.delta = Vector2::zero;

    if (GameObject* press = d.pointerPress.get()) {
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    }
    GameObject* hit = HitAt(position);
    d.pointerCurrentRaycast = hit;
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(hit);
    // Cleared on each release that ends a press, so a release that clicks nothing leaves no
    // earlier target behind. It is set before the click handler runs, which can therefore read it.
    state().lastClick = nullptr;
    GameObject* press = d.pointerPress.get();
    if (press && press == clickHandler && d.eligibleForClick) {
        state().lastClick = press;
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    // End drag is sent only if the drag really began; a potential drag below the threshold ends
    // silently.
    if (GameObject* drag = d.pointerDrag.get(); drag && d.dragging) {
        Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    }
    p.pressed = false;
    d.dragging = false;
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pointerDrag = nullptr;
    // A finger is gone after release, so the hovered object and its ancestors get their exit.
    if (!hovering) HandleEnterExit(d, nullptr);
}

void EventSystem::Scroll(Vector2 position, Vector2 delta) {
    Install();
    // The wheel has no pointer of its own and shares the record of the left mouse button, so
    // scrollDelta is reset once the handlers are done.
    Pointer& p = PointerFor(kMouseLeft);
    PointerEventData& d = p.data;
    d.position = position;
    d.scrollDelta = delta;
    GameObject* hit = HitAt(position);
    d.pointerCurrentRaycast = hit;
    ExecuteHierarchy<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(d); });
    d.scrollDelta = Vector2::zero;
}

void EventSystem::ForgetPointer(int pointerId) {
    auto it = state().pointers.find(pointerId);
    if (it == state().pointers.end() || it->second.pressed) return;
    // Sends the pending exits while the record still exists.
    HandleEnterExit(it->second.data, nullptr);
    state().pointers.erase(it);
}

const PointerEventData* EventSystem::GetPointer(int pointerId) {
    auto it = state().pointers.find(pointerId);
    return it == state().pointers.end() ? nullptr : &it->second.data;
}

GameObject* EventSystem::lastClickTarget() { return state().lastClick.get(); }

GameObject* EventSystem::currentSelectedGameObject() { return state().selected.get(); }

void EventSystem::SetSelectedGameObject(GameObject* object) {
    State& s = state();
    GameObject* old = s.selected.get();
    if (old == object) return;
    // Stored before the handlers run, so a deselect handler that selects something else wins: the
    // check below then fails, and the outdated object gets no OnSelect.
    s.selected = object;
    if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (object && s.selected.get() == object) {
        Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
    }
}

float EventSystem::dragThreshold() { return state().dragThreshold; }

void EventSystem::SetDragThreshold(float units) { state().dragThreshold = std::max(0.0f, units); }

}  // namespace engine
