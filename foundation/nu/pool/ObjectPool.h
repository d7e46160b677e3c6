#pragma once
// A pool of scene objects made from templates loaded by name (under ResourceDir when it is not
// blank), one sub-pool per template. A template that cannot be loaded is logged and its Spawn gives
// null.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "foundation/nu/pool/SubPool.h"

namespace Game::NuUtil::NuPool::Pool {

class ObjectPool : public engine::Behaviour {
public:
    std::string ResourceDir;

    engine::GameObject* Spawn(const std::string& name);
    void UnSpawn(engine::GameObject* instance);
    void UnSpawnAll();
    // Loads the template and registers its sub-pool; false (logged) when it cannot be loaded.
    bool RegisterNew(const std::string& name);
    SubPool* Find(const std::string& name) const;

    void Serialize(engine::Fields& f) override;

private:
    std::vector<std::pair<std::string, std::unique_ptr<SubPool>>> m_pools;
};

// Makes pools: an object named "<poolName>_Pool" with an ObjectPool over the folder `prefabPath`.
class ObjectPoolManager {
public:
    ObjectPool* CreatePool(const std::string& poolName, const std::string& prefabPath);
};

}  // namespace Game::NuUtil::NuPool::Pool
