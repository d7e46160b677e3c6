/*
 * Fills the callback slots through which the lands and animals reach the map, the main board, the
 * dialogs, the achievements, the daily tasks and the tutorial. Callbacks that need a live instance
 * look it up when called, not when connected, so Connect can run before those objects exist, and a
 * call that finds none does nothing. Connecting again just assigns the same callbacks anew.
 */
#include "game/boot/GameHooks.h"

#include "activities/achievements/AchievementMod.h"
#include "activities/guide/GuideMod.h"
#include "activities/guide/WaitEvolveLand.h"
#include "activities/tasks/DailyTask.h"
#include "engine/services/Log.h"
#include "game/data/GameData.h"
#include "game/data/Utils.h"
#include "game/hud/MainBoard.h"
#include "game/lands/EarningUpDialog.h"
#include "game/lands/EarningUpInfo.h"
#include "game/lands/LandHooks.h"
#include "game/lands/LandInfo.h"
#include "game/lands/LandUnlockBtn.h"
#include "game/lands/UnlockDone.h"
#include "world/animals/AnimalAI.h"
#include "world/animals/AnimalHooks.h"
#include "world/scene/MapController.h"

namespace Game {

void GameHooks::Connect() {
    using UI::LandHooks;
    LandHooks::GenerateMapPiece = [](const UI::LandPiece& piece, bool showByTween) {
        if (MapController* map = MapController::Ins()) map->GenerateMapPiece(piece, showByTween);
    };
    LandHooks::ShowUpgradeAt = [](const UI::LandPiece& piece) {
        if (MapController* map = MapController::Ins()) UI::Utils::ShowUpgrade(map->GetLandTransform(piece));
    };
    LandHooks::HideMainBoardUI = [](bool autoBack, float duration) {
        if (UI::MainBoard* board = UI::MainBoard::Ins()) board->HideUI(autoBack, duration);
    };
    LandHooks::ShowUnlockBtn = [](UI::LandInfo& land) { UI::LandUnlockBtn::Show(&land); };
    LandHooks::HideUnlockBtn = [] { UI::LandUnlockBtn::Hide(); };
    LandHooks::ShowUnlockDoneDialog = [](UI::LandInfo& land) { UI::UnlockDone::Show(&land); };
    LandHooks::ShowEarningUpDialog = [](UI::LandInfo& land, float delay) {
        // The info is built from the land at the call itself; only the dialog is given the delay.
        UI::EarningUpDialog::Show(UI::EarningUpInfo(land), delay);
    };
    // The lands, technologies and animals name the achievement kind they count.
    LandHooks::AchievementAddProgress = [](std::string_view kind, int32_t target) {
        UI::AchievementType type;
        // The type has no value until the name is found, so an unknown kind must return before the
        // progress call; it is logged and counts nothing.
        if (!UI::AchievementTypeFromName(kind, type)) {
            engine::Log::Error("[GameHooks] no achievement kind \"" + std::string(kind) + "\"");
            return;
        }
        if (UI::AchievementMod* achievements = UI::AchievementMod::Ins()) achievements->AddProgress(type, target);
    };
    LandHooks::DailyTaskAddProgress = [](std::string_view kind) {
        UI::TaskType type;
        if (!UI::TaskTypeFromName(kind, type)) {
            engine::Log::Error("[GameHooks] no daily task kind \"" + std::string(kind) + "\"");
            return;
        }
        if (UI::DailyTask* tasks = UI::DailyTask::Ins()) tasks->AddProgress(type);
    };
    // The technology dialog's close ends the tutorial's "close the production" step.
    LandHooks::CloseProduceStep = [] {
        // Once the tutorial is done, closing the dialog changes nothing here. The guide and the
        // hint are looked up separately, so one being absent does not stop the other.
        if (UI::GameData::IsGuideDone) return;
        if (UI::GuideMod* guide = UI::GuideMod::Ins()) guide->HideGuide(UI::GuideStep::CloseProduce, 0.3f);
        if (UI::Guide::WaitEvolveLand* hint = UI::Guide::WaitEvolveLand::Ins()) hint->SwitchTip(true);
    };
    // The first animal placed while the tutorial runs is the one its love step points at.
    UI::AnimalHooks::SetGuideAnimal = [](UI::AnimalAI& animal) {
        // A reference already set is kept: of three animals placed in turn, the second and third
        // leave the first in place.
        if (!UI::GuideMod::GuideAnimal) UI::GuideMod::GuideAnimal = engine::Ref<UI::AnimalAI>(&animal);
    };
}

}  // namespace Game
