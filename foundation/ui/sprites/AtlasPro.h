#pragma once
// A sprite table over several sprite atlases: sprites with their names (parallel lists, filled when
// the asset is authored), looked up by name. The asset is a JSON text in the resources folder:
//   { "spriteAtlas": ["Atlas/Shop", ...], "sprites": ["Atlas/Shop:gem", ...], "spriteNames": ["gem", ...] }
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/resources/Sprite.h"

namespace engine {
class Fields;
}

class AtlasPro {
public:
    // Resource paths of the sprite atlases the table was built from.
    std::vector<std::string> spriteAtlas;
    std::vector<engine::SpriteRef> sprites;
    std::vector<std::string> spriteNames;
    // Name to sprite, built when the asset has been read.
    std::unordered_map<std::string, engine::SpriteRef> dict;

    // Reads the asset at `path` and builds its table; null (logged) when it is missing or unreadable.
    static std::shared_ptr<AtlasPro> Load(std::string_view path);
    // The last segment of the path it was loaded from.
    const std::string& name() const { return name_; }

    // The sprite of that name, or null.
    engine::SpriteRef GetSprite(std::string_view spriteName) const;
    // Builds the table anew: a null sprite is logged (with the asset's name) and left out, the first
    // sprite of a name wins.
    void OnAfterDeserialize();

    void Serialize(engine::Fields& f);

private:
    std::string name_;
};
