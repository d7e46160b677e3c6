#pragma once
// The machines of every owner class, by owner class and name. The forms with an owner class as a
// type parameter forward to those taking a TypeRef.
#include <memory>
#include <string_view>
#include <vector>

#include "foundation/halden/HaldenException.h"
#include "foundation/halden/TypeRef.h"
#include "foundation/halden/fsm/Fsm.h"
#include "foundation/halden/fsm/FsmBase.h"
#include "foundation/halden/fsm/IFsm.h"

namespace Halden::Fsm {

class IFsmManager {
public:
    virtual ~IFsmManager() = default;

    virtual int Count() const = 0;

    template <class T>
    bool HasFsm() const {
        return HasFsm(TypeRef::Of<T>());
    }
    virtual bool HasFsm(const TypeRef& ownerType) const = 0;
    template <class T>
    bool HasFsm(std::string_view name) const {
        return HasFsm(TypeRef::Of<T>(), name);
    }
    virtual bool HasFsm(const TypeRef& ownerType, std::string_view name) const = 0;

    template <class T>
    std::shared_ptr<IFsm<T>> GetFsm() const {
        return std::dynamic_pointer_cast<Fsm<T>>(GetFsm(TypeRef::Of<T>()));
    }
    virtual std::shared_ptr<FsmBase> GetFsm(const TypeRef& ownerType) const = 0;
    template <class T>
    std::shared_ptr<IFsm<T>> GetFsm(std::string_view name) const {
        return std::dynamic_pointer_cast<Fsm<T>>(GetFsm(TypeRef::Of<T>(), name));
    }
    virtual std::shared_ptr<FsmBase> GetFsm(const TypeRef& ownerType, std::string_view name) const = 0;
    virtual std::vector<std::shared_ptr<FsmBase>> GetAllFsms() const = 0;

    // A machine whose key (owner class and name) is taken raises "FSM '{0}' is already exist.".
    template <class T>
    std::shared_ptr<IFsm<T>> CreateFsm(T* owner, const std::vector<std::shared_ptr<FsmState<T>>>& states) {
        return CreateFsm<T>(std::string_view(), owner, states);
    }
    template <class T>
    std::shared_ptr<IFsm<T>> CreateFsm(std::string_view name, T* owner,
                                       const std::vector<std::shared_ptr<FsmState<T>>>& states) {
        if (HasFsm(TypeRef::Of<T>(), name)) {
            throw HaldenException("FSM '" + Utility::Text::GetFullName<T>(name) + "' is already exist.");
        }
        std::shared_ptr<Fsm<T>> fsm = Fsm<T>::Create(name, owner, states);
        Add(fsm);
        return fsm;
    }

    template <class T>
    bool DestroyFsm() {
        return DestroyFsm(TypeRef::Of<T>());
    }
    virtual bool DestroyFsm(const TypeRef& ownerType) = 0;
    template <class T>
    bool DestroyFsm(std::string_view name) {
        return DestroyFsm(TypeRef::Of<T>(), name);
    }
    virtual bool DestroyFsm(const TypeRef& ownerType, std::string_view name) = 0;
    template <class T>
    bool DestroyFsm(IFsm<T>* fsm) {
        return DestroyFsm(static_cast<FsmBase*>(dynamic_cast<Fsm<T>*>(fsm)));
    }
    // A null machine raises "FSM is invalid.".
    virtual bool DestroyFsm(FsmBase* fsm) = 0;

protected:
    // Stores a new machine under its key.
    virtual void Add(std::shared_ptr<FsmBase> fsm) = 0;
};

}  // namespace Halden::Fsm
