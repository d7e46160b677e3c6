/*
 * Reuses the instances of one template, with their active flag as the only record of whether one
 * is in use. Spawn takes the first inactive instance in creation order and instantiates when there
 * is none. An instance that other code deactivates therefore counts as free too.
 */
#include "foundation/nu/pool/SubPool.h"

#include <algorithm>

#include "engine/resources/Resources.h"

namespace Game::NuUtil::NuPool::Pool {

SubPool::SubPool(engine::Transform* parent, std::shared_ptr<const engine::Template> prefab, std::string name)
    : m_parent(parent), m_prefab(std::move(prefab)), m_name(std::move(name)) {}

// Spawn and UnSpawnAll dereference the entries without a null check, so they call this first.
// Objects still waiting for destruction go as well, or Spawn could hand one out.
void SubPool::DropDestroyed() {
    m_objects.erase(std::remove_if(m_objects.begin(), m_objects.end(),
                                   [](const engine::Ref<engine::GameObject>& o) { return !o || o->destroyPending(); }),
                    m_objects.end());
}

engine::GameObject* SubPool::Spawn() {
    DropDestroyed();
    engine::GameObject* found = nullptr;
    for (const auto& o : m_objects) {
        if (!o->activeSelf()) {
            found = o.get();
            break;
        }
    }
    if (!found) {
        if (!m_prefab) return nullptr;
        found = engine::Instantiate(*m_prefab, nullptr);
        if (!found) return nullptr;
        if (engine::Transform* parent = m_parent.get()) found->transform()->SetParent(parent, true);
        m_objects.emplace_back(found);
    }
    found->SetActive(true);
    return found;
}

void SubPool::UnSpawn(engine::GameObject* instance) {
    if (Contains(instance)) instance->SetActive(false);
}

void SubPool::UnSpawnAll() {
    DropDestroyed();
    for (const auto& o : m_objects) {
        if (o->activeSelf()) UnSpawn(o.get());
    }
}

bool SubPool::Contains(const engine::GameObject* instance) const {
    if (!instance) return false;
    for (const auto& o : m_objects) {
        if (o.get() == instance) return true;
    }
    return false;
}

// Being const, it cannot erase, so it skips the same entries that DropDestroyed would remove.
size_t SubPool::Count() const {
    size_t n = 0;
    for (const auto& o : m_objects) n += (o && !o->destroyPending()) ? 1 : 0;
    return n;
}

}  // namespace Game::NuUtil::NuPool::Pool
