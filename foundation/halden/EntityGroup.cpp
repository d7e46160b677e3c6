/*
 * Keeps a group's entities in a flat list searched in order by id, each behind a handle that
 * either owns a plain entity or only watches a component. Once a component is destroyed, look-ups
 * give null and DicEntity leaves it out, though its entry stays until the id is replaced or the
 * list is cleared.
 */
#include "foundation/halden/EntityGroup.h"

#include "foundation/halden/Entity.h"

namespace Halden {

EntityHandle::EntityHandle(Torvo::Scripts::Entity::Entity* component) : component_(component), isComponent_(true) {}

IEntity* EntityHandle::get() const {
    if (isComponent_) return component_.get();
    return plain_.get();
}

Torvo::Scripts::Entity::Entity* EntityHandle::component() const { return component_.get(); }

void EntityGroup::OnInit(EntityGroupType groupType) {
    groupId = groupType;
    groupName = EntityGroupTypeName(groupType);
    entities_.clear();
}

void EntityGroup::AddEntity(int entityId, EntityHandle entity) {
    for (auto& [id, held] : entities_) {
        if (id == entityId) {
            // Assigning in place keeps the entry's position, so a replaced id is still walked
            // where it was first added.
            held = std::move(entity);
            return;
        }
    }
    entities_.emplace_back(entityId, std::move(entity));
}

IEntity* EntityGroup::Find(int entityId) const {
    for (const auto& [id, held] : entities_) {
        if (id == entityId) return held.get();
    }
    return nullptr;
}

std::vector<EntityGroup::Entry> EntityGroup::DicEntity() const {
    std::vector<Entry> out;
    out.reserve(entities_.size());
    for (const auto& [id, held] : entities_) {
        if (IEntity* e = held.get()) out.emplace_back(id, e);
    }
    return out;
}

std::vector<std::pair<int, EntityHandle>> EntityGroup::Handles() const { return entities_; }

}  // namespace Halden
