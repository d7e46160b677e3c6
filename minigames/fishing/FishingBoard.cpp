/*
 * Runs the fishing screen from opening to closing. OnUIShowArgs switches to the area's camera,
 * borrows its effects and hides the HUD; OnUIClose undoes this. In between, one button serves the
 * whole game, and OnFishingClick reads the state from FishManager to decide what a tap means. In
 * Wait it spends a fishing time, picks a fish and starts a cast, with callbacks that switch the
 * effects; in Fishing it pushes the float. OnBackContinueFishing then readies the hook for the
 * next cast.
 */
#include "minigames/fishing/FishingBoard.h"

#include "client/analytics/StatEvent.h"
#include "client/core/Client.h"
#include "client/core/ClientConfig.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "engine/tween/Tweens.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/GameData.h"
#include "game/data/GameTip.h"
#include "game/data/Utils.h"
#include "game/hud/MainBoard.h"
#include "minigames/fishing/FishFloat.h"
#include "minigames/fishing/FishManager.h"
#include "minigames/fishing/FishPointController.h"
#include "minigames/fishing/FishTimesRecoverDialog.h"
#include "minigames/fishing/FishingTip.h"
#include "minigames/fishing/ThrowHook.h"
#include "world/camera/CameraController.h"
#include "world/scene/UIHUD.h"

namespace UI {

using Plume::Localization::LocalizedUtil;

ENGINE_REGISTER_COMPONENT(FishingBoard, "FishingBoard");

namespace {

// Nested systems each have their own loop flag, so the children are set along with the parent. A
// null system is ignored.
void SetLooping(engine::ParticleSystem* ps, bool loop) {
    if (!ps) return;
    for (engine::ParticleSystem* each : ps->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) each->loop = loop;
}

void SetHudShown(bool shown) {
    if (UIHUD* hud = UIHUD::Ins()) hud->gameObject()->SetActive(shown);
}

}  // namespace

void FishingBoard::Show(MapArea area) {
    ModMenu* root = ModMenu::Ins();
    if (!root) {
        engine::Log::Error("FishingBoard.Show: no root dialog stack");
        return;
    }
    root->Cover({kTemplate}, false, {area});
}

void FishingBoard::Serialize(engine::Fields& f) {
    f("questionMark", questionMark);
    f("throwHook", throwHook);
    f("fishManager", fishManager);
    f("fishFloat", fishFloat);
    f("knobObj", knobObj);
    f("fishingRod", fishingRod);
}

void FishingBoard::Awake() {
    // A serialized manager takes precedence; the lookup on this object is only a fallback.
    if (!fishManager) fishManager = gameObject()->GetComponent<FishManager>();
}

void FishingBoard::OnUIShowArgs(MapArea area) {
    shown_ = true;
    mapArea = area;
    FishPointController* points = FishPointController::Ins();
    CameraController* camera = CameraController::Ins();
    if (camera && points) camera->GotoFishState(points->GetFishCameraByMapArea(area));
    SetHudShown(false);
    if (points) points->GetFishStatePSByMapArea(area, waitPs, hookPs, getPs);
    if (throwHook) throwHook->RestartSwing();
    const GameData* data = GameData::Ins();
    // Until the guide is done, the question mark stays hidden and is handed to the tip, which
    // shows it again after flying to its place.
    if (data && !data->FishingGuide) {
        if (questionMark) questionMark->SetActive(false);
        FishingTip::Show(questionMark);
    }
}

void FishingBoard::OnUIClose() {
    // Only a close that follows a show has something to undo. Clearing the flag keeps a repeated
    // close from returning the camera or rolling for an ad again.
    if (shown_) {
        shown_ = false;
        for (auto* ps : {waitPs.get(), hookPs.get(), getPs.get()})
            if (ps) ps->Stop();
        if (CameraController* camera = CameraController::Ins()) camera->ReturnFromFishState();
        SetHudShown(true);
        GameClient::Client* client = GameClient::Client::Ins();
        // Without a client configuration the chance is 0.5, so about every second close asks for
        // an interstitial.
        const float chance = client && client->Config ? client->Config->PInterAfterGame : 0.5f;
        if (engine::Random::Default().Value() <= chance) Utils::ShowInter("FishBack");
    }
    PlumeUI::SingleUiBehaviour<FishingBoard>::OnUIClose();
}

void FishingBoard::OnFishingClick() {
    if (!fishManager) return;
    switch (fishManager->GetFishState()) {
        case FishState::Wait: {
            // One cast at a time: a tap in the bite wait casts nothing.
            if (fishManager->IsCasting()) return;
            // This has to come before the refill dialog can open, because HideFishGuide goes back
            // one step on the stack without naming a group.
            HideFishGuide(1);
            FishMod* mod = FishMod::Ins();
            // The time is spent before a fish is chosen, which is why the branch without a fish
            // returns one. A missing FishMod is handled like having no times left.
            if (!mod || !mod->SubtractFishTimes()) {
                ShowGameTip(LocalizedUtil::T("UI_FISHINGBOARD_ONFISHINGCLICK"));
                FishTimesRecoverDialog::Show();
                return;
            }
            // The throw is judged first because its result selects the throw type for the fish.
            // Without a throwHook it counts as normal.
            const bool perfect = throwHook && throwHook->ThrowHookCheckPrefect();
            FishDataPtr fish = mod->GetFishByThrowType(mapArea, perfect ? ThrowType::Prefect : ThrowType::Normal);
            if (!fish) {
                // Nothing to catch here: the time is given back and the hook swings on.
                mod->AddFishTimes(1);
                if (throwHook) throwHook->RestartSwing();
                return;
            }
            if (waitPs) waitPs->Play();
            if (perfect) ShowGameTip(LocalizedUtil::T("UI_FISHINGBOARD_ONFISHINGCLICK_1"));
            GameClient::StatEvent::FishGameIn.Trigger(GameClient::StatParams{{"FishGameIn", std::string("Times")}});
            StartRoutine(HideHookSoon(), "hidehook");
            // The callbacks may run after the screen is gone, so they hold a Ref and test it
            // first.
            engine::Ref<FishingBoard> self(this);
            fishManager->StartFishing(fish, mapArea, [self] {
                FishingBoard* board = self.get();
                if (!board) return;
                if (board->waitPs) board->waitPs->Stop();
                // A lost fish switches looping off below, so it has to be switched on again before
                // the effect plays.
                SetLooping(board->hookPs.get(), true);
                if (board->hookPs) board->hookPs->Play();
            });
            fishManager->AddFishFinish([self](bool caught) {
                FishingBoard* board = self.get();
                if (!board) return;
                if (caught) {
                    if (board->hookPs) board->hookPs->Stop();
                    if (board->getPs) board->getPs->Play();
                } else {
                    // The effect is not stopped after a loss; without looping it plays out its
                    // current cycle and ends by itself.
                    SetLooping(board->hookPs.get(), false);
                }
            });
            break;
        }
        case FishState::Fishing:
            // Each tap in the reel-in gives the float one push and turns the knob once.
            if (fishFloat) fishFloat->AddForce();
            PlayKnobTween();
            break;
        default: break;
    }
}

// Leaves the hook visible for 0.2 s of real time after the cast, whatever the time scale. The hook
// is tested after the wait, since it may be gone by then.
engine::Routine FishingBoard::HideHookSoon() {
    co_await engine::WaitRealtime(0.2);
    if (throwHook && throwHook->hookObj) throwHook->hookObj->SetActive(false);
}

void FishingBoard::PlayKnobTween() {
    if (!knobObj) return;
    // A quick second tap cuts the running turn short, and the new one starts from the angle
    // reached so far.
    if (knob_.IsActive()) knob_.Kill();
    engine::Transform* t = knobObj->transform();
    const engine::Vector3 euler = t->localEulerAngles();
    // From 90 degrees the target is -270, the same orientation one full turn away. FastBeyond360
    // makes the tween go all the way round; a shortest-path rotation would not move.
    knob_ = engine::Tweens::LocalRotate(t, engine::Vector3(0, 0, euler.z - 360), 0.5f, engine::RotateMode::FastBeyond360);
}

void FishingBoard::OnQuestionClick() { FishingTip::Show({}); }

void FishingBoard::OnBackBtnClick() {
    ModMenu* root = ModMenu::Ins();
    if (!root) return;
    MainBoard* board = MainBoard::Ins();
    // Going back to the main board's group is preferred; without one, only this screen's own group
    // is closed.
    auto mainGroup = board ? root->GroupOf(board->gameObject()) : nullptr;
    if (mainGroup) root->BackTo(mainGroup.get(), true);
    else if (auto own = root->GroupOf(gameObject())) root->Close(own.get(), true);
}

void FishingBoard::ShowFishGuide(int step) {
    const GameData* data = GameData::Ins();
    if (!data || data->FishingGuide) return;
    ModMenu* root = ModMenu::Ins();
    if (!root) return;
    // Step 1 opens "Guide/FishingGuide1". The number is kept so that HideFishGuide closes only the
    // step that is showing.
    _fishingGuideStep = step;
    root->Overlay({"Guide/FishingGuide" + std::to_string(step)});
}

void FishingBoard::HideFishGuide(int step) {
    const GameData* data = GameData::Ins();
    if (!data || data->FishingGuide || step != _fishingGuideStep) return;
    // No step is -1, so a second hide of the same step returns early and does not take another
    // page off the stack.
    _fishingGuideStep = -1;
    if (ModMenu* root = ModMenu::Ins()) root->Back(true);
}

// HideHookSoon hid the hook after the cast, so it is made visible again before the swing restarts.
void FishingBoard::OnBackContinueFishing() {
    if (throwHook) {
        if (throwHook->hookObj) throwHook->hookObj->SetActive(true);
        throwHook->RestartSwing();
    }
    if (fishManager) fishManager->ContinueFishing();
}

void FishingBoard::Rod(const char* state) {
    if (fishingRod) fishingRod->CrossFade(state, 0.3f);
}

void FishingBoard::RobThrowTween() { Rod("fishing rod1"); }
void FishingBoard::RobWaitTween() { Rod("fishing rod2"); }
void FishingBoard::RobFishingTween() { Rod("fishing rod3"); }
void FishingBoard::RobBackTween() { Rod("fishing rod4"); }

bool FishingBoard::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method == "OnFishingClick") OnFishingClick();
    else if (method == "OnQuestionClick") OnQuestionClick();
    else if (method == "OnBackBtnClick") OnBackBtnClick();
    else return false;
    return true;
}

}  // namespace UI
