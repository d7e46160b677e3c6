#pragma once
// The parameter block of a SimpleFitterScroller: its row template, and whether a change of the item
// count keeps the content's end edge still.
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Fields;
}

struct MyParams {
    engine::Ref<engine::RectTransform> ItemPrefab;
    bool freezeContentEndEdgeOnCountChange = false;
    void Serialize(engine::Fields& f);
};
