#pragma once
// A sprite table asset: sprites with their names (parallel lists, filled when the asset is
// authored), looked up by name. The asset is a JSON text in the resources folder:
//   { "SpriteAtlas": "Atlas/Icons", "Sprites": ["Atlas/Icons:coin", ...], "SpriteNames": ["coin", ...] }
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/resources/Sprite.h"

namespace engine {
class Fields;
}

class Atlas {
public:
    // Resource path of the sprite atlas the table was built from.
    std::string SpriteAtlas;
    std::vector<engine::SpriteRef> Sprites;
    std::vector<std::string> SpriteNames;
    // Name to sprite, built at run time.
    std::optional<std::unordered_map<std::string, engine::SpriteRef>> Dics;

    // Reads the asset at `path` and builds its table; null (logged) when it is missing or unreadable,
    // or when its two lists differ in length.
    static std::shared_ptr<Atlas> Load(std::string_view path);

    // The sprite of that name, or null.
    engine::SpriteRef GetSprite(std::string_view name);
    // Builds the table anew: a null sprite is logged and left out, the first sprite of a name wins.
    void BuildTable();

    void Serialize(engine::Fields& f);
};
