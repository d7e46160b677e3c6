/*
 * Holds parameters in maps keyed by a hashed name, and a clock for the state playing. Parameters
 * do not drive state changes here: Play and CrossFade both go through Enter, which restarts the
 * clock and empties the triggers. Update then advances the clock and runs the fade down.
 */
#include "engine/animation/Animator.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"

namespace engine {
namespace {

template <typename Map, typename T>
T Lookup(const Map& map, int id, T fallback) {
    auto it = map.find(id);
    return it == map.end() ? fallback : it->second;
}

}  // namespace

int Animator::StringToHash(std::string_view name) {
    // 32-bit FNV-1a: fixed, so an id is the same in every run.
    uint32_t hash = 2166136261u;
    for (char c : name) {
        // Without the cast, a byte above 127 would be sign-extended where char is signed, and the
        // id would differ between platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

void Animator::SetBool(int id, bool value) { bools_[id] = value; }
bool Animator::GetBool(int id) const { return Lookup(bools_, id, false); }
void Animator::SetInteger(int id, int value) { ints_[id] = value; }
int Animator::GetInteger(int id) const { return Lookup(ints_, id, 0); }
void Animator::SetFloat(int id, float value) { floats_[id] = value; }
float Animator::GetFloat(int id) const { return Lookup(floats_, id, 0.0f); }
void Animator::SetTrigger(int id) { triggers_[id] = true; }
void Animator::ResetTrigger(int id) { triggers_.erase(id); }
bool Animator::IsTriggerSet(int id) const { return Lookup(triggers_, id, false); }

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
    // An animator enabled again keeps its state and time; the default is entered only while there
    // is no state.
    if (state_.empty() && !defaultState.empty()) Play(defaultState);
}

void Animator::Update() {
    const double step = static_cast<double>(Time::deltaTime()) * speed;
    stateTime_ += step;
    // At speed 2, a frame of 0.1 s takes 0.2 off: a fade of 0.3 becomes 0.1, then stops at 0.
    fadeRemaining_ = std::max(0.0f, fadeRemaining_ - static_cast<float>(step));
}

void Animator::Serialize(Fields& f) {
    f("defaultState", defaultState);
    f("speed", speed);
}

ENGINE_REGISTER_COMPONENT(Animator, "Animator");

}  // namespace engine
