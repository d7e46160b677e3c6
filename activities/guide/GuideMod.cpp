/*
 * Drives the tutorial as a saved step counter with one overlay per step. Load restores the
 * counter, and StartGuide replays the set-up of the earlier steps before showing the current one.
 * After that HideGuide closes a finished step's overlay, and NextGuide advances, saves and starts
 * the routine that calls ShowGuide. _showing tells a step on screen from one whose overlay was
 * closed while the counter stayed, and _initList keeps set-ups from running twice. The love-box
 * hint runs beside the steps as its own routine.
 */
#include "activities/guide/GuideMod.h"

#include <array>

#include "client/analytics/StatEvent.h"
#include "client/core/Client.h"
#include "client/core/ClientConfig.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/services/Log.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/ui/ModMenu.h"
#include "foundation/ui/Timer.h"
#include "game/boot/LoadingPanel.h"
#include "game/data/BigInteger.h"
#include "game/data/GameData.h"
#include "game/hud/MainBoard.h"
#include "game/hud/TabContent.h"
#include "game/lands/LandInfo.h"
#include "game/lands/LandMod.h"
#include "game/lands/LandUnlockBtn.h"
#include "game/lands/SimpleLandItem.h"
#include "json/JToken.h"
#include "world/animals/AnimalAI.h"
#include "world/animals/AnimalController.h"
#include "world/camera/CameraController.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(GuideMod, "GuideMod");

namespace Json = Plume::Data::Json;

namespace {

// Entry n - 1 belongs to step n, so the order must match GuideStep: step 12 reads index 11,
// "GiftBox". The names also form the overlay paths and go into the statistics, so a renamed entry
// needs its overlay renamed too.
constexpr std::array<const char*, 29> kStepNames = {
    "UnlockLand",    "UnlockDialog",   "UpLand",         "UpLandTip1",    "UpLandTip2",   "WaitCoin",
    "BuyAnimal",     "BuyAnimal1",     "BuyAnimalTip1",  "BuyAnimalTip2", "UpLandTo5",    "GiftBox",
    "GiftBox1",      "UnlockLand2",    "UnlockDialog2",  "BuyAnimal2Tip", "BuyAnimal2",   "BuyAnimal3",
    "AnimalLove",    "AnimalLoveTip1", "AnimalLoveTip2", "EvolveLand",    "EvolveLand1",  "EvolveLandTip",
    "EvolveLand2",   "OpenProduce",    "CloseProduce",   "UnlockLand3Tip", "CompleteGuide",
};

int N(GuideStep step) { return static_cast<int>(step); }

bool WatchAdGuide() {
    // A missing client or config counts as yes, so the gift step and the love-box hint stay in.
    GameClient::Client* client = GameClient::Client::Ins();
    return !client || !client->Config || client->Config->WatchAdGuide;
}

bool EnoughCoins() {
    const GameData* data = GameData::Ins();
    return data && data->TotalCoin() >= BigInteger(GuideMod::kWaitCoins);
}


engine::ScrollRect* AnimalScroll() {
    TabContent* tabs = TabContent::Ins();
    return tabs ? tabs->animalScroll.get() : nullptr;
}

engine::ScrollRect* LandScroll() {
    TabContent* tabs = TabContent::Ins();
    return tabs ? tabs->landScroll.get() : nullptr;
}

void Scrolling(engine::ScrollRect* scroll, bool on) {
    if (scroll) scroll->SetVertical(on);
}

void LockCamera(bool locked) {
    if (CameraController* camera = CameraController::Ins()) camera->cameraLocked = locked;
}

// A camera move that locks the camera again when it arrives (or not, with lockAfter false).
void MoveCamera(const engine::Vector3& point, int fieldOfView, bool lockAfter) {
    CameraController* camera = CameraController::Ins();
    if (!camera) return;
    std::function<void()> done;
    if (lockAfter) done = [] { LockCamera(true); };
    camera->MoveToArea(point, std::move(done), fieldOfView);
}

// The board's quick upgrade bar stays idle through the first steps (it enabled before the upgrade
// step): enabled again, it takes the land just unlocked and follows the coins.
void WakeQuickUpgrade(MainBoard& board) {
    SimpleLandItem* bar = board.gameObject()->GetComponentInChildren<SimpleLandItem>(true);
    if (!bar || !bar->gameObject()->activeSelf()) return;
    bar->gameObject()->SetActive(false);
    bar->gameObject()->SetActive(true);
}

engine::Vector3 UnlockTarget() {
    LandUnlockBtn* button = LandUnlockBtn::Ins();
    return button ? button->GetTargetPos() : engine::Vector3{};
}

}  // namespace

std::string GuideMod::StepName(GuideStep step) {
    const int n = N(step);
    return n >= kFirstStep && n <= kLastStep ? kStepNames[static_cast<size_t>(n - 1)] : std::string();
}

std::string GuideMod::OverlayPath(GuideStep step) { return "Guide/" + std::to_string(N(step)) + StepName(step); }

// --- saving ---

void GuideMod::Load() {
    const Json::JTokenPtr doc = GetJson(kSaveKey);
    int64_t step = kFirstStep;
    if (doc && doc->IsObject()) step = (*doc)["CurrentGuide"]->OptLong(kFirstStep);
    // A step outside the table has no overlay: the player would be stuck for good.
    if (step < kFirstStep || step > kLastStep) {
        // The nearest end is taken: 0 becomes 1, and 30 becomes 29.
        const int64_t taken = step < kFirstStep ? kFirstStep : kLastStep;
        engine::Log::Error("[GuideMod] saved step " + std::to_string(step) + " is outside 1..29; taken as " +
                           std::to_string(taken));
        step = taken;
    }
    CurrentGuide = static_cast<GuideStep>(step);

    engine::Ref<GuideMod> self(this);
    loadingDoneListener_ = LoadingPanel::LoadingDone.AddListener([self] {
        if (self) self->StartGuide();
    });
    upgradeListener_ = GameClient::Delegate<int32_t>([self](int32_t level) {
        if (self) self->UpgradeGuide(level);
    });
    LandInfo::UpgradeAction.Add(upgradeListener_);
    // Loading may already be over (the module added after the loading screen).
    if (LoadingPanel::IsLoadDone()) StartGuide();
}

void GuideMod::Save() {
    auto doc = Json::JObject::New();
    doc->Add("CurrentGuide", N(CurrentGuide));
    SaveJson(kSaveKey, *doc);
}

void GuideMod::SaveNow() {
    Save();
    engine::PlayerPrefs::Save();
}

void GuideMod::OnDestroy() {
    LoadingPanel::LoadingDone.RemoveListener(loadingDoneListener_);
    LandInfo::UpgradeAction.Remove(upgradeListener_);
    BaseMod<GuideMod>::OnDestroy();
}

// --- starting ---

void GuideMod::StartGuide() {
    // Load may call this directly while the LoadingDone listener is also in place; only the first
    // call counts.
    if (started_) return;
    started_ = true;
    // Locked before the set-ups, not after: the one for EvolveLand2 frees the camera, and a later
    // lock would undo that.
    LockCamera(true);
    InitAllGuide();
    ShowGuide();
}

// Maps certain saved steps to one that can be shown after a restart. Some go back to the step
// before (18 to 17, 23 to 22), others move on (8 to 9, 15 to 16). The mapped step is not saved
// here; the mapping runs again on the next start.
void GuideMod::InitAllGuide() {
    switch (CurrentGuide) {
        case GuideStep::UnlockDialog: {
            LandMod* lands = LandMod::Ins();
            const LandInfo* first = lands ? lands->Find(0) : nullptr;
            // If land 0 is already unlocked the dialog has done its work, so step 2 goes on to 3;
            // otherwise it goes back to 1.
            CurrentGuide = first && first->IsUnlock ? GuideStep::UpLand : GuideStep::UnlockLand;
            break;
        }
        case GuideStep::WaitCoin:
            if (EnoughCoins()) CurrentGuide = GuideStep::BuyAnimal;
            break;
        case GuideStep::BuyAnimal1: CurrentGuide = GuideStep::BuyAnimalTip1; break;
        case GuideStep::GiftBox1: CurrentGuide = GuideStep::GiftBox; break;
        case GuideStep::UnlockDialog2: CurrentGuide = GuideStep::BuyAnimal2Tip; break;
        case GuideStep::BuyAnimal3: CurrentGuide = GuideStep::BuyAnimal2; break;
        case GuideStep::EvolveLand1: CurrentGuide = GuideStep::EvolveLand; break;
        case GuideStep::CloseProduce: CurrentGuide = GuideStep::OpenProduce; break;
        default: break;
    }
    // The current step is read again before each comparison: the gift step may move it on.
    for (int n = kFirstStep; n <= kLastStep; ++n) {
        // Earlier steps are replayed in order because later ones build on them: resuming at 9
        // brings in the land button at 3 and the animal button at 7, and step 9 turns the
        // scrolling that 8 switched off back on.
        if (n <= N(CurrentGuide)) InitGuide(static_cast<GuideStep>(n));
    }
}

void GuideMod::InitGuide(GuideStep step) {
    // insert reports false for a step already set up, so the call from ShowGuide after
    // InitAllGuide does nothing.
    if (!_initList.insert(step).second) return;
    // False for a replayed earlier step: lasting changes are repeated, but its camera moves are
    // not.
    const bool current = step == CurrentGuide;
    MainBoard* board = MainBoard::Ins();
    switch (step) {
        case GuideStep::UnlockLand:
            if (board) board->OnlyShowCoin();
            break;
        case GuideStep::UpLand:
            if (board) {
                board->ShowLandBtn();
                WakeQuickUpgrade(*board);
            }
            break;
        case GuideStep::BuyAnimal:
            if (board) board->ShowAnimalBtn();
            break;
        case GuideStep::BuyAnimal1: Scrolling(AnimalScroll(), false); break;
        case GuideStep::BuyAnimalTip1: Scrolling(AnimalScroll(), true); break;
        case GuideStep::GiftBox: {
            AnimalController* animals = AnimalController::Ins();
            // A past gift step shows the box again whatever WatchAdGuide says; only the current
            // one can be skipped.
            if (!current || WatchAdGuide()) {
                if (animals) animals->ShowGiftBox();
                if (!current) break;
                if (animals) MoveCamera(animals->GiftBoxPos(), 20, true);
                break;
            }
            // Without the gift video the step is skipped with its coins, saved at once so that a
            // restart cannot pay them again.
            CurrentGuide = GuideStep::UnlockLand2;
            if (GameData* data = GameData::Ins()) {
                data->ChangeCoin(BigInteger(kSkippedGiftCoins));
                data->Save();
            }
            SaveNow();
            // ShowGuide asks for one set-up only, that of step 12, and then opens the overlay of
            // step 14; without this call step 14 would miss its camera move.
            InitGuide(GuideStep::UnlockLand2);
            break;
        }
        case GuideStep::UnlockLand2:
            if (current) MoveCamera(UnlockTarget(), 50, true);
            break;
        case GuideStep::BuyAnimal3:
            // The list is slid to a fixed place and frozen for this step; AnimalLove turns
            // scrolling on again, also when it is only replayed.
            if (current) {
                if (engine::ScrollRect* scroll = AnimalScroll()) {
                    if (scroll->content()) engine::Tweens::LocalMoveY(scroll->content(), 1400.0f, 0.5f);
                    scroll->SetVertical(false);
                }
            }
            break;
        case GuideStep::AnimalLove:
            Scrolling(AnimalScroll(), true);
            if (current) {
                engine::Ref<GuideMod> self(this);
                Timer::Schedule(
                    [self] {
                        if (!self) return;
                        AnimalAI* animal = GuideAnimal.get();
                        if (!animal) {
                            // Nothing to point at: the step still ends with the first heart.
                            engine::Log::Error("[GuideMod] no guide animal at step AnimalLove; the animal is skipped");
                            return;
                        }
                        // Paired with StartMoveByGuide in HideGuide, which lets the animal go when
                        // this step ends.
                        animal->StopMoveByGuide();
                        MoveCamera(animal->transform()->position() + engine::Vector3{0, -10, 0}, 20, true);
                    },
                    0.02, true);
            }
            break;
        case GuideStep::EvolveLand1: Scrolling(LandScroll(), false); break;
        case GuideStep::EvolveLandTip: Scrolling(LandScroll(), true); break;
        case GuideStep::EvolveLand2:
            Scrolling(LandScroll(), false);
            LockCamera(false);
            // Stopping by name first keeps a single love-box wait running. A restart at a later
            // step replays this too, so the wait begins again.
            StopRoutine(kLoveBoxRoutine);
            StartRoutine(LoveBoxGuide(), kLoveBoxRoutine);
            break;
        case GuideStep::OpenProduce:
            if (board) board->ShowProduceBtn();
            Scrolling(LandScroll(), true);
            break;
        case GuideStep::UnlockLand3Tip:
            if (current) MoveCamera(UnlockTarget() - engine::Vector3{0, 5, 0}, 50, false);
            break;
        default: break;
    }
}

// --- showing ---

engine::Routine GuideMod::DoUpdateGuide(float waitTime) {
    if (waitTime > 0) co_await engine::Wait(waitTime);
    ShowGuide();
}

void GuideMod::ShowGuide() {
    InitGuide(CurrentGuide);
    // One overlay at a time: a second show (two quick advances) replaces the first.
    CloseOverlay();
    // Read after InitGuide, which can move step 12 on to 14; the path and the statistics must
    // follow the new step.
    const GuideStep step = CurrentGuide;
    ModMenu* root = ModMenu::Ins();
    if (!root) {
        engine::Log::Error("[GuideMod] no root dialog stack for step " + StepName(step));
        return;
    }
    overlay_ = root->Overlay({OverlayPath(step)});
    _showing = true;
    GameClient::StatEvent::Guide.Trigger(GameClient::StatParams{{"引导步骤", StepName(step)}});
}

void GuideMod::CloseOverlay() {
    if (auto group = overlay_.lock()) {
        if (ModMenu* root = ModMenu::Ins()) root->Close(group.get(), true);
    }
    overlay_.reset();
}

void GuideMod::HideGuide(GuideStep step, float nextTime) {
    // A report for another step, or a second one for the same step, is dropped. Clearing _showing
    // below is what stops the second one, until ShowGuide sets it again.
    if (!_showing || step != CurrentGuide) return;
    _showing = false;
    CloseOverlay();
    if (step == GuideStep::AnimalLove) {
        if (AnimalAI* animal = GuideAnimal.get()) animal->StartMoveByGuide();
    }
    // A negative time closes the overlay but leaves CurrentGuide, the state that ToOpenProduce and
    // CarryOnAfterPurchase look for; 0 moves on without a wait.
    if (nextTime >= 0) NextGuide(nextTime);
}

void GuideMod::NextGuide(float wait) {
    CurrentGuide = static_cast<GuideStep>(N(CurrentGuide) + 1);
    // Saved before the wait, so a restart during it resumes at the new step.
    SaveNow();
    // A show still waiting from an earlier advance is dropped, or it would open this step too
    // early.
    StopRoutine(kShowRoutine);
    if (N(CurrentGuide) > kLastStep) {
        engine::Log::Error("[GuideMod] no step after " + std::to_string(kLastStep));
        return;
    }
    StartRoutine(DoUpdateGuide(wait), kShowRoutine);
}

void GuideMod::UpgradeGuide(int32_t level) {
    // HideGuide tests the step itself, so a level 2 reached during another step changes nothing.
    // Only the level is passed, so this cannot tell which land was upgraded.
    if (level == 2) HideGuide(GuideStep::UpLand, 0.2f);
    else if (level == 5 && CurrentGuide == GuideStep::UpLandTo5) HideGuide(GuideStep::UpLandTo5, 0);
}

void GuideMod::OwnedKindBought() { StartRoutine(CarryOnAfterPurchase(), "CarryOnAfterPurchase"); }

engine::Routine GuideMod::CarryOnAfterPurchase() {
    // The row's buy click closes the step's overlay around the purchase: look once it has.
    co_await engine::NextFrame();
    if (_showing) co_return;
    if (CurrentGuide == GuideStep::BuyAnimal1) {
        NextGuide(0.2f);
    } else if (CurrentGuide == GuideStep::BuyAnimal3) {
        // Step 18 is shown again without NextGuide, which would advance and save the counter.
        StopRoutine(kShowRoutine);
        StartRoutine(DoUpdateGuide(0.2f), kShowRoutine);
    }
}

// --- the love box ---

void GuideMod::StopLoveBoxGuide() { StopRoutine(kLoveBoxRoutine); }

engine::Routine GuideMod::LoveBoxGuide() {
    if (!WatchAdGuide()) co_return;
    co_await engine::WaitRealtime(10.0);
    for (;;) {
        MainBoard* board = MainBoard::Ins();
        // Goes on once the board's UI is in view and IsDialogShow(2) is false, asking again every
        // second; a missing board counts as in view.
        if (!(board && board->IsHideUI) && !Timer::IsDialogShow(2)) break;
        co_await engine::WaitRealtime(1.0);
    }
    // The group is kept so that FindLoveBox::CloseHint can close just this hint; CloseHint also
    // undoes the camera lock set below.
    if (ModMenu* root = ModMenu::Ins()) loveBoxTip = root->Overlay({kLoveBoxTip});
    if (AnimalController* animals = AnimalController::Ins())
        MoveCamera(animals->LoveBoxPos() - engine::Vector3{0, 20, 0}, 20, true);
}

}  // namespace UI
