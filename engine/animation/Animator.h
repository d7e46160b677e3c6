#pragma once
// An animator as state the game sets and tests read: named parameters (bool, int, float, trigger)
// and the state (clip) playing, with cross-fades. No pose is computed: there is nothing to draw yet.
// A parameter is known by its id, StringToHash of its name: callers that set one every frame look
// the id up once and pass it instead of the name.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"

namespace engine {

class Animator : public Behaviour {
public:
    // The state entered when the animator is enabled, as a template sets it.
    std::string defaultState;
    float speed = 1.0f;

    // The id of a parameter name: the same for the same name in every animator and every run.
    static int StringToHash(std::string_view name);

    // Parameters read as false / 0 until set.
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    // A trigger stays set until a state change consumes it or it is reset.
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    bool IsTriggerSet(std::string_view name) const { return IsTriggerSet(StringToHash(name)); }

    void SetBool(int id, bool value);
    bool GetBool(int id) const;
    void SetInteger(int id, int value);
    int GetInteger(int id) const;
    void SetFloat(int id, float value);
    float GetFloat(int id) const;
    void SetTrigger(int id);
    void ResetTrigger(int id);
    bool IsTriggerSet(int id) const;

    void Play(std::string_view state);
    // Blends into `state` over `seconds` (normalized to the clip in the platform; here, seconds).
    void CrossFade(std::string_view state, float seconds);
    const std::string& currentState() const { return state_; }
    // Seconds spent in the current state, on scaled time times speed.
    double stateTime() const { return stateTime_; }
    float crossFadeRemaining() const { return fadeRemaining_; }

    void Serialize(Fields& f) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Enter(std::string_view state, float fade);

    std::map<int, bool> bools_;
    std::map<int, int> ints_;
    std::map<int, float> floats_;
    std::map<int, bool> triggers_;
    std::string state_;
    double stateTime_ = 0;
    float fadeRemaining_ = 0;
};

}  // namespace engine
