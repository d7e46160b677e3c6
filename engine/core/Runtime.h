#pragma once
// Internal bookkeeping of the frame loop: the behaviours in creation order, the pending Start calls
// and the deferred destroys. Not for game code.
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace engine {
class Object;
class Behaviour;
class GameObject;
class Component;
class Scene;
}  // namespace engine

namespace engine::detail {

struct Runtime {
    static void Register(Behaviour* behaviour, uint8_t hooks);
    static void Unregister(Behaviour* behaviour);
    static void QueueStart(Behaviour* behaviour);
    static void QueueDestroy(Object* object);
    static void MakePersistent(Object* object);

    static void DestroyGameObject(GameObject* object);
    static void DestroyComponent(Component* component);
    // Destroys every root of the scene at once (hooks delivered); new roots made by those hooks too.
    static void DestroyRoots(Scene& scene);

    static bool InFrame();
    static void SetInFrame(bool inFrame);

    static void RunStarts();
    static void RunUpdates();
    static void RunLateUpdates();
    static void RunDestroys();
    static void Compact();
    enum class Broadcast { Pause, Focus, Quit };
    static void Send(Broadcast what, bool value);
    static size_t BehaviourCount();
    // Forgets pending starts and destroys; used by Application::Reset after the scenes are gone.
    static void Clear();

    // Logs an exception that escaped a hook, naming the behaviour's object and the hook.
    static void LogHookError(const Behaviour* behaviour, std::string_view hook, std::exception_ptr error);
};

// Runs one hook of a behaviour; an exception is logged and swallowed, so the frame goes on.
template <class Fn>
inline void Guarded(const Behaviour* behaviour, std::string_view hook, Fn&& fn) {
    try {
        fn();
    } catch (...) {
        Runtime::LogHookError(behaviour, hook, std::current_exception());
    }
}

// Text of an exception for the log.
std::string DescribeException(std::exception_ptr error);

}  // namespace engine::detail
