#pragma once
// An animator as state the game sets and tests read: named parameters (bool, int, float, trigger)
// and the state (clip) playing, with cross-fades. No pose is computed: there is nothing to draw yet.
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

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    // A trigger stays set until a state change consumes it or it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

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

    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, bool, std::less<>> triggers_;
    std::string state_;
    double stateTime_ = 0;
    float fadeRemaining_ = 0;
};

}  // namespace engine
