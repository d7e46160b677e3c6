/*
 * Hands out instances from one list per template and takes them back. lists_ finds a list by
 * template and byInstance_ finds the same shared list by instance, so Despawn needs no template.
 * An instance moves between _spawned and _despawned, and has its byInstance_ entry only while it
 * is handed out.
 */
#include "foundation/ui/UIPool.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/resources/Resources.h"
#include "engine/services/Log.h"
#include "foundation/ui/UIBehaviour.h"

namespace PlumeUI {

namespace {

bool Alive(const engine::Ref<engine::GameObject>& ref) {
    const engine::GameObject* go = ref.get();
    return go && !go->destroyPending();
}

}  // namespace

engine::GameObject* UIPool::Spawn(const std::shared_ptr<const engine::Template>& source) {
    if (!source) throw std::invalid_argument("UIPool.Spawn: no template");
    // The first use of a template creates an empty entry here. The list then holds the template,
    // so the raw pointer used as key stays valid as long as the entry.
    std::shared_ptr<UIPoolObjList>& list = lists_[source.get()];
    if (!list) {
        list = std::make_shared<UIPoolObjList>();
        list->source = source;
    }
    engine::GameObject* instance = nullptr;
    // Takes from the front until a live one turns up: with A destroyed and B alive, A is dropped
    // and logged, B is reused, and whatever is behind B stays pooled.
    while (!instance && !list->_despawned.empty()) {
        engine::Ref<engine::GameObject> oldest = list->_despawned.front();
        list->_despawned.erase(list->_despawned.begin());
        if (Alive(oldest)) {
            instance = oldest.get();
        } else {
            engine::Log::Error("生成物体:" + source->root().name +
                               "时出错，回收池中的一个实例为空，你是否手动的销毁了该物体");
        }
    }
    if (!instance) {
        instance = engine::Instantiate(*source, transform());
        if (!instance) throw std::runtime_error("UIPool.Spawn: could not instantiate " + source->root().name);
    }
    list->_spawned.emplace_back(instance);
    byInstance_[engine::Ref<engine::GameObject>(instance)] = list;
    instance->SetActive(true);
    for (IUIPoolBehaviour* hook : instance->GetComponents<IUIPoolBehaviour>()) hook->OnUISpawned();
    return instance;
}

void UIPool::Despawn(engine::GameObject* instance, bool destroy) {
    if (!instance) return;
    engine::Ref<engine::GameObject> ref(instance);
    auto found = byInstance_.find(ref);
    // A second call for the same instance also ends here, so it cannot enter _despawned twice.
    if (found == byInstance_.end()) return;
    // Copied because erasing the entry invalidates found.
    std::shared_ptr<UIPoolObjList> list = found->second;
    byInstance_.erase(found);
    std::erase(list->_spawned, ref);
    if (!destroy) list->_despawned.push_back(ref);
    for (IUIPoolBehaviour* hook : instance->GetComponents<IUIPoolBehaviour>()) hook->OnUIDespawn();
    if (destroy) {
        engine::Object::Destroy(instance);
    } else {
        instance->SetActive(false);
        instance->transform()->SetParent(transform());
    }
}

// Without destroy the objects stay in the scene but are unknown to the pool, so a later Despawn of
// one does nothing.
void UIPool::Clean(bool destroy) {
    if (destroy) {
        for (const auto& [source, list] : lists_) {
            for (const auto& ref : list->_spawned) engine::Object::Destroy(ref);
            for (const auto& ref : list->_despawned) engine::Object::Destroy(ref);
        }
    }
    lists_.clear();
    byInstance_.clear();
}

const UIPoolObjList* UIPool::ListOf(const engine::Template* source) const {
    auto found = lists_.find(source);
    return found == lists_.end() ? nullptr : found->second.get();
}

}  // namespace PlumeUI
