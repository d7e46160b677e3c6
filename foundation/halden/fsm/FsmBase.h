#pragma once
// What the manager knows of a machine, whatever its owner class.
#include <string>

#include "foundation/halden/TypeRef.h"

namespace Halden::Fsm {

class FsmBase {
public:
    virtual ~FsmBase() = default;
    virtual const std::string& Name() const = 0;
    virtual TypeRef OwnerType() const = 0;
    virtual int FsmStateCount() const = 0;
    virtual bool IsRunning() const = 0;
    virtual bool IsDestroyed() const = 0;
    // The current state's class full name; empty when not running.
    virtual std::string CurrentStateName() const = 0;
    virtual float CurrentStateTime() const = 0;
    virtual void Update(float elapseSeconds, float realElapseSeconds) = 0;
    virtual void Shutdown() = 0;
};

}  // namespace Halden::Fsm
