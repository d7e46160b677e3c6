/*
 * Builds atlases from parsed JSON and converts sprite references to and from "atlas:sprite" text.
 * FromValue checks entries one at a time and leaves out the bad ones, so a partly broken document
 * still gives an atlas. Reading a reference loads its atlas through Resources and then searches it
 * by name, so sprites are shared objects that live as long as the atlas or a holder keeps them.
 */
#include "engine/resources/Sprite.h"

#include <algorithm>

#include "engine/resources/Resources.h"
#include "engine/services/Log.h"

namespace engine {

SpriteAtlas::SpriteAtlas(std::string path, std::filesystem::path file, std::string texture,
                         std::vector<SpriteRef> sprites)
    : Asset(std::move(path), std::move(file)), texture_(std::move(texture)), sprites_(std::move(sprites)) {}

// Searches in document order, so the first of two sprites with the same name wins; an unknown name
// gives null without a log.
SpriteRef SpriteAtlas::GetSprite(std::string_view name) const {
    for (const SpriteRef& sprite : sprites_) {
        if (sprite->name == name) return sprite;
    }
    return nullptr;
}

namespace {

struct SpriteEntry {
    std::string name;
    Vector2 size;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    Rect border;  // left, bottom, right, top
    std::string texture;  // a picture of its own instead of the atlas's
    void Serialize(Fields& f) {
        f("name", name);
        f("texture", texture);
        f("size", size);
        f("rect", rect);
        f("pivot", pivot);
        f("border", border);
    }
};

}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromValue(const Value& doc, std::string path, std::filesystem::path file) {
    const std::string where = "atlas " + file.string();
    std::string texture;
    if (const Value* t = doc.Find("texture")) {
        if (t->isString()) texture = t->asString();
        else Log::Error(where + ": texture: expected a string");
    }
    std::vector<SpriteRef> sprites;
    const Value* list = doc.Find("sprites");
    // Logged but not fatal: the result is then an atlas without sprites.
    if (!doc.isObject() || !list || !list->isArray()) {
        Log::Error(where + ": expected an object with a \"sprites\" array");
    } else {
        for (size_t i = 0; i < list->size(); ++i) {
            const std::string entryWhere = where + ": sprites[" + std::to_string(i) + "]";
            const Value& item = list->items()[i];
            if (!item.isObject()) {
                Log::Error(entryWhere + ": expected an object");
                continue;
            }
            SpriteEntry entry;
            Fields f = Fields::Reader(item);
            entry.Serialize(f);
            if (!f.errors().empty()) {
                for (const std::string& e : f.errors()) Log::Error(entryWhere + "." + e);
                continue;
            }
            if (entry.name.empty()) {
                Log::Error(entryWhere + ": a sprite needs a name");
                continue;
            }
            // Without a "rect" the sprite covers its full size from the origin: a size of 64 by 32
            // gives Rect(0, 0, 64, 32).
            if (!item.Find("rect")) entry.rect = Rect(0, 0, entry.size.x, entry.size.y);
            auto sprite = std::make_shared<Sprite>();
            sprite->name = entry.name;
            // Copied, not moved, because later entries and the atlas itself still need the path.
            sprite->atlas = path;
            sprite->texture = entry.texture.empty() ? texture : entry.texture;
            sprite->size = entry.size;
            sprite->rect = entry.rect;
            sprite->pivot = entry.pivot;
            // The Rect's x, y, width and height carry left, bottom, right and top here. Negative
            // values become 0: -3 gives 0, 4 stays 4.
            sprite->border = SpriteBorder{std::max(0.0f, entry.border.x), std::max(0.0f, entry.border.y),
                                          std::max(0.0f, entry.border.width), std::max(0.0f, entry.border.height)};
            sprites.push_back(std::move(sprite));
        }
    }
    return std::make_shared<SpriteAtlas>(std::move(path), std::move(file), std::move(texture), std::move(sprites));
}

Value FieldCodec<SpriteRef>::Write(const SpriteRef& sprite) {
    return sprite ? Value::String(sprite->key()) : Value();
}

std::string FieldCodec<SpriteRef>::Read(const Value& value, SpriteRef& out) {
    if (value.isNull()) {
        out = nullptr;
        return {};
    }
    if (!value.isString()) return std::string("expected \"atlas:sprite\", found ") + Value::KindName(value.kind());
    const std::string& key = value.asString();
    // Splits at the last colon: "ui/icons:star" gives "ui/icons" and "star". A sprite name with a
    // colon of its own cannot be reached this way, since part of it would fall into the atlas
    // path, where Load refuses colons.
    size_t colon = key.rfind(':');
    if (colon == std::string::npos) return "expected \"atlas:sprite\", found \"" + key + "\"";
    auto atlas = Resources::LoadAtlas(key.substr(0, colon));
    if (!atlas) return "no atlas \"" + key.substr(0, colon) + "\"";
    SpriteRef sprite = atlas->GetSprite(std::string_view(key).substr(colon + 1));
    if (!sprite) return "no sprite \"" + key.substr(colon + 1) + "\" in atlas \"" + key.substr(0, colon) + "\"";
    // Assigned at the very end, so a failed read leaves the old value in `out`.
    out = std::move(sprite);
    return {};
}

}  // namespace engine
