#pragma once
// The boot steps of the root dialog stack, on the boot root beside it: when the boot root is made it
// picks the language, loads the text tables, creates the update manager (switched off) and creates
// and starts the client, whose completion shows the loading panel. It is also the update
// manager's listener, idle while updates are off.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "client/update/UpdateManager.h"
#include "client/core/Client.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "foundation/localization/LanguageEnum.h"

namespace UI {

class ModMenuBoot : public engine::Behaviour, public Plume::Update::IUpdateListener {
public:
    // Game-clock seconds of the last passed update check; 0 for none.
    static int64_t passUpdateTime;
    // 0 no patch, 1 a patch found and downloading, 2 a patch applied and a restart due.
    static int hasPatch;

    // The flat value of the encrypted store that holds the player's language.
    static constexpr const char* kLangKey = "lang";
    // The player's stored choice when it names one of the game's languages (zh, zht or en, any
    // case), else the device's when it is one of them, else English.
    static Plume::Localization::LanguageEnum ChooseLanguage(std::string_view stored,
                                                           Plume::Localization::LanguageEnum system);
    // The font resolver of Traditional Chinese: the display font becomes the built-in font.
    static std::string ResolveZhtFont(std::string_view fontPath);

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void OnPassUpdate() override;
    void OnFindMainUpdate(const std::string& info) override;
    void OnFindPatchUpdate(const std::string& info, float size) override;
    void OnError(const std::string& error) override;

private:
    // Seconds between update checks on resume.
    static constexpr int64_t kUpdateCheckInterval = 10800;
    inline static ModMenuBoot* tablesLoadedBy_ = nullptr;
};

}  // namespace UI
