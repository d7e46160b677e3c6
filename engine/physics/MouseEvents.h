#pragma once
// Presses on the world: a primary press (the left button, or the first finger touching down) that
// does not land on the interface calls OnMouseDown on the
// behaviours of the nearest collider under it (seen through the main camera). Run once a frame,
// right after the input step.
namespace engine {

class MouseEvents {
public:
    static void Dispatch();
};

}  // namespace engine
