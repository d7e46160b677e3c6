#pragma once
// The scene-object singletons.
//
//   ::Singleton<T>                       Ins() is the last created instance; cleared only when that
//                                        instance is destroyed. Base of the data modules, the module
//                                        manager and the scene managers.
//   Scripts::Util::Core::Singleton<T>    the first instance wins: a later one destroys its own object
//                                        and never registers.
//   NuUtil::ModCtrl::Singleton<T>        as ::Singleton<T>, with a settable Ins.
//
// "Created" is the behaviour's Awake and "destroyed" its OnDestroy; a subclass that overrides either
// calls the base step first. Nothing creates an instance on demand: Ins is null until the scene has
// made the object (an object made inactive registers when it first becomes active).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

template <class T>
class Singleton : public engine::Behaviour {
public:
    static T* Ins() { return ins_; }

    void Awake() override { ins_ = static_cast<T*>(this); }
    void OnDestroy() override {
        if (ins_ == static_cast<T*>(this)) ins_ = nullptr;
    }

private:
    inline static T* ins_ = nullptr;
};

namespace Scripts::Util::Core {

template <class T>
class Singleton : public engine::Behaviour {
public:
    // Null once the registered instance is gone.
    static T* Instance() { return instance_.get(); }
    static void SetInstance(T* instance) { instance_ = instance; }

    void Awake() override {
        T* current = instance_.get();
        if (current && current != static_cast<T*>(this)) {
            engine::Object::Destroy(gameObject());
            return;
        }
        instance_ = static_cast<T*>(this);
    }
    // Not overridable: the registered instance takes its whole object with it.
    void OnDestroy() final {
        if (instance_.get() == static_cast<T*>(this)) {
            engine::Object::Destroy(gameObject());
            instance_ = nullptr;
        }
    }

private:
    inline static engine::Ref<T> instance_;
};

}  // namespace Scripts::Util::Core

namespace NuUtil::ModCtrl {

template <class T>
class Singleton : public engine::Behaviour {
public:
    static T* Ins() { return ins_; }
    static void SetIns(T* ins) { ins_ = ins; }

    void Awake() override { ins_ = static_cast<T*>(this); }
    void OnDestroy() override {
        if (ins_ == static_cast<T*>(this)) ins_ = nullptr;
    }

private:
    inline static T* ins_ = nullptr;
};

}  // namespace NuUtil::ModCtrl
