#pragma once
// The resource manager behind UResources: the files of the update folder (downloaded patches), the
// objects loaded from them, and the callers waiting for an asynchronous load. It exists once, made
// on first use. Its persistent object "ResManager(AUTO)", made when first needed, runs the
// asynchronous loads and empties the object cache one frame after each scene load.
//
// Patches are off until the update manager switches them on: while off, the update folder is not
// listed, so a file dropped there changes nothing and every load takes the shipped resource.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/resources/Asset.h"

namespace Plume::Update {

class ResManager {
public:
    static ResManager& Ins();

    // The update folder: "Update/" under the writable data folder.
    static std::filesystem::path UpdateDir();

    // Switches the patch files on (listing the update folder, created when missing) or off
    // (forgetting them and every object loaded from them).
    void SetPatchesEnabled(bool enabled);
    bool PatchesEnabled() const { return patchesEnabled_; }
    // Lists the update folder again (after a download); nothing while patches are off.
    void Refresh();
    // Limits the files that count to these names (those whose digest the update manager checked)
    // and lists the folder again, forgetting objects loaded from patches. Without a limit (nullopt,
    // the default) every file of the folder counts.
    void SetTrustedFiles(std::optional<std::set<std::string, std::less<>>> names);

    // The downloaded file registered under a file name, or nullptr.
    const std::filesystem::path* FindFile(std::string_view name) const;
    const std::map<std::string, std::filesystem::path, std::less<>>& DownloadedFiles() const { return files_; }

    using AssetPtr = std::shared_ptr<const engine::Asset>;
    // Objects loaded from patches, by resource path and kind (Any: the first of any kind).
    AssetPtr FindCached(std::string_view path, engine::AssetKind kind) const;
    void Cache(std::string_view path, const AssetPtr& asset);
    void ClearCache();
    size_t CachedCount() const { return cache_.size(); }

    // Asynchronous loads under way: true when `key` already has a queue (done joins it), false when
    // a new queue was made with done as its first caller.
    using Waiter = std::function<void(const AssetPtr&)>;
    bool JoinQueue(const std::string& key, Waiter done);
    std::vector<Waiter> TakeQueue(const std::string& key);
    size_t LoadsUnderWay() const { return queues_.size(); }

    // The behaviour that runs the manager's routines (re-made when a reset destroyed it).
    engine::Behaviour* Host();

    // For tests: back to the state of a fresh start (patches off, caches and queues empty).
    static void Reset();

private:
    ResManager() = default;

    bool patchesEnabled_ = false;
    std::optional<std::set<std::string, std::less<>>> trusted_;
    std::map<std::string, std::filesystem::path, std::less<>> files_;
    std::map<std::string, AssetPtr, std::less<>> cache_;
    std::map<std::string, std::vector<Waiter>, std::less<>> queues_;
    engine::Ref<engine::Behaviour> host_;
    int sceneListener_ = -1;
};

}  // namespace Plume::Update
