#pragma once
// A transition-table state machine whose states are scene components. A state maps transitions to
// the ids of the states they lead to; the machine performs a transition from its current state.
// Misuse is logged as an error and changes nothing.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace NuUtil::NuFSM {

class FsmSystem : public engine::Behaviour {
public:
    enum class Transition : int { NullTransition = 0, MenuToPlay = 1 };
    enum class StateID : int { NullStateID = 0, Menu = 1, Play = 2, Pause = 3, GameOver = 4 };

    static const char* Name(Transition t);
    static const char* Name(StateID id);

    class FSMSystem;

    class FSMState : public engine::Behaviour {
    public:
        StateID ID() const { return stateID; }
        void AddTransition(Transition transition, StateID id);
        void DeleteTransition(Transition transition);
        // NullStateID when the state has no target for the transition.
        StateID GetOutputState(Transition transition) const;

        virtual void DoBeforeEntering() {}
        virtual void DoBeforeLeaving() {}
        virtual void Reason() {}
        virtual void Act() {}

        // The machine that holds it (set when it is added).
        FSMSystem* fsm = nullptr;

    protected:
        std::map<Transition, StateID> map;
        StateID stateID = StateID::NullStateID;
    };

    class FSMSystem {
    public:
        // The first state added becomes the current one.
        void AddState(FSMState* state);
        void DeleteState(StateID id);
        void PerformTransition(Transition transition);
        // Sets the current state and its id; calls neither hook.
        void SetCurrentState(FSMState* state);

        StateID CurrentStateID() const { return currentStateID; }
        // Null when none is set or it was destroyed.
        FSMState* CurrentState() const { return currentState.get(); }
        size_t StateCount() const;

    private:
        std::vector<engine::Ref<FSMState>> states;
        StateID currentStateID = StateID::NullStateID;
        engine::Ref<FSMState> currentState;
    };
};

}  // namespace NuUtil::NuFSM
