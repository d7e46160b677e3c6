/*
 * Runs an effect as a clock with a playing and a paused flag. Update moves the clock by frame time
 * and Simulate by a given step; both go through Advance, which wraps a looping effect or ends it.
 * Advance only reports the end, and the caller then runs Ended for the stop action.
 */
#include "engine/particles/ParticleSystem.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"

namespace engine {

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& fn) {
    if (!withChildren) {
        fn(*this);
        return;
    }
    for (ParticleSystem* system : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) fn(*system);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
        s.playing_ = true;
        s.paused_ = false;
        s.time_ = 0;
    });
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    if (!(t >= 0)) t = 0;  // a negative or NaN step does not run time backwards
    std::vector<ParticleSystem*> ended;
    ForSelfAndChildren(withChildren, [&](ParticleSystem& s) {
        // A stopped system starts from 0 even without `restart`: one that ran out still has time_
        // at duration and would end again at once.
        if (restart || !s.playing_) s.time_ = 0;
        // Set before Advance, which clears both flags when the effect ends.
        s.playing_ = true;
        s.paused_ = true;
        if (!s.Advance(t)) ended.push_back(&s);
    });
    for (ParticleSystem* s : ended) s->Ended();
}

bool ParticleSystem::Advance(float dt) {
    time_ += dt;
    if (time_ < duration) return true;
    if (loop && duration > 0) {
        // Keeps the overshoot, so rounds do not drift: with duration 5, a time of 5.2 becomes 0.2.
        // A duration of 0 never gets here, as fmod would give NaN.
        time_ = std::fmod(time_, duration);
        return true;
    }
    time_ = duration;
    playing_ = false;
    paused_ = false;
    return false;
}

void ParticleSystem::Stop(bool withChildren) {
    // The stop actions run after every system has stopped: one may destroy the object of the others.
    std::vector<ParticleSystem*> stopped;
    ForSelfAndChildren(withChildren, [&](ParticleSystem& s) {
        // A system that is not playing is skipped, so its stop action does not run a second time.
        if (!s.playing_) return;
        s.playing_ = false;
        s.paused_ = false;
        stopped.push_back(&s);
    });
    for (ParticleSystem* s : stopped) s->Ended();
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s.time_ = 0; });
}

void ParticleSystem::Ended() {
    switch (stopAction) {
        case ParticleSystemStopAction::Disable: gameObject()->SetActive(false); break;
        case ParticleSystemStopAction::Destroy: Object::Destroy(gameObject()); break;
        case ParticleSystemStopAction::None: break;
    }
}

void ParticleSystem::Start() {
    // An effect already started by code before Start is not thrown back to its beginning.
    if (playOnAwake && !playing_) Play(false);
}

void ParticleSystem::Update() {
    if (!playing_ || paused_) return;
    if (!Advance(Time::deltaTime())) Ended();
}

void ParticleSystem::Serialize(Fields& f) {
    f("duration", duration);
    f("loop", loop);
    f("playOnAwake", playOnAwake);
    f("stopAction", stopAction);
    f("colorOverLifetime", colorOverLifetime);
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::ParticleSystem, "ParticleSystem");
