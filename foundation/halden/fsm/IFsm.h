/*
 * Lets callers name states and variables by C++ class while the implementing class works only with
 * run-time keys and base pointers. A typed call goes through a pure virtual of the same name, and
 * what comes back is cast to the requested class. A state that doesn't match comes back as null,
 * while a variable that doesn't match raises an exception.
 */
#pragma once
// A state machine of an owner T, as its states and users see it. The forms with a type parameter
// forward to those taking a TypeRef.
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/halden/HaldenException.h"
#include "foundation/halden/TypeRef.h"
#include "foundation/halden/fsm/FsmState.h"
#include "foundation/halden/fsm/Variable.h"

namespace Halden::Fsm {

// Overriding one overload in a derived class hides the others of that name, typed forms included,
// for calls made through that class unless it adds a using declaration.
template <class T>
class IFsm {
public:
    virtual ~IFsm() = default;

    virtual const std::string& Name() const = 0;
    virtual T* Owner() const = 0;
    virtual int FsmStateCount() const = 0;
    virtual bool IsRunning() const = 0;
    virtual bool IsDestroyed() const = 0;
    virtual std::shared_ptr<FsmState<T>> CurrentState() const = 0;
    virtual float CurrentStateTime() const = 0;

    template <class TState>
    void Start() {
        Start(TypeRef::Of<TState>());
    }
    virtual void Start(const TypeRef& stateType) = 0;
    template <class TState>
    bool HasState() const {
        return HasState(TypeRef::Of<TState>());
    }
    virtual bool HasState(const TypeRef& stateType) const = 0;
    template <class TState>
    std::shared_ptr<TState> GetState() const {
        // The cast passes a null lookup result through, so callers must test for null.
        return std::dynamic_pointer_cast<TState>(GetState(TypeRef::Of<TState>()));
    }
    virtual std::shared_ptr<FsmState<T>> GetState(const TypeRef& stateType) const = 0;
    virtual std::vector<std::shared_ptr<FsmState<T>>> GetAllStates() const = 0;

    virtual void FireEvent(const std::any& sender, int eventId) = 0;
    virtual void FireEvent(const std::any& sender, int eventId, const std::any& userData) = 0;

    virtual bool HasData(std::string_view name) const = 0;
    // The variable as TVar; null when absent; a variable of another class raises HaldenException.
    template <class TVar>
    std::shared_ptr<TVar> GetData(std::string_view name) const {
        std::shared_ptr<Variable<>> v = GetData(name);
        if (!v) return nullptr;
        auto typed = std::dynamic_pointer_cast<TVar>(v);
        if (!typed) {
            // Binding a reference makes typeid report the variable's dynamic class rather than
            // Variable<>.
            const Variable<>& stored = *v;
            throw HaldenException("Data '" + std::string(name) + "' is a '" + TypeRef::Demangle(typeid(stored)) +
                                  "', not a '" + TypeRef::Of<TVar>().FullName() + "'.");
        }
        return typed;
    }
    virtual std::shared_ptr<Variable<>> GetData(std::string_view name) const = 0;
    template <class TVar>
    void SetData(std::string_view name, std::shared_ptr<TVar> data) {
        // The explicit conversion to the base pointer selects the virtual overload; passing a
        // shared_ptr<TVar> on would pick this template again and recurse without end.
        SetData(name, std::shared_ptr<Variable<>>(std::move(data)));
    }
    virtual void SetData(std::string_view name, std::shared_ptr<Variable<>> data) = 0;
    virtual bool RemoveData(std::string_view name) = 0;
};

}  // namespace Halden::Fsm
