/*
 * Runs the states of one owner: Create registers and initialises them, Start enters the first,
 * Update passes time to the current one, and a state moves on through FsmState::ChangeState, which
 * calls back into the machine. States are filed under the demangled name of their class and looked
 * up by TypeRef::FullName, so both must spell a class the same way. Hooks may re-enter the
 * machine, so the current state is held in a local pointer across each call. Shutdown empties the
 * machine, and no state can be started afterwards.
 */
#pragma once
// A state machine of an owner T: states are kept by their class full name in the order given, one of
// them is current while the machine runs, and a data store holds named variables. Errors of use
// raise HaldenException with the texts below; nothing is logged.
//
// A tick keeps the machine and its current state alive until it returns, so a state may destroy its
// own machine from a hook.
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/halden/HaldenException.h"
#include "foundation/halden/Text.h"
#include "foundation/halden/TypeRef.h"
#include "foundation/halden/fsm/FsmBase.h"
#include "foundation/halden/fsm/FsmState.h"
#include "foundation/halden/fsm/IFsm.h"
#include "foundation/halden/fsm/Variable.h"

namespace Halden::Fsm {

template <class T>
class Fsm final : public FsmBase, public IFsm<T>, public std::enable_shared_from_this<Fsm<T>> {
public:
    using StatePtr = std::shared_ptr<FsmState<T>>;

    // Makes the machine and runs every state's OnInit in the given order.
    static std::shared_ptr<Fsm> Create(std::string_view name, T* owner, const std::vector<StatePtr>& states) {
        if (!owner) throw HaldenException("FSM owner is invalid.");
        if (states.empty()) throw HaldenException("FSM states is invalid.");
        // The constructor is private, so make_shared cannot reach it. The shared pointer has to
        // exist before the first OnInit, because Update and Shutdown call shared_from_this.
        std::shared_ptr<Fsm> fsm(new Fsm(std::string(name), owner));
        for (const StatePtr& state : states) {
            if (!state) throw HaldenException("FSM states is invalid.");
            const FsmState<T>& given = *state;
            // The name comes from the object's actual class, so two separate objects of one state
            // class count as duplicates.
            const std::string stateName = TypeRef::Demangle(typeid(given));
            if (fsm->Find(stateName)) {
                throw HaldenException("FSM '" + Utility::Text::GetFullName<T>(fsm->m_Name) + "' state '" + stateName +
                                      "' is already exist.");
            }
            // Stored before its OnInit, so the hook can find this state and those before it, but
            // not the ones still to come.
            fsm->m_States.emplace_back(stateName, state);
            state->OnInit(fsm.get());
        }
        return fsm;
    }

    const std::string& Name() const override { return m_Name; }
    T* Owner() const override { return m_Owner; }
    TypeRef OwnerType() const override { return TypeRef::Of<T>(); }
    int FsmStateCount() const override { return static_cast<int>(m_States.size()); }
    bool IsRunning() const override { return m_CurrentState != nullptr; }
    bool IsDestroyed() const override { return m_IsDestroyed; }
    StatePtr CurrentState() const override { return m_CurrentState; }
    std::string CurrentStateName() const override {
        if (!m_CurrentState) return std::string();
        const FsmState<T>& current = *m_CurrentState;
        return TypeRef::Demangle(typeid(current));
    }
    float CurrentStateTime() const override { return m_CurrentStateTime; }
    // Never set.
    int ID() const { return 0; }

    using IFsm<T>::Start;
    void Start(const TypeRef& stateType) override {
        if (IsRunning()) throw HaldenException("FSM is running, can not start again.");
        CheckStateType(stateType);
        StatePtr state = Find(stateType.FullName());
        if (!state) {
            throw HaldenException("FSM '" + FullName() + "' can not start state '" + stateType.FullName() +
                                  "' which is not exist.");
        }
        m_CurrentStateTime = 0;
        // Made current before OnEnter, so that the hook may already call ChangeState, which
        // refuses to work without a current state.
        m_CurrentState = state;
        state->OnEnter(this);
    }

    using IFsm<T>::HasState;
    bool HasState(const TypeRef& stateType) const override {
        // False is only for a proper state class of T that this machine lacks; no type, or another
        // owner's state, raises instead.
        CheckStateType(stateType);
        return Find(stateType.FullName()) != nullptr;
    }
    using IFsm<T>::GetState;
    StatePtr GetState(const TypeRef& stateType) const override {
        CheckStateType(stateType);
        return Find(stateType.FullName());
    }
    std::vector<StatePtr> GetAllStates() const override {
        std::vector<StatePtr> out;
        out.reserve(m_States.size());
        for (const auto& [name, state] : m_States) out.push_back(state);
        return out;
    }

    void FireEvent(const std::any& sender, int eventId) override { FireEvent(sender, eventId, std::any()); }
    void FireEvent(const std::any& sender, int eventId, const std::any& userData) override {
        if (!m_CurrentState) throw HaldenException("Current state is invalid.");
        // The local copy keeps the state alive if its hook changes state or shuts the machine
        // down. The machine itself is not held here as it is in Update, so the caller must keep it
        // alive.
        StatePtr state = m_CurrentState;
        state->OnEvent(this, sender, eventId, userData);
    }

    bool HasData(std::string_view name) const override {
        CheckDataName(name);
        return FindData(name) != nullptr;
    }
    using IFsm<T>::GetData;
    std::shared_ptr<Variable<>> GetData(std::string_view name) const override {
        CheckDataName(name);
        // Null means either no such name or a name stored with null data. After SetData("hp",
        // nullptr), HasData("hp") is false, yet RemoveData("hp") finds the entry and returns true.
        return FindData(name);
    }
    using IFsm<T>::SetData;
    void SetData(std::string_view name, std::shared_ptr<Variable<>> data) override {
        CheckDataName(name);
        for (auto& [key, value] : m_Datas) {
            if (key == name) {
                value = std::move(data);
                return;
            }
        }
        m_Datas.emplace_back(std::string(name), std::move(data));
    }
    bool RemoveData(std::string_view name) override {
        CheckDataName(name);
        for (auto it = m_Datas.begin(); it != m_Datas.end(); ++it) {
            if (it->first == name) {
                m_Datas.erase(it);
                return true;
            }
        }
        return false;
    }

    void Update(float elapseSeconds, float realElapseSeconds) override {
        if (!m_CurrentState) return;
        // Whoever holds the machine may drop it during the hook; this reference puts its
        // destruction off until the call returns.
        auto self = this->shared_from_this();
        StatePtr state = m_CurrentState;
        // Added before the hook, so OnUpdate sees a time that includes this frame: with ticks of
        // 0.5 a fresh state sees 0.5, then 1.0. Only the first of the two frame times is counted.
        m_CurrentStateTime += elapseSeconds;
        state->OnUpdate(this, elapseSeconds, realElapseSeconds);
    }

    void Shutdown() override {
        auto self = this->shared_from_this();
        if (m_CurrentState) {
            StatePtr state = m_CurrentState;
            // True tells the state that the machine is shutting down; ChangeState passes false.
            // The state is still current here, so its name and time can be read from the hook.
            state->OnLeave(this, true);
            m_CurrentState = nullptr;
            m_CurrentStateTime = 0;
        }
        // The hooks walk a copy, so the list being read cannot change under the loop. The stored
        // data is cleared only afterwards and is still there for OnDestroy.
        const auto states = m_States;
        for (const auto& [name, state] : states) state->OnDestroy(this);
        m_States.clear();
        m_Datas.clear();
        // Set last: IsDestroyed() is still false while the OnLeave and OnDestroy hooks above run.
        m_IsDestroyed = true;
    }

    // For FsmState::ChangeState.
    void ChangeState(const TypeRef& stateType) {
        if (!m_CurrentState) throw HaldenException("Current state is invalid.");
        // Looked up before anything is left, so an unknown target raises with the current state
        // and its time untouched. Naming the current state is allowed: it is left and entered
        // again, and its time restarts at 0.
        StatePtr target = Find(stateType.FullName());
        if (!target) {
            throw HaldenException("FSM '" + FullName() + "' can not change state to '" + stateType.FullName() +
                                  "' which is not exist.");
        }
        StatePtr leaving = m_CurrentState;
        // The leaving state stays current, with its time intact, until this hook returns.
        leaving->OnLeave(this, false);
        m_CurrentStateTime = 0;
        m_CurrentState = target;
        // OnEnter comes last, so if it changes state again, nothing here overwrites the newer
        // state when the inner call returns.
        target->OnEnter(this);
    }

    // "State type is invalid." for none, "State type '{0}' is invalid." for a class that is not a
    // state of T.
    static void CheckStateType(const TypeRef& stateType) {
        if (!stateType) throw HaldenException("State type is invalid.");
        // StateOwner is none for a class that is not a state, so this one comparison rejects both
        // such classes and states of another owner. FsmState<T> itself passes, and the look-up
        // then decides.
        if (!(stateType.StateOwner() == TypeRef::Of<T>())) {
            throw HaldenException("State type '" + stateType.FullName() + "' is invalid.");
        }
    }

private:
    Fsm(std::string name, T* owner) : m_Name(std::move(name)), m_Owner(owner) {}

    std::string FullName() const { return Utility::Text::GetFullName<T>(m_Name); }
    StatePtr Find(const std::string& stateName) const {
        for (const auto& [name, state] : m_States) {
            if (name == stateName) return state;
        }
        return nullptr;
    }
    std::shared_ptr<Variable<>> FindData(std::string_view dataName) const {
        for (const auto& [name, value] : m_Datas) {
            if (name == dataName) return value;
        }
        return nullptr;
    }
    static void CheckDataName(std::string_view name) {
        if (name.empty()) throw HaldenException("Data name is invalid.");
    }

    std::string m_Name;
    // Not owned: the machine never deletes or clears it, and Owner() returns the same pointer
    // after Shutdown.
    T* m_Owner;
    // Vectors rather than maps: look-ups scan from the front, and OnDestroy runs in the order the
    // states were given to Create.
    std::vector<std::pair<std::string, StatePtr>> m_States;
    std::vector<std::pair<std::string, std::shared_ptr<Variable<>>>> m_Datas;
    StatePtr m_CurrentState;
    float m_CurrentStateTime = 0;
    bool m_IsDestroyed = false;
};

template <class T>
void FsmState<T>::ChangeState(IFsm<T>* fsm, const TypeRef& stateType) {
    // Gives null both for a null pointer and for an IFsm that is not this class, so one message
    // covers both.
    auto* machine = dynamic_cast<Fsm<T>*>(fsm);
    if (!machine) throw HaldenException("FSM is invalid.");
    // The machine's own ChangeState does not check the type, so it has to be done here, before the
    // look-up by name.
    Fsm<T>::CheckStateType(stateType);
    machine->ChangeState(stateType);
}

}  // namespace Halden::Fsm
