#pragma once
// The UI as the script runner sees it: a text dump of the shown trees, and taps by node path that go
// through hit-testing like a finger would.
#include <string>
#include <string_view>

#include "engine/math/Vector2.h"

namespace engine {

class GameObject;

struct TapResult {
    bool clicked = false;
    std::string target;  // path of the object that took the click (the world object tapped)
    std::string reason;  // why not: "not found", "not active", "covered by PATH", "not interactable", ...
    bool world = false;  // a tap on a world object, not on a UI node
    Vector2 at;          // where a world tap touched the screen (UI units)
    // "clicked PATH", "tapped PATH at (X, Y)" (a world object) or "not clicked: REASON".
    std::string ToString() const;
};

struct DragResult {
    bool dragged = false;
    std::string target;  // path of the object that took the drag (a scroll area)
    std::string reason;  // why not: "not found", "not active", "covered by PATH", "takes no drags"
    // "dragged PATH" or "not dragged: REASON".
    std::string ToString() const;
};

class UIScript {
public:
    // One line a node of the shown UI, root canvases back to front, each tree depth first:
    //   PATH[ inactive][ text="..."][ image=SPRITE][ raw=TEXTURE][ button=interactable|disabled]
    //       [ toggle=on|off][ slider=VALUE][ input="..."][ alpha=A]
    // An inactive node is listed without what lies below it. A step of PATH that shares its name with
    // shown siblings carries its index among them: "Rows/Row[2]/Label".
    static std::string Dump();
    // Presses and releases at the centre of the node's rectangle through hit-testing. Clicked when
    // the click went to the node, to an object above it (its button) or below it. Each tap counts
    // as a single click (a click count of 1), however soon it follows the last.
    // A world object (a node without a rectangle) is tapped where the main camera shows the centre
    // of its collider (its own, else the first below it): a finger goes down there for one frame of
    // the frame loop, then up (applied by the next frame), as a player's tap
    // reaches the world. Not when it has no collider, lies off the screen or under a UI node.
    static TapResult Tap(std::string_view path);
    // Presses at the centre of the node, moves the finger past the drag threshold in the direction
    // of `delta`, then by `delta` (screen units, y up), and lifts it: what lies under it there is
    // dragged by exactly `delta`, with no glide after the release.
    static DragResult Drag(std::string_view path, Vector2 delta);
    // A node by its full path from a root ("Canvas/Shop/Close"), inactive ones included; failing
    // that, the first node whose path ends with "/" + path. A step "Name[i]" is the i-th shown
    // sibling of that name, from 0 ("LandItem[3]/UpBtn"). Null when none.
    static GameObject* FindNode(std::string_view path);
    // The finger id that taps use.
    static constexpr int kTapPointer = 99;
    // The finger of a world tap: the first, as the world reads touch 0.
    static constexpr int kWorldTapFinger = 0;
};

}  // namespace engine
