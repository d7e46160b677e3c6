#pragma once
// A scene component that is an entity: its hooks do nothing until a subclass overrides them.
#include "engine/core/Behaviour.h"
#include "foundation/halden/IEntity.h"

namespace Torvo::Scripts::Entity {

class Entity : public engine::Behaviour, public Halden::IEntity {
public:
    void OnInit() override {}
    void OnHide() override {}
    void OnShow() override {}
    void OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) override {}
};

}  // namespace Torvo::Scripts::Entity
