/*
 * Routes requests to one SubPool per template name. The first Spawn of a name loads its template
 * and adds the sub-pool; later ones reuse it. UnSpawn gets only an instance, so it asks the
 * sub-pools in turn which one holds it.
 */
#include "foundation/nu/pool/ObjectPool.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/resources/Resources.h"
#include "engine/services/Log.h"

namespace Game::NuUtil::NuPool::Pool {

ENGINE_REGISTER_COMPONENT(ObjectPool, "ObjectPool");

namespace {
bool Blank(const std::string& s) { return s.find_first_not_of(" \t\r\n\f\v") == std::string::npos; }
}  // namespace

SubPool* ObjectPool::Find(const std::string& name) const {
    for (const auto& [key, pool] : m_pools) {
        if (key == name) return pool.get();
    }
    return nullptr;
}

engine::GameObject* ObjectPool::Spawn(const std::string& name) {
    SubPool* pool = Find(name);
    if (!pool) {
        if (!RegisterNew(name)) return nullptr;
        pool = Find(name);
    }
    return pool->Spawn();
}

bool ObjectPool::RegisterNew(const std::string& name) {
    // With ResourceDir "Fx" and name "Spark" the path is "Fx/Spark", but the sub-pool is still
    // keyed by "Spark".
    const std::string path = Blank(ResourceDir) ? name : ResourceDir + "/" + name;
    std::shared_ptr<const engine::Template> prefab = engine::Resources::LoadTemplate(path);
    if (!prefab) {
        engine::Log::Error("ObjectPool \"" + gameObject()->name() + "\": no template \"" + path + "\"; \"" + name +
                           "\" cannot be spawned");
        return false;
    }
    auto pool = std::make_unique<SubPool>(transform(), std::move(prefab), name);
    // Registering a name again assigns into the existing SubPool, so a pointer that Find gave
    // earlier stays valid and now serves the new template.
    if (SubPool* old = Find(name)) {
        *old = std::move(*pool);
        return true;
    }
    m_pools.emplace_back(name, std::move(pool));
    return true;
}

// An instance that no sub-pool holds, null included, is ignored.
void ObjectPool::UnSpawn(engine::GameObject* instance) {
    for (const auto& [key, pool] : m_pools) {
        if (pool->Contains(instance)) {
            pool->UnSpawn(instance);
            return;
        }
    }
}

void ObjectPool::UnSpawnAll() {
    for (const auto& [key, pool] : m_pools) pool->UnSpawnAll();
}

void ObjectPool::Serialize(engine::Fields& f) { f("ResourceDir", ResourceDir); }

ObjectPool* ObjectPoolManager::CreatePool(const std::string& poolName, const std::string& prefabPath) {
    engine::GameObject* go = engine::GameObject::Create(poolName + "_Pool");
    ObjectPool* pool = go->AddComponent<ObjectPool>();
    // The folder is read when a name is registered, so setting it after AddComponent is early
    // enough for the first Spawn.
    pool->ResourceDir = prefabPath;
    return pool;
}

}  // namespace Game::NuUtil::NuPool::Pool
