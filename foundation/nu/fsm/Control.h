#pragma once
// Builds a transition-table machine from the states on its object and below it, with the menu state
// current, and performs transitions on request. Nothing calls the states' Reason or Act.
#include <memory>

#include "engine/core/Behaviour.h"
#include "foundation/nu/fsm/FsmSystem.h"

namespace NuUtil::NuFSM {

class Control : public engine::Behaviour {
public:
    void Awake() override { MakeFsm(); }
    void MakeFsm();
    void SetTransition(FsmSystem::Transition transition);

    FsmSystem::FSMSystem* fsm() const { return fsm_.get(); }

private:
    std::unique_ptr<FsmSystem::FSMSystem> fsm_;
};

// The menu: id Menu, MenuToPlay leads to Play; a press of the primary pointer button in Reason asks
// its Control for that transition.
class MenuState : public FsmSystem::FSMState {
public:
    MenuState();
    engine::Ref<::NuUtil::NuFSM::Control> Control;

    void DoBeforeEntering() override;
    void DoBeforeLeaving() override;
    void Reason() override;
    void Serialize(engine::Fields& f) override;
};

class PauseState : public FsmSystem::FSMState {
public:
    PauseState() { stateID = FsmSystem::StateID::Pause; }
};

class GameOverState : public FsmSystem::FSMState {
public:
    GameOverState() { stateID = FsmSystem::StateID::GameOver; }
};

}  // namespace NuUtil::NuFSM
