#pragma once
// The component the game writes. The frame loop calls its hooks:
//   Awake       once, when its object is first active in the hierarchy (even while disabled)
//   OnEnable    each time it becomes enabled on an active object
//   Start       once, before its first Update
//   Update      every frame, behaviours in creation order
//   LateUpdate  every frame, after the routines and tweens
//   OnDisable   each time it stops being enabled on an active object (also before OnDestroy)
//   OnDestroy   when destroyed, if Awake ran
// and the application broadcasts OnApplicationPause/Focus/Quit to every live (awake) behaviour.
// An exception from a hook is logged and the frame goes on.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and Awake has run.
    bool isActiveAndEnabled() const { return live_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    // A primary press on the object's collider that no interface took (see MouseEvents).
    virtual void OnMouseDown() {}

    // Starts a routine owned by this behaviour; its first step runs before this returns. The key
    // names it for StopRoutine(key). On an inactive object nothing starts (logged) and the handle
    // reads as not running. Routines end when the object is deactivated or destroyed; disabling the
    // behaviour alone does not end them.
    RoutineHandle StartRoutine(Routine routine, std::string_view key = {});
    // Stops a routine of this behaviour; an ended or unknown handle is ignored. A routine that stops
    // itself ends at its next wait.
    void StopRoutine(const RoutineHandle& handle);
    // Stops every routine started under `key`.
    void StopRoutine(std::string_view key);
    // Stops every routine (not the Invoke calls).
    void StopAllRoutines();

    // Calls fn once after `delay` seconds of scaled time (0: on the next frame).
    void Invoke(std::string_view key, double delay, std::function<void()> fn);
    // Calls fn after `delay`, then every `period` seconds of scaled time (at most once a frame).
    void InvokeRepeating(std::string_view key, double delay, double period, std::function<void()> fn);
    void CancelInvoke(std::string_view key);
    void CancelInvoke();
    bool IsInvoking(std::string_view key) const;
    bool IsInvoking() const;

protected:
    Behaviour() = default;

private:
    friend class GameObject;
    friend struct detail::Runtime;
    friend class RoutineScheduler;

    // Called by the hierarchy when the object's active-in-hierarchy state changes.
    void HandleActivated();
    void HandleDeactivated();
    // OnDisable/OnDestroy and routine shutdown before deletion.
    void HandleDestroy();
    void EnterEnabled();

    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;     // OnEnable delivered and OnDisable not yet
    bool started_ = false;
    bool destroyed_ = false;  // OnDestroy delivered
    uint32_t listIndex_ = UINT32_MAX;
    uint32_t updateIndex_ = UINT32_MAX;
    uint32_t lateIndex_ = UINT32_MAX;
    std::vector<uint32_t> routines_;  // scheduler slots of the routines it owns
};

}  // namespace engine

// Component lookups and AddComponent live with GameObject; included here so that a behaviour's
// code sees them whichever header it includes first.
#include "engine/core/GameObject.h"
