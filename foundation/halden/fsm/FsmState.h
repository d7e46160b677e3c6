#pragma once
// A state of a machine whose owner is a T. Hooks: OnInit when the machine is made, OnEnter and
// OnLeave around the time it is current, OnUpdate every tick while current, OnDestroy when the
// machine shuts down (the base one drops the event handlers). A state changes the machine with
// ChangeState, and listens to the machine's FireEvent with SubscribeEvent.
#include <any>
#include <map>
#include <vector>

#include "foundation/events/CallBack.h"
#include "foundation/halden/HaldenException.h"
#include "foundation/halden/TypeRef.h"

namespace Halden::Fsm {

template <class T>
class IFsm;
template <class T>
class Fsm;

// A handler of a machine event: (machine, sender, user data).
template <class T>
using FsmEventHandler = CallBack<IFsm<T>*, const std::any&, const std::any&>;

template <class T>
class FsmState {
public:
    using HaldenStateOwner = T;

    virtual ~FsmState() = default;

    virtual void OnInit(IFsm<T>* /*fsm*/) {}
    virtual void OnEnter(IFsm<T>* /*fsm*/) {}
    virtual void OnUpdate(IFsm<T>* /*fsm*/, float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
    virtual void OnLeave(IFsm<T>* /*fsm*/, bool /*isShutdown*/) {}
    virtual void OnDestroy(IFsm<T>* /*fsm*/) { m_EventHandlers.clear(); }

    // Appends the handler to the event's handlers (one handler added twice is called twice).
    void SubscribeEvent(int eventId, const FsmEventHandler<T>& handler) {
        if (!handler) throw HaldenException("Event handler is invalid.");
        m_EventHandlers[eventId].push_back(handler);
    }
    // Removes the last occurrence of the handler; the event keeps its (maybe empty) entry.
    void UnsubscribeEvent(int eventId, const FsmEventHandler<T>& handler) {
        if (!handler) throw HaldenException("Event handler is invalid.");
        auto it = m_EventHandlers.find(eventId);
        if (it == m_EventHandlers.end()) return;
        auto& list = it->second;
        for (size_t i = list.size(); i-- > 0;) {
            if (list[i].SameAs(handler)) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

protected:
    template <class TState>
    void ChangeState(IFsm<T>* fsm) {
        ChangeState(fsm, TypeRef::Of<TState>());
    }
    void ChangeState(IFsm<T>* fsm, const TypeRef& stateType);

private:
    friend class Fsm<T>;

    // Calls the handlers of `eventId` as they were when the event was fired.
    void OnEvent(IFsm<T>* fsm, const std::any& sender, int eventId, const std::any& userData) {
        auto it = m_EventHandlers.find(eventId);
        if (it == m_EventHandlers.end()) return;
        const std::vector<FsmEventHandler<T>> handlers = it->second;
        for (const auto& h : handlers) h(fsm, sender, userData);
    }

    std::map<int, std::vector<FsmEventHandler<T>>> m_EventHandlers;
};

}  // namespace Halden::Fsm
