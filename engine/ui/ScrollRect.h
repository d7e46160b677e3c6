#pragma once
// A scroll area: the content rectangle moves inside the viewport under a drag or the wheel, with
// inertia after release, and is kept inside the viewport (Clamped), pulled back to it (Elastic) or
// left free (Unrestricted). Normalized positions: 0 is the left and bottom end, 1 the right and top.
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Fields;

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    ScrollRect() : UIBehaviour(kOther) {}

    RectTransform* content() const { return content_.get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    // The viewport, or this object's own rectangle when none is set.
    RectTransform* viewport() const { return viewport_.get(); }
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    RectTransform* viewRect() const;

    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool v) { horizontal_ = v; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool v) { vertical_ = v; }
    MovementType movementType() const { return movementType_; }
    void SetMovementType(MovementType t) { movementType_ = t; }
    float elasticity() const { return elasticity_; }
    void SetElasticity(float v) { elasticity_ = v; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool v) { inertia_ = v; }
    float decelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float v) { decelerationRate_ = v; }
    float scrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float v) { scrollSensitivity_ = v; }

    const Vector2& velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = Vector2::zero; }
    bool isDragging() const { return dragging_; }

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 0); }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 1); }

    // Raised with the normalized position whenever the content moves.
    UIEvent<Vector2> onValueChanged;

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;
    void LateUpdate() override;
    void OnDisable() override;
    void Serialize(Fields& f) override;

protected:
    // Moves the content (on the enabled axes only) and reports the move.
    void SetContentAnchoredPosition(Vector2 position);
    // Called after every move of the content.
    virtual void OnContentMoved() {}

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    // Content and view bounds in the view's local space.
    void ComputeBounds(Bounds& content, Bounds& view) const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetNormalizedPositionOnAxis(float value, int axis);
    static float RubberDelta(float overStretching, float viewSize);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 1.0f;

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    Vector2 prevPosition_;
    Vector2 settledPosition_;
    Vector2 settledSize_;
    Vector2 settledView_;
    bool settled_ = false;
};

}  // namespace engine
