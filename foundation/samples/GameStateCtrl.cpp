/*
 * Drives a small state machine whose owner is the module itself. OnInit builds both states and
 * enters the menu; from there the menu's own update decides when to move on. CubeLeftRightState
 * overrides only OnEnter, so nothing here leads back to the menu.
 */
#include "foundation/samples/GameStateCtrl.h"

#include <memory>

#include "engine/input/Input.h"
#include "engine/services/Log.h"
#include "foundation/halden/fsm/IFsmManager.h"
#include "foundation/nu/modctrl/ModFsm.h"

namespace Game::GameModule {

void GameMenuState::OnEnter(Halden::Fsm::IFsm<GameStateCtrl>*) { engine::Log::Info("GameMenuState...Enter..."); }

void GameMenuState::OnUpdate(Halden::Fsm::IFsm<GameStateCtrl>* fsm, float, float) {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    // Fired before the change, so the event goes out from the menu state before the next state is
    // entered.
    fsm->FireEvent(this, static_cast<int>(GameStateEventId::CubeFsmEventTest01));
    ChangeState<CubeLeftRightState>(fsm);
}

void CubeLeftRightState::OnEnter(Halden::Fsm::IFsm<GameStateCtrl>*) { engine::Log::Info("CubeLeftRightState...Enter"); }

engine::Routine GameStateCtrl::OnInit() {
    Halden::Fsm::IFsmManager* manager = NuUtil::ModCtrl::ModFsm::FsmManager();
    // A missing manager is logged and ends the routine early, without an exception.
    if (!manager) {
        engine::Log::Error("GameStateCtrl: no state-machine manager (no ModFsm has loaded); the game states do not run");
        co_return;
    }
    auto fsm = manager->CreateFsm<GameStateCtrl>(
        this, {std::make_shared<GameMenuState>(), std::make_shared<CubeLeftRightState>()});
    fsm->Start<GameMenuState>();
    co_return;
}

}  // namespace Game::GameModule
