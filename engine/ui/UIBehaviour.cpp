#include "engine/ui/UIBehaviour.h"

#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* UIBehaviour::rectTransform() const {
    // An object keeps its transform for life.
    if (!rectKnown_) {
        rect_ = dynamic_cast<RectTransform*>(transform());
        rectKnown_ = true;
    }
    return rect_;
}

}  // namespace engine
