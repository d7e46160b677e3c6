/*
 * Keeps a table from transition to target id in each state and a list of states in the machine.
 * PerformTransition asks the current state for the target id, searches the list for the state with
 * that id, and calls the leaving and entering hooks around the switch. States are held by
 * references that turn null when a component is destroyed, so the list is checked for dead entries
 * wherever it is read. Targets must therefore be added with AddState before a transition leads to
 * them.
 */
#include "foundation/nu/fsm/FsmSystem.h"

#include <algorithm>

#include "engine/services/Log.h"

namespace NuUtil::NuFSM {

using engine::Log;

const char* FsmSystem::Name(Transition t) {
    switch (t) {
        case Transition::NullTransition: return "NullTransition";
        case Transition::MenuToPlay: return "MenuToPlay";
    }
    // Reached only by a number cast to the enum that matches no enumerator.
    return "?";
}

const char* FsmSystem::Name(StateID id) {
    switch (id) {
        case StateID::NullStateID: return "NullStateID";
        case StateID::Menu: return "Menu";
        case StateID::Play: return "Play";
        case StateID::Pause: return "Pause";
        case StateID::GameOver: return "GameOver";
    }
    return "?";
}

void FsmSystem::FSMState::AddTransition(Transition transition, StateID id) {
    if (transition == Transition::NullTransition) {
        Log::Error("FSMState ERROR: NullTransition is not allowed for a real transition");
        return;
    }
    if (id == StateID::NullStateID) {
        Log::Error("FSMState ERROR: NullStateID is not allowed for a real ID");
        return;
    }
    // The first target stays: to redirect a transition, delete it and then add it again.
    if (map.count(transition)) {
        Log::Error(std::string("FSMState ERROR: State ") + Name(stateID) + " already has transition " +
                   Name(transition) + "Impossible to assign to another state");
        return;
    }
    map[transition] = id;
}

void FsmSystem::FSMState::DeleteTransition(Transition transition) {
    if (transition == Transition::NullTransition) {
        Log::Error("FSMState ERROR: NullTransition is not allowed");
        return;
    }
    // erase returns the number of entries removed, 0 or 1, so a zero falls through to the error.
    if (map.erase(transition)) return;
    Log::Error(std::string("FSMState ERROR: Transition ") + Name(transition) + " passed to " + Name(stateID) +
               " was not on the state's transition list");
}

FsmSystem::StateID FsmSystem::FSMState::GetOutputState(Transition transition) const {
    auto it = map.find(transition);
    return it == map.end() ? StateID::NullStateID : it->second;
}

size_t FsmSystem::FSMSystem::StateCount() const {
    // Destroyed states stay in the list until the next AddState, so its size can exceed the number
    // of live states counted here.
    return static_cast<size_t>(std::count_if(states.begin(), states.end(), [](const auto& s) { return bool(s); }));
}

void FsmSystem::FSMSystem::AddState(FSMState* state) {
    if (!state) {
        Log::Error("FSM ERROR: Null reference is not allowed");
        return;
    }
    // Destroyed states leave the list.
    states.erase(std::remove_if(states.begin(), states.end(), [](const auto& s) { return !s; }), states.end());
    // Tested after the purge, so a state added once all earlier ones are destroyed also becomes
    // current.
    if (states.empty()) {
        states.emplace_back(state);
        state->fsm = this;
        currentState = state;
        currentStateID = state->ID();
        return;
    }
    for (const auto& s : states) {
        // Ids are unique within the machine because the lookup by id stops at the first match. The
        // purge above left only live entries, so s needs no null test here.
        if (s->ID() == state->ID()) {
            Log::Error(std::string("FSM ERROR: Impossible to add state ") + Name(state->ID()) +
                       " because state has already been added");
            return;
        }
    }
    states.emplace_back(state);
    state->fsm = this;
}

void FsmSystem::FSMSystem::DeleteState(StateID id) {
    if (id == StateID::NullStateID) {
        Log::Error("FSM ERROR: NullStateID is not allowed for a real state");
        return;
    }
    for (auto it = states.begin(); it != states.end(); ++it) {
        if (*it && (*it)->ID() == id) {
            // Erasing invalidates the iterator, so the loop has to end here.
            states.erase(it);
            return;
        }
    }
    Log::Error(std::string("FSM ERROR: Impossible to delete state ") + Name(id) + ". It was not on the list of states");
}

void FsmSystem::FSMSystem::PerformTransition(Transition transition) {
    if (transition == Transition::NullTransition) {
        Log::Error("FSM ERROR: NullTransition is not allowed for a real transition");
        return;
    }
    FSMState* current = currentState.get();
    if (!current) {
        Log::Error(std::string("FSM ERROR: no current state to perform transition ") + Name(transition));
        return;
    }
    const StateID id = current->GetOutputState(transition);
    if (id == StateID::NullStateID) {
        Log::Error(std::string("FSM ERROR: State ") + Name(currentStateID) + " does not have a target state  for transition " +
                   Name(transition));
        return;
    }
    currentStateID = id;
    for (const auto& s : states) {
        FSMState* state = s.get();
        if (!state || state->ID() != id) continue;
        // The leaving hook runs while currentState is still the old state, the entering hook once
        // it is the new one; currentStateID names the target during both. For MenuToPlay from
        // Menu, that id is Play in both hooks. Returning right after them means a hook that
        // changes the list does not upset this loop.
        current->DoBeforeLeaving();
        currentState = state;
        state->DoBeforeEntering();
        return;
    }
    Log::Error(std::string("FSM ERROR: State ") + Name(id) + " of transition " + Name(transition) +
               " is not on the list of states; the current state stays");
}

void FsmSystem::FSMSystem::SetCurrentState(FSMState* state) {
    // Null is accepted and clears the id too, after which PerformTransition logs an error until a
    // state is set.
    currentState = state;
    currentStateID = state ? state->ID() : StateID::NullStateID;
}

}  // namespace NuUtil::NuFSM
