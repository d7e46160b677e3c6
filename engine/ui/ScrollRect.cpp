/*
 * Scrolls a content rectangle by changing its anchored position and keeps track of how far its
 * edges stray from the view's. The drag and wheel handlers, the normalized position setters and
 * LateUpdate work out a target and pass it to SetContentAnchoredPosition, which writes it and
 * raises the event. CalculateOffset, built on ComputeBounds, gives the correction that brings
 * stray content back. A drag needs the start points stored by OnBeginDrag; LateUpdate turns its
 * movement into velocity and spends that after release.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/resources/Fields.h"

namespace engine {

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport_.get()) return v;
    return rectTransform();
}

// Takes the box around the content's four corners in view space, so rotated content is measured by
// its full extent.
void ScrollRect::ComputeBounds(Bounds& content, Bounds& view) const {
    RectTransform* v = viewRect();
    RectTransform* c = content_.get();
    const Rect vr = v ? v->rect() : Rect();
    view = Bounds{vr.min(), vr.max()};
    // Equal bounds make every offset zero, so callers find nothing to correct when there is no
    // content.
    if (!c || !v) {
        content = view;
        return;
    }
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    bool first = true;
    for (const Vector3& corner : corners) {
        Vector2 local;
        if (!v->ScreenPointToLocal(Vector2(corner.x, corner.y), local)) continue;
        if (first) {
            content = Bounds{local, local};
            first = false;
        } else {
            content.min = Vector2::Min(content.min, local);
            content.max = Vector2::Max(content.max, local);
        }
    }
    if (first) content = view;
    // Content smaller than the view counts as the view's size, placed by its pivot.
    const Vector2 pivot = c->pivot();
    for (int a = 0; a < 2; ++a) {
        const float excess = view.size()[a] - content.size()[a];
        if (excess > 0) {
            // The padding goes on the side away from the pivot. With a view of 0..100, content at
            // 0..40 and pivot 0, excess is 60 and center is 20 + 30 = 50, giving 0..100; with
            // pivot 1 it is -10, giving -60..40, so the right edge stays put.
            const float center = (content.min[a] + content.max[a]) / 2 - excess * (pivot[a] - 0.5f);
            content.min[a] = center - view.size()[a] / 2;
            content.max[a] = center + view.size()[a] / 2;
        }
    }
}

// Returns the shift still needed after the content has moved by `delta`; zero means no gap. In a
// view of 0..100, content at -150..50 gives 50 and content at 30..230 gives -30. ComputeBounds
// makes the content at least as large as the view, so only one end of an axis can show a gap.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType_ == MovementType::Unrestricted) return offset;
    Bounds content, view;
    ComputeBounds(content, view);
    if (horizontal_) {
        const float minOffset = view.min.x - (content.min.x + delta.x);
        const float maxOffset = view.max.x - (content.max.x + delta.x);
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical_) {
        const float minOffset = view.min.y - (content.min.y + delta.y);
        const float maxOffset = view.max.y - (content.max.y + delta.y);
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

// Turns an overshoot into a shorter one that grows ever more slowly and stays below the view size.
// An overshoot of 100 in a view of 100 gives (1 - 1 / 1.55) * 100, about 35.5, with the sign of
// the overshoot.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(overStretching);
}

Vector2 ScrollRect::normalizedPosition() const {
    Bounds content, view;
    ComputeBounds(content, view);
    Vector2 out;
    for (int a = 0; a < 2; ++a) {
        const float hidden = content.size()[a] - view.size()[a];
        if (hidden <= 0.001f) {
            // With nothing hidden the ratio below would divide by almost zero, so only the two
            // ends are reported.
            out[a] = view.min[a] > content.min[a] + 0.001f ? 1.0f : 0.0f;
        } else {
            // Content at -50..150 in a view of 0..100 hides 100 and gives 50 / 100 = 0.5.
            out[a] = (view.min[a] - content.min[a]) / hidden;
        }
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    // Each axis moves on its own, so a change of both raises onValueChanged twice, the first time
    // with y still at its old value.
    SetNormalizedPositionOnAxis(value.x, 0);
    SetNormalizedPositionOnAxis(value.y, 1);
}

void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
    RectTransform* c = content_.get();
    // NaN would pass into the position and stay there. Values outside 0..1 are accepted and place
    // the content past its end.
    if (!c || std::isnan(value)) return;
    Bounds content, view;
    ComputeBounds(content, view);
    const float hidden = content.size()[axis] - view.size()[axis];
    const float wantedMin = view.min[axis] - value * hidden;
    Vector2 position = c->anchoredPosition();
    // Bounds and anchored position have different origins, so only the difference between wanted
    // and present edge is carried over. With a view from 0 and 100 hidden, value 0.25 wants the
    // content's edge at -25.
    const float next = position[axis] + wantedMin - content.min[axis];
    if (std::fabs(next - position[axis]) > 0.01f) {
        position[axis] = next;
        const bool h = horizontal_, v = vertical_;
        horizontal_ = vertical_ = true;  // a position set by code moves either axis
        SetContentAnchoredPosition(position);
        horizontal_ = h;
        vertical_ = v;
    }
    // Leftover inertia would carry the content away from the position just set.
    velocity_[axis] = 0;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content_.get();
    if (!c) return;
    const Vector2 current = c->anchoredPosition();
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    // An unchanged position sends no event, which also covers moves along disabled axes only.
    if (position.x == current.x && position.y == current.y) return;
    c->SetAnchoredPosition(position);
    OnContentMoved();
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    // A press stops gliding content at once, even if no drag follows.
    velocity_ = Vector2::zero;
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (data.button != PointerButton::Left || !isActiveAndEnabled() || !content_) return;
    RectTransform* v = viewRect();
    if (!v || !v->ScreenPointToLocal(data.position, pointerStartLocal_)) return;
    // OnDrag measures from this pair of start points, both taken at the same moment.
    contentStartPosition_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || data.button != PointerButton::Left || !isActiveAndEnabled() || !content_) return;
    RectTransform* v = viewRect();
    Vector2 local;
    if (!v || !v->ScreenPointToLocal(data.position, local)) return;
    // Measuring from the drag's start, not from the previous event, keeps the elastic shortening
    // from adding up.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    // CalculateOffset works from where the content is now, so the target is passed as a difference
    // from that.
    const Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        Bounds content, view;
        ComputeBounds(content, view);
        // The offset has put the content on the edge; this lets it out again by the shortened
        // amount. Pulled 100 too far in a view of 100, it ends about 35.5 past the edge.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!isActiveAndEnabled() || !content_) return;
    Vector2 delta = data.scrollDelta;
    delta.y *= -1;
    // With one axis enabled the stronger wheel direction drives it, so a vertical wheel can also
    // scroll a horizontal list.
    if (vertical_ && !horizontal_) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal_ && !vertical_) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content_->anchoredPosition() + delta * scrollSensitivity_;
    // Elastic content may overshoot here; LateUpdate pulls it back.
    if (movementType_ == MovementType::Clamped) position += CalculateOffset(position - content_->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.get();
    RectTransform* v = viewRect();
    if (!c || !v) return;
    const Vector2 position0 = c->anchoredPosition();
    const Vector2 size = c->sizeDelta(), view = v->size();
    // Nothing moves and nothing changed since the content last came to rest.
    if (settled_ && !dragging_ && velocity_.x == 0 && velocity_.y == 0 && position0.x == settledPosition_.x &&
        position0.y == settledPosition_.y && size.x == settledSize_.x && size.y == settledSize_.y &&
        view.x == settledView_.x && view.y == settledView_.y) {
        return;
    }
    const float dt = Time::unscaledDeltaTime();
    // The drag velocity below divides by dt.
    if (dt <= 0) return;
    const Vector2 offset = CalculateOffset(Vector2::zero);
    if (!dragging_ && (offset.x != 0 || offset.y != 0 || velocity_.x != 0 || velocity_.y != 0)) {
        Vector2 position = position0;
        for (int a = 0; a < 2; ++a) {
            if (movementType_ == MovementType::Elastic && offset[a] != 0) {
                float speed = velocity_[a];
                position[a] = Mathf::SmoothDamp(position[a], position[a] + offset[a], speed, elasticity_, Mathf::Infinity, dt);
                // Tiny speeds and distances are snapped, so that velocity and offset reach exact
                // rest and the early return above can apply.
                if (std::fabs(speed) < 1) speed = 0;
                if (std::fabs(position[a] - (position0[a] + offset[a])) < 0.01f) position[a] = position0[a] + offset[a];
                velocity_[a] = speed;
            } else if (inertia_) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // at 0.135, a speed of 1000 falls to 135.
                velocity_[a] *= std::pow(decelerationRate_, dt);
                if (std::fabs(velocity_[a]) < 1) velocity_[a] = 0;
                position[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0;
            }
        }
        if (movementType_ == MovementType::Clamped) position += CalculateOffset(position - position0);
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_) {
        const Vector2 moved = (c->anchoredPosition() - prevPosition_) / dt;
        // Blends toward the latest speed, about 16% per frame at a dt of 0.016, so holding still
        // before release lets the throw die down.
        velocity_ = Vector2::Lerp(velocity_, moved, dt * 10);
    }
    prevPosition_ = c->anchoredPosition();
    // Measured again because the content may have moved since the first offset was taken.
    const Vector2 rest = CalculateOffset(Vector2::zero);
    settled_ = !dragging_ && velocity_.x == 0 && velocity_.y == 0 && rest.x == 0 && rest.y == 0;
    settledPosition_ = c->anchoredPosition();
    settledSize_ = c->sizeDelta();
    settledView_ = v->size();
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = Vector2::zero;
    // Forces a full pass in LateUpdate after the next enable.
    settled_ = false;
}

void ScrollRect::Serialize(Fields& f) {
    f("content", content_);
    f("viewport", viewport_);
    f("horizontal", horizontal_);
    f("vertical", vertical_);
    f("movementType", movementType_);
    f("elasticity", elasticity_);
    f("inertia", inertia_);
    f("decelerationRate", decelerationRate_);
    f("scrollSensitivity", scrollSensitivity_);
}

}  // namespace engine
