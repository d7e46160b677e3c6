#pragma once
// Touches, mouse and keys. The front end (or a test) injects events at any time; the frame loop's
// input step applies them in order at the start of the next frame, so every value read during a
// frame stays the same for that frame. The phone's back key arrives as KeyCode::Escape.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

enum class KeyCode {
    None,
    Backspace,
    Tab,
    Return,
    Escape,
    Space,
    Delete,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    Home,
    End,
    PageUp,
    PageDown,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    Menu,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // since the last frame
    Vector2 rawPosition;    // where it began
    float deltaTime = 0.0f;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

// One injected event, as the input step hands it on to its listeners (the UI's event system).
struct InputEvent {
    enum class Kind { Touch, MouseMove, MouseButton, MouseWheel, Key, Text };
    Kind kind = Kind::Touch;
    int id = 0;              // finger id, or mouse button (0 left, 1 right, 2 middle)
    TouchPhase phase = TouchPhase::Began;
    bool down = false;       // mouse button or key
    Vector2 position;        // touch or mouse position, in screen units (origin bottom left)
    Vector2 delta;           // wheel
    KeyCode key = KeyCode::None;
    std::string text;        // typed text (UTF-8)
};

class Input {
public:
    // The back key of the phone.
    static constexpr KeyCode kBackKey = KeyCode::Escape;

    // Touches of this frame: new ones Began, lifted ones Ended or Canceled (gone next frame).
    static int touchCount();
    // A copy of touch `index`; a default touch when out of range.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    // The mouse's position, or the first finger's while it moves (as a phone reports it).
    static Vector2 mousePosition();
    // button: 0 left, 1 right, 2 middle. Held, pressed this frame, released this frame.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Wheel movement of this frame.
    static Vector2 mouseScrollDelta();
    // How far the mouse moved this frame (its first known position moves it by nothing).
    static Vector2 mouseDelta();

    // The pointer axes, in steps of 0.1 per screen unit: "Mouse X" and "Mouse Y" are touch 0's
    // movement this frame while a finger is down, else the mouse's; "Mouse ScrollWheel" is the
    // vertical wheel movement x 0.1. Any other name is 0 (logged once a name).
    static float GetAxis(std::string_view axisName);
    static constexpr float kAxisSensitivity = 0.1f;

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    // Text typed this frame (UTF-8).
    static const std::string& inputString();

    // Injection. Touch phases Began, Moved (or Stationary), Ended, Canceled; a Moved or Ended for a
    // finger that is not down is ignored (logged), a Began for one that is down restarts it.
    static void InjectTouch(int fingerId, TouchPhase phase, Vector2 position);
    static void InjectMouseMove(Vector2 position);
    static void InjectMouseButton(int button, bool down, Vector2 position);
    static void InjectMouseWheel(Vector2 delta);
    static void InjectKey(KeyCode key, bool down);
    // A key press and release in one go.
    static void InjectKeyPress(KeyCode key);
    static void InjectText(std::string_view text);

    // Called for each event as the input step applies it, after the state above is updated.
    static int AddListener(std::function<void(const InputEvent&)> listener);
    static void RemoveListener(int id);

    // Input steps run so far (never reset): tells one frame's events from the next one's.
    static uint64_t stepCount();

    // Adds the input step to the frame loop (once; any injection does it too).
    static void Install();
    // For tests: forgets every pressed key, touch, button and queued event (listeners stay).
    static void Reset();
};

}  // namespace engine
