#pragma once
// A sample module that owns a two-state machine: the menu state, which on a press of the primary
// pointer button fires CubeFsmEventTest01 and changes to the play state. Its start-up routine makes
// the machine through ModFsm's manager and starts it in the menu state.
#include "foundation/halden/HaldenModule.h"
#include "foundation/halden/fsm/FsmState.h"

namespace Game::GameModule {

class GameStateCtrl;

enum class GameStateEventId : int { None = 0, CubeFsmEventTest01 = 1, CubeFsmEventTest02 = 2, CubeFsmEventTest03 = 3 };

class GameStateBase : public Halden::Fsm::FsmState<GameStateCtrl> {};

class GameMenuState : public GameStateBase {
public:
    void OnEnter(Halden::Fsm::IFsm<GameStateCtrl>* fsm) override;
    void OnUpdate(Halden::Fsm::IFsm<GameStateCtrl>* fsm, float elapseSeconds, float realElapseSeconds) override;
};

class CubeLeftRightState : public GameStateBase {
public:
    void OnEnter(Halden::Fsm::IFsm<GameStateCtrl>* fsm) override;
};

class GameStateCtrl : public Halden::HaldenModule {
public:
    engine::Routine OnInit() override;
    void OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) override {}
    void Shutdown() override {}
};

}  // namespace Game::GameModule
