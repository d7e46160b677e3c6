#pragma once
// The transform of a UI node: a rectangle placed in its parent's rectangle by anchors (fractions of
// the parent's size), a pivot (fraction of its own size), a size delta (its size beyond the span of
// its anchors) and an anchored position (the pivot's offset from the anchor point). The root of a UI
// tree (a node whose parent has no rectangle) is placed in the screen rectangle: origin at the
// bottom left, the size of Canvas::screenSize(). World coordinates of UI nodes are screen units.
//
// The anchored position is kept; the local position follows it whenever the rectangle is read or
// the canvases are updated. Moving the transform directly (SetLocalPosition, a tween) is picked up:
// the anchored position is derived again from the new local position (once the node has been
// placed: before that, the anchored position decides).
#include <cstdint>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Fields;
class ILayoutElement;
class LayoutElement;
class UIBehaviour;
class Behaviour;

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    const Vector2& anchorMin() const { return anchorMin_; }
    const Vector2& anchorMax() const { return anchorMax_; }
    const Vector2& pivot() const { return pivot_; }
    const Vector2& sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const;
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    // Keeps the anchored position; the rectangle moves around the new pivot.
    void SetPivot(Vector2 value);
    void SetSizeDelta(Vector2 value);
    void SetAnchoredPosition(Vector2 value);

    // Lower left and upper right corners relative to the anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);

    // Fills the parent: anchors (0,0)-(1,1), no offsets.
    void Stretch();
    // Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Pins the rectangle to one edge of the parent, `inset` away from it, with `size` along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The rectangle in local space (the pivot at the origin).
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // The parent's size (the screen's for a root).
    Vector2 parentSize() const;

    // World (screen) corners: bottom left, top left, top right, bottom right.
    void GetWorldCorners(Vector3 corners[4]) const;
    // Axis-aligned bounds of the world corners.
    Rect worldRect() const;
    Vector2 worldCenter() const;
    // Whether a screen point falls inside the rectangle (exact under rotation and scale).
    bool ContainsScreenPoint(Vector2 point) const;
    // A screen point in the rectangle's local space; false when the rectangle is edge-on.
    bool ScreenPointToLocal(Vector2 point, Vector2& local) const;

    // Brings the local position of this node (and of its ancestors) up to date with the anchors,
    // the parents' sizes and the anchored position.
    void SyncPlacement() const;
    // The same for this node alone, given its parent's size and pivot (`root`: placed in the screen).
    // For the UI's own tree walks, which go down from the root.
    void SyncWithin(Vector2 parentSize, Vector2 parentPivot, bool root) const;

    void Serialize(Fields& f) override;

    // The object's components as the UI walks read them, looked up once and kept while the
    // object's components stay the same. For the UI's own tree walks.
    struct ComponentEntry {
        Component* component;
        uint64_t id;
        UIBehaviour* ui;             // null for other components
        ILayoutElement* layout;      // null when it reports no layout sizes
        Behaviour* behaviour;        // null for a plain component
        LayoutElement* layoutElement;
    };
    const std::vector<ComponentEntry>& uiComponents() const;
    // While one lives, component lists checked once are trusted: for walks that run no game code.
    struct WalkScope {
        WalkScope();
        ~WalkScope();
        WalkScope(const WalkScope&) = delete;
        WalkScope& operator=(const WalkScope&) = delete;
    };
    // Any change of a rectangle's size anywhere (anchors, size delta, parent, screen) moves it on;
    // sizes are remembered against it.
    static void SizesChanged();
    // The parent's rectangle, null for a root.
    const RectTransform* parentRect() const;

private:
    // Anchor point in the parent's local space.
    Vector2 AnchorReference(Vector2 parentSize, Vector2 parentPivot, bool root) const;
    // Picks up a direct move of the local position, then places it from the anchored position.
    void SyncSelf() const;
    // Places it from the anchored position (after a change of the anchors or the position).
    void Place() const;
    void ParentFrame(Vector2& size, Vector2& pivot, bool& root) const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    mutable Vector2 anchoredPosition_;
    mutable Vector2 placedLocal_;  // the local x, y this rectangle last wrote
    mutable bool placed_ = false;  // until its first placement the anchored position decides
    mutable std::vector<ComponentEntry> components_;
    mutable const Transform* cachedParent_ = nullptr;
    mutable uint64_t cachedParentId_ = 0;
    mutable const RectTransform* cachedParentRect_ = nullptr;
    mutable uint64_t componentsCheckedWalk_ = 0;
    mutable uint64_t sizeVersion_ = 0;
    mutable Vector2 size_;
};

}  // namespace engine
