#include "game/boot/ModMenuBoot.h"

#include <algorithm>
#include <cctype>

#include "client/core/Client.h"
#include "client/core/ClientConfig.h"
#include "client/native/NativeModule.h"
#include "engine/core/Clock.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/services/Log.h"
#include "foundation/localization/LResources.h"
#include "foundation/localization/LString.h"
#include "foundation/localization/LocalizedDict.h"
#include "foundation/localization/Localization.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "game/boot/GameHooks.h"
#include "game/boot/LoadingPanel.h"
#include "game/boot/TextFontReassign.h"
#include "json/JToken.h"

namespace UI {

using Plume::Localization::LanguageEnum;
using Plume::Localization::Localization;
using Plume::Localization::LString;

int64_t ModMenuBoot::passUpdateTime = 0;
int ModMenuBoot::hasPatch = 0;

ENGINE_REGISTER_COMPONENT(ModMenuBoot, "ModMenuBoot");

namespace {

bool Offered(LanguageEnum language) {
    return language == LanguageEnum::zh || language == LanguageEnum::zht || language == LanguageEnum::en;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// The game clock's seconds.
int64_t GameClockNow() { return engine::Clock::UnixSeconds(); }

}  // namespace

LanguageEnum ModMenuBoot::ChooseLanguage(std::string_view stored, LanguageEnum system) {
    // Only the names of the offered languages count: a number, or another language's name, would
    // leave the game in a language it has no texts for.
    const std::string name = Lower(stored);
    if (name == "zh") return LanguageEnum::zh;
    if (name == "zht") return LanguageEnum::zht;
    if (name == "en") return LanguageEnum::en;
    return Offered(system) ? system : LanguageEnum::en;
}

std::string ModMenuBoot::ResolveZhtFont(std::string_view fontPath) {
    if (fontPath == "Font/GameFont") return "Arial.ttf";
    auto asset = Plume::Localization::LResources::Load(fontPath);
    return asset ? asset->path() : std::string(fontPath);
}

void ModMenuBoot::Awake() {
    // The language, the texts and the started client exist as soon as the boot root does: the data
    // modules before this component load when they start, on the first frame, and already find the
    // client's configuration and event bus.
    Game::GameHooks::Connect();
    const LanguageEnum language =
        ChooseLanguage(Plume::Security::PlayerPrefsAES::GetString(kLangKey), Localization::SystemLang());
    Localization::Init(language);
    // A restart (after a language change) loads the new language's tables into an empty dictionary.
    Plume::Localization::LocalizedDict::UnLoad();
    LString::Load_VeskText();
    LString::Load_ScriptText();
    LString::Load_UIPrefabText();
    tablesLoadedBy_ = this;
    Plume::UI::TextFontReassign::FontResolver =
        language == LanguageEnum::zht ? Plume::UI::TextFontReassign::Resolver(ResolveZhtFont) : nullptr;

    GameClient::Client* client = GameClient::Client::Create();
    Plume::Update::UpdateManager::Ins()->Init(client->Config ? client->Config->VersionCode : 0, false);
    // The client starts its modules one after another and shows the loading panel when all are
    // ready; the first waits for the phone's answer, a frame later at the earliest.
    client->Init(LoadingPanel::Show);
}

void ModMenuBoot::OnDestroy() {
    // After a restart the old boot root goes at the end of the frame in which the new one has
    // loaded its tables already: only the tables' own loader unloads them.
    if (tablesLoadedBy_ != this) return;
    tablesLoadedBy_ = nullptr;
    Plume::Localization::LocalizedDict::UnLoad();
}

void ModMenuBoot::OnApplicationPause(bool paused) {
    if (paused || passUpdateTime == 0 || !GameClient::Client::IsInited()) return;
    if (GameClockNow() - passUpdateTime <= kUpdateCheckInterval) return;
    GameClient::Client* client = GameClient::Client::Ins();
    auto custom = Plume::Data::Json::JObject::New();
    custom->Set("appId", Plume::Data::Json::JTokenPtr(client->Config ? client->Config->TarnikAppID : std::string()));
    custom->Set("pkgType", Plume::Data::Json::JTokenPtr(client->Native ? client->Native->GetPkgType() : std::string()));
    custom->Set("udid", Plume::Data::Json::JTokenPtr(client->Native ? client->Native->GetDeviceID() : std::string()));
    Plume::Update::UpdateManager::Ins()->CheckUpdate(client->Config ? client->Config->CheckUpdateURL : std::string(),
                                                     custom, this);
}

void ModMenuBoot::OnPassUpdate() {
    passUpdateTime = GameClockNow();
    if (hasPatch == 1) {
        hasPatch = 2;
    } else if (hasPatch == 2) {
        hasPatch = 0;
        if (GameClient::Client* client = GameClient::Client::Ins()) client->RestartGame();
    }
}

void ModMenuBoot::OnFindMainUpdate(const std::string&) { Plume::Update::UpdateManager::Ins()->GoToMainUpdate(); }

void ModMenuBoot::OnFindPatchUpdate(const std::string& info, float size) {
    engine::Log::Info("Find patch: " + info + ", " + std::to_string(size));
    hasPatch = 1;
    Plume::Update::UpdateManager::Ins()->GotoPatchUpdate();
}

void ModMenuBoot::OnError(const std::string& error) { engine::Log::Error("热更新出错: " + error); }

}  // namespace UI
