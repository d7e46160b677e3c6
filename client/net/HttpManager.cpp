#include "client/net/HttpManager.h"

#include <exception>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "engine/services/Log.h"

namespace Plume::Http {

namespace {
HttpManager* instance = nullptr;

template <class Fn>
void Guard(std::string_view what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[HttpManager] ") + std::string(what) + " failed: " + e.what());
    } catch (...) {
        engine::Log::Error(std::string("[HttpManager] ") + std::string(what) + " failed");
    }
}
}  // namespace

HttpManager::~HttpManager() {
    if (instance == this) instance = nullptr;
}

HttpManager& HttpManager::Instance() {
    // An object already being destroyed would take the new request down with it.
    if (!instance || instance->destroyPending() || instance->gameObject()->destroyPending()) {
        engine::GameObject* go = engine::GameObject::Create(std::string(kObjectName));
        engine::Object::DontDestroyOnLoad(go);
        instance = go->AddComponent<HttpManager>();
    }
    return *instance;
}

void HttpManager::Post(std::string url, const engine::HttpForm& form, OnHttpResponse onDone, OnProgress onProgress,
                       float timeout) {
    Instance().Add(engine::Http::PostForm(std::move(url), form), std::move(onDone), std::move(onProgress), timeout);
}

void HttpManager::SimplePost(std::string url, const engine::HttpForm& form, OnHttpResponse onDone,
                             OnProgress onProgress) {
    Post(std::move(url), form, std::move(onDone), std::move(onProgress), DEFAUT_TIMEOUT);
}

void HttpManager::Get(std::string url, OnHttpResponse onDone, OnProgress onProgress, float timeout) {
    Instance().Add(engine::Http::Get(std::move(url)), std::move(onDone), std::move(onProgress), timeout);
}

void HttpManager::SimpleGet(std::string url, OnHttpResponse onDone, OnProgress onProgress) {
    Get(std::move(url), std::move(onDone), std::move(onProgress), DEFAUT_TIMEOUT);
}

void HttpManager::Add(std::shared_ptr<engine::HttpRequest> www, OnHttpResponse onDone, OnProgress onProgress,
                      float timeout) {
    requests_.push_back(
        HttpRequest{std::move(www), std::move(onDone), std::move(onProgress), engine::Time::realtimeSinceStartup(), timeout});
}

void HttpManager::Update() {
    const double now = engine::Time::realtimeSinceStartup();
    // Callbacks may queue new requests, so the entry leaves the list before they run; a request that
    // has left the list can never report again.
    for (size_t i = 0; i < requests_.size();) {
        HttpRequest& entry = requests_[i];
        std::optional<std::string> error;
        if (entry.www->isDone()) {
            if (!entry.www->error().empty()) error = entry.www->error();
        } else if (entry.TimeOut > 0 && now - entry.AddTime >= entry.TimeOut) {
            error = std::string(TIMEOUT_ERROR);
        } else {
            ++i;
            if (entry.onProgress) {
                // A copy: the callback may queue a request and so move the list under it.
                OnProgress onProgress = entry.onProgress;
                const float progress = entry.www->downloadProgress();
                Guard("progress callback", [&] { onProgress(progress); });
            }
            continue;
        }
        HttpRequest request = std::move(entry);
        requests_.erase(requests_.begin() + ptrdiff_t(i));
        if (request.onDone) Guard("completion", [&] { request.onDone(error, *request.www); });
        if (request.onProgress) Guard("progress callback", [&] { request.onProgress(request.www->downloadProgress()); });
        // A timed-out transfer is ended, so it holds no connection and cannot answer later.
        if (!request.www->isDone()) request.www->Abort();
    }
}

void HttpManager::OnDestroy() {
    if (instance == this) instance = nullptr;
    // Nobody is left to report to; let the transfers go.
    for (HttpRequest& request : requests_) request.www->Abort();
    requests_.clear();
}

}  // namespace Plume::Http
