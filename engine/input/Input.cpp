/*
 * Collects injected touch, mouse, wheel, key and text events in a queue and turns them into one
 * shared State that the getters read. Install hooks Step into the frame loop's input phase: it
 * ages the last frame's state, takes the queued batch, runs each event through Apply and passes
 * the accepted ones to the listeners. Values that last one frame are cleared at the start of a
 * step, while held buttons and keys stay until their release event is applied.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <deque>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/physics/MouseEvents.h"
#include "engine/services/Log.h"

namespace engine {

namespace {

constexpr int kMouseButtons = 3;
// Sizes the key bitsets from the enum, so Count has to stay its last entry.
constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);

struct Listener {
    int id;
    std::function<void(const InputEvent&)> fn;
};

// The one record behind the getters, written by the step, the injectors, listener registration and
// Reset.
struct State {
    std::deque<InputEvent> queue;
    std::vector<Touch> touches;
    Vector2 mouse;
    Vector2 mouseDelta;
    // False until a first position arrives, so that the jump from the zero default is not counted
    // as movement.
    bool mouseKnown = false;
    std::set<std::string, std::less<>> unknownAxes;
    // `held` lasts from press to release; `pressed` and `released` last one frame.
    std::array<bool, kMouseButtons> held{}, pressed{}, released{};
    Vector2 wheel;
    std::bitset<kKeys> keys, keysDown, keysUp;
    std::string typed;
    std::vector<Listener> listeners;
    int nextListener = 1;
    bool installed = false;
    bool applying = false;
    uint64_t steps = 0;
};

State& state() {
    static State* s = new State;  // outlives objects destroyed at exit
    return *s;
}

// Out-of-range codes, negative ones included (the cast makes them huge), map to 0, the index of
// KeyCode::None, which callers treat as no key.
size_t KeyIndex(KeyCode key) {
    size_t i = static_cast<size_t>(key);
    return i < kKeys ? i : 0;
}

// The pointer goes into the touches vector, so adding or erasing a touch can invalidate it.
Touch* FindTouch(int fingerId) {
    for (Touch& t : state().touches) {
        if (t.fingerId == fingerId) return &t;
    }
    return nullptr;
}

// Ages the state of the last frame: lifted touches go, the rest stand still until they move.
void BeginFrame() {
    State& s = state();
    // A lifted touch stays listed for the whole frame of its lift, so polling code can see Ended
    // or Canceled; it goes here, one step later.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2::zero;
        t.deltaTime = Time::unscaledDeltaTime();
    }
    // `held` and `keys` are left alone here, since no new event arrives while something stays
    // down.
    s.pressed.fill(false);
    s.released.fill(false);
    s.wheel = Vector2::zero;
    s.mouseDelta = Vector2::zero;
    s.keysDown.reset();
    s.keysUp.reset();
    s.typed.clear();
}

// As on a phone, the pointer's position is where the first finger is, so what asks whether the
// pointer is over the UI reads the finger. It moves no button and adds nothing to the mouse's delta.
void FollowFirstTouch(const Touch& t) {
    State& s = state();
    // Compares addresses, so `t` must be the element inside the vector; a copy would never match.
    if (s.touches.empty() || &s.touches.front() != &t) return;
    s.mouse = t.position;
    s.mouseKnown = true;
}

void MoveMouse(Vector2 to) {
    State& s = state();
    // Sums the moves of one batch: from 10 to 14 and then to 20 gives a delta of 10.
    if (s.mouseKnown) s.mouseDelta += to - s.mouse;
    s.mouse = to;
    s.mouseKnown = true;
}

// Applies one event to the state; false when it is dropped.
bool Apply(InputEvent& e) {
    State& s = state();
    switch (e.kind) {
        case InputEvent::Kind::Touch: {
            Touch* t = FindTouch(e.id);
            if (e.phase == TouchPhase::Began) {
                // A finger already listed keeps its slot, so the order of the touches does not
                // change when it begins again.
                if (!t) {
                    s.touches.push_back(Touch{});
                    t = &s.touches.back();
                }
                *t = Touch{};
                t->fingerId = e.id;
                t->position = t->rawPosition = e.position;
                t->phase = TouchPhase::Began;
                FollowFirstTouch(*t);
                return true;
            }
            // The phase is checked too, because a finger lifted earlier in this batch is still in
            // the list.
            if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) {
                Log::Warning("input: touch " + std::to_string(e.id) + " moved or lifted while not down; ignored");
                return false;
            }
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            FollowFirstTouch(*t);
            if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) {
                // A lift replaces even Began, so a tap whose start and end share a batch polls as
                // Ended only; listeners still get both events.
                t->phase = e.phase;
            } else if (t->phase != TouchPhase::Began) {
                // A touch that began in this batch keeps Began even when it also moved. A
                // Stationary event counts as such only if the summed delta is zero; otherwise the
                // touch reads Moved.
                t->phase = (e.phase == TouchPhase::Stationary && t->deltaPosition == Vector2::zero)
                               ? TouchPhase::Stationary
                               : TouchPhase::Moved;
            }
            return true;
        }
        case InputEvent::Kind::MouseMove:
            MoveMouse(e.position);
            return true;
        case InputEvent::Kind::MouseButton: {
            if (e.id < 0 || e.id >= kMouseButtons) {
                Log::Warning("input: unknown mouse button " + std::to_string(e.id) + "; ignored");
                return false;
            }
            // The position is taken before the repeat check, so a dropped duplicate press still
            // moves the pointer.
            MoveMouse(e.position);
            bool& held = s.held[static_cast<size_t>(e.id)];
            // A repeat of the current state is dropped, so `pressed` marks only real changes.
            // Press and release in one batch set both flags and leave `held` false.
            if (held == e.down) return false;
            held = e.down;
            (e.down ? s.pressed : s.released)[static_cast<size_t>(e.id)] = true;
            return true;
        }
        case InputEvent::Kind::MouseWheel:
            s.wheel += e.delta;
            // Wheel events are injected without a position; the current pointer position is filled
            // in for the listeners, which is why Apply takes the event by reference.
            e.position = s.mouse;
            return true;
        case InputEvent::Kind::Key: {
            size_t i = KeyIndex(e.key);
            if (i == 0) return false;
            // Repeated downs of a held key stop here and give no second key-down.
            if (s.keys[i] == e.down) return false;
            s.keys[i] = e.down;
            (e.down ? s.keysDown : s.keysUp)[i] = true;
            return true;
        }
        case InputEvent::Kind::Text:
            s.typed += e.text;
            return !e.text.empty();
    }
    return false;
}

void Step() {
    State& s = state();
    // Counted before any event is applied, so a listener that reads stepCount gets the number of
    // the step it runs in.
    ++s.steps;
    BeginFrame();
    s.applying = true;
    // Events injected by listeners wait for the next frame.
    std::deque<InputEvent> batch;
    batch.swap(s.queue);
    for (InputEvent& e : batch) {
        if (!Apply(e)) continue;
        // A copy, made anew for each event, lets a listener add or remove listeners during the
        // call. One removed by an earlier listener still gets the current event, but not the next.
        auto listeners = s.listeners;
        for (const Listener& l : listeners) {
            // A std::exception from one listener is logged and the remaining listeners still run.
            try {
                l.fn(e);
            } catch (const std::exception& error) {
                Log::Error(std::string("input listener failed: ") + error.what());
            }
        }
    }
    s.applying = false;
}

void Queue(InputEvent e) {
    Input::Install();
    state().queue.push_back(std::move(e));
}

}  // namespace

int Input::touchCount() { return static_cast<int>(state().touches.size()); }

Touch Input::GetTouch(int index) {
    const auto& t = state().touches;
    if (index < 0 || static_cast<size_t>(index) >= t.size()) return Touch{};
    return t[static_cast<size_t>(index)];
}

// The reference shows live state: its contents change with the next step or Reset, so copy what
// must last longer.
const std::vector<Touch>& Input::touches() { return state().touches; }

Vector2 Input::mousePosition() { return state().mouse; }

bool Input::GetMouseButton(int button) {
    return button >= 0 && button < kMouseButtons && state().held[static_cast<size_t>(button)];
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < kMouseButtons && state().pressed[static_cast<size_t>(button)];
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < kMouseButtons && state().released[static_cast<size_t>(button)];
}
Vector2 Input::mouseScrollDelta() { return state().wheel; }
Vector2 Input::mouseDelta() { return state().mouseDelta; }

float Input::GetAxis(std::string_view axisName) {
    State& s = state();
    const bool x = axisName == "Mouse X";
    if (x || axisName == "Mouse Y") {
        // While any touch is listed, one lifted this frame included, the mouse's own delta is
        // ignored. A finger that moved 12 units right reads 12 x 0.1 = 1.2 on "Mouse X".
        const Vector2 moved = s.touches.empty() ? s.mouseDelta : s.touches.front().deltaPosition;
        return (x ? moved.x : moved.y) * kAxisSensitivity;
    }
    if (axisName == "Mouse ScrollWheel") return s.wheel.y * kAxisSensitivity;
    // emplace reports true only for a newly added name, which keeps polling every frame from
    // flooding the log.
    if (s.unknownAxes.emplace(axisName).second)
        Log::Error("input: no axis named \"" + std::string(axisName) + "\"; it reads 0");
    return 0.0f;
}

bool Input::GetKey(KeyCode key) { return KeyIndex(key) != 0 && state().keys[KeyIndex(key)]; }
bool Input::GetKeyDown(KeyCode key) { return KeyIndex(key) != 0 && state().keysDown[KeyIndex(key)]; }
bool Input::GetKeyUp(KeyCode key) { return KeyIndex(key) != 0 && state().keysUp[KeyIndex(key)]; }
// Mouse buttons count as keys here; touches do not.
bool Input::anyKey() {
    const State& s = state();
    return s.keys.any() || std::any_of(s.held.begin(), s.held.end(), [](bool b) { return b; });
}
bool Input::anyKeyDown() {
    const State& s = state();
    return s.keysDown.any() || std::any_of(s.pressed.begin(), s.pressed.end(), [](bool b) { return b; });
}
const std::string& Input::inputString() { return state().typed; }

void Input::InjectTouch(int fingerId, TouchPhase phase, Vector2 position) {
    InputEvent e;
    e.kind = InputEvent::Kind::Touch;
    e.id = fingerId;
    e.phase = phase;
    e.position = position;
    Queue(std::move(e));
}

void Input::InjectMouseMove(Vector2 position) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseMove;
    e.position = position;
    Queue(std::move(e));
}

void Input::InjectMouseButton(int button, bool down, Vector2 position) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseButton;
    e.id = button;
    e.down = down;
    e.position = position;
    Queue(std::move(e));
}

void Input::InjectMouseWheel(Vector2 delta) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseWheel;
    e.delta = delta;
    Queue(std::move(e));
}

void Input::InjectKey(KeyCode key, bool down) {
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.key = key;
    e.down = down;
    Queue(std::move(e));
}

// Both events land in the same step, so for a key that was up GetKeyDown and GetKeyUp are both
// true that frame while GetKey is already false.
void Input::InjectKeyPress(KeyCode key) {
    InjectKey(key, true);
    InjectKey(key, false);
}

void Input::InjectText(std::string_view text) {
    InputEvent e;
    e.kind = InputEvent::Kind::Text;
    e.text = std::string(text);
    Queue(std::move(e));
}

uint64_t Input::stepCount() { return state().steps; }

int Input::AddListener(std::function<void(const InputEvent&)> listener) {
    Install();
    State& s = state();
    s.listeners.push_back(Listener{s.nextListener, std::move(listener)});
    // Ids start at 1 and count up without reuse, so removing an old id cannot hit a newer
    // listener.
    return s.nextListener++;
}

void Input::RemoveListener(int id) {
    std::erase_if(state().listeners, [id](const Listener& l) { return l.id == id; });
}

void Input::Install() {
    State& s = state();
    // Reset leaves this flag set, as the hook stays in the frame loop; a second hook would step
    // twice a frame and wipe the one-frame values.
    if (s.installed) return;
    s.installed = true;
    Application::AddFrameHook(FramePhase::Input, [] {
        // The step comes first so that the mouse dispatch works on this frame's state.
        Step();
        MouseEvents::Dispatch();
    });
}

// Held keys and buttons are dropped without an up event or flag. The step count, listener ids,
// frame hook and the axis names already logged are kept.
void Input::Reset() {
    State& s = state();
    s.queue.clear();
    s.touches.clear();
    s.mouse = Vector2::zero;
    s.mouseDelta = Vector2::zero;
    s.mouseKnown = false;
    s.held.fill(false);
    s.pressed.fill(false);
    s.released.fill(false);
    s.wheel = Vector2::zero;
    s.keys.reset();
    s.keysDown.reset();
    s.keysUp.reset();
    s.typed.clear();
}

}  // namespace engine
