#pragma once
// How an animal's behaviour drives its model's animator. The animal models come with two kinds of
// animator (a speed blend, or walk/eat/dead switches); each has an adapter that implements this.
#include "engine/core/Behaviour.h"

namespace UI {

class IAnimalAnimation : public engine::Behaviour {
public:
    virtual void PlayIdle() = 0;
    virtual void PlayWalk() = 0;
    virtual void PlayRun() = 0;
    virtual void PlayEat() = 0;
    virtual void ResetAnim() = 0;
    // The tap pose; true when the animal should then run off, false when it stands.
    virtual bool InteractWithPlayer() = 0;
};

}  // namespace UI
