/*
 * Loads a sprite table and indexes its sprites by name. Load needs its order: Read fills the lists
 * and name_, then OnAfterDeserialize builds dict and uses name_ in its log lines. Lists of
 * different lengths are accepted, and sprites without a name are left out.
 */
#include "foundation/ui/sprites/AtlasPro.h"

#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "foundation/ui/sprites/SpriteTableFile.h"

std::shared_ptr<AtlasPro> AtlasPro::Load(std::string_view path) {
    auto atlas = std::make_shared<AtlasPro>();
    if (!SpriteTableFile::Read(path, [&](engine::Fields& f) { atlas->Serialize(f); }, &atlas->name_)) return nullptr;
    atlas->OnAfterDeserialize();
    return atlas;
}

void AtlasPro::OnAfterDeserialize() {
    dict.clear();
    for (size_t i = 0; i < sprites.size(); ++i) {
        if (!sprites[i]) {
            engine::Log::Error("null sprite for " + name_);
            continue;
        }
        // With three sprites and two names, the sprite at index 2 is logged and skipped.
        if (i >= spriteNames.size()) {
            engine::Log::Error("no name for sprite " + sprites[i]->key() + " in " + name_);
            continue;
        }
        dict.emplace(spriteNames[i], sprites[i]);
    }
}

// Never builds the table: until OnAfterDeserialize has run, every lookup gives null.
engine::SpriteRef AtlasPro::GetSprite(std::string_view spriteName) const {
    auto it = dict.find(std::string(spriteName));
    return it == dict.end() ? nullptr : it->second;
}

void AtlasPro::Serialize(engine::Fields& f) {
    f("spriteAtlas", spriteAtlas);
    f("sprites", sprites);
    f("spriteNames", spriteNames);
}
