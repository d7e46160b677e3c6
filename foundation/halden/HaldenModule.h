#pragma once
// A module of the Halden framework: a priority, a start-up routine, a per-frame tick and a shutdown.
// Whoever hosts a module runs OnInit as a routine of one of its behaviours and ticks it each frame.
#include "engine/core/Routine.h"

namespace Halden {

class HaldenModule {
public:
    virtual ~HaldenModule() = default;

    // Higher runs first where a host orders its modules; 0 unless a module says otherwise.
    virtual int Priority() const { return 0; }
    virtual engine::Routine OnInit() = 0;
    // The scaled and the unscaled frame time, in seconds.
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) = 0;
    virtual void Shutdown() = 0;
};

}  // namespace Halden
