#pragma once
// Sprites as named entries of atlases. An atlas file (<path>.atlas.json in the resources folder):
//
//   { "texture": "Atlas/Icons.png",                      // optional: the image the sprites cut from
//     "sprites": [ { "name": "coin", "size": [64, 64],   // size in pixels
//                    "rect": [0, 0, 64, 64],             // optional: place in the texture
//                    "pivot": [0.5, 0.5],                // optional
//                    "border": [8, 8, 8, 8],             // optional: left, bottom, right, top
//                                                        // edges kept unstretched in a sliced image
//                    "texture": "Atlas/Icons/coin.svg" } ] }  // optional: a picture of its own
//
// A sprite field of a template names "<atlas path>:<sprite name>", as "Atlas/Icons:coin".
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/resources/Asset.h"
#include "engine/resources/Fields.h"

namespace engine {

// Widths of the edges of a sprite that a sliced (nine-patch) image keeps at their size, in pixels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

struct Sprite {
    std::string name;
    std::string atlas;    // resource path of its atlas
    std::string texture;  // image file, may be empty
    Vector2 size;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    SpriteBorder border;

    // "<atlas>:<name>", the form a template uses.
    std::string key() const { return atlas + ":" + name; }
};

using SpriteRef = std::shared_ptr<const Sprite>;

class SpriteAtlas final : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::Atlas;
    SpriteAtlas(std::string path, std::filesystem::path file, std::string texture, std::vector<SpriteRef> sprites);
    AssetKind kind() const override { return kKind; }

    const std::string& texture() const { return texture_; }
    // In file order, duplicates included.
    const std::vector<SpriteRef>& sprites() const { return sprites_; }
    // The first sprite of that name, or null.
    SpriteRef GetSprite(std::string_view name) const;

    // Reads an atlas file's value; entries without a name or with a malformed size are logged (with
    // the file and the entry) and left out.
    static std::shared_ptr<SpriteAtlas> FromValue(const Value& doc, std::string path, std::filesystem::path file);

private:
    std::string texture_;
    std::vector<SpriteRef> sprites_;
};

template <>
struct FieldCodec<SpriteRef> {
    static Value Write(const SpriteRef& sprite);
    // Looks the sprite up through Resources (loading its atlas).
    static std::string Read(const Value& value, SpriteRef& out);
};

}  // namespace engine
