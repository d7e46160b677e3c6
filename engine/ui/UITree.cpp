/*
 * Places the nodes of the UI trees from the top down and finds the raycast targets under a screen
 * point. RaycastAll starts at the roots ForEachRoot supplies; Walker::Visit then hands placement,
 * size, batch and blocking state down by value, while the hits and the running index are shared by
 * the whole walk. Compose and SizeWithin derive a node's frame from its parent's, and ReadNode
 * sorts its components by kind. VisitShown is a separate walk that computes no placement.
 */
#include "engine/ui/UITree.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui_detail {

// Each column is a scaled local axis, rotated and then carried through the parent's matrix; the
// origin is the local position carried the same way plus the parent's origin. With a parent scaled
// by 2 at x = 100, an unrotated child at x = 10 with scale 3 gets t[0] = 120 and m[0][0] = 6.
Affine Compose(const Affine& p, const Transform& local) {
    const Vector3 pos = local.localPosition();
    const Vector3 s = local.localScale();
    const Quaternion& q = local.localRotation();
    Vector3 cols[3];
    // A unit quaternion with no vector part turns nothing, so the scaled axes can be used as they
    // are.
    if (q.x == 0 && q.y == 0 && q.z == 0) {
        cols[0] = Vector3(s.x, 0, 0);
        cols[1] = Vector3(0, s.y, 0);
        cols[2] = Vector3(0, 0, s.z);
    } else {
        cols[0] = q * Vector3(s.x, 0, 0);
        cols[1] = q * Vector3(0, s.y, 0);
        cols[2] = q * Vector3(0, 0, s.z);
    }
    Affine w;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            w.m[r][c] = p.m[r][0] * cols[c].x + p.m[r][1] * cols[c].y + p.m[r][2] * cols[c].z;
        }
        w.t[r] = p.m[r][0] * pos.x + p.m[r][1] * pos.y + p.m[r][2] * pos.z + p.t[r];
    }
    return w;
}

namespace {

// The screen looks along z: the node's local point under a screen point.
bool ToLocal(const Affine& a, Vector2 point, Vector2& local) {
    // Solves the 2x2 system of the x and y axes, taking local z as 0. With both axes scaled by 2
    // and the origin at (100, 50), the point (120, 60) gives det = 4 and local (10, 5). A
    // determinant near 0 means the node is edge-on or scaled to nothing, so no single local point
    // exists and `local` stays unset.
    const float det = a.m[0][0] * a.m[1][1] - a.m[0][1] * a.m[1][0];
    if (std::fabs(det) < 1e-12f) return false;
    const float px = point.x - a.t[0], py = point.y - a.t[1];
    local = Vector2((px * a.m[1][1] - a.m[0][1] * py) / det, (a.m[0][0] * py - px * a.m[1][0]) / det);
    return true;
}

using Key = SortKey;

struct Candidate {
    Key key;
    RaycastResult result;
};

// One walker serves every root, so `index` keeps rising from tree to tree. `point` must be set
// before the first Visit.
struct Walker {
    Vector2 point;
    std::vector<Candidate> hits;
    uint64_t index = 0;

    void Visit(RectTransform* rt, const Affine& parent, Vector2 parentSize, Vector2 parentPivot, bool root, Key batch,
               bool blocks, Canvas* batchCanvas) {
        rt->SyncWithin(parentSize, parentPivot, root);
        GameObject* go = rt->gameObject();
        const Vector2 size = SizeWithin(*rt, parentSize);
        const Vector2 pivot = rt->pivot();
        const Affine world = Compose(parent, *rt);

        const NodeParts parts = ReadNode(*rt, batchCanvas);
        if (parts.hidden) return;
        // A canvas that sorts on its own replaces the batch for this node and all below it.
        // Siblings keep the old one, since both variables are this call's own copies.
        if (parts.sortingCanvas) {
            batchCanvas = parts.sortingCanvas;
            batch = SortKey::Of(*batchCanvas);
        }
        for (int i = 0; i < parts.groupCount; ++i) {
            const CanvasGroup* group = parts.groups[i];
            // Groups fold in component order. One that ignores its parents discards the result so
            // far, so blocking turned off above can come back on here; otherwise a single false is
            // enough to stop it.
            blocks = group->ignoreParentGroups() ? group->blocksRaycasts() : (blocks && group->blocksRaycasts());
        }
        const bool masked = parts.mask != nullptr;
        const int graphicCount = parts.graphicCount;
        Graphic* const* graphics = parts.graphics;
        Vector2 local;
        bool inside = false;
        if (ToLocal(world, point, local)) {
            // The local origin is the pivot, so the rectangle starts at -pivot * size: a pivot of
            // 0.5 and a width of 100 give -50 to 50. Points on the edges count as inside.
            const float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
            inside = local.x >= x0 && local.x <= x0 + size.x && local.y >= y0 && local.y <= y0 + size.y;
        }
        if (masked && !inside) return;  // clipped, with everything below
        // Taken before the children are visited, so a parent's index is below those of its
        // descendants and they sort above it.
        const uint64_t mine = index++;
        if (blocks && inside) {
            for (int i = 0; i < graphicCount; ++i) {
                if (!graphics[i]->raycastTarget()) continue;
                // The first raycast target stands for the whole node, so a node yields at most one
                // hit however many graphics it has.
                Key key = batch;
                key.index = mine;
                hits.push_back(Candidate{key, RaycastResult{go, graphics[i]}});
                break;
            }
        }
        for (size_t i = 0; i < rt->childCount(); ++i) {
            Transform* child = rt->GetChild(i);
            // The node's own flag is enough here, because the walk never enters the children of an
            // inactive child.
            if (!child->gameObject()->activeSelf()) continue;
            auto* crt = dynamic_cast<RectTransform*>(child);
            // A child without a RectTransform ends the walk on that branch, even if UI nodes lie
            // further down.
            if (!crt) continue;
            Visit(crt, world, size, pivot, false, batch, blocks, batchCanvas);
        }
    }
};

}  // namespace

Affine WorldOf(const Transform* t) {
    // The recursion ends above the topmost transform with the identity, so a null transform also
    // gives the identity.
    if (!t) return Affine{};
    return Compose(WorldOf(t->parent()), *t);
}

SortKey SortKey::Of(const Canvas& canvas) {
    // The index stays 0 here; Visit fills it in for each hit.
    return SortKey{canvas.sortingLayerIndex(), canvas.sortingOrder(), canvas.enableSequence(), 0};
}

// Only the first groupCount and graphicCount slots of the arrays are set, so readers must stay
// within those counts. If several masks are active, the last one is kept.
NodeParts ReadNode(const RectTransform& rt, const Canvas* batchCanvas) {
    NodeParts parts;
    for (const RectTransform::ComponentEntry& entry : rt.uiComponents()) {
        UIBehaviour* ui = entry.ui;
        if (!ui) continue;
        const uint8_t kind = ui->uiKind();
        if (kind == UIBehaviour::kCanvas) {
            auto* canvas = static_cast<Canvas*>(ui);
            if (!canvas->enabled()) {
                parts.hidden = true;  // a disabled canvas draws nothing
                return parts;
            }
            // The canvas whose batch is already running is passed over, otherwise a root canvas
            // would be reported as a nested one at its own node.
            if (canvas != batchCanvas && canvas->overrideSorting()) parts.sortingCanvas = canvas;
            continue;
        }
        if (!ui->isActiveAndEnabled()) continue;
        if (kind == UIBehaviour::kCanvasGroup && parts.groupCount < 4) {
            parts.groups[parts.groupCount++] = static_cast<CanvasGroup*>(ui);
        } else if (kind == UIBehaviour::kMask) {
            parts.mask = static_cast<Mask*>(ui);
        } else if (kind == UIBehaviour::kGraphic && parts.graphicCount < 4) {
            parts.graphics[parts.graphicCount++] = static_cast<Graphic*>(ui);
        }
    }
    return parts;
}

Vector2 SizeWithin(const RectTransform& rt, Vector2 parentSize) {
    const Vector2 aMin = rt.anchorMin(), aMax = rt.anchorMax(), delta = rt.sizeDelta();
    // The anchors take a share of the parent and sizeDelta adds to it: in a parent 800 wide,
    // anchors at 0.25 and 0.75 with a delta of 20 give 420. When the anchors coincide, the size is
    // sizeDelta alone.
    return Vector2(parentSize.x * (aMax.x - aMin.x) + delta.x, parentSize.y * (aMax.y - aMin.y) + delta.y);
}

void ForEachRoot(const std::function<void(RectTransform*, const Affine&, Vector2, Vector2, bool, Canvas*)>& fn) {
    for (Canvas* canvas : Canvas::RootCanvases()) {
        RectTransform* rt = canvas->rectTransform();
        if (!rt) continue;
        // The cast also yields null for a canvas without a parent, which then goes to the screen
        // branch with an identity placement.
        if (auto* parent = dynamic_cast<RectTransform*>(rt->parent())) {
            // A canvas below plain UI nodes: placed in its parent like any node.
            parent->SyncPlacement();
            fn(rt, WorldOf(parent), parent->size(), parent->pivot(), false, canvas);
        } else {
            fn(rt, WorldOf(rt->parent()), Canvas::screenSize(), Vector2::zero, true, canvas);
        }
    }
}

std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) {
    RectTransform::WalkScope walk;
    Walker walker;
    walker.point = screenPoint;
    ForEachRoot([&](RectTransform* rt, const Affine& parent, Vector2 parentSize, Vector2 parentPivot, bool root,
                    Canvas* canvas) {
        // Blocking starts out true, so a tree without canvas groups can be hit.
        walker.Visit(rt, parent, parentSize, parentPivot, root, SortKey::Of(*canvas), true, canvas);
    });
    // The swapped operands sort in descending order: the highest batch first and, within a batch,
    // the node visited last. A child with index 5 comes before its parent with index 3.
    std::stable_sort(walker.hits.begin(), walker.hits.end(),
                     [](const Candidate& a, const Candidate& b) { return b.key < a.key; });
    std::vector<RaycastResult> out;
    out.reserve(walker.hits.size());
    for (const Candidate& c : walker.hits) out.push_back(c.result);
    return out;
}

namespace {

void VisitNode(RectTransform* rt, int depth, const std::function<void(RectTransform*, int)>& fn) {
    // Called before the activity check, so an inactive node is still reported while its children
    // are skipped.
    fn(rt, depth);
    if (!rt->gameObject()->activeInHierarchy()) return;
    for (size_t i = 0; i < rt->childCount(); ++i) {
        if (auto* child = dynamic_cast<RectTransform*>(rt->GetChild(i))) VisitNode(child, depth + 1, fn);
    }
}

}  // namespace

void VisitShown(const std::function<void(RectTransform* node, int depth)>& fn) {
    for (Canvas* canvas : Canvas::RootCanvases()) {
        if (RectTransform* rt = canvas->rectTransform()) VisitNode(rt, 0, fn);
    }
}

}  // namespace engine::ui_detail
