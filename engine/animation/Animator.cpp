#include "engine/animation/Animator.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"

namespace engine {
namespace {

template <typename Map, typename T>
T Lookup(const Map& map, std::string_view name, T fallback) {
    auto it = map.find(name);
    return it == map.end() ? fallback : it->second;
}

}  // namespace

void Animator::SetBool(std::string_view name, bool value) { bools_[std::string(name)] = value; }
bool Animator::GetBool(std::string_view name) const { return Lookup(bools_, name, false); }
void Animator::SetInteger(std::string_view name, int value) { ints_[std::string(name)] = value; }
int Animator::GetInteger(std::string_view name) const { return Lookup(ints_, name, 0); }
void Animator::SetFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }
float Animator::GetFloat(std::string_view name) const { return Lookup(floats_, name, 0.0f); }
void Animator::SetTrigger(std::string_view name) { triggers_[std::string(name)] = true; }
void Animator::ResetTrigger(std::string_view name) { triggers_.erase(std::string(name)); }
bool Animator::IsTriggerSet(std::string_view name) const { return Lookup(triggers_, name, false); }

void Animator::Play(std::string_view state) { Enter(state, 0); }
void Animator::CrossFade(std::string_view state, float seconds) { Enter(state, std::max(0.0f, seconds)); }

void Animator::Enter(std::string_view state, float fade) {
    state_ = std::string(state);
    stateTime_ = 0;
    fadeRemaining_ = fade;
    // Entering a state is what consumes the triggers that led to it.
    triggers_.clear();
}

void Animator::OnEnable() {
    if (state_.empty() && !defaultState.empty()) Play(defaultState);
}

void Animator::Update() {
    const double step = static_cast<double>(Time::deltaTime()) * speed;
    stateTime_ += step;
    fadeRemaining_ = std::max(0.0f, fadeRemaining_ - static_cast<float>(step));
}

void Animator::Serialize(Fields& f) {
    f("defaultState", defaultState);
    f("speed", speed);
}

ENGINE_REGISTER_COMPONENT(Animator, "Animator");

}  // namespace engine
