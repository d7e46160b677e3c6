#pragma once
// The client module of logins. Builds that use our account service (the configuration's UseVesk,
// also switched on once an account name is stored) log in by themselves at start, and the start
// chain waits for that answer; the others hand login requests to the phone.
#include <functional>
#include <memory>

#include "client/core/BaseModule.h"
#include "client/native/NativeDelegate.h"
#include "json/JToken.h"

namespace GameClient {

class LoginModule final : public BaseModule {
public:
    using JObjectPtr = Plume::Data::Json::JObjectPtr;
    using LoginCallback = std::function<void(const JObjectPtr&)>;

    void Init(std::function<void()> done) override;
    void Ready() override {}
    void Destroy() override {}
    void DoLogout() {}

    // With the account service: its dialog on the login panel, with cb as its result callback.
    // Otherwise the phone's login, whose answer goes to cb.
    void Login(bool isAuto, LoginCallback cb);
    void Logout();
    void OpenUserCenter();

    // The current login result; null when there is none.
    JObjectPtr LoginData;

    ~LoginModule() override { aliveToken_.reset(); }

private:
    NativeListener onLogout_;
    std::shared_ptr<bool> aliveToken_;
};

}  // namespace GameClient
