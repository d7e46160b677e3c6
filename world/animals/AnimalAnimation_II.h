#pragma once
// The adapter for models whose animator has walk, eat and dead switches ("isWalking", "isEating",
// "isDead"); running looks like walking.
#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "world/animals/IAnimalAnimation.h"

namespace UI {

class AnimalAnimation_II : public IAnimalAnimation {
public:
    void PlayIdle() override;
    void PlayWalk() override;
    void PlayRun() override;
    void PlayEat() override;
    void ResetAnim() override;
    // Stands: every switch off.
    bool InteractWithPlayer() override;

    void Awake() override;

private:
    // The animator's parameter ids, looked up once.
    void Set(bool walking, bool eating, bool dead);

    static inline const int isWalking = engine::Animator::StringToHash("isWalking");
    static inline const int isEating = engine::Animator::StringToHash("isEating");
    static inline const int isDead = engine::Animator::StringToHash("isDead");
    engine::Ref<engine::Animator> _animator;
};

}  // namespace UI
