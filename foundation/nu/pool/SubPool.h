#pragma once
// The instances of one template: spawning hands out the first inactive one, or makes a new one under
// the pool's object; unspawning deactivates it. An instance destroyed elsewhere is dropped, never
// handed out again.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/resources/Template.h"

namespace Game::NuUtil::NuPool::Pool {

class SubPool {
public:
    SubPool(engine::Transform* parent, std::shared_ptr<const engine::Template> prefab, std::string name);

    const std::string& Name() const { return m_name; }
    engine::GameObject* Spawn();
    void UnSpawn(engine::GameObject* instance);
    void UnSpawnAll();
    bool Contains(const engine::GameObject* instance) const;
    // Live instances, active or not, in the order they were made.
    size_t Count() const;

private:
    void DropDestroyed();

    engine::Ref<engine::Transform> m_parent;
    std::shared_ptr<const engine::Template> m_prefab;
    std::vector<engine::Ref<engine::GameObject>> m_objects;
    std::string m_name;
};

}  // namespace Game::NuUtil::NuPool::Pool
