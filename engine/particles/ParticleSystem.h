#pragma once
// A particle effect as state: it plays for `duration` seconds of scaled time, again and again when
// it loops, and when it ends (or is stopped) its stop action may disable or destroy its object.
// Nothing is drawn of the particles themselves.
#include "engine/core/Behaviour.h"
#include "engine/math/Gradient.h"

namespace engine {

enum class ParticleSystemStopAction : int { None = 0, Disable = 1, Destroy = 2 };

class ParticleSystem : public Behaviour {
public:
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
    // The particles' colour over their lifetime, while enabled.
    struct ColorOverLifetime {
        bool enabled = false;
        Gradient color;
        template <class Fields>
        void Serialize(Fields& f) {
            f("enabled", enabled);
            f("color", color);
        }
    } colorOverLifetime;

    // Starts from the beginning (and the particle systems of the children with it).
    void Play(bool withChildren = true);
    // Ends the effect and runs the stop action (the children with it).
    void Stop(bool withChildren = true);
    // Back to the beginning of the effect; playing or not stays as it is.
    void Clear(bool withChildren = true);
    // Advances the effect by `t` seconds at once, from its beginning when `restart`, and leaves it
    // paused there: it no longer runs with the frame time until Play (the children with it).
    void Simulate(float t, bool withChildren = true, bool restart = true);
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_; }
    // Seconds into the current round.
    float time() const { return time_; }

    void Start() override;
    void Update() override;
    void Serialize(Fields& f) override;

private:
    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& fn);
    void Ended();
    // Moves the time on by dt; false when the effect has ended (its stop action is still to run).
    bool Advance(float dt);

    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0;
};

}  // namespace engine
