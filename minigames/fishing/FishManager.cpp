/*
 * Runs a cast from the throw to its outcome. StartFishing stores the fish and starts BiteWait,
 * which plays the rod animations and finally enters Fishing. From then on Update compares marker
 * and float each frame, moves the two timers and ends in Get or Lose, opening the matching dialog.
 * ContinueFishing returns to Wait for the next cast. The listener list is static, so components
 * can register without holding a manager.
 */
#include "minigames/fishing/FishManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "foundation/localization/LocalizedUtil.h"
#include "game/data/GameData.h"
#include "game/data/GameTip.h"
#include "minigames/fishing/FishFloat.h"
#include "minigames/fishing/FishGetDialog.h"
#include "minigames/fishing/FishMove.h"
#include "minigames/fishing/FishRunDialog.h"
#include "minigames/fishing/FishSlider.h"
#include "minigames/fishing/FishingBoard.h"

namespace UI {

using Plume::Localization::LocalizedUtil;

ENGINE_REGISTER_COMPONENT(FishManager, "FishManager");

void FishManager::AddStateListener(const void* owner, std::function<void(FishState)> listener) {
    onFishStateChanged_.emplace_back(owner, std::move(listener));
}

void FishManager::RemoveStateListeners(const void* owner) {
    std::erase_if(onFishStateChanged_, [owner](const auto& entry) { return entry.first == owner; });
}

void FishManager::SetFishState(FishState state) {
    // Stored before the listeners run, so one that asks GetFishState sees the new state.
    _fishState = state;
    // Iterates over a copy, because a listener that adds or removes entries would otherwise
    // invalidate the loop.
    auto listeners = onFishStateChanged_;
    for (auto& [owner, fn] : listeners)
        if (fn) fn(state);
}

void FishManager::Serialize(engine::Fields& f) {
    f("oneFishStayTime", oneFishStayTime);
    f("LoseFishStayTime", LoseFishStayTime);
    f("minDistance", minDistance);
    f("sliderSpeedRatio", sliderSpeedRatio);
    f("buttonTips", buttonTips);
    f("fishMove", fishMove);
    f("fishFloat", fishFloat);
    f("fishSlider", fishSlider);
}

void FishManager::Start() { SetFishState(FishState::Wait); }

void FishManager::StartFishing(FishDataPtr data, MapArea map, std::function<void()> onBite) {
    curFish = std::move(data);
    curmap = map;
    casting_ = true;
    // Ends an earlier wait first, so two casts cannot both reach the bite.
    StopRoutine("bite");
    StartRoutine(BiteWait(std::move(onBite)), "bite");
}

// The callback is taken by value so that it lives in the coroutine's frame across the waits; a
// reference could dangle.
engine::Routine FishManager::BiteWait(std::function<void()> onBite) {
    if (buttonTips) buttonTips->SetActive(false);
    FishingBoard* board = FishingBoard::Ins();
    if (board) board->RobThrowTween();
    co_await engine::Wait(0.5);
    // The board is looked up again after each wait, since it may have gone in the meantime.
    if ((board = FishingBoard::Ins())) board->RobWaitTween();
    co_await engine::Wait(5.0);
    ShowGameTip(LocalizedUtil::T("UI_FISHMANAGER_WAITFORFISH"));
    if (fishMove && curFish) fishMove->InitMoveDifficult(*curFish);
    co_await engine::Wait(1.0);
    if (buttonTips) buttonTips->SetActive(true);
    casting_ = false;
    // Both timers must be cleared before the state changes, because Update starts using them once
    // it sees Fishing.
    curStayTime = 0;
    curLostTime = 0;
    SetFishState(FishState::Fishing);
    if ((board = FishingBoard::Ins())) {
        board->RobFishingTween();
        board->ShowFishGuide(2);
    }
    if (onBite) onBite();
}

void FishManager::Update() {
    if (_fishState != FishState::Fishing || !fishMove || !fishFloat) return;
    const engine::Vector3 a = fishMove->transform()->localPosition();
    const engine::Vector3 b = fishFloat->transform()->localPosition();
    const float d = std::hypot(a.x - b.x, a.y - b.y);
    const float dt = engine::Time::deltaTime();
    const GameData* data = GameData::Ins();
    if (d < minDistance) {
        curLostTime = 0;
        // At the defaults, unbroken contact fills the bar in 10 / 1.5, about 6.7 seconds, while
        // lost contact drains it at plain real time.
        curStayTime += dt * sliderSpeedRatio;
    } else if (data && data->FishingGuide) {
        // Before the first catch nothing is lost outside the zone.
        curStayTime -= dt;
        // Lost time runs only once the bar is empty, and any contact resets it to zero.
        if (curStayTime <= 0) curLostTime += dt;
    }
    FishingBoard* board = FishingBoard::Ins();
    if (curLostTime >= LoseFishStayTime) {
        // Leaving Fishing before the callbacks makes later Updates return at the top, so the
        // outcome is reported once.
        SetFishState(FishState::Lose);
        if (board) board->RobBackTween();
        FishRunDialog::Show();
        if (fishFinish) fishFinish(false);
        return;
    }
    // Draining can take the value below zero, so it is clamped before it reaches the slider.
    curStayTime = std::max(curStayTime, 0.0f);
    if (fishSlider) fishSlider->UpdateProgress(curStayTime / oneFishStayTime);
    if (curStayTime >= oneFishStayTime) {
        SetFishState(FishState::Get);
        curStayTime = 0;
        if (buttonTips) buttonTips->SetActive(false);
        if (board) {
            board->RobBackTween();
            board->HideFishGuide(2);
        }
        // The dialog gets the fish chosen at the cast; it may still swap a first catch for a
        // golden one.
        FishGetDialog::Show(curFish, curmap);
        if (fishFinish) fishFinish(true);
    }
}

void FishManager::ContinueFishing() {
    SetFishState(FishState::Wait);
    if (buttonTips) buttonTips->SetActive(true);
}

}  // namespace UI
