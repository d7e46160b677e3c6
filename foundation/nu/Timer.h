#pragma once
// A one-shot delay that runs on a component the caller names, so that it ends with that component's
// object.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace NuTool {

class Timer {
public:
    // Remembers host; when host exists, starts on it a routine that waits `delay` seconds of scaled
    // time and then runs task. Without a host nothing runs; a host destroyed before the delay ends
    // never runs the task.
    static void WaitToDo(engine::Behaviour* host, double delay, std::function<void()> task);
    // The host of the last WaitToDo (null once destroyed).
    static engine::Behaviour* host() { return host_.get(); }

private:
    inline static engine::Ref<engine::Behaviour> host_;
};

}  // namespace NuTool
