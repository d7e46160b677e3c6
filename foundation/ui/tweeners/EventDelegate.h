#pragma once
// A callback entry of a tweener's finished list: a plain callback, or a target component with a
// method name (what a template can name: {"target": {"path": "Node", "index": 0}, "method": "Close"},
// where index picks among the behaviours on the node). The target answers the name through IEventReceiver.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Fields;
}

// A component that a template's callback entry can call by method name.
class IEventReceiver {
public:
    virtual ~IEventReceiver() = default;
    // Runs the named method; false when the component has no method of that name.
    virtual bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) = 0;
};

class EventDelegate {
public:
    using Callback = std::function<void()>;

    EventDelegate() = default;
    // A plain callback; copies of this entry compare equal to it, other entries do not.
    explicit EventDelegate(Callback callback, bool oneShot = false);
    EventDelegate(engine::Behaviour* target, std::string method, bool oneShot = false);

    engine::Behaviour* target() const { return target_.get(); }
    const std::string& methodName() const { return method_; }
    std::vector<std::string> parameters;
    bool oneShot = false;

    // Something to call: a callback, or a live target with a method name.
    bool isValid() const;
    // Runs it; false when there was nothing to run. An unknown method is logged.
    bool Execute() const;

    friend bool operator==(const EventDelegate& a, const EventDelegate& b);

    void Serialize(engine::Fields& f);

private:
    Callback callback_;
    uint64_t callbackId_ = 0;  // identity of a plain callback
    engine::Ref<engine::Behaviour> target_;
    std::string method_;
};
