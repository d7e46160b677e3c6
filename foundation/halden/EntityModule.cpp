/*
 * Files entities into groups, one scene object per kind made on first use, and runs their hooks
 * from OnUpdate and Shutdown. Every walk starts from Snapshot, a list of handles copied out of the
 * groups, and asks each handle again just before its hook, because an earlier hook may have
 * destroyed that entity. The group map and the id counter are static and so common to all modules,
 * while the first-tick flag belongs to each module.
 */
#include "foundation/halden/EntityModule.h"

#include "engine/core/GameObject.h"
#include "foundation/halden/Entity.h"

namespace Halden {

// On an optional that already holds a map, emplace discards it, so look-ups and ticks no longer
// reach the earlier groups. The id counter is not reset.
EntityModule::EntityModule() { dicAllEntity_.emplace(); }

EntityGroup* EntityModule::GroupFor(EntityGroupType groupType) {
    if (!dicAllEntity_) dicAllEntity_.emplace();
    for (auto& [type, group] : *dicAllEntity_) {
        if (type != groupType) continue;
        if (EntityGroup* live = group.get()) return live;
        // Its object was destroyed elsewhere: the kind gets a new group in the same place.
        engine::GameObject* go = engine::GameObject::Create(EntityGroupTypeName(groupType));
        EntityGroup* made = go->AddComponent<EntityGroup>();
        made->OnInit(groupType);
        group = made;
        return made;
    }
    engine::GameObject* go = engine::GameObject::Create(EntityGroupTypeName(groupType));
    EntityGroup* made = go->AddComponent<EntityGroup>();
    made->OnInit(groupType);
    dicAllEntity_->emplace_back(groupType, made);
    return made;
}

void EntityModule::Add(EntityGroupType groupType, EntityHandle entity, Torvo::Scripts::Entity::Entity* component) {
    EntityGroup* group = GroupFor(groupType);
    // The id is the counter's value before the increment: the first two entities get 1 and 2 even
    // in different groups. AddEntity returns nothing, so a caller that needs the id reads
    // entityIndex() beforehand.
    group->AddEntity(entityIndex_, std::move(entity));
    if (component) component->transform()->SetParent(group->transform());
    ++entityIndex_;
}

void EntityModule::AddEntity(EntityGroupType groupType, Torvo::Scripts::Entity::Entity* entity) {
    Add(groupType, EntityHandle(entity), entity);
}

void EntityModule::AddEntity(EntityGroupType groupType, std::shared_ptr<IEntity> entity) {
    // A component passed as a plain entity still joins its group's object, held by a weak handle.
    if (auto* component = dynamic_cast<Torvo::Scripts::Entity::Entity*>(entity.get())) {
        AddEntity(groupType, component);
        return;
    }
    Add(groupType, EntityHandle(std::move(entity)), nullptr);
}

IEntity* EntityModule::GetEntity(int entityId) const {
    if (!dicAllEntity_) return nullptr;
    for (const auto& [type, group] : *dicAllEntity_) {
        EntityGroup* live = group.get();
        if (!live) continue;
        if (IEntity* e = live->Find(entityId)) return e;
    }
    return nullptr;
}

EntityGroup* EntityModule::GetEntityGroup(EntityGroupType groupType) const {
    if (!dicAllEntity_) return nullptr;
    for (const auto& [type, group] : *dicAllEntity_) {
        // Unlike GroupFor this never makes a group; the result is null for a kind not used yet and
        // for one whose object was destroyed.
        if (type == groupType) return group.get();
    }
    return nullptr;
}

engine::Routine EntityModule::OnInit() { co_await engine::NextFrame(); }

std::vector<EntityHandle> EntityModule::Snapshot() {
    std::vector<EntityHandle> out;
    if (!dicAllEntity_) return out;
    for (const auto& [type, group] : *dicAllEntity_) {
        EntityGroup* live = group.get();
        if (!live) continue;
        // Handles() returns a copy, so moving out of it leaves the group's own handles intact.
        for (auto& [id, handle] : live->Handles()) out.push_back(std::move(handle));
    }
    return out;
}

void EntityModule::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    const std::vector<EntityHandle> entities = Snapshot();
    if (!initEntites_) {
        // Set before the hooks run, so an exception from one does not make the next tick start the
        // pass again. After this pass, an entity added later gets only OnUpdate from here.
        initEntites_ = true;
        for (const EntityHandle& h : entities) {
            if (IEntity* e = h.get()) e->OnInit();
        }
        for (const EntityHandle& h : entities) {
            if (IEntity* e = h.get()) e->OnShow();
        }
    }
    for (const EntityHandle& h : entities) {
        if (IEntity* e = h.get()) e->OnUpdate(elapseSeconds, realElapseSeconds);
    }
}

void EntityModule::Shutdown() {
    // Every OnHide runs before anything is destroyed, so a hook can still reach the other
    // entities.
    for (const EntityHandle& h : Snapshot()) {
        if (IEntity* e = h.get()) e->OnHide();
    }
    if (!dicAllEntity_) return;
    // A copy: a hook of a destroyed object may add entities while this runs.
    const GroupMap groups = *dicAllEntity_;
    for (const auto& [type, group] : groups) {
        EntityGroup* live = group.get();
        if (!live) continue;
        for (const auto& [id, handle] : live->Handles()) {
            // Null for a plain entity as well as for a destroyed component; the group lets go of
            // plain ones in ClearEntities below.
            if (auto* component = handle.component()) engine::Object::Destroy(component->gameObject());
        }
        live->ClearEntities();
    }
    dicAllEntity_->clear();
}

}  // namespace Halden
