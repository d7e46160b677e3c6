/*
 * Maps animal states onto three animator switches, written together through Set, so no switch from
 * an earlier state stays on. Awake finds the animator; without one Set returns early.
 */
#include "world/animals/AnimalAnimation_II.h"

#include "engine/resources/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(UI::AnimalAnimation_II, "AnimalAnimation_II");

namespace UI {

void AnimalAnimation_II::Awake() { _animator = gameObject()->GetComponentInChildren<engine::Animator>(true); }

void AnimalAnimation_II::Set(bool walking, bool eating, bool dead) {
    if (!_animator) return;
    _animator->SetBool(isWalking, walking);
    _animator->SetBool(isEating, eating);
    _animator->SetBool(isDead, dead);
}

void AnimalAnimation_II::PlayIdle() { Set(false, false, false); }
void AnimalAnimation_II::PlayWalk() { Set(true, false, false); }
void AnimalAnimation_II::PlayRun() { Set(true, false, false); }
void AnimalAnimation_II::PlayEat() { Set(false, true, false); }
void AnimalAnimation_II::ResetAnim() { Set(false, false, false); }

// Returns false where AnimalAnimation_I returns true, with or without an animator.
bool AnimalAnimation_II::InteractWithPlayer() {
    Set(false, false, false);
    return false;
}

}  // namespace UI
