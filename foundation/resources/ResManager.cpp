/*
 * Holds the state that UResources loads through: the listed patch files, the objects made from
 * them and the queues of waiting callers. Refresh fills files_, which FindFile searches; cached
 * objects stay until patches go off, the trusted names change or a scene loads. Host makes the
 * persistent object and registers the scene listener together, so whatever needs either calls it
 * first. Nothing here takes a lock, so calls from several threads must not overlap.
 */
#include "foundation/resources/ResManager.h"

#include <system_error>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/services/Log.h"
#include "engine/services/Paths.h"

namespace Plume::Update {

namespace {

// Hidden behaviour of the manager's persistent object.
class ResManagerHost : public engine::Behaviour {};

// The newline ends the path part, so a search for any kind of UI/Main cannot match an entry of
// UI/MainBoard.
std::string CacheKey(std::string_view path, engine::AssetKind kind) {
    std::string key(path);
    key += '\n';
    key += std::to_string(static_cast<int>(kind));
    return key;
}

ResManager*& Instance() {
    static ResManager* instance = nullptr;
    return instance;
}

}  // namespace

ResManager& ResManager::Ins() {
    ResManager*& instance = Instance();
    if (!instance) instance = new ResManager();
    return *instance;
}

void ResManager::Reset() {
    ResManager*& instance = Instance();
    if (!instance) return;
    // The listener captures this manager, so it is removed before the delete; a later scene load
    // would otherwise call into freed memory.
    if (instance->sceneListener_ >= 0) engine::SceneManager::RemoveSceneLoadedListener(instance->sceneListener_);
    if (engine::Behaviour* host = instance->host_.get()) engine::Object::DestroyImmediate(host->gameObject());
    delete instance;
    instance = nullptr;
}

std::filesystem::path ResManager::UpdateDir() { return engine::Paths::DataDir() / "Update"; }

void ResManager::SetPatchesEnabled(bool enabled) {
    patchesEnabled_ = enabled;
    if (!enabled) {
        files_.clear();
        cache_.clear();
        return;
    }
    Refresh();
}

void ResManager::Refresh() {
    // Emptied before the checks, so no earlier file stays registered when patches are off or the
    // folder cannot be made.
    files_.clear();
    if (!patchesEnabled_) return;
    std::filesystem::path dir = UpdateDir();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        engine::Log::Error("ResManager: cannot create the update folder " + dir.string() + ": " + ec.message());
        return;
    }
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc)) continue;
        std::string name = it->path().filename().string();
        if (trusted_ && !trusted_->count(name)) continue;
        files_[std::move(name)] = it->path();
    }
    if (ec) engine::Log::Error("ResManager: cannot list the update folder " + dir.string() + ": " + ec.message());
}

void ResManager::SetTrustedFiles(std::optional<std::set<std::string, std::less<>>> names) {
    trusted_ = std::move(names);
    cache_.clear();
    Refresh();
}

// The pointer leads into files_ and is good only until the next Refresh or switching off; copy the
// path to keep it.
const std::filesystem::path* ResManager::FindFile(std::string_view name) const {
    if (!patchesEnabled_) return nullptr;
    auto it = files_.find(name);
    return it == files_.end() ? nullptr : &it->second;
}

ResManager::AssetPtr ResManager::FindCached(std::string_view path, engine::AssetKind kind) const {
    if (kind == engine::AssetKind::Any) {
        std::string prefix(path);
        prefix += '\n';
        // The first key not below the prefix is an entry of this path if there is one; the compare
        // turns away an entry of the path sorted after it.
        auto it = cache_.lower_bound(prefix);
        if (it != cache_.end() && it->first.compare(0, prefix.size(), prefix) == 0) return it->second;
        return {};
    }
    auto it = cache_.find(CacheKey(path, kind));
    return it == cache_.end() ? nullptr : it->second;
}

void ResManager::Cache(std::string_view path, const AssetPtr& asset) {
    if (!asset) return;
    Host();  // the scene listener that empties the cache lives with the host
    // Stored under the asset's own kind, so an object found by a load of any kind also serves
    // later loads of its exact kind.
    cache_[CacheKey(path, asset->kind())] = asset;
}

void ResManager::ClearCache() { cache_.clear(); }

bool ResManager::JoinQueue(const std::string& key, Waiter done) {
    auto [it, made] = queues_.try_emplace(key);
    it->second.push_back(std::move(done));
    return !made;
}

std::vector<ResManager::Waiter> ResManager::TakeQueue(const std::string& key) {
    auto it = queues_.find(key);
    if (it == queues_.end()) return {};
    // The queue leaves the map before its waiters are called, so a waiter that asks for the same
    // asset again starts a new queue instead of joining a finished one.
    std::vector<Waiter> waiters = std::move(it->second);
    queues_.erase(it);
    return waiters;
}

engine::Behaviour* ResManager::Host() {
    if (engine::Behaviour* host = host_.get()) return host;
    // A reset of the engine destroyed the object and forgot the scene listener: make both again.
    queues_.clear();
    engine::GameObject* object = engine::GameObject::Create("ResManager(AUTO)");
    engine::Object::DontDestroyOnLoad(object);
    engine::Behaviour* host = object->AddComponent<ResManagerHost>();
    host_ = host;
    if (sceneListener_ >= 0) engine::SceneManager::RemoveSceneLoadedListener(sceneListener_);
    sceneListener_ = engine::SceneManager::AddSceneLoadedListener([this](engine::Scene&) {
        if (engine::Behaviour* h = host_.get()) h->Invoke("ClearCache", 0, [this] { ClearCache(); });
    });
    return host;
}

}  // namespace Plume::Update
