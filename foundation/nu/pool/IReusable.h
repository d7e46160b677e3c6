#pragma once
// For pooled objects that want to react to being handed out and taken back. The pool itself calls
// neither.
#include "engine/core/Behaviour.h"

namespace Game::NuUtil::NuPool::Pool {

class IReusable {
public:
    virtual ~IReusable() = default;
    virtual void OnSpawn() = 0;
    virtual void OnUnspawn() = 0;
};

class ReusbleObject : public engine::Behaviour, public IReusable {};

}  // namespace Game::NuUtil::NuPool::Pool
