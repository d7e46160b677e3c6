#include "game/boot/DataRoot.h"

#include "activities/achievements/AchievementMod.h"
#include "activities/festival/ModNewYear.h"
#include "minigames/points/LittleGameHooks.h"
#include "activities/guide/GuideMod.h"
#include "activities/guide/TutorialPanel.h"
#include "activities/signin/DailySign.h"
#include "activities/signin/MonthSignMod.h"
#include "activities/keep/KeepRules.h"
#include "activities/tasks/DailyTask.h"
#include "activities/tasks/TaskController.h"
#include "client/analytics/StatEvent.h"
#include "client/core/ClientHooks.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "foundation/modules/ModManager.h"
#include "foundation/samples/TestFunction.h"
#include "foundation/ui/Timer.h"
#include "game/data/DataConfig.h"
#include "game/data/DataHooks.h"
#include "game/data/DataStorage.h"
#include "game/data/GameData.h"
#include "game/data/GlobalData.h"
#include "game/data/ModRedpoint.h"
#include "game/data/ModTime.h"
#include "game/hud/OfflineDialog.h"
#include "game/hud/QualityDialog.h"
#include "game/lands/LandMod.h"
#include "game/produce/ProduceMod.h"
#include "game/shop/ShopMod.h"
#include "minigames/fishing/FishMod.h"
#include "minigames/lucky/LuckyGameMod.h"
#include "world/animals/ModAnimals.h"

namespace UI {

namespace {

// What the client and the game data ask of the game above them. The answers look up the modules
// when asked, so connecting them again (a restart, a test's second root) changes nothing.
void ConnectHooks() {
    using GameClient::ClientHooks;
    ClientHooks::IsGuideDone = [] { return GameData::IsGuideDone; };
    ClientHooks::PushOption = []() -> std::optional<bool> {
        if (GameData* data = GameData::Ins()) return data->PushOption;
        return std::nullopt;
    };
    ClientHooks::CreditDiamonds = [](int32_t amount) {
        GameData* data = GameData::Ins();
        if (!data) return false;
        data->ChangeDiamond(amount);
        data->Save();  // the caller commits it with the paid order's answer
        return true;
    };

    DataHooks::ShowOfflineDialog = [](int64_t away) { OfflineDialog::Show(away); };
    DataHooks::MaxOfflineTime = [] { return OfflineDialog::MaxOfflineTime(); };
    DataHooks::ShowQualityDialog = [](QualityGrade grade) { QualityDialog::Show(grade); };
    DataHooks::TutorialShown = [] { return TutorialPanel::Ins() != nullptr; };
    DataHooks::AddGuideModule = [](engine::GameObject& root) {
        if (!root.GetComponent<GuideMod>()) root.AddComponent<GuideMod>();
    };
    // The developers' handbook action of the samples.
    TestFunction::AddTujianTimesRandom = [] {
        if (DataStorage* storage = DataStorage::Ins()) storage->AddTujianTimesRandom();
    };
    DataHooks::VideoWatched = [] {
        if (DailySign::IsWatchedAD()) return;
        DailySign::ChangeWatchAD(true);
        GameClient::StatEvent::DailyAD.Trigger(GameClient::StatParams{{"类型", std::string("看过")}});
    };
}

}  // namespace

engine::GameObject* DataRoot::Create() {
    engine::GameObject* root = engine::GameObject::Create(kObjectName);
    engine::Object::DontDestroyOnLoad(root);
    AddModules(root);
    return root;
}

void DataRoot::AddModules(engine::GameObject* root) {
    ConnectHooks();
    // The flat store first: it loads as it is created, before any module starts.
    root->AddComponent<DataStorage>();
    root->AddComponent<ModManager>();
    if (!Timer::ins()) root->AddComponent<Timer>();
    root->AddComponent<DataConfig>();
    GameData* data = root->AddComponent<GameData>();
    // The item icons, one per item type.
    for (int i = 0; i < kItemTypeCount; ++i)
        data->itemIcons.push_back(engine::Resources::LoadSprite("Atlas/Sprites:Item_" + std::to_string(i)));
    root->AddComponent<GlobalData>();
    // The technologies before the lands: every land formula reads their gains.
    root->AddComponent<ProduceMod>();
    root->AddComponent<LandMod>();
    // The retention tasks' tracker is handed the day's tasks at the clock's first day check.
    root->AddComponent<Assets::Game::Scripts::TaskSystem::TaskController>();
    DataStorage::AddTrackerTask = &KeepRules::HandToTracker;
    root->AddComponent<ModTime>();
    root->AddComponent<ModRedpoint>();
    root->AddComponent<ShopMod>();
    root->AddComponent<ModAnimals>();
    root->AddComponent<FishMod>();
    root->AddComponent<LuckyGameMod>();
    root->AddComponent<DailySign>();
    root->AddComponent<MonthSignMod>();
    root->AddComponent<ChristmasMod>();
    // The world's candy buttons: the festival's data once it exists (a second after the clock starts).
    LittleGameHooks::CandyAdd = [] {
        if (ChristmasData* festival = ChristmasMod::Data()) festival->CandyAdd();
    };
    LittleGameHooks::IsChristmasStart = [] {
        const ChristmasData* festival = ChristmasMod::Data();
        return festival && festival->IsChristmasStart();
    };
    root->AddComponent<ModNewYear>();
    root->AddComponent<AchievementMod>();
    root->AddComponent<DailyTask>();
}

}  // namespace UI
