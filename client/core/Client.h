#pragma once
// The one persistent object through which the game reaches the platform: it owns the layered client
// configuration and the platform modules, starts them strictly one after another (each when the one
// before calls done), then tells them all that the client is ready, runs the start callback and only
// then counts as started. It also restarts the whole game and forwards pause and resume.
#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "client/core/BaseModule.h"
#include "engine/core/Behaviour.h"

namespace GameClient {

class ClientConfig;
class NativeModule;
class EventModule;
class AdsModule;
class AnalytcsModule;
class LoginModule;
class IAPModule;
class NotificationModule;
class WordFilterModule;

class Client final : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "Client";

    static Client* Ins() { return ins_; }
    static bool IsInited() { return ins_ && ins_->Inited; }
    // A new persistent object "Client" with the client on it; loads the configuration. It does not
    // look for an existing client.
    static Client* Create();

    // Adds the modules in their fixed order and starts them; cb (may be empty) runs once all are
    // ready, before Inited becomes true.
    void Init(std::function<void()> cb);

    // A module class that is a scene component is added to the client's object; any other is made
    // with its parameterless constructor. Either way it joins modList.
    template <class T>
    void AddModule(std::shared_ptr<T>& out) {
        AddModule<T, T>(out);
    }
    template <class T, class Concrete>
        requires std::derived_from<Concrete, T>
    void AddModule(std::shared_ptr<T>& out) {
        if constexpr (std::is_base_of_v<engine::Component, Concrete>) {
            Concrete* component = gameObject()->AddComponent<Concrete>();
            // The object owns the component; the list holds it without owning it.
            out = std::shared_ptr<T>(std::shared_ptr<T>{}, component);
        } else {
            out = std::make_shared<Concrete>();
        }
        modList.push_back(out);
    }

    // Destroys every scene's roots and the client, drops every tween, and loads the boot scene.
    void RestartGame();
    // Destroys the client's own object (at the end of the frame).
    void Destroy();

    bool Inited = false;
    std::vector<std::shared_ptr<BaseModule>> modList;
    std::shared_ptr<ClientConfig> Config;
    std::shared_ptr<NativeModule> Native;
    std::shared_ptr<EventModule> Event;
    std::shared_ptr<AdsModule> Ads;
    std::shared_ptr<AnalytcsModule> Analytcs;
    std::shared_ptr<LoginModule> Login;
    std::shared_ptr<IAPModule> IAP;
    std::shared_ptr<NotificationModule> Notification;
    std::shared_ptr<WordFilterModule> WordFilter;

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    // The start-up walk's next step while a module is starting.
    std::shared_ptr<std::function<void()>> pendingNext_;
    inline static Client* ins_ = nullptr;
};

}  // namespace GameClient
