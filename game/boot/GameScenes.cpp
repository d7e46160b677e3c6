#include "game/boot/GameScenes.h"

#include <string>

#include "client/native/NativeBackPress.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/render/WorldShapes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "foundation/modules/ModManager.h"
#include "foundation/ui/ModMenu.h"
#include "foundation/ui/ModTip.h"
#include "foundation/ui/ModTutorial.h"
#include "foundation/ui/Timer.h"
#include "game/boot/DontDestroyThis.h"
#include "game/boot/ModMenuBoot.h"
#include "game/lands/LandProgress.h"
#include "game/data/DataRoot.h"
#include "game/hud/GiftBox.h"
#include "world/camera/CameraController.h"
#include "world/scene/AreaPart.h"
#include "world/scene/MapController.h"
#include "world/scene/PartDetail.h"
#include "world/scene/UIHUD.h"

namespace Game {
namespace {

// Sort orders of the stacks drawn over the root stack's dialogs.
constexpr int kTutorialSortOrder = 500;
constexpr int kTipSortOrder = 800;
// The world overlay lies under every dialog.
constexpr int kHudSortOrder = -100;

engine::GameObject* UiChild(const char* name, engine::Transform* parent, int sortOrder) {
    engine::GameObject* child = engine::GameObject::Create<engine::RectTransform>(name, parent);
    auto* canvas = child->AddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(sortOrder);
    return child;
}

// The park's ground plan: the eight areas on a ring of lands around the lake, four parts each.
engine::Vector3 PartPlace(int area, int part) {
    const float column = static_cast<float>(area % 4);
    const float row = static_cast<float>(area / 4);
    return {(column - 1.5f) * 40.0f + static_cast<float>(part % 2) * 10.0f, 0.0f,
            row * 40.0f + static_cast<float>(part / 2) * 10.0f};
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
}

void GameScenes::BuildGame(engine::Scene&) {
    // The camera looks down on the park from the south.
    engine::GameObject* rig = engine::GameObject::Create("CameraRig");
    engine::GameObject* cameraObj = engine::GameObject::Create("Main Camera", rig->transform());
    cameraObj->SetTag(engine::Camera::kMainCameraTag);
    cameraObj->transform()->SetLocalPosition({0.0f, 60.0f, -50.0f});
    cameraObj->transform()->SetLocalEulerAngles({45.0f, 0.0f, 0.0f});
    cameraObj->AddComponent<engine::Camera>();
    rig->AddComponent<CameraController>();

    engine::GameObject* hud = engine::GameObject::Create<engine::RectTransform>("UIHUD");
    auto* hudCanvas = hud->AddComponent<engine::Canvas>();
    hudCanvas->SetSortingOrder(kHudSortOrder);
    hud->AddComponent<UIHUD>();

    engine::GameObject* map = engine::GameObject::Create("Map");
    std::vector<engine::Ref<AreaPart>> areas;
    for (int a = 0; a < kAreaCount; ++a) {
        engine::GameObject* areaObj = engine::GameObject::Create("Area" + std::to_string(a), map->transform());
        areaObj->SetActive(false);
        std::vector<engine::Ref<PartDetail>> parts;
        for (int p = 0; p < kPartsPerArea; ++p) {
            engine::GameObject* partObj = engine::GameObject::Create("Part" + std::to_string(p), areaObj->transform());
            partObj->transform()->SetPosition(PartPlace(a, p));
            engine::GameObject* focus = engine::GameObject::Create("FocusCenter", partObj->transform());
            engine::GameObject* land = engine::GameObject::Create("Land", partObj->transform());
            land->SetActive(false);
            // The land's payout bar shows once its first part rises.
            if (p == 0) land->AddComponent<Scripts::LandProgress>()->landID = a;
            auto* detail = partObj->AddComponent<PartDetail>();
            detail->PartFocusCenter = focus;
            detail->_landObjs.push_back(land);
            parts.push_back(detail);
        }
        auto* area = areaObj->AddComponent<AreaPart>();
        area->Area = a;
        area->Details = parts;
        areaObj->SetActive(true);
        areas.push_back(area);
    }
    map->SetActive(false);
    map->AddComponent<MapController>()->_Areas = areas;
    map->SetActive(true);

    // A coin box and a love box by the lake, each with the anchor its screen button floats at.
    const struct {
        const char* name;
        UI::ItemType type;
        engine::Vector3 place;
        engine::Color colour;
    } boxes[] = {{"CoinGiftBox", UI::ItemType::Coin, {-8.0f, 0.0f, 12.0f}, {0.98f, 0.8f, 0.2f, 1}},
                 {"LoveGiftBox", UI::ItemType::Love, {8.0f, 0.0f, 12.0f}, {0.95f, 0.4f, 0.55f, 1}}};
    for (const auto& b : boxes) {
        engine::GameObject* boxObj = engine::GameObject::Create(b.name);
        boxObj->transform()->SetPosition(b.place);
        engine::GameObject* model = engine::GameObject::Create("Model", boxObj->transform());
        auto* marker = model->AddComponent<engine::WorldMarker>();
        marker->color = b.colour;
        engine::GameObject* anchor = engine::GameObject::Create("BtnAnchor", boxObj->transform());
        anchor->transform()->SetLocalPosition({0.0f, 4.0f, 0.0f});
        auto* box = boxObj->AddComponent<UI::GiftBox>();
        box->RewardItem = b.type;
        box->btnTransform = anchor->transform();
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
