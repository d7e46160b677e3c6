#pragma once
// A raw image that can be put back to a fixed size.
#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"

class RawImagePot : public engine::RawImage {
public:
    engine::Vector2 OriginSize{100, 100};

    // Collapses the anchors to a point (the upper one to the lower) and sizes it to OriginSize.
    void SetOriginSize();
    void Serialize(engine::Fields& f) override;
};
