/*
 * Sizes and places UI rectangles in four passes over the enabled layout controllers. The
 * horizontal inputs are measured from the deepest object up, then widths are set from the top
 * down, and the same is done for heights, so that a height may depend on a final width.
 * Controllers register themselves in a shared list while enabled, and the rebuild takes its work
 * from there. Groups gather their children in the horizontal input pass, store totals per axis,
 * and share out their rectangle from those totals. A fitter instead sizes its own rectangle from
 * the measured elements on its object.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/resources/Fields.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Handles: a subclass that skips OnDisable leaves no dangling entry.
std::vector<Ref<LayoutController>>& controllers() {
    // Allocated once and not deleted, so a controller that unregisters during static destruction
    // still finds a live list.
    static auto* list = new std::vector<Ref<LayoutController>>;
    return *list;
}

// GetSizes casts 0, 1 and 2 to this type to match its output array, so the order of the values
// matters.
enum class Prop { Min, Preferred, Flexible };

// Axis 0 is horizontal and any other value vertical; a negative result means the element has no
// say in that property.
float Select(const ILayoutElement& e, Prop prop, int axis) {
    switch (prop) {
        case Prop::Min: return axis == 0 ? e.minWidth() : e.minHeight();
        case Prop::Preferred: return axis == 0 ? e.preferredWidth() : e.preferredHeight();
        case Prop::Flexible: return axis == 0 ? e.flexibleWidth() : e.flexibleHeight();
    }
    return -1;
}

// The highest layout priority wins, and among equal priorities the largest value. With 40 and 60
// at priority 0 and -1 at priority 1 the result is 60, because the negative value is dropped
// before it can raise maxPriority. The fallback comes back when the rectangle is null or no
// element gives a value.
float LayoutProperty(const RectTransform* rect, Prop prop, int axis, float fallback) {
    if (!rect) return fallback;
    float value = fallback;
    int maxPriority = INT_MIN;
    for (const RectTransform::ComponentEntry& entry : rect->uiComponents()) {
        ILayoutElement* element = entry.layout;
        if (!element) continue;
        // An entry without a behaviour has no enabled state to ask for, so it counts as active.
        if (entry.behaviour && !entry.behaviour->isActiveAndEnabled()) continue;
        const int priority = element->layoutPriority();
        if (priority < maxPriority) continue;
        const float v = Select(*element, prop, axis);
        if (v < 0) continue;
        if (priority > maxPriority) {
            maxPriority = priority;
            value = v;
        } else if (v > value) {
            value = v;
        }
    }
    return value;
}

// Counts the transform itself, so a root has depth 1 and null has depth 0.
int Depth(const Transform* t) {
    int d = 0;
    for (; t; t = t->parent()) ++d;
    return d;
}

// A null root takes in all enabled controllers; otherwise those for which IsChildOf(root) holds.
// The items keep raw pointers taken from the handles, so the controllers must stay alive until the
// last pass is done.
void Rebuild(RectTransform* root) {
    RectTransform::WalkScope walk;
    struct Item {
        LayoutController* controller;
        int depth;
    };
    std::vector<Item> items;
    for (const Ref<LayoutController>& ref : controllers()) {
        LayoutController* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (root && !c->transform()->IsChildOf(root)) continue;
        if (!c->rectTransform()) continue;
        items.push_back({c, Depth(c->transform())});
    }
    if (items.empty()) return;
    // Deepest first for the sizes, so a group reads its child groups' totals.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
    auto inputs = [&](int axis) {
        for (const Item& item : items) {
            if (ILayoutElement* e = item.controller->asLayoutElement()) {
                axis == 0 ? e->CalculateLayoutInputHorizontal() : e->CalculateLayoutInputVertical();
            }
        }
    };
    // Top down for the rectangles; on one object the fitter first.
    std::vector<Item> down = items;
    // The fitter changes the size of the object's own rectangle, and a group on the same object
    // then reads that size as the space to divide among its children.
    std::stable_sort(down.begin(), down.end(), [](const Item& a, const Item& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.controller->controlsSelf() && !b.controller->controlsSelf();
    });
    auto set = [&](int axis) {
        for (const Item& item : down) {
            // Asked again here because the items were gathered before the passes began, and an
            // earlier step may have switched a controller off.
            if (!item.controller->isActiveAndEnabled()) continue;
            axis == 0 ? item.controller->SetLayoutHorizontal() : item.controller->SetLayoutVertical();
        }
    };
    // The order of these four calls matters. The first also makes the groups collect their
    // children, which the other three reuse, and the vertical inputs may read widths that the
    // second has just set, as a grid does to count its columns.
    inputs(0);
    set(0);
    inputs(1);
    set(1);
}

}  // namespace

// Writes 0 for a property that no element supplies, and for all three when the rectangle is null.
void LayoutUtility::GetSizes(const RectTransform* rect, int axis, float& min, float& preferred, float& flexible) {
    min = 0;
    preferred = 0;
    flexible = 0;
    if (!rect) return;
    // One pass over the elements for the three values, each chosen as LayoutProperty does.
    int priority[3] = {INT_MIN, INT_MIN, INT_MIN};
    // Each property keeps its own winning priority, so an element may decide the minimum while
    // leaving the preferred size to one of lower priority.
    float* out[3] = {&min, &preferred, &flexible};
    for (const RectTransform::ComponentEntry& entry : rect->uiComponents()) {
        ILayoutElement* element = entry.layout;
        if (!element) continue;
        if (entry.behaviour && !entry.behaviour->isActiveAndEnabled()) continue;
        const int p = element->layoutPriority();
        for (int k = 0; k < 3; ++k) {
            if (p < priority[k]) continue;
            const float v = Select(*element, static_cast<Prop>(k), axis);
            if (v < 0) continue;
            if (p > priority[k]) {
                priority[k] = p;
                *out[k] = v;
            } else if (v > *out[k]) {
                *out[k] = v;
            }
        }
    }
    // Keeps preferred at or above min; the groups rely on this when they interpolate between the
    // two.
    preferred = std::max(min, preferred);
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) { return LayoutProperty(rect, Prop::Min, axis, 0); }

// Never less than the minimum, so an element that asks for min 50 and preferred 30 gets 50.
float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    return std::max(LayoutProperty(rect, Prop::Min, axis, 0), LayoutProperty(rect, Prop::Preferred, axis, 0));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return LayoutProperty(rect, Prop::Flexible, axis, 0);
}

void LayoutController::OnEnable() {
    // Dropping any earlier handle to this controller before adding it keeps it in the list once,
    // and dead handles are cleared on the way.
    std::erase_if(controllers(), [this](const Ref<LayoutController>& c) { return !c || c.get() == this; });
    controllers().push_back(this);
}

void LayoutController::OnDisable() {
    std::erase_if(controllers(), [this](const Ref<LayoutController>& c) { return !c || c.get() == this; });
}

// --- LayoutGroup ---

void LayoutGroup::CollectChildren() {
    // The list is rebuilt from nothing and holds plain pointers, so it is only good for the
    // rebuild that collected it.
    rectChildren_.clear();
    const Transform* t = transform();
    for (size_t i = 0; i < t->childCount(); ++i) {
        Transform* child = t->GetChild(i);
        // Tests the child's own switch, not the state of its parents, so a child that is hidden
        // only through a parent is still collected.
        if (!child->gameObject()->activeSelf()) continue;
        auto* rt = dynamic_cast<RectTransform*>(child);
        if (!rt) continue;
        bool ignore = false;
        for (const RectTransform::ComponentEntry& entry : rt->uiComponents()) {
            // One enabled layout element that asks to be ignored is enough to leave the child out,
            // whatever the others say.
            if (entry.layoutElement && entry.layoutElement->enabled() && entry.layoutElement->ignoreLayout()) ignore = true;
        }
        if (!ignore) rectChildren_.push_back(rt);
    }
}

// Subclasses call this before they measure, since their totals are computed from the collected
// children.
void LayoutGroup::CalculateLayoutInputHorizontal() { CollectChildren(); }

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

// Reads the anchor as a cell of a 3 by 3 grid counted row by row, and returns 0, 0.5 or 1. Value 5
// gives 5 % 3 = 2, so 1 horizontally, and 5 / 3 = 1 in whole numbers, so 0.5 vertically.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment_);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

// Places a block of content by the alignment, counted from the left or top edge. With size 200,
// padding 10 on both sides and content of 100, the surplus is 80, and centring gives 10 + 40 = 50.
// Content that is too large makes the surplus negative, so a centred block spills over both ends.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
    const float available = rectTransform()->size()[axis];
    const float surplus = available - required;
    return (axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    // Takes the child's sizeDelta as its size, so the child is moved and not resized.
    SetChildAlongAxis(child, axis, pos, child->sizeDelta()[axis]);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    // The position is an inset from the left or top edge, so larger values go right or down.
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

// --- HorizontalOrVerticalLayoutGroup ---

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    // A child whose size is not controlled is rigid: its present size serves as both minimum and
    // preferred, and it has no flexible share of its own.
    if (controlSize) {
        LayoutUtility::GetSizes(child, axis, min, preferred, flexible);
    } else {
        min = child->sizeDelta()[axis];
        preferred = min;
        flexible = 0;
    }
    // Forced expansion gives a child at least one share of the surplus, but keeps a larger share
    // it asked for.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = axis == 0 ? padding_.horizontal() : padding_.vertical();
    const bool controlSize = axis == 0 ? childControlWidth_ : childControlHeight_;
    const bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when the axis measured is the one across the stacking direction: the width of a
    // vertical group or the height of a horizontal one. There the largest child decides; along the
    // stacking direction the children add up.
    const bool alongOtherAxis = isVertical != (axis == 1);
    const auto& children = rectChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // The loop adds a spacing after each child, so the last one is taken back. With padding 20,
    // spacing 5 and minimums 30 and 40, the sum is 20 + 35 + 45 - 5 = 95. Without children nothing
    // was added, hence the check.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = rectTransform()->size()[axis];
    const bool controlSize = axis == 0 ? childControlWidth_ : childControlHeight_;
    const bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    const float alignmentOnAxis = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    // A copy, so that reversing does not disturb the collected order, which the other axis still
    // needs.
    std::vector<RectTransform*> children = rectChildren();
    if (reverseArrangement_) std::reverse(children.begin(), children.end());
    if (alongOtherAxis) {
        const float innerSize = size - (axis == 0 ? padding_.horizontal() : padding_.vertical());
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            // A flexible child fills the inner size, while another stops at its preferred size.
            // With inner size 100, min 20 and preferred 60 the result is 60, or 100 if the child
            // is flexible. Both upper bounds are raised to min because std::clamp requires that
            // the upper bound is not below the lower one.
            const float required = std::clamp(innerSize, min, flexible > 0 ? std::max(min, size) : std::max(min, preferred));
            const float startOffset = GetStartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(child, axis, startOffset, required);
            } else {
                // The child keeps its size and is aligned inside the space worked out for it.
                const float offsetInCell = (required - child->sizeDelta()[axis]) * alignmentOnAxis;
                SetChildAlongAxis(child, axis, startOffset + offsetInCell);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding_.left : padding_.top;
    float itemFlexibleMultiplier = 0;
    const float totalPref = axis == 0 ? preferredWidth() : preferredHeight();
    const float totalMin = axis == 0 ? minWidth() : minHeight();
    const float totalFlex = axis == 0 ? flexibleWidth() : flexibleHeight();
    const float surplus = size - totalPref;
    if (surplus > 0) {
        if (totalFlex == 0) {
            // With nobody to take the surplus, the whole row or column moves by the alignment. The
            // padding is taken off first because GetStartOffset adds it again.
            pos = GetStartOffset(axis, totalPref - (axis == 0 ? padding_.horizontal() : padding_.vertical()));
        } else {
            // The space for one flexible unit: a surplus of 60 over shares of 1 and 2 gives the
            // children 20 and 40 more.
            itemFlexibleMultiplier = surplus / totalFlex;
        }
    }
    float minMaxLerp = 0;
    // Tells how far the available size lies between the total minimum and the total preferred
    // size. Size 150 between 100 and 200 gives 0.5, so a child with min 40 and preferred 80 gets
    // 60. The check avoids dividing by zero when the totals are equal.
    if (totalMin != totalPref) minMaxLerp = std::clamp((size - totalMin) / (totalPref - totalMin), 0.0f, 1.0f);
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        float childSize = min + (preferred - min) * minMaxLerp;
        childSize += flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            // The child keeps its own size inside the cell: a child of 50 in a cell of 80,
            // centred, is moved by 15.
            const float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignmentOnAxis;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        // Advances by the size of the cell, not of the child, so uncontrolled children still
        // occupy their full share.
        pos += childSize + spacing_;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
// Does not collect again; it uses the children found in the horizontal pass.
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }

// --- GridLayoutGroup ---

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(rectChildren().size());
    int minColumns = 0, preferredColumns = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        // Rounds up so that all children fit: 7 children in 3 rows need 3 columns. The small
        // subtraction keeps a quotient a hair above a whole number from adding an empty column.
        minColumns = preferredColumns = static_cast<int>(std::ceil(count / static_cast<float>(constraintCount_) - 0.001f));
    } else {
        // Without a constraint the grid can shrink to one column and prefers a nearly square
        // shape: 10 children give 4 columns.
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const float pad = padding_.horizontal();
    // There is one gap fewer than there are columns: 3 columns of 100 with spacing 10 take 330 -
    // 10 = 320 plus padding. The flexible value -1 leaves that property undecided.
    SetLayoutInputForAxis(pad + (cellSize_.x + spacing_.x) * minColumns - spacing_.x,
                          pad + (cellSize_.x + spacing_.x) * preferredColumns - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(rectChildren().size());
    int minRows = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(count / static_cast<float>(constraintCount_) - 0.001f));
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        // The width is already final here, as the horizontal pass has set it. Adding one spacing
        // makes up for the missing last gap: width 320 without padding, cell 100 and spacing 10
        // give 330 / 110 = 3 columns. The 0.001 keeps an exact fit from losing a column to
        // rounding.
        const float width = rectTransform()->size().x;
        const int cellCountX = std::max(1, static_cast<int>(std::floor((width - padding_.horizontal() + spacing_.x + 0.001f) /
                                                                      (cellSize_.x + spacing_.x))));
        minRows = static_cast<int>(std::ceil(count / static_cast<float>(cellCountX)));
    }
    const float minSpace = padding_.vertical() + (cellSize_.y + spacing_.y) * minRows - spacing_.y;
    // Minimum and preferred are the same, because the number of rows follows from the columns or
    // the constraint.
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

// Both coordinates are placed in the vertical call, because the arrangement may depend on the
// rectangle's height, which is not yet set during the horizontal one.
void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = rectChildren();
    const int count = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes only; the positions follow with the heights.
        for (RectTransform* child : children) {
            SetChildAlongAxis(child, 0, 0, cellSize_.x);
            SetChildAlongAxis(child, 1, 0, cellSize_.y);
        }
        return;
    }
    // Besides saving work, this guarantees that the upper bounds of the clamps below are at least
    // 1.
    if (count == 0) return;
    const Vector2 size = rectTransform()->size();
    int cellCountX = 1, cellCountY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellCountX = constraintCount_;
        // Whole division rounded up, so 7 children in 3 columns make 3 rows; a single row is
        // enough when they all fit.
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellCountY = constraintCount_;
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        // Cells that take up no room never fill a row, so their number is left unbounded; the
        // clamps below bring it down to the number of children.
        cellCountX = cellSize_.x + spacing_.x <= 0
                         ? INT_MAX
                         : std::max(1, static_cast<int>(std::floor((size.x - padding_.horizontal() + spacing_.x + 0.001f) /
                                                                   (cellSize_.x + spacing_.x))));
        cellCountY = cellSize_.y + spacing_.y <= 0
                         ? INT_MAX
                         : std::max(1, static_cast<int>(std::floor((size.y - padding_.vertical() + spacing_.y + 0.001f) /
                                                                   (cellSize_.y + spacing_.y))));
    }
    // Splits the corner into two flags: an odd value mirrors the columns, and a value of 2 or 3
    // mirrors the rows.
    const int cornerX = static_cast<int>(startCorner_) % 2;
    const int cornerY = static_cast<int>(startCorner_) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis_ == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Counts only the cells in use, so that the alignment applies to the occupied block. Two
        // children in a row with room for five give a block two cells wide.
        actualX = std::clamp(cellCountX, 1, count);
        actualY = std::clamp(cellCountY, 1, static_cast<int>(std::ceil(count / static_cast<float>(cellsPerMainAxis))));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, count);
        actualX = std::clamp(cellCountX, 1, static_cast<int>(std::ceil(count / static_cast<float>(cellsPerMainAxis))));
    }
    const Vector2 required(actualX * cellSize_.x + (actualX - 1) * spacing_.x,
                           actualY * cellSize_.y + (actualY - 1) * spacing_.y);
    const Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < count; ++i) {
        int posX, posY;
        if (startAxis_ == Axis::Horizontal) {
            // Child 5 with three cells per line lands in column 2 of row 1; when filling by
            // columns, it lands in column 1 of row 2.
            posX = i % cellsPerMainAxis;
            posY = i / cellsPerMainAxis;
        } else {
            posX = i / cellsPerMainAxis;
            posY = i % cellsPerMainAxis;
        }
        // Mirrors within the occupied cells, so with three columns in use, column 0 becomes column
        // 2.
        if (cornerX == 1) posX = actualX - 1 - posX;
        if (cornerY == 1) posY = actualY - 1 - posY;
        SetChildAlongAxis(children[static_cast<size_t>(i)], 0, start.x + (cellSize_.x + spacing_.x) * posX, cellSize_.x);
        SetChildAlongAxis(children[static_cast<size_t>(i)], 1, start.y + (cellSize_.y + spacing_.y) * posY, cellSize_.y);
    }
}

// --- ContentSizeFitter ---

void ContentSizeFitter::Fit(int axis) {
    // The size comes from the elements on the fitter's own object, so a group there must have its
    // totals for this axis before the fitter runs; the input pass sees to that.
    const FitMode mode = axis == 0 ? horizontalFit_ : verticalFit_;
    if (mode == FitMode::Unconstrained) return;
    RectTransform* rt = rectTransform();
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    // The cast relies on the axis enum numbering horizontal as 0 and vertical as 1.
    rt->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

// --- serialized fields ---

void RectOffset::Serialize(Fields& f) {
    // The same calls serve reading and writing, so the quoted names must stay in step with the
    // stored data.
    f("left", left);
    f("right", right);
    f("top", top);
    f("bottom", bottom);
}

void LayoutElement::Serialize(Fields& f) {
    f("ignoreLayout", ignoreLayout_);
    f("minWidth", minWidth_);
    f("minHeight", minHeight_);
    f("preferredWidth", preferredWidth_);
    f("preferredHeight", preferredHeight_);
    f("flexibleWidth", flexibleWidth_);
    f("flexibleHeight", flexibleHeight_);
    f("layoutPriority", layoutPriority_);
}

void LayoutGroup::Serialize(Fields& f) {
    f("padding", padding_);
    f("childAlignment", childAlignment_);
}

void HorizontalOrVerticalLayoutGroup::Serialize(Fields& f) {
    // The base class handles its own fields, so padding and child alignment are not repeated here.
    LayoutGroup::Serialize(f);
    f("spacing", spacing_);
    f("childForceExpandWidth", childForceExpandWidth_);
    f("childForceExpandHeight", childForceExpandHeight_);
    f("childControlWidth", childControlWidth_);
    f("childControlHeight", childControlHeight_);
    f("reverseArrangement", reverseArrangement_);
}

void GridLayoutGroup::Serialize(Fields& f) {
    LayoutGroup::Serialize(f);
    f("cellSize", cellSize_);
    f("spacing", spacing_);
    f("startCorner", startCorner_);
    f("startAxis", startAxis_);
    f("constraint", constraint_);
    f("constraintCount", constraintCount_);
    // Reading fills the member directly, so the loaded count is passed through the setter to be
    // treated like one set from code.
    if (f.reading()) SetConstraintCount(constraintCount_);
}

void ContentSizeFitter::Serialize(Fields& f) {
    f("horizontalFit", horizontalFit_);
    f("verticalFit", verticalFit_);
}

// --- LayoutRebuilder ---

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    // The check matters because a null root would make Rebuild lay out everything.
    if (root) Rebuild(root);
}

void LayoutRebuilder::RebuildAll() { Rebuild(nullptr); }

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform*) {}

}  // namespace engine
