#pragma once
// Groups scene entities by kind and drives their hooks: on the first tick every entity's OnInit, then
// every OnShow, then (every tick) OnUpdate; on shutdown OnHide, and the entity objects are destroyed.
// The group map is shared by all entity modules and replaced by each new one. Entities are keyed by
// a counter that starts at 1 and counts every entity added, across groups.
//
// Every walk runs over the entities as they were when it began: what a hook adds joins from the next
// walk, and an entity destroyed meanwhile is skipped. An exception from a hook ends the walk there and
// reaches the caller.
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "foundation/halden/EntityGroup.h"
#include "foundation/halden/HaldenModule.h"
#include "foundation/halden/IEntityModule.h"

namespace Halden {

class EntityModule : public HaldenModule, public IEntityModule {
public:
    using GroupMap = std::vector<std::pair<EntityGroupType, engine::Ref<EntityGroup>>>;

    EntityModule();

    void AddEntity(EntityGroupType groupType, Torvo::Scripts::Entity::Entity* entity) override;
    void AddEntity(EntityGroupType groupType, std::shared_ptr<IEntity> entity) override;
    IEntity* GetEntity(int entityId) const override;
    EntityGroup* GetEntityGroup(EntityGroupType groupType) const override;

    engine::Routine OnInit() override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void Shutdown() override;

    bool initEntites() const { return initEntites_; }

    // The groups known to every module (none before the first module); the next id to be counted.
    static const std::optional<GroupMap>& dicAllEntity() { return dicAllEntity_; }
    static int entityIndex() { return entityIndex_; }
    // Nothing sets it.
    static EntityModule* instance() { return instance_; }

private:
    EntityGroup* GroupFor(EntityGroupType groupType);
    void Add(EntityGroupType groupType, EntityHandle entity, Torvo::Scripts::Entity::Entity* component);
    // Every entity of every live group, groups in map order.
    static std::vector<EntityHandle> Snapshot();

    bool initEntites_ = false;

    inline static std::optional<GroupMap> dicAllEntity_;
    inline static int entityIndex_ = 1;
    inline static EntityModule* instance_ = nullptr;
};

}  // namespace Halden
