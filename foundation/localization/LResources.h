#pragma once
// The language-aware front of the resource loader: a resource of the current language's folder,
// else of "en/", else at the bare path.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/localization/Localization.h"
#include "foundation/resources/UResources.h"

namespace Plume::Localization {

class LResources {
public:
    // The paths tried for path, in order (a path tried once already is not tried again).
    static std::vector<std::string> Candidates(std::string_view path);

    static Update::UResources::AssetPtr Load(std::string_view path, engine::AssetKind kind = engine::AssetKind::Any);
    template <class R>
    static std::shared_ptr<const R> Load(std::string_view path) {
        for (const std::string& candidate : Candidates(path)) {
            if (auto found = Update::UResources::Load<R>(candidate)) return found;
        }
        return nullptr;
    }
    // The same three tries for a downloaded file.
    static std::optional<std::filesystem::path> ReqFile(std::string_view path);

    // A sprite "<atlas path>:<sprite name>" with the atlas looked up as Load does.
    static engine::SpriteRef LoadSprite(std::string_view key);

    // The current language's resource, else the bare path (no "en/" try), finishing later.
    static void LoadAsync(std::string_view path, engine::AssetKind kind, Update::UResources::Done onDone);
    template <class R>
    static void LoadAsync(std::string_view path, std::function<void(std::shared_ptr<const R>)> onDone) {
        LoadAsync(path, R::kKind, [onDone = std::move(onDone)](const Update::UResources::AssetPtr& asset) {
            if (onDone) onDone(asset && asset->kind() == R::kKind ? std::static_pointer_cast<const R>(asset) : nullptr);
        });
    }

    // A file of the read-only data folder under the language's folder; when that read fails, the
    // bare path (no "en/" try).
    static std::shared_ptr<Update::FileRequest> LoadStreamingAsset(std::string_view path);
    static void LoadStreamingAssetAsync(std::string_view path, Update::UResources::RequestDone onDone);
};

}  // namespace Plume::Localization
