/*
 * Drives behaviours through the phases of a frame and carries out destruction. Each behaviour
 * stores its own position in the lists it belongs to, so leaving a list only nulls a slot, and
 * Compact closes the gaps later. Starts and destroys are queued as Refs; RunStarts and RunDestroys
 * swap the queue out before working through it, so a hook can queue more meanwhile.
 * DestroyGameObject and DestroyComponent deliver HandleDestroy first and only then take the owning
 * pointer out of its list and delete.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/services/Log.h"

namespace engine::detail {

namespace {

// A behaviour's listIndex_, updateIndex_ and lateIndex_ must match its slots in all, updates and
// lates; Unregister writes through them unchecked. The queues hold Refs because an object can be
// gone before its turn comes.
struct State {
    std::vector<Behaviour*> all;      // creation order; null where destroyed until compacted
    std::vector<Behaviour*> updates;  // those that define Update
    std::vector<Behaviour*> lates;    // those that define LateUpdate
    std::vector<Ref<Behaviour>> pendingStart;
    std::vector<Ref<Object>> pendingDestroy;
    bool inFrame = false;
    bool dirty = false;
};

State& state() {
    // Never destroyed: objects left at exit may still reach it from their destructors.
    static State* s = new State;
    return *s;
}

// Keeps the order and rewrites the stored index of each survivor: [A, null, C] becomes [A, C], and
// C's index goes from 2 to 1.
void CompactList(std::vector<Behaviour*>& list, uint32_t Behaviour::*index) {
    size_t out = 0;
    for (Behaviour* b : list) {
        if (!b) continue;
        b->*index = uint32_t(out);
        list[out++] = b;
    }
    list.resize(out);
}

template <class Fn>
void ForEachBehaviourOf(GameObject* go, Fn&& fn) {
    for (size_t i = 0; i < go->componentCount(); ++i) {
        if (auto* b = dynamic_cast<Behaviour*>(go->GetComponentAt(i))) fn(b);
    }
}

}  // namespace

// Rethrowing is the only portable way to get at the type behind an exception_ptr. The pointer must
// not be null, since rethrowing a null one is undefined.
std::string DescribeException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

void Runtime::LogHookError(const Behaviour* behaviour, std::string_view hook, std::exception_ptr error) {
    Log::Error(std::string(hook) + " of \"" + behaviour->name() + "\" failed: " + DescribeException(error));
}

// Bit 0 of hooks enters the behaviour in updates and bit 1 in lates, so 3 means both and 0 leaves
// it in all only.
void Runtime::Register(Behaviour* b, uint8_t hooks) {
    State& s = state();
    b->listIndex_ = uint32_t(s.all.size());
    s.all.push_back(b);
    if (hooks & 1) {
        b->updateIndex_ = uint32_t(s.updates.size());
        s.updates.push_back(b);
    }
    if (hooks & 2) {
        b->lateIndex_ = uint32_t(s.lates.size());
        s.lates.push_back(b);
    }
}

// Nulls the slots instead of erasing them, so a loop now walking a list keeps its place.
// UINT32_MAX means "not in this list", which also makes a second call harmless.
void Runtime::Unregister(Behaviour* b) {
    State& s = state();
    if (b->listIndex_ != UINT32_MAX) s.all[b->listIndex_] = nullptr;
    if (b->updateIndex_ != UINT32_MAX) s.updates[b->updateIndex_] = nullptr;
    if (b->lateIndex_ != UINT32_MAX) s.lates[b->lateIndex_] = nullptr;
    b->listIndex_ = b->updateIndex_ = b->lateIndex_ = UINT32_MAX;
    s.dirty = true;
}

void Runtime::QueueStart(Behaviour* b) { state().pendingStart.emplace_back(b); }

void Runtime::QueueDestroy(Object* object) { state().pendingDestroy.emplace_back(object); }

bool Runtime::InFrame() { return state().inFrame; }
void Runtime::SetInFrame(bool inFrame) { state().inFrame = inFrame; }

void Runtime::RunStarts() {
    State& s = state();
    if (s.pendingStart.empty()) return;
    std::vector<Ref<Behaviour>> due;
    due.swap(s.pendingStart);  // behaviours enabled by these Starts start next frame
    for (const Ref<Behaviour>& ref : due) {
        Behaviour* b = ref.get();
        // An entry that is not live is dropped, not kept for later, so it must be queued again to
        // start. The started_ test makes a duplicate entry harmless.
        if (!b || !b->live_ || b->started_) continue;
        // Set before the call, so a Start that throws is not retried and the behaviour still gets
        // its updates.
        b->started_ = true;
        Guarded(b, "Start", [b] { b->Start(); });
    }
}

// How many behaviours ahead the update loop asks the memory for.
constexpr size_t kPrefetchAhead = 4;

// Walks by index because an Update may register a behaviour and reallocate the vector, which would
// invalidate iterators.
void Runtime::RunUpdates() {
    State& s = state();
    // Behaviours added during the loop are past the end, and have not started anyway.
    const size_t n = s.updates.size();
    for (size_t i = 0; i < n; ++i) {
        // A large scene's behaviours lie all over the heap: ask for one a few places ahead early.
        if (i + kPrefetchAhead < n) __builtin_prefetch(s.updates[i + kPrefetchAhead]);
        Behaviour* b = s.updates[i];
        // The slot is read again for each step, as an earlier Update may have unregistered this
        // behaviour or made it not live.
        if (b && b->live_ && b->started_) Guarded(b, "Update", [b] { b->Update(); });
    }
}

void Runtime::RunLateUpdates() {
    State& s = state();
    const size_t n = s.lates.size();
    for (size_t i = 0; i < n; ++i) {
        // The bound keeps the look-ahead inside the list: with n = 10 the last request is at i =
        // 5, for slot 9. Prefetching a null address does not fault, so empty slots need no test.
        if (i + kPrefetchAhead < n) __builtin_prefetch(s.lates[i + kPrefetchAhead]);
        Behaviour* b = s.lates[i];
        if (b && b->live_ && b->started_) Guarded(b, "LateUpdate", [b] { b->LateUpdate(); });
    }
}

// Whatever is still queued after 16 passes stays there for the next call.
void Runtime::RunDestroys() {
    State& s = state();
    // Destroys asked for by OnDestroy hooks run in the same pass; the bound stops a hook that keeps
    // destroying what it creates.
    for (int pass = 0; pass < 16 && !s.pendingDestroy.empty(); ++pass) {
        std::vector<Ref<Object>> due;
        due.swap(s.pendingDestroy);
        for (const Ref<Object>& ref : due) {
            // The Ref is empty if an earlier entry already deleted the object, for example a child
            // queued after its parent.
            if (Object* object = ref.get()) object->DestroyNow();
        }
    }
}

// Must not run while one of the loops above walks a list: entries would shift under its index, and
// its saved length could pass the new end.
void Runtime::Compact() {
    State& s = state();
    if (!s.dirty) return;
    CompactList(s.all, &Behaviour::listIndex_);
    CompactList(s.updates, &Behaviour::updateIndex_);
    CompactList(s.lates, &Behaviour::lateIndex_);
    s.dirty = false;
}

void Runtime::Send(Broadcast what, bool value) {
    State& s = state();
    const size_t n = s.all.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = s.all[i];
        // Tests awoken_ rather than live_ and started_, so a behaviour whose Start has not run yet
        // still hears the broadcast.
        if (!b || !b->awoken_ || b->destroyed_) continue;
        switch (what) {
            case Broadcast::Pause: Guarded(b, "OnApplicationPause", [b, value] { b->OnApplicationPause(value); }); break;
            case Broadcast::Focus: Guarded(b, "OnApplicationFocus", [b, value] { b->OnApplicationFocus(value); }); break;
            case Broadcast::Quit: Guarded(b, "OnApplicationQuit", [b] { b->OnApplicationQuit(); }); break;
        }
    }
}

size_t Runtime::BehaviourCount() {
    size_t n = 0;
    // Slots emptied since the last Compact are still in the list, so its size would count too
    // many.
    for (Behaviour* b : state().all) n += b != nullptr;
    return n;
}

// Works in three steps: mark the whole subtree, run the destroy hooks, then delete. The marks come
// first so that a hook destroying any object of the subtree returns at once.
void Runtime::DestroyGameObject(GameObject* go) {
    if (go->destroying_) return;
    std::vector<GameObject*> nodes{go};
    // The list grows while it is walked, which gives parents before children: A with children B
    // and C, and D under B, yields A, B, C, D.
    for (size_t i = 0; i < nodes.size(); ++i) {
        nodes[i]->destroying_ = true;
        nodes[i]->destroyPending_ = true;
        for (const auto& child : nodes[i]->transform_->children_) nodes.push_back(child.get());
    }
    // Gathered before any hook runs, because hooks may add or remove components while the list is
    // in use.
    std::vector<Ref<Behaviour>> behaviours;
    for (GameObject* node : nodes) ForEachBehaviourOf(node, [&](Behaviour* b) { behaviours.emplace_back(b); });
    Ref<GameObject> self(go);
    for (const Ref<Behaviour>& ref : behaviours) {
        if (Behaviour* b = ref.get()) b->HandleDestroy();
    }
    // A hook may have led to the deletion of the object itself, and go would then dangle.
    if (!self) return;
    Transform* t = go->transform_;
    auto& list = t->parent_ ? t->parent_->children_ : go->scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [go](const auto& p) { return p.get() == go; });
    if (it == list.end()) return;
    // Taken out of the list before deletion, so destructors that look at the list find it whole
    // and without this object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    owned.reset();
}

void Runtime::DestroyComponent(Component* component) {
    GameObject* go = component->gameObject();
    if (!go) return;
    if (component == go->transform_) {
        Log::Error("the transform of \"" + go->name() + "\" cannot be destroyed; destroy the object instead");
        // Clears the mark, since the transform lives on.
        component->destroyPending_ = false;
        return;
    }
    Ref<Component> self(component);
    if (auto* b = dynamic_cast<Behaviour*>(component)) b->HandleDestroy();
    if (!self || go->destroying_) return;  // the object's own destruction deletes it
    auto& list = go->components_;
    auto it = std::find_if(list.begin(), list.end(), [component](const auto& p) { return p.get() == component; });
    if (it == list.end()) return;
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
    owned.reset();
}

// Each pass works on a snapshot, because DestroyGameObject erases from roots_ and a hook may
// delete other roots too.
void Runtime::DestroyRoots(Scene& scene) {
    for (int pass = 0; pass < 8 && !scene.roots_.empty(); ++pass) {
        std::vector<Ref<GameObject>> roots;
        for (const auto& root : scene.roots_) roots.emplace_back(root.get());
        for (const Ref<GameObject>& ref : roots) {
            if (GameObject* go = ref.get()) DestroyGameObject(go);
        }
    }
    scene.roots_.clear();  // whatever the hooks kept creating goes without hooks
}

// Accepts an object or any of its components. Only the owning pointer moves, so the object's
// address stays valid, and its children follow because they find their scene through their root.
void Runtime::MakePersistent(Object* object) {
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (!go) {
        if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
    }
    if (!go) return;
    if (go->transform_->parent_) {
        Log::Warning("DontDestroyOnLoad needs a root object; \"" + go->name() + "\" has a parent");
        return;
    }
    Scene& to = SceneManager::PersistentScene();
    Scene* from = go->scene_;
    if (from == &to) return;
    auto& list = from->roots_;
    auto it = std::find_if(list.begin(), list.end(), [go](const auto& p) { return p.get() == go; });
    if (it == list.end()) return;
    to.roots_.push_back(std::move(*it));
    list.erase(it);
    // Must name the scene whose roots_ holds the object, as DestroyGameObject and
    // Transform::OwningList search there.
    go->scene_ = &to;
}

void Runtime::Clear() {
    State& s = state();
    s.pendingStart.clear();
    s.pendingDestroy.clear();
    // Forces the compaction even if nothing was unregistered; behaviours still registered stay in
    // the lists.
    s.dirty = true;
    Compact();
}

}  // namespace engine::detail
