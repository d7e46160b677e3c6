/*
 * Works out the rectangle of a UI node from its anchors, pivot, size delta and anchored position,
 * and keeps the local position in step. Position exists twice: the Sync functions let a direct
 * move of the local position win, while Place lets the anchored position win. Sizes are cached per
 * node against one global version, which advances when a size input or a parent changes. During a
 * WalkScope the component lists are checked once and the search for moved ancestors is skipped, so
 * the hierarchy should stay unchanged until it ends.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/resources/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

namespace {

// One number covers all nodes: raising it makes every cached size stale without visiting the tree,
// and each node recomputes when rect() is next called on it.
uint64_t gSizeVersion = 1;
uint64_t gWalk = 0;       // the walk in progress, 0 for none
// Never reset, so a mark left on a node by an earlier walk cannot match a later one. The first
// walk is 1, which leaves 0 free for "none".
uint64_t gWalkCount = 0;
int gWalkDepth = 0;

// Compares exactly, but treats NaN as equal to NaN. With a plain == a NaN position would look
// moved at every sync and be written again each time.
bool Same(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Each axis has its own weight, and the weight is not clamped: a pivot outside 0 to 1 gives a
// point beyond the anchors.
Vector2 LerpVec(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

}  // namespace

void RectTransform::SizesChanged() { ++gSizeVersion; }

RectTransform::WalkScope::WalkScope() {
    // Only the outermost scope starts a walk. A nested one raises the depth to 2 and keeps the
    // number, so lists already checked stay trusted.
    if (gWalkDepth++ == 0) {
        gWalk = ++gWalkCount;
        SizesChanged();  // a walk trusts what it reads once; it reads everything afresh
    }
}

RectTransform::WalkScope::~WalkScope() {
    if (--gWalkDepth == 0) gWalk = 0;
}

// Keeps the results of the casts for each component, in the object's order, and repeats them only
// when the list has changed. The reference is to the node's own cache, whose entries a later call
// may replace.
const std::vector<RectTransform::ComponentEntry>& RectTransform::uiComponents() const {
    // The test for 0 is needed because a check made outside a walk stores 0 as its mark, which
    // would otherwise match the next time.
    if (gWalk != 0 && componentsCheckedWalk_ == gWalk) return components_;
    componentsCheckedWalk_ = gWalk;
    const GameObject* go = gameObject();
    const size_t n = go->componentCount();
    bool valid = n == components_.size();
    for (size_t i = 0; valid && i < n; ++i) {
        // The live pointer first: only a pointer still in the object's list is read.
        Component* live = go->GetComponentAt(i);
        // The id catches a new component that was allocated at the address of a destroyed one.
        valid = live == components_[i].component && live->instanceId() == components_[i].id;
    }
    if (valid) return components_;
    components_.clear();
    for (size_t i = 0; i < n; ++i) {
        Component* c = go->GetComponentAt(i);
        // A cast that does not apply leaves null, so users of an entry must test the field they
        // need.
        components_.push_back(ComponentEntry{c, c->instanceId(), dynamic_cast<UIBehaviour*>(c),
                                             dynamic_cast<ILayoutElement*>(c), dynamic_cast<Behaviour*>(c),
                                             dynamic_cast<LayoutElement*>(c)});
    }
    return components_;
}

// Returns null for no parent and also for a parent that is a plain Transform; ParentFrame then
// treats the node as a root on the screen.
const RectTransform* RectTransform::parentRect() const {
    const Transform* p = parent();
    if (p != cachedParent_ || (p && p->instanceId() != cachedParentId_)) {
        cachedParent_ = p;
        cachedParentId_ = p ? p->instanceId() : 0;
        cachedParentRect_ = dynamic_cast<const RectTransform*>(p);
        SizesChanged();
    }
    return cachedParentRect_;
}

void RectTransform::ParentFrame(Vector2& size, Vector2& pivot, bool& root) const {
    if (auto* p = parentRect()) {
        size = p->size();
        pivot = p->pivot();
        root = false;
    } else {
        size = Canvas::screenSize();
        pivot = Vector2::zero;
        root = true;
    }
}

Vector2 RectTransform::AnchorReference(Vector2 parentSize, Vector2 parentPivot, bool root) const {
    // The parent's rectangle in its local space starts at -pivot * size; a root's parent is the
    // screen, whose origin is its bottom left corner.
    Vector2 parentMin = root ? Vector2::zero : Vector2(-parentPivot.x * parentSize.x, -parentPivot.y * parentSize.y);
    // With spread anchors the pivot picks the point between them. Anchors 0 and 1 with pivot 0.25
    // give 0.25; in a parent 200 wide with pivot 0.5 that is -100 + 50 = -50.
    Vector2 anchor = LerpVec(anchorMin_, anchorMax_, pivot_);
    return {parentMin.x + parentSize.x * anchor.x, parentMin.y + parentSize.y * anchor.y};
}

// Say the reference x is 50 and the anchored x 10, so the node was placed at 60. If it is then
// moved to 75, the anchored x becomes 25. If instead the reference shifts to 80, the node is
// written to 90. Before the first placement the local position is ignored.
void RectTransform::SyncWithin(Vector2 parentSize, Vector2 parentPivot, bool root) const {
    const Vector3 local = localPosition();
    const Vector2 ref = AnchorReference(parentSize, parentPivot, root);
    if (placed_ && (!Same(local.x, placedLocal_.x) || !Same(local.y, placedLocal_.y))) {
        // Moved directly since it was last placed: that move decides the anchored position.
        anchoredPosition_ = Vector2(local.x - ref.x, local.y - ref.y);
    }
    const Vector2 want(ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y);
    if (!Same(want.x, local.x) || !Same(want.y, local.y)) {
        const_cast<RectTransform*>(this)->SetLocalPosition(Vector3(want.x, want.y, local.z));
    }
    placedLocal_ = want;
    placed_ = true;
}

void RectTransform::SyncSelf() const {
    Vector2 size, pivot;
    bool root;
    ParentFrame(size, pivot, root);
    SyncWithin(size, pivot, root);
}

// Unlike SyncWithin it does not look for a direct move, and would overwrite one. Setters that keep
// the anchored position therefore sync before they change an anchor or the pivot.
void RectTransform::Place() const {
    Vector2 size, pivot;
    bool root;
    ParentFrame(size, pivot, root);
    const Vector2 ref = AnchorReference(size, pivot, root);
    const Vector3 local = localPosition();
    const Vector2 want(ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y);
    if (!Same(want.x, local.x) || !Same(want.y, local.y)) {
        const_cast<RectTransform*>(this)->SetLocalPosition(Vector3(want.x, want.y, local.z));
    }
    placedLocal_ = want;
    placed_ = true;
}

// World points pass through every ancestor, so each local position up the chain must be current,
// not just this node's. The chain ends at the first parent without a rectangle.
void RectTransform::SyncPlacement() const {
    std::vector<const RectTransform*> chain;
    for (const RectTransform* rt = this; rt; rt = rt->parentRect()) chain.push_back(rt);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->SyncSelf();
}

// Reading can write: a direct move is taken into the field first, and the transform is moved if
// its reference point has shifted.
Vector2 RectTransform::anchoredPosition() const {
    SyncSelf();
    return anchoredPosition_;
}

void RectTransform::SetAnchorMin(Vector2 value) {
    SyncSelf();
    // Must compare before the assignment. The size delta is kept, so the size follows the anchors:
    // in a parent 200 wide, moving the minimum from 0 to 0.5 takes 100 off the width.
    if (!Same(value.x, anchorMin_.x) || !Same(value.y, anchorMin_.y)) SizesChanged();
    anchorMin_ = value;
    Place();
}

void RectTransform::SetAnchorMax(Vector2 value) {
    SyncSelf();
    if (!Same(value.x, anchorMax_.x) || !Same(value.y, anchorMax_.y)) SizesChanged();
    anchorMax_ = value;
    Place();
}

// Stores both anchors before placing, so the transform never gets a position computed from one new
// and one old anchor.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    SyncSelf();
    if (!Same(min.x, anchorMin_.x) || !Same(min.y, anchorMin_.y) || !Same(max.x, anchorMax_.x) ||
        !Same(max.y, anchorMax_.y)) {
        SizesChanged();
    }
    anchorMin_ = min;
    anchorMax_ = max;
    Place();
}

// Leaves the size version alone because the size does not depend on the pivot; rect() applies the
// pivot on each call.
void RectTransform::SetPivot(Vector2 value) {
    SyncSelf();
    pivot_ = value;
    Place();
}

// Needs no Place: the reference point depends on the parent, anchors and pivot, not on this node's
// size.
void RectTransform::SetSizeDelta(Vector2 value) {
    SyncSelf();
    if (!Same(value.x, sizeDelta_.x) || !Same(value.y, sizeDelta_.y)) SizesChanged();
    sizeDelta_ = value;
}

// Needs no sync first, since the new value replaces whatever a direct move would have given.
void RectTransform::SetAnchoredPosition(Vector2 value) {
    anchoredPosition_ = value;
    Place();
}

// The lower left corner measured from the anchorMin point; offsetMax is the upper right from
// anchorMax. Anchored 0, size delta -20 and pivot 0.5 give 10 and -10, a margin of 10 on both
// sides.
Vector2 RectTransform::offsetMin() const {
    Vector2 p = anchoredPosition();
    return {p.x - sizeDelta_.x * pivot_.x, p.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
    Vector2 p = anchoredPosition();
    return {p.x + sizeDelta_.x * (1.0f - pivot_.x), p.y + sizeDelta_.y * (1.0f - pivot_.y)};
}

// Moves the lower left corner and keeps offsetMax. Going from 10 to 30 with pivot 0.5 turns size
// delta -20 into -40 and anchored 0 into 10, so offsetMax is still 10 - 20 = -10. The offsetMin()
// call also takes in a direct move.
void RectTransform::SetOffsetMin(Vector2 value) {
    Vector2 offset = value - offsetMin();
    if (offset.x != 0 || offset.y != 0) SizesChanged();
    sizeDelta_ -= offset;
    anchoredPosition_ += Vector2(offset.x * (1.0f - pivot_.x), offset.y * (1.0f - pivot_.y));
    Place();
}

void RectTransform::SetOffsetMax(Vector2 value) {
    Vector2 offset = value - offsetMax();
    if (offset.x != 0 || offset.y != 0) SizesChanged();
    sizeDelta_ += offset;
    anchoredPosition_ += Vector2(offset.x * pivot_.x, offset.y * pivot_.y);
    Place();
}

// Fills the parent exactly. The pivot is kept, and no sync is needed because the old position is
// discarded.
void RectTransform::Stretch() {
    SizesChanged();
    anchorMin_ = Vector2::zero;
    anchorMax_ = Vector2::one;
    sizeDelta_ = Vector2::zero;
    anchoredPosition_ = Vector2::zero;
    Place();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int a = static_cast<int>(axis);
    // The size formula of rect() solved for the delta: parent 200, anchors 0 to 0.5 and a wanted
    // size of 150 give 150 - 100 = 50.
    const float next = size - parentSize()[a] * (anchorMax_[a] - anchorMin_[a]);
    if (!Same(next, sizeDelta_[a])) SizesChanged();
    sizeDelta_[a] = next;
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Vector2 psize, ppivot;
    bool root;
    ParentFrame(psize, ppivot, root);
    // Takes in a direct move before placed_ is cleared below; otherwise a move on the other axis,
    // whose anchored position is kept, would be lost.
    SyncWithin(psize, ppivot, root);
    const int a = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    if (!Same(anchorMin_[a], anchor) || !Same(anchorMax_[a], anchor) || !Same(sizeDelta_[a], size)) SizesChanged();
    anchorMin_[a] = anchor;
    anchorMax_[a] = anchor;
    sizeDelta_[a] = size;
    // Right edge, inset 10, size 50 and pivot 0.5 give -10 - 25 = -35, so the node's right side
    // ends 10 inside the parent's.
    anchoredPosition_[a] = end ? -inset - size * (1.0f - pivot_[a]) : inset + size * pivot_[a];
    placed_ = false;  // the anchored position decides
    SyncWithin(psize, ppivot, root);
}

void RectTransform::Serialize(Fields& f) {
    Vector2 position = anchoredPosition();
    f("anchorMin", anchorMin_);
    f("anchorMax", anchorMax_);
    f("pivot", pivot_);
    f("sizeDelta", sizeDelta_);
    f("anchoredPosition", position);
    // Placement uses the anchors and pivot, so it must follow the reading of all the fields above.
    if (f.reading()) {
        SizesChanged();
        SetAnchoredPosition(position);
    }
}

Vector2 RectTransform::parentSize() const {
    if (auto* p = parentRect()) return p->size();
    return Canvas::screenSize();
}

Rect RectTransform::rect() const {
    const RectTransform* p = parentRect();  // notices a new parent first
    if (gWalk == 0) {
        // Outside a walk an ancestor may have moved to another parent since the sizes were kept:
        // asking each for its parent notices that.
        const RectTransform* a = p;
        while (a) a = a->parentRect();
    }
    if (sizeVersion_ != gSizeVersion) {
        const Vector2 ps = p ? p->size() : Canvas::screenSize();
        // Anchors 0.25 to 0.75 in a parent 200 wide with size delta -20 give 100 - 20 = 80.
        size_ = Vector2(ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x, ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y);
        sizeVersion_ = gSizeVersion;
    }
    // Local space has its origin at the pivot: width 80 with pivot 0.25 runs from -20 to 60.
    return Rect(-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y);
}

// Order is lower left, upper left, upper right, lower right in local space. The sync comes first
// because TransformPoint works from the stored transforms.
void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    SyncPlacement();
    const Rect r = rect();
    corners[0] = TransformPoint(Vector3(r.xMin(), r.yMin(), 0));
    corners[1] = TransformPoint(Vector3(r.xMin(), r.yMax(), 0));
    corners[2] = TransformPoint(Vector3(r.xMax(), r.yMax(), 0));
    corners[3] = TransformPoint(Vector3(r.xMax(), r.yMin(), 0));
}

// The upright box around the four corners, so it is larger than a rotated node: a square of 100
// turned by 45 degrees gives about 141.
Rect RectTransform::worldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    float xmin = c[0].x, xmax = c[0].x, ymin = c[0].y, ymax = c[0].y;
    for (int i = 1; i < 4; ++i) {
        xmin = std::min(xmin, c[i].x);
        xmax = std::max(xmax, c[i].x);
        ymin = std::min(ymin, c[i].y);
        ymax = std::max(ymax, c[i].y);
    }
    return Rect::MinMaxRect(xmin, ymin, xmax, ymax);
}

Vector2 RectTransform::worldCenter() const {
    SyncPlacement();
    const Vector3 c = TransformPoint(Vector3(rect().center().x, rect().center().y, 0));
    return {c.x, c.y};
}

bool RectTransform::ScreenPointToLocal(Vector2 point, Vector2& local) const {
    SyncPlacement();
    // The screen looks straight along z: solve origin + u * ex + v * ey = point in x and y.
    const Vector3 o = TransformPoint(Vector3(0, 0, 0));
    const Vector3 ex = TransformPoint(Vector3(1, 0, 0)) - o;
    const Vector3 ey = TransformPoint(Vector3(0, 1, 0)) - o;
    const float det = ex.x * ey.y - ey.x * ex.y;
    // The node is edge-on to the screen or scaled to nothing, so no single local point matches;
    // `local` is left unset.
    if (std::fabs(det) < 1e-12f) return false;
    const float px = point.x - o.x, py = point.y - o.y;
    // Cramer's rule. At scale 2, ex is (2, 0), ey is (0, 2) and det is 4; a point (10, 6) from the
    // origin gives (20 / 4, 12 / 4) = (5, 3).
    local = Vector2((px * ey.y - ey.x * py) / det, (ex.x * py - px * ex.y) / det);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 point) const {
    Vector2 local;
    if (!ScreenPointToLocal(point, local)) return false;
    const Rect r = rect();
    // Tested in local space, so rotation and scale are respected. All four edges count as inside,
    // so a point on the border shared by two nodes is in both.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine
