/*
 * Builds the object that carries the game's data modules and fixes the order in which they come to
 * life. Create makes the object, keeps it across scene changes and passes it to AddModules, which
 * adds the modules one after another. A module may rely on those added above it while it is being
 * created, but not on those below, so a new one belongs after whatever it reads at that moment.
 */
#include "game/data/DataRoot.h"

#include "activities/achievements/AchievementMod.h"
#include "activities/festival/ModNewYear.h"
#include "activities/signin/MonthSignMod.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "foundation/modules/ModManager.h"
#include "foundation/ui/Timer.h"
#include "game/data/DataConfig.h"
#include "game/data/DataStorage.h"
#include "game/data/GameData.h"
#include "game/data/GlobalData.h"
#include "game/data/ModRedpoint.h"
#include "game/data/ModTime.h"
#include "game/shop/ShopMod.h"
#include "game/lands/LandMod.h"
#include "game/produce/ProduceMod.h"
#include "minigames/fishing/FishMod.h"
#include "minigames/lucky/LuckyGameMod.h"
#include "world/animals/ModAnimals.h"

namespace UI {

engine::GameObject* DataRoot::Create() {
    engine::GameObject* root = engine::GameObject::Create(kObjectName);
    engine::Object::DontDestroyOnLoad(root);
    AddModules(root);
    return root;
}

void DataRoot::AddModules(engine::GameObject* root) {
    // The flat store first: it loads as it is created, before any module starts.
    root->AddComponent<DataStorage>();
    root->AddComponent<ModManager>();
    // A Timer may already be running when the data root is built; it is then kept, and no second
    // one is added beside it.
    if (!Timer::ins()) root->AddComponent<Timer>();
    root->AddComponent<DataConfig>();
    // The icons are appended from type 0 upwards, so list position and item type agree only while
    // nothing fills the list earlier.
    GameData* data = root->AddComponent<GameData>();
    // The item icons, one per item type.
    for (int i = 0; i < kItemTypeCount; ++i)
        data->itemIcons.push_back(engine::Resources::LoadSprite("Atlas/Sprites:Item_" + std::to_string(i)));
    root->AddComponent<GlobalData>();
    // The technologies before the lands: every land formula reads their gains.
    root->AddComponent<ProduceMod>();
    root->AddComponent<LandMod>();
    root->AddComponent<ModTime>();
    root->AddComponent<ModRedpoint>();
    root->AddComponent<ShopMod>();
    root->AddComponent<ModAnimals>();
    root->AddComponent<FishMod>();
    root->AddComponent<LuckyGameMod>();
    root->AddComponent<MonthSignMod>();
    root->AddComponent<ModNewYear>();
    root->AddComponent<AchievementMod>();
}

}  // namespace UI
