/*
 * Turns one path into language-dependent ones and asks UResources for them until one succeeds. The
 * synchronous resource loads and ReqFile walk the list from Candidates, while the asynchronous and
 * streaming loads build the localized path themselves and fall back to the bare path. The language
 * is read anew in each call; while it is unkonwn the folder is empty and the bare path comes
 * first.
 */
#include "foundation/localization/LResources.h"

#include <algorithm>

namespace Plume::Localization {

using Update::UResources;
using AssetPtr = UResources::AssetPtr;

std::vector<std::string> LResources::Candidates(std::string_view path) {
    std::vector<std::string> paths;
    // For "ui/a" under zht this gives "zht/ui/a", "en/ui/a", "ui/a". Under en the first two are
    // equal, and under unkonwn the first equals the last, so two paths remain.
    for (std::string candidate : {Localization::ConvertAssetPath(path), "en/" + std::string(path), std::string(path)}) {
        if (std::find(paths.begin(), paths.end(), candidate) == paths.end()) paths.push_back(std::move(candidate));
    }
    return paths;
}

AssetPtr LResources::Load(std::string_view path, engine::AssetKind kind) {
    for (const std::string& candidate : Candidates(path)) {
        if (AssetPtr found = UResources::Load(candidate, kind)) return found;
    }
    return nullptr;
}

engine::SpriteRef LResources::LoadSprite(std::string_view key) {
    for (const std::string& candidate : Candidates(key)) {
        if (auto sprite = UResources::LoadSprite(candidate)) return sprite;
    }
    return nullptr;
}

std::optional<std::filesystem::path> LResources::ReqFile(std::string_view path) {
    for (const std::string& candidate : Candidates(path)) {
        if (auto file = UResources::ReqFile(candidate)) return file;
    }
    return std::nullopt;
}

void LResources::LoadAsync(std::string_view path, engine::AssetKind kind, UResources::Done onDone) {
    std::string localized = Localization::ConvertAssetPath(path);
    std::string bare(path);
    // The lambda owns copies of both paths, since the caller's path may be gone when it runs.
    UResources::LoadAsync(localized, kind, [localized, bare, kind, onDone = std::move(onDone)](const AssetPtr& found) {
        // If the localized path is already the bare one, a second load would repeat the same
        // request, so the failure is passed on.
        if (found || localized == bare) {
            if (onDone) onDone(found);
            return;
        }
        UResources::LoadAsync(bare, kind, onDone);
    });
}

std::shared_ptr<Update::FileRequest> LResources::LoadStreamingAsset(std::string_view path) {
    std::string localized = Localization::ConvertAssetPath(path);
    auto request = UResources::LoadStreamingAsset(localized);
    // When both reads fail, the caller gets the bare path's request and error.
    if (request->error.empty() || localized == path) return request;
    return UResources::LoadStreamingAsset(path);
}

void LResources::LoadStreamingAssetAsync(std::string_view path, UResources::RequestDone onDone) {
    std::string localized = Localization::ConvertAssetPath(path);
    std::string bare(path);
    UResources::LoadStreamingAssetAsync(localized, [localized, bare, onDone = std::move(onDone)](
                                                       std::shared_ptr<Update::FileRequest> request) {
        if (request->error.empty() || localized == bare) {
            if (onDone) onDone(std::move(request));
            return;
        }
        UResources::LoadStreamingAssetAsync(bare, onDone);
    });
}

}  // namespace Plume::Localization
