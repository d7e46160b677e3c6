#pragma once
// Weak handle to a scene object. It reads as null once the object is destroyed (at the end of the
// frame of a Destroy call), so keep Refs, never raw pointers, across frames.
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// Thrown when a null or destroyed Ref is dereferenced.
class NullReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) {
            const Object* base = object;
            slot_ = base->slot_;
            generation_ = base->generation_;
        }
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    // Null once the object is gone. The slot is never reused with the same generation.
    T* get() const {
        Object* object = ObjectRegistry::Resolve(slot_, generation_);
        return object ? static_cast<T*>(object) : nullptr;
    }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return get() != nullptr; }

    // Identity: two handles are equal when they were made from the same object (or are both
    // default). To ask whether a handle's object is gone, compare it with nullptr.
    friend bool operator==(const Ref& a, const Ref& b) { return a.key() == b.key(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

    // Identity of the slot, stable even after destruction; for hashing.
    uint64_t key() const { return (uint64_t(generation_) << 32) | slot_; }

private:
    T* Checked() const {
        T* object = get();
        if (!object) {
            throw NullReferenceError(slot_ == 0 ? "null reference" : "reference to a destroyed object");
        }
        return object;
    }

    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& ref) const noexcept { return std::hash<uint64_t>()(ref.key()); }
};
