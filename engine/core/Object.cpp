/*
 * Keeps the slot table that weak references resolve against and starts object destruction. The
 * constructor claims a slot and the destructor gives it back under a new generation, so a Ref
 * holding slot 5, generation 1 reads null once another object sits there as generation 2. Destroy
 * marks and queues an object, while DestroyImmediate runs its DestroyNow at once.
 */
#include "engine/core/Object.h"

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/services/Log.h"

namespace engine {

namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 is the null handle
    std::vector<uint32_t> free;
    uint64_t nextInstanceId = 1;
    size_t live = 0;
};

Registry& registry() {
    // Never destroyed: objects left at exit still free their slots.
    static Registry* r = new Registry;
    return *r;
}

}  // namespace

Object::Object(std::string name) : name_(std::move(name)) {
    Registry& r = registry();
    if (!r.free.empty()) {
        slot_ = r.free.back();
        r.free.pop_back();
    } else {
        slot_ = uint32_t(r.slots.size());
        r.slots.push_back(Slot{});
    }
    r.slots[slot_].object = this;
    // A reused slot keeps the generation its last destructor left, which tells the new object
    // apart from the old one.
    generation_ = r.slots[slot_].generation;
    instanceId_ = r.nextInstanceId++;
    ++r.live;
}

Object::~Object() {
    Registry& r = registry();
    Slot& slot = r.slots[slot_];
    slot.object = nullptr;
    // A new generation makes every outstanding Ref to this slot read as null.
    if (++slot.generation == 0) slot.generation = 1;
    r.free.push_back(slot_);
    --r.live;
}

Object* ObjectRegistry::Resolve(uint32_t slot, uint32_t generation) {
    const Registry& r = registry();
    if (slot == 0 || slot >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

size_t ObjectRegistry::LiveCount() { return registry().live; }

void Object::Destroy(Object* object) {
    if (!object || object->destroyPending_) return;
    // Set before queueing, so repeated calls queue the object once.
    object->destroyPending_ = true;
    detail::Runtime::QueueDestroy(object);
}

void Object::DestroyImmediate(Object* object) {
    if (!object) return;
    object->destroyPending_ = true;
    object->DestroyNow();
}

void Object::DontDestroyOnLoad(Object* object) { detail::Runtime::MakePersistent(object); }

}  // namespace engine
