#pragma once
// The one front through which the game loads its shipped resources (text assets, templates, sprite
// atlases), reads files of the read-only data folder and keeps a small file cache of downloaded
// assets.
//
// Load(path, kind): an asset loaded earlier from a downloaded patch for that path (kept by the
// resource manager), else one from the patch file of the path (the path with "/" as "_!_":
// UI/MainBoard is the file UI_!_MainBoard), else the shipped resource (engine::Resources). Patch files
// are read only while the update manager has switched patches on.
//
// A patch file is one JSON object mapping file names to file texts, named as the shipped files are:
// {"MainBoard.template.json": "...", "MainBoard.json": "..."}. The asset is the one named by the
// path's last segment; with any kind, a template comes first, then an atlas, then a text.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/resources/Asset.h"
#include "engine/resources/Sprite.h"
#include "foundation/resources/FileRequest.h"

namespace Plume::Update {

class UResources {
public:
    using AssetPtr = std::shared_ptr<const engine::Asset>;
    using Done = std::function<void(const AssetPtr&)>;
    using RequestDone = std::function<void(std::shared_ptr<FileRequest>)>;

    static AssetPtr Load(std::string_view path, engine::AssetKind kind = engine::AssetKind::Any);
    // Null when nothing is found; a found asset of another kind is logged as an error.
    template <class T>
    static std::shared_ptr<const T> Load(std::string_view path) {
        return Typed<T>(path, Load(path, T::kKind));
    }
    // "<atlas path>:<sprite name>": the sprite from its atlas, loaded as above; null when either is
    // missing (not logged: callers try several paths).
    static engine::SpriteRef LoadSprite(std::string_view key);

    // As Load, finishing on a later frame. Calls for a path whose load is under way join it, and
    // every caller receives the same result, in the order they asked; an asset already loaded from a
    // patch is handed over at once.
    static void LoadAsync(std::string_view path, Done onDone) {
        LoadAsync(path, engine::AssetKind::Any, std::move(onDone));
    }
    static void LoadAsync(std::string_view path, engine::AssetKind kind, Done onDone);
    template <class T>
    static void LoadAsync(std::string_view path, std::function<void(std::shared_ptr<const T>)> onDone) {
        LoadAsync(path, T::kKind, [p = std::string(path), onDone = std::move(onDone)](const AssetPtr& asset) {
            if (onDone) onDone(Typed<T>(p, asset));
        });
    }

    // Reads a file of the read-only data folder, in place. A downloaded file of the same name
    // (without extension) is read instead while patches are on. A failed read gives a finished
    // request with its error set.
    static std::shared_ptr<FileRequest> LoadStreamingAsset(std::string_view path);
    static void LoadStreamingAssetAsync(std::string_view path, RequestDone onDone);

    // The downloaded file registered under a name (patches on only).
    static std::optional<std::filesystem::path> ReqFile(std::string_view name);
    // Scenes delivered by patches: the game ships none, so there is never one to prepare.
    static bool ReqScene(std::string_view path);
    static void ReqSceneAsync(std::string_view path, std::function<void(bool)> onDone);

    // The asset cache: the cache file of url is dir followed by the decimal text of a 32-bit hash of
    // url (a relative dir lies under the writable data folder).
    // LoadAsset: the cached copy when its file exists, else url itself, read in place (an http or
    // https address through the engine's HTTP service, waiting at most 20 s; else a local file).
    static std::shared_ptr<FileRequest> LoadAsset(std::string_view dir, std::string_view url);
    static void LoadAssetAsync(std::string_view dir, std::string_view url, RequestDone onDone);
    // Writes the bytes of a successful request to the cache file of url; an existing cache file is
    // left as it is. False (logged) when the request failed or the file cannot be written.
    static bool SaveAsset(std::string_view dir, std::string_view url, const FileRequest& request);
    // Deletes the cache file of url when there is one. Always true.
    static bool RemoveAsset(std::string_view dir, std::string_view url);
    static std::filesystem::path AssetCachePath(std::string_view dir, std::string_view url);
    // FNV-1a over the address's UTF-8 bytes, read as a signed 32-bit number: the same on every run.
    static int32_t AddressHash(std::string_view url);

    // The patch key of a path: every "/" as "_!_".
    static std::string PatchKey(std::string_view path);

private:
    template <class T>
    static std::shared_ptr<const T> Typed(std::string_view path, const AssetPtr& found) {
        if (!found) return nullptr;
        if (found->kind() == T::kKind) return std::static_pointer_cast<const T>(found);
        WrongKind(path);
        return nullptr;
    }
    static void WrongKind(std::string_view path);
};

}  // namespace Plume::Update
