#pragma once
// What the world's drawing place draws, as components the game puts on its world objects. Nothing
// here draws by itself: the renderer's world drawer finds them through the main camera each frame.
//  - WorldShape: a flat shape lying on the ground (a land's area, a map part, a path, the lake),
//    in the object's ground plane (x, z), placed, turned and scaled by its transform.
//  - WorldMarker: something standing on the ground (an animal, a prop): its sprite, or a coloured
//    disc, `size` world units tall, standing at the object's position and facing the camera.
//  - SpriteRenderer (engine/world): a picture floating in the world, drawn with the markers, `size`
//    world units tall and centred on its object's position.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/resources/Sprite.h"

namespace engine {

class WorldShape : public Behaviour {
public:
    enum class Kind { Rectangle = 0, Ellipse = 1, Polygon = 2 };

    Kind kind = Kind::Rectangle;
    // Width along x and depth along z of a rectangle or an ellipse, centred on the object.
    Vector2 size{10, 10};
    // Corners of a polygon on the ground (x, z), around the object, in order.
    std::vector<Vector2> points;
    Color color{0.45f, 0.75f, 0.35f, 1};
    // Shapes lying on one another draw in this order, lowest first (a path over a land).
    int layer = 0;

    // The outline on the ground in the object's own space (x, z); an ellipse as `segments` points.
    std::vector<Vector2> Outline(int segments = 32) const;

    // Every enabled shape, in the order they were enabled.
    static std::vector<WorldShape*> Enabled();

    void OnEnable() override;
    void OnDisable() override;
    void Serialize(Fields& f) override;
};

class WorldMarker : public Behaviour {
public:
    // Drawn as its picture when set, else as a disc of the colour.
    SpriteRef sprite;
    Color color{0.95f, 0.55f, 0.25f, 1};
    // Height in world units; the width follows the sprite's aspect (a disc is round).
    float size = 2.0f;

    // Every enabled marker, in the order they were enabled.
    static std::vector<WorldMarker*> Enabled();

    void OnEnable() override;
    void OnDisable() override;
    void Serialize(Fields& f) override;
};

}  // namespace engine
