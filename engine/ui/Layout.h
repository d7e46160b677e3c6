/*
 * Declares the interface through which components report sizes, the controllers that turn those
 * sizes into rectangles, and the static calls that start a layout. Code shared by both directions
 * takes an axis argument, 0 for width and 1 for height, so one routine serves two passes. A layout
 * group has both roles: it reports totals as an element, then arranges its children as a
 * controller. The inline setters only store their value, so a changed setting reaches the
 * rectangles at the next rebuild.
 */
#pragma once
// Automatic layout. Elements (texts, images, layout elements, layout groups) report minimum,
// preferred and flexible sizes; controllers (layout groups, content-size fitters) set rectangles
// from them. A rebuild runs the widths first (sizes bottom up, then rectangles top down), then the
// heights, so a wrapped text knows its width before it reports its height.
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

// Only pointers and references to these types appear here, so a forward declaration is enough.
// Code that calls into a RectTransform must include its header.
class RectTransform;
class Fields;

// The order gives three rows of three: value % 3 is the column and value / 3 the row. MiddleRight
// is 5, so row 1, column 2. Reordering the names changes these numbers.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    // Fields handles loading and saving through the same call; f.reading() tells the two apart, as
    // RectTransform::Serialize shows.
    void Serialize(Fields& f);
};

// Sizes a component reports for layout; a negative value means "no opinion".
class ILayoutElement {
public:
    // The interface is not derived from Component, so RectTransform::uiComponents() reaches it
    // with a dynamic_cast from the component.
    virtual ~ILayoutElement() = default;
    // Empty by default, so an element whose sizes are plain stored numbers, such as LayoutElement,
    // has nothing to override.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    virtual int layoutPriority() const { return 0; }
};

// Merges the reports of several components on one object into one number. Two elements of priority
// 0 with minimums 30 and 50 give 50; add one of priority 1 with minimum 20 and the result is 20.
class LayoutUtility {
public:
    // Over the enabled layout elements of the object: the highest priority wins, the largest value
    // among equals; 0 when none has an opinion. Preferred is at least min. axis: 0 width, 1 height.
    static float GetMinSize(const RectTransform* rect, int axis);
    // The three at once.
    static void GetSizes(const RectTransform* rect, int axis, float& min, float& preferred, float& flexible);
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    static float GetPreferredWidth(const RectTransform* rect) { return GetPreferredSize(rect, 0); }
    static float GetPreferredHeight(const RectTransform* rect) { return GetPreferredSize(rect, 1); }
};

// Reports exactly the numbers stored in it, whatever the object contains or shows.
class LayoutElement : public UIBehaviour, public ILayoutElement {
public:
    LayoutElement() : UIBehaviour(kOther) {}
    bool ignoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool value) { ignoreLayout_ = value; }
    void SetMinWidth(float v) { minWidth_ = v; }
    void SetMinHeight(float v) { minHeight_ = v; }
    void SetPreferredWidth(float v) { preferredWidth_ = v; }
    void SetPreferredHeight(float v) { preferredHeight_ = v; }
    void SetFlexibleWidth(float v) { flexibleWidth_ = v; }
    void SetFlexibleHeight(float v) { flexibleHeight_ = v; }
    void SetLayoutPriority(int v) { layoutPriority_ = v; }

    float minWidth() const override { return minWidth_; }
    float preferredWidth() const override { return preferredWidth_; }
    float flexibleWidth() const override { return flexibleWidth_; }
    float minHeight() const override { return minHeight_; }
    float preferredHeight() const override { return preferredHeight_; }
    float flexibleHeight() const override { return flexibleHeight_; }
    int layoutPriority() const override { return layoutPriority_; }
    void Serialize(Fields& f) override;

private:
    // When true, the parent's layout group leaves this object out of rectChildren(), so it takes
    // no part in the group's arrangement.
    bool ignoreLayout_ = false;
    // These start at -1, not 0, because 0 is a real size: it would claim "no width" rather than
    // leave the answer to the other elements.
    float minWidth_ = -1, minHeight_ = -1;
    float preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
    // One above the ILayoutElement default, so a size set here beats a layout group on the same
    // object. If the group prefers 80 and this prefers 120, the result is 120.
    int layoutPriority_ = 1;
};

// A component that sets rectangles during a rebuild.
class LayoutController : public UIBehaviour {
public:
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    // Fitters size their own rectangle and run before the groups on the same object.
    virtual bool controlsSelf() const { return false; }
    // Its layout sizes, when it reports them (a layout group).
    virtual ILayoutElement* asLayoutElement() { return nullptr; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Passing the kind here gives every derived group and fitter the same tag, while LayoutElement
    // registers as kOther.
    LayoutController() : UIBehaviour(kLayoutController) {}
};

class LayoutGroup : public LayoutController, public ILayoutElement {
public:
    const RectOffset& padding() const { return padding_; }
    void SetPadding(const RectOffset& padding) { padding_ = padding; }
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor alignment) { childAlignment_ = alignment; }

    void CalculateLayoutInputHorizontal() override;
    // Converting `this` yields the ILayoutElement base directly, so a caller holding a
    // LayoutController needs no dynamic_cast.
    ILayoutElement* asLayoutElement() override { return this; }
    // The six size getters compute nothing. They return the stored totals, which are only as fresh
    // as the last calculation for that axis.
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }
    void Serialize(Fields& f) override;

protected:
    // Active children with a rectangle that do not ignore layout, in sibling order.
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }
    void CollectChildren();
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos);
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);

    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;

private:
    // Borrowed pointers: the vector does not delete the children, and an entry must not be used
    // after its child is destroyed.
    std::vector<RectTransform*> rectChildren_;
    // Component 0 holds the width total and 1 the height total, matching the axis argument.
    Vector2 totalMin_, totalPreferred_, totalFlexible_;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void SetSpacing(float v) { spacing_ = v; }
    bool childForceExpandWidth() const { return childForceExpandWidth_; }
    void SetChildForceExpandWidth(bool v) { childForceExpandWidth_ = v; }
    bool childForceExpandHeight() const { return childForceExpandHeight_; }
    void SetChildForceExpandHeight(bool v) { childForceExpandHeight_ = v; }
    bool childControlWidth() const { return childControlWidth_; }
    void SetChildControlWidth(bool v) { childControlWidth_ = v; }
    bool childControlHeight() const { return childControlHeight_; }
    void SetChildControlHeight(bool v) { childControlHeight_ = v; }
    bool reverseArrangement() const { return reverseArrangement_; }
    void SetReverseArrangement(bool v) { reverseArrangement_ = v; }
    void Serialize(Fields& f) override;

protected:
    // isVertical is the direction of stacking and axis the dimension being handled. The two agree
    // for (0, false) and (1, true), where children follow one another; for (0, true) and (1,
    // false) the pass runs across the stack.
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;
    float spacing_ = 0;
    bool childForceExpandWidth_ = true;
    bool childForceExpandHeight_ = true;
    bool childControlWidth_ = true;
    bool childControlHeight_ = true;
    bool reverseArrangement_ = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    // isVertical stays false for both axes because it describes the group, not the pass: widths
    // run along the row, heights across it.
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    // Here the width pass is the one across the stack, and the height pass below runs along it.
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

// Has a single cell size for the whole grid, and a spacing per axis where the row and column
// groups have one number.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    const Vector2& cellSize() const { return cellSize_; }
    void SetCellSize(Vector2 v) { cellSize_ = v; }
    const Vector2& spacing() const { return spacing_; }
    void SetSpacing(Vector2 v) { spacing_ = v; }
    Corner startCorner() const { return startCorner_; }
    void SetStartCorner(Corner v) { startCorner_ = v; }
    Axis startAxis() const { return startAxis_; }
    void SetStartAxis(Axis v) { startAxis_ = v; }
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint v) { constraint_ = v; }
    int constraintCount() const { return constraintCount_; }
    // At least 1.
    void SetConstraintCount(int v) { constraintCount_ = v < 1 ? 1 : v; }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }
    void Serialize(Fields& f) override;

private:
    void SetCellsAlongAxis(int axis);
    Vector2 cellSize_{100, 100};
    Vector2 spacing_;
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    // The setter turns 0 or -3 into 1, so a count set through it is never zero or negative.
    int constraintCount_ = 2;
};

// Changes the rectangle of its own object and reports no sizes, so asLayoutElement() stays null.
// It has to run before a group on the same object, because the group arranges children inside the
// rectangle that the fitter sets.
class ContentSizeFitter : public LayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit() const { return horizontalFit_; }
    void SetHorizontalFit(FitMode mode) { horizontalFit_ = mode; }
    FitMode verticalFit() const { return verticalFit_; }
    void SetVerticalFit(FitMode mode) { verticalFit_ = mode; }

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    bool controlsSelf() const override { return true; }
    void Serialize(Fields& f) override;

private:
    void Fit(int axis);
    // Both axes start unconstrained, so each must be given a mode before the fitter asks for a
    // minimum or preferred size there.
    FitMode horizontalFit_ = FitMode::Unconstrained;
    FitMode verticalFit_ = FitMode::Unconstrained;
};

// Has no fields of its own. As the setters above only store, code that needs the new rectangles at
// once after a change calls ForceRebuildLayoutImmediate.
class LayoutRebuilder {
public:
    // Lays out `root` and everything below it now (a disabled controller is skipped).
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    // Lays out every UI tree now.
    static void RebuildAll();
    // Layout runs in full before every hit test, dump and canvas update; kept for callers that ask.
    static void MarkLayoutForRebuild(RectTransform* rect);
};

}  // namespace engine
