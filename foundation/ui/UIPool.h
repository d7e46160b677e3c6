#pragma once
// Instances of dialog templates kept for reuse. An instance handed out is "spawned"; one given back
// without being destroyed is "despawned" and waits, inactive, under the pool's object for the next
// Spawn of its template, the oldest first.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/resources/Template.h"

namespace PlumeUI {

// The instances of one template, oldest first.
struct UIPoolObjList {
    std::shared_ptr<const engine::Template> source;
    std::vector<engine::Ref<engine::GameObject>> _spawned;
    std::vector<engine::Ref<engine::GameObject>> _despawned;
};

class UIPool : public engine::Behaviour {
public:
    // An active instance of `source`: the oldest despawned one still alive (a destroyed one is logged
    // and skipped), else a new copy under the pool's object. Sends OnUISpawned to its pool hooks.
    // Throws std::invalid_argument for a null template.
    engine::GameObject* Spawn(const std::shared_ptr<const engine::Template>& source);
    // Gives an instance back: destroyed with `destroy`, else deactivated and kept under the pool's
    // object for reuse. Sends OnUIDespawn first. A missing instance, or one this pool did not hand
    // out, is ignored.
    void Despawn(engine::GameObject* instance, bool destroy);
    // Forgets every instance; with `destroy` also destroys them all, shown or not.
    void Clean(bool destroy);

    // The list of a template, null when the pool has never made one; for inspection.
    const UIPoolObjList* ListOf(const engine::Template* source) const;

private:
    std::unordered_map<const engine::Template*, std::shared_ptr<UIPoolObjList>> lists_;
    std::unordered_map<engine::Ref<engine::GameObject>, std::shared_ptr<UIPoolObjList>> byInstance_;
};

}  // namespace PlumeUI
