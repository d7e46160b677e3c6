#pragma once
// Shipped resources from the read-only data folder (Paths::ResourcesDir), by path without extension:
//   text:      <path>.json, else <path>.txt
//   template:  <path>.template.json   (format in engine/resources/Template.h), else, for a path
//              "A/B/C" that names no file, the node "B/C" of the template "A" (or "C" of "A/B")
//   atlas:     <path>.atlas.json      (format in engine/resources/Sprite.h)
// Loaded assets are cached by file until UnloadAll; a missing file gives null (not cached). A path
// must be relative and stay inside the folder: an absolute path or a ".." segment is refused (logged).
// Main thread only.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/resources/Asset.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/Template.h"
#include "engine/resources/Value.h"

namespace engine {

class Resources {
public:
    // Any kind: a template, else an atlas, else a text.
    static std::shared_ptr<const Asset> Load(std::string_view path, AssetKind kind = AssetKind::Any);
    template <class T>
    static std::shared_ptr<const T> Load(std::string_view path) {
        return std::static_pointer_cast<const T>(Load(path, T::kKind));
    }
    static std::shared_ptr<const TextAsset> LoadText(std::string_view path) { return Load<TextAsset>(path); }
    static std::shared_ptr<const Template> LoadTemplate(std::string_view path) { return Load<Template>(path); }
    static std::shared_ptr<const SpriteAtlas> LoadAtlas(std::string_view path) { return Load<SpriteAtlas>(path); }
    // "<atlas path>:<sprite name>"; null (logged) when the atlas or the sprite is missing.
    static SpriteRef LoadSprite(std::string_view key);

    // Drops the cache; assets already handed out stay valid.
    static void UnloadAll();
    static size_t CachedCount();
};

// A new game object tree from a template, under `parent` (null: a root of the active scene). The whole
// tree is built inactive, fields are read and references resolved, and only then is the root given its
// active flag, so Awake and OnEnable see the template's values. Null for a null template.
GameObject* Instantiate(const Template& source, Transform* parent = nullptr);
GameObject* Instantiate(const std::shared_ptr<const Template>& source, Transform* parent = nullptr);
// A copy of a live object and its children, through their serialized fields. References inside the
// copied tree point to the copies; references outside it keep their target. Components of types the
// registry does not know are logged and left out.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);

// An object tree in the template form (references as paths below `root`, {"outside": "<full path>"}
// for a target outside it), for tests and diagnostics.
Value Dump(const GameObject& root);
std::string DumpText(const GameObject& root);

}  // namespace engine
