#pragma once
// The walk over the shown UI in draw order that hit-testing and the dump share. Internal to the UI.
#include <functional>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class RectTransform;
}

namespace engine::ui_detail {

// Raycast targets under the point, topmost first. The caller lays the canvases out first.
std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);

// Visits every node of the shown UI trees, root canvases back to front, each tree depth first
// (parents before children, siblings in order). Inactive nodes are visited (depth tells their
// place) but not what lies below them. fn(node, depth).
void VisitShown(const std::function<void(RectTransform* node, int depth)>& fn);

}  // namespace engine::ui_detail
