#pragma once
// Base of the UI components: a behaviour on a node with a rectangle, tagged with what it is, so the
// canvas walks (hit-testing, layout, the dump) read each node's components in one pass.
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace engine {

class RectTransform;

class UIBehaviour : public Behaviour {
public:
    enum Kind : uint8_t {
        kCanvas = 1,
        kCanvasGroup = 2,
        kMask = 4,
        kGraphic = 8,
        kSelectable = 16,
        kLayoutController = 32,
        kOther = 64,
    };
    uint8_t uiKind() const { return kind_; }
    // Null when the object carries a plain transform.
    RectTransform* rectTransform() const;

protected:
    explicit UIBehaviour(uint8_t kind) : kind_(kind) {}

private:
    uint8_t kind_;
    mutable bool rectKnown_ = false;
    mutable RectTransform* rect_ = nullptr;
};

}  // namespace engine
