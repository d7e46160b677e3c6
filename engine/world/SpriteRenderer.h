#pragma once
// A sprite shown in the world at its object's transform: the sprite, a tint and mirroring. Held as
// state the game sets and tests read.
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/resources/Material.h"
#include "engine/resources/Sprite.h"

namespace engine {

class SpriteRenderer : public Behaviour {
public:
    // Null shows nothing.
    SpriteRef sprite;
    Color color = Color::white;
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;
    // What it draws with; null for the default.
    MaterialRef material;

    // The sprite's name ("" for none).
    std::string spriteName() const { return sprite ? sprite->name : std::string(); }
    void Serialize(Fields& f) override;
};

}  // namespace engine
