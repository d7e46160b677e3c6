/*
 * Chooses between two login routes by the configuration's UseVesk: the account service with its
 * dialog, or the phone's native module. Init settles the flag first, and the later calls read it
 * again. Only the automatic login at start fills LoginData here; Login hands its result to the
 * callback alone.
 */
#include "client/account/LoginModule.h"

#include <memory>
#include <utility>

#include "client/account/KelvoPassLogin.h"
#include "client/account/KelvoPassUI.h"
#include "client/core/Client.h"
#include "client/core/ClientConfig.h"
#include "client/native/NativeModule.h"

namespace GameClient {

namespace {

ClientConfig* Config() {
    Client* client = Client::Ins();
    return client ? client->Config.get() : nullptr;
}

NativeModule* Native() {
    Client* client = Client::Ins();
    return client ? client->Native.get() : nullptr;
}

}  // namespace

// done runs exactly once per finished Init: at once without the account service, otherwise when
// the automatic login answers, even with null.
void LoginModule::Init(std::function<void()> done) {
    onLogout_ = NativeListener([](const JObjectPtr&) {});
    if (NativeModule* native = Native()) native->RegisterEvent("User.Logout", onLogout_);
    ClientConfig* config = Config();
    if (config && !config->UseVesk && !KelvoPassLogin::Username().empty()) config->UseVesk = true;
    if (!config || !config->UseVesk) {
        done();
        return;
    }
    KelvoPassLogin::SetAppID(config->VeskAppID);
    // The module may be gone when the answer comes (a restart); the answer then only ends the wait.
    auto alive = std::make_shared<bool>(true);
    // The member is the only owner left after Init returns, as the lambda holds a weak pointer;
    // destroying the module, or a second Init, expires it.
    aliveToken_ = alive;
    KelvoPassLogin::AutoLogin([this, weak = std::weak_ptr<bool>(alive), done = std::move(done)](const JObjectPtr& result) {
        if (weak.expired()) return;
        // Set before done, so the steps that follow can read it. The card dialog comes after and
        // needs no callback, because the result is already stored.
        LoginData = result;
        done();
        if (result && !KelvoPassLogin::isBindCard) {
            Client* client = Client::Ins();
            KelvoPassUI::Show(client && client->Config ? client->Config->VeskAppID : std::string(), nullptr,
                              KelvoPassUI::Panel::BindCard);
        }
    });
}

// isAuto matters on the phone's route only. With no native module the callback gets null at once.
void LoginModule::Login(bool isAuto, LoginCallback cb) {
    ClientConfig* config = Config();
    if (config && config->UseVesk) {
        KelvoPassUI::Show(config->VeskAppID, std::move(cb), KelvoPassUI::Panel::Login);
        return;
    }
    NativeModule* native = Native();
    if (!native) {
        if (cb) cb(nullptr);
        return;
    }
    JObjectPtr ext = Plume::Data::Json::JObject::New();
    ext->Set("autoVisitor", Plume::Data::Json::JBool::New(isAuto));
    ext->Set("deviceid", Plume::Data::Json::JString::New(native->GetDeviceID()));
    native->Login(ext, NativeListener([cb = std::move(cb)](const JObjectPtr& answer) {
        if (cb) cb(answer);
    }));
}

void LoginModule::Logout() {
    if (NativeModule* native = Native()) native->Logout();
}

void LoginModule::OpenUserCenter() {
    ClientConfig* config = Config();
    if (!config || !config->UseVesk) {
        if (NativeModule* native = Native()) native->OpenUserCenter();
        return;
    }
    // Set again here because the app id is shared static state of the account client.
    KelvoPassLogin::SetAppID(config->VeskAppID);
    KelvoPassLogin::OpenUserCenter();
}

}  // namespace GameClient
