#pragma once
// Base of everything that lives in a scene (game objects and their components). Each object holds a
// slot in one registry; Ref<T> handles look the slot up, so they read as null once the object is gone.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Component;
template <class T>
class Ref;
namespace detail {
struct Runtime;
}

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // A component's name is its game object's name, as in the editor.
    virtual const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }
    // Unique for the life of the process; never reused.
    uint64_t instanceId() const { return instanceId_; }
    // True from the Destroy call until the object is gone at the end of the frame.
    bool destroyPending() const { return destroyPending_; }

    // Destroys the object (a game object with its children and components, or one component) at the
    // end of the current frame; outside a frame, at the end of the next one. Null is ignored.
    static void Destroy(Object* object);
    template <class T>
    static void Destroy(const Ref<T>& ref) { Destroy(static_cast<Object*>(ref.get())); }
    // Destroys at once, running OnDisable/OnDestroy now. Not for an object whose own code is running.
    static void DestroyImmediate(Object* object);
    template <class T>
    static void DestroyImmediate(const Ref<T>& ref) { DestroyImmediate(static_cast<Object*>(ref.get())); }
    // Keeps a root game object (or the root owning a component) across scene loads.
    static void DontDestroyOnLoad(Object* object);
    template <class T>
    static void DontDestroyOnLoad(const Ref<T>& ref) { DontDestroyOnLoad(static_cast<Object*>(ref.get())); }

protected:
    explicit Object(std::string name);

private:
    template <class T>
    friend class Ref;
    friend class GameObject;
    friend class Component;
    friend struct ObjectRegistry;
    friend struct detail::Runtime;

    // Hands the object to its owner's destruction path (game object or component).
    virtual void DestroyNow() = 0;

    std::string name_;
    uint64_t instanceId_ = 0;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
    bool destroyPending_ = false;
};

// Slot table behind Ref<T>. Index 0 is never used, so a default Ref reads as null.
struct ObjectRegistry {
    static Object* Resolve(uint32_t slot, uint32_t generation);
    // Number of live objects; for tests and diagnostics.
    static size_t LiveCount();
};

}  // namespace engine
