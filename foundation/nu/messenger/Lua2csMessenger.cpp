/*
 * Holds the shared facade object and adapts plain functions over std::any to the messenger's
 * handler shapes, one shape for each parameter count.
 */
#include "foundation/nu/messenger/Lua2csMessenger.h"

namespace NuUtil::Torvo::Scripts::Plugins::Messenger {

std::shared_ptr<Lua2csMessenger> Lua2csMessenger::Instance() {
    if (!instance_) instance_ = std::make_shared<Lua2csMessenger>();
    return instance_;
}

// Setting null makes the next Instance call create a new object.
void Lua2csMessenger::SetInstance(std::shared_ptr<Lua2csMessenger> instance) { instance_ = std::move(instance); }

void Lua2csMessenger::AddListener1(uint32_t id, MsgCallback1 callback) {
    // The lambda keeps its own copy of the callback, so the caller's may go away. An empty
    // callback is still registered as a listener, but does nothing when called.
    Messenger::AddListener(id, Callback<std::any>([callback](std::any p1) {
                               if (callback) callback(std::move(p1));
                           }));
}

void Lua2csMessenger::AddListener2(uint32_t id, MsgCallback2 callback) {
    Messenger::AddListener(id, Callback<std::any, std::any>([callback](std::any p1, std::any p2) {
                               if (callback) callback(std::move(p1), std::move(p2));
                           }));
}

void Lua2csMessenger::AddListener3(uint32_t id, MsgCallback3 callback) {
    Messenger::AddListener(id, Callback<std::any, std::any, std::any>([callback](std::any p1, std::any p2, std::any p3) {
                               if (callback) callback(std::move(p1), std::move(p2), std::move(p3));
                           }));
}

}  // namespace NuUtil::Torvo::Scripts::Plugins::Messenger
