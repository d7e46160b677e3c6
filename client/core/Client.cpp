#include "client/core/Client.h"

#include "client/account/LoginModule.h"
#include "client/ads/AdsModule.h"
#include "client/analytics/AnalytcsModule.h"
#include "client/core/ClientConfig.h"
#include "client/core/EventModule.h"
#include "client/core/NotificationModule.h"
#include "client/core/WordFilterModule.h"
#include "client/native/NativeModule.h"
#include "client/purchase/IAPModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/services/Log.h"
#include "engine/tween/Tweens.h"
#include "foundation/nu/AsyncExt.h"

namespace GameClient {

Client* Client::Create() {
    engine::GameObject* go = engine::GameObject::Create(kObjectName);
    engine::Object::DontDestroyOnLoad(go);
    Client* client = go->AddComponent<Client>();
    ins_ = client;
    return client;
}

void Client::Awake() { Config = ClientConfig::Load(); }

void Client::Init(std::function<void()> cb) {
    engine::Log::Info("客户端开始初始化");
    // The fixed start order.
    AddModule(Native);
    AddModule(Event);
    AddModule(Ads);
    AddModule(Analytcs);
    AddModule(Login);
    AddModule(IAP);
    AddModule(Notification);
    AddModule(WordFilter);
    AsyncExt::ForEachAsync<std::shared_ptr<BaseModule>>(
        modList,
        [this](const std::shared_ptr<BaseModule>& module, const std::function<void()>& next) {
            // The client keeps the walk going; a module holds only a weak way back to it, so a module
            // that never calls done (a phone that never answers) does not keep the walk, and with it
            // every module, alive after the client is gone.
            auto held = std::make_shared<std::function<void()>>(next);
            pendingNext_ = held;
            module->Init([weak = std::weak_ptr<std::function<void()>>(held)] {
                if (auto step = weak.lock()) (*step)();
            });
        },
        [this, cb = std::move(cb)] {
            for (const auto& module : modList) module->Ready();
            engine::Log::Info("客户端初始化结束");
            if (cb) cb();
            Inited = true;
        });
}

void Client::RestartGame() {
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
        engine::Object::Destroy(root);
    Destroy();
    engine::Tweens::Clear();
    for (engine::GameObject* root : engine::SceneManager::PersistentScene().GetRootGameObjects())
        engine::Object::Destroy(root);
    engine::SceneManager::LoadScene("Loading");
}

void Client::Destroy() { engine::Object::Destroy(gameObject()); }

void Client::OnDestroy() {
    pendingNext_.reset();
    for (const auto& module : modList) module->Destroy();
    if (ins_ == this) ins_ = nullptr;
}

void Client::OnApplicationPause(bool paused) {
    if (!IsInited()) return;
    // The daily reminders are handed to the phone while the game is away, and everything scheduled
    // is cleared when it comes back.
    if (paused)
        Notification->Register();
    else
        Notification->Clean();
}

}  // namespace GameClient
