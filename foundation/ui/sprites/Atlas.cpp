/*
 * Loads a sprite table and answers lookups by name from a hash map built out of two parallel
 * lists. Load reads the lists, refuses them when their lengths differ and then builds the map.
 * GetSprite builds it on first use for a table that was filled without Load. The map does not
 * follow later changes to the lists; BuildTable must be called again for those.
 */
#include "foundation/ui/sprites/Atlas.h"

#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "foundation/ui/sprites/SpriteTableFile.h"

std::shared_ptr<Atlas> Atlas::Load(std::string_view path) {
    auto atlas = std::make_shared<Atlas>();
    if (!SpriteTableFile::Read(path, [&](engine::Fields& f) { atlas->Serialize(f); })) return nullptr;
    // The two lists pair up by place: one longer than the other has lost its pairing, and every name
    // after the gap would show another's sprite.
    if (atlas->Sprites.size() != atlas->SpriteNames.size()) {
        engine::Log::Error("sprite table \"" + std::string(path) + "\": " + std::to_string(atlas->Sprites.size()) +
                           " sprites but " + std::to_string(atlas->SpriteNames.size()) +
                           " names (\"Sprites\" and \"SpriteNames\" pair up by place); not loaded");
        return nullptr;
    }
    atlas->BuildTable();
    return atlas;
}

void Atlas::BuildTable() {
    // An engaged but empty map still counts as built, so GetSprite does not rebuild it at each
    // call.
    Dics.emplace();
    for (size_t i = 0; i < Sprites.size(); ++i) {
        const std::string name = i < SpriteNames.size() ? SpriteNames[i] : std::string();
        // Tested first because the next branch calls key() on the sprite.
        if (!Sprites[i]) {
            engine::Log::Error("null sprite for " + name);
            continue;
        }
        if (i >= SpriteNames.size()) {
            engine::Log::Error("no name for sprite " + Sprites[i]->key());
            continue;
        }
        // emplace leaves an existing entry alone, which is how the first sprite of a name wins.
        Dics->emplace(name, Sprites[i]);
    }
}

engine::SpriteRef Atlas::GetSprite(std::string_view name) {
    if (!Dics) BuildTable();
    auto it = Dics->find(std::string(name));
    return it == Dics->end() ? nullptr : it->second;
}

void Atlas::Serialize(engine::Fields& f) {
    f("SpriteAtlas", SpriteAtlas);
    f("Sprites", Sprites);
    f("SpriteNames", SpriteNames);
}
