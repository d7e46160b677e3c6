#include "game/boot/GameScenes.h"

#include <string>

#include "client/native/NativeBackPress.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/services/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/modules/ModManager.h"
#include "foundation/ui/ModMenu.h"
#include "foundation/ui/ModTip.h"
#include "foundation/ui/ModTutorial.h"
#include "foundation/ui/Timer.h"
#include "game/boot/DontDestroyThis.h"
#include "game/boot/GameAudio.h"
#include "game/boot/ModMenuBoot.h"
#include "game/lands/LandProgress.h"
#include "game/boot/DataRoot.h"

namespace Game {
namespace {

// Sort orders of the stacks drawn over the root stack's dialogs.
constexpr int kTutorialSortOrder = 500;
constexpr int kTipSortOrder = 800;

engine::GameObject* UiChild(const char* name, engine::Transform* parent, int sortOrder) {
    engine::GameObject* child = engine::GameObject::Create<engine::RectTransform>(name, parent);
    auto* canvas = child->AddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(sortOrder);
    return child;
}

// A part of the park scene from its template, at the scene's root; null (logged) without one.
engine::GameObject* FromTemplate(const char* path) {
    auto source = engine::Resources::LoadTemplate(path);
    if (!source) {
        engine::Log::Error(std::string("the park scene has no template \"") + path + "\"");
        return nullptr;
    }
    return engine::Instantiate(source);
}

}  // namespace

void GameScenes::BuildLoading(engine::Scene&) {
    engine::Canvas::SetScreenSize(engine::Screen::deviceSize());
    engine::GameObject* root = engine::GameObject::Create<engine::RectTransform>("ModMenu");
    root->AddComponent<DontDestroyThis>();
    // The data modules with their manager, which saves the modules on this object, and the timer.
    UI::DataRoot::AddModules(root);
    root->AddComponent<engine::Canvas>();
    root->AddComponent<UI::ModMenu>();
    root->AddComponent<UI::ModMenuBoot>();

    UiChild("ModTip", root->transform(), kTipSortOrder)->AddComponent<UI::ModTip>();
    UiChild("ModTutorial", root->transform(), kTutorialSortOrder)->AddComponent<ModTutorial>();
    engine::GameObject::Create("NativeBackPress", root->transform())->AddComponent<GameClient::NativeBackPress>();
    GameAudio::Create(root->transform());
}

void GameScenes::BuildGame(engine::Scene&) {
    // The park's music starts with the park.
    if (UI::AudioManager* audio = UI::AudioManager::Ins()) audio->PlayBgMusic();
    // The camera, the overlay, then the controllers and the gift boxes, so that every scene singleton
    // is there when the map wakes and starts revealing the lands' pieces.
    FromTemplate(kCameraRig);
    FromTemplate(kOverlay);
    FromTemplate(kPark);
    engine::GameObject* map = FromTemplate(kMap);
    if (!map) return;
    // Each land's payout bar shows once its first part rises. It goes on the scene's land only: the
    // copies that rise in its place come from the template and must not make bars of their own.
    for (int a = 0; a < kAreaCount; ++a) {
        const std::string path = "Area_" + std::to_string(a) + "/Part_0/Land_0";
        engine::Transform* land = map->transform()->Find(path);
        if (!land) {
            engine::Log::Error("the park's map has no " + path);
            continue;
        }
        land->gameObject()->AddComponent<Scripts::LandProgress>()->landID = a;
    }
}

void GameScenes::Register() {
    engine::SceneManager::RegisterScene(kLoading, BuildLoading);
    engine::SceneManager::RegisterScene(kGame, BuildGame);
}

namespace {
const bool kRegistered = (GameScenes::Register(), true);
}

}  // namespace Game
