#pragma once
// The walk over the shown UI in draw order that hit-testing and the dump share. Internal to the UI.
#include <cstdint>
#include <functional>
#include <tuple>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Canvas;
class CanvasGroup;
class Graphic;
class Mask;
class RectTransform;
class Transform;
}

namespace engine::ui_detail {

// World placement of a UI node: three axis columns and an origin (screen units). The drawing walk
// places nodes as hit-testing does.
struct Affine {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    float t[3] = {0, 0, 0};
    // A point of the node's local plane (z = 0) on the screen.
    Vector2 Apply(Vector2 local) const {
        return Vector2(m[0][0] * local.x + m[0][1] * local.y + t[0], m[1][0] * local.x + m[1][1] * local.y + t[1]);
    }
};
// A child's placement from its parent's and its local position, rotation and scale.
Affine Compose(const Affine& parent, const Transform& local);
// The placement of a transform from its root down.
Affine WorldOf(const Transform* transform);

// Draw order: a canvas batch (sorting layer, sort order, enable order), then the walk's order.
struct SortKey {
    int layer = 0;
    int order = 0;
    uint64_t sequence = 0;
    uint64_t index = 0;
    static SortKey Of(const Canvas& canvas);
    bool operator<(const SortKey& o) const {
        return std::tie(layer, order, sequence, index) < std::tie(o.layer, o.order, o.sequence, o.index);
    }
};

// A node's UI components as a walk reads them.
struct NodeParts {
    bool hidden = false;              // under a disabled canvas: nothing here or below shows
    Canvas* sortingCanvas = nullptr;  // a nested canvas that sorts on its own, starting a batch here
    Mask* mask = nullptr;
    CanvasGroup* groups[4];
    int groupCount = 0;
    Graphic* graphics[4];
    int graphicCount = 0;
};
// `batchCanvas`: the canvas whose batch the walk is in (it starts no new one).
NodeParts ReadNode(const RectTransform& node, const Canvas* batchCanvas);
// The node's size inside a parent of `parentSize`.
Vector2 SizeWithin(const RectTransform& node, Vector2 parentSize);

// Starts a walk at each shown root canvas, back to front: fn(node, parent placement, parent size,
// parent pivot, whether it is placed in the screen, the canvas).
void ForEachRoot(const std::function<void(RectTransform* node, const Affine& parent, Vector2 parentSize,
                                          Vector2 parentPivot, bool root, Canvas* canvas)>& fn);

// Raycast targets under the point, topmost first. The caller lays the canvases out first.
std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);

// Visits every node of the shown UI trees, root canvases back to front, each tree depth first
// (parents before children, siblings in order). Inactive nodes are visited (depth tells their
// place) but not what lies below them. fn(node, depth).
void VisitShown(const std::function<void(RectTransform* node, int depth)>& fn);

}  // namespace engine::ui_detail
