#pragma once
#include <memory>

#include "foundation/halden/EntityGroupType.h"
#include "foundation/halden/IEntity.h"

namespace Torvo::Scripts::Entity {
class Entity;
}

namespace Halden {

class EntityGroup;

class IEntityModule {
public:
    virtual ~IEntityModule() = default;
    // A scene component entity joins its group's object; a plain one is kept alive by the group.
    virtual void AddEntity(EntityGroupType groupType, Torvo::Scripts::Entity::Entity* entity) = 0;
    virtual void AddEntity(EntityGroupType groupType, std::shared_ptr<IEntity> entity) = 0;
    virtual IEntity* GetEntity(int entityId) const = 0;
    virtual EntityGroup* GetEntityGroup(EntityGroupType groupType) const = 0;
};

}  // namespace Halden
