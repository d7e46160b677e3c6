#pragma once
// One group of entities, on a scene object named after its kind. Entities are kept by id in the
// order they were added; an entity that is a scene component is held by a weak handle and drops out
// once it is destroyed, a plain entity is kept alive by the group.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "foundation/halden/EntityGroupType.h"
#include "foundation/halden/IEntity.h"

namespace Torvo::Scripts::Entity {
class Entity;
}

namespace Halden {

// An entity as a group holds it.
class EntityHandle {
public:
    EntityHandle() = default;
    explicit EntityHandle(std::shared_ptr<IEntity> plain) : plain_(std::move(plain)) {}
    explicit EntityHandle(Torvo::Scripts::Entity::Entity* component);

    // Null once a component entity is destroyed.
    IEntity* get() const;
    Torvo::Scripts::Entity::Entity* component() const;

private:
    std::shared_ptr<IEntity> plain_;
    engine::Ref<Torvo::Scripts::Entity::Entity> component_;
    bool isComponent_ = false;
};

class EntityGroup : public engine::Behaviour {
public:
    using Entry = std::pair<int, IEntity*>;

    EntityGroupType groupId = EntityGroupType::Default;
    std::string groupName;

    void OnInit(EntityGroupType groupType);
    // Stores the entity under `entityId`, replacing one stored under that id.
    void AddEntity(int entityId, EntityHandle entity);
    // The entity stored under the id; null when none (or it was destroyed).
    IEntity* Find(int entityId) const;
    bool Contains(int entityId) const { return Find(entityId) != nullptr; }

    // The live entities, (entity id, entity) in the order they were added.
    std::vector<Entry> DicEntity() const;
    // The same as handles, for walks that must survive an entity's destruction.
    std::vector<std::pair<int, EntityHandle>> Handles() const;
    void ClearEntities() { entities_.clear(); }

private:
    std::vector<std::pair<int, EntityHandle>> entities_;
};

}  // namespace Halden
