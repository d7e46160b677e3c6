#pragma once
// The adapter for models whose animator blends on a speed ("Speed_f") and eats on a switch ("Eat_b").
#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "world/animals/IAnimalAnimation.h"

namespace UI {

class AnimalAnimation_I : public IAnimalAnimation {
public:
    void PlayIdle() override;
    void PlayWalk() override;
    void PlayRun() override;
    void PlayEat() override;
    void ResetAnim() override;
    // Runs off: reset, then full speed.
    bool InteractWithPlayer() override;

    void Awake() override;

private:
    // The animator's parameter ids, looked up once.
    static inline const int Speed_f = engine::Animator::StringToHash("Speed_f");
    static inline const int Eat_b = engine::Animator::StringToHash("Eat_b");
    engine::Ref<engine::Animator> _animator;
};

}  // namespace UI
