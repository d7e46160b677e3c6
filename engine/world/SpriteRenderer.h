#pragma once
// A sprite shown in the world at its object's transform: the sprite, a tint and mirroring, `size`
// world units tall, centred on the object and facing the camera (the world drawer draws every enabled
// one with the markers).
#include <string>
#include <vector>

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
    float size = 1.0f;

    // Every enabled renderer, in the order they were enabled.
    static std::vector<SpriteRenderer*> Enabled();
    void OnEnable() override;
    void OnDisable() override;

    // The sprite's name ("" for none).
    std::string spriteName() const { return sprite ? sprite->name : std::string(); }
    void Serialize(Fields& f) override;
};

}  // namespace engine
