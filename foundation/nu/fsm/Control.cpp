/*
 * Gathers the state components at and below its object into a new machine, makes the menu state
 * current and forwards transition requests to it. Until MakeFsm has run, SetTransition does
 * nothing.
 */
#include "foundation/nu/fsm/Control.h"

#include "engine/input/Input.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"

namespace NuUtil::NuFSM {

ENGINE_REGISTER_COMPONENT(Control, "Control");
ENGINE_REGISTER_COMPONENT(MenuState, "MenuState");
ENGINE_REGISTER_COMPONENT(PauseState, "PauseState");
ENGINE_REGISTER_COMPONENT(GameOverState, "GameOverState");

void Control::MakeFsm() {
    fsm_ = std::make_unique<FsmSystem::FSMSystem>();
    for (FsmSystem::FSMState* state : GetComponentsInChildren<FsmSystem::FSMState>()) fsm_->AddState(state);
    // Adding made the first state in hierarchy order current; this replaces it without calling
    // DoBeforeEntering. With no menu state found, the current state becomes null and later
    // transitions only log an error.
    fsm_->SetCurrentState(GetComponentInChildren<MenuState>());
}

void Control::SetTransition(FsmSystem::Transition transition) {
    if (fsm_) fsm_->PerformTransition(transition);
}

MenuState::MenuState() {
    stateID = FsmSystem::StateID::Menu;
    AddTransition(FsmSystem::Transition::MenuToPlay, FsmSystem::StateID::Play);
}

void MenuState::DoBeforeEntering() { engine::Log::Info("Enter MenuState.."); }

void MenuState::DoBeforeLeaving() { engine::Log::Info("Level MenuState.."); }

void MenuState::Reason() {
    if (engine::Input::GetMouseButtonDown(0) && Control) Control->SetTransition(FsmSystem::Transition::MenuToPlay);
}

void MenuState::Serialize(engine::Fields& f) { f("Control", Control); }

}  // namespace NuUtil::NuFSM
