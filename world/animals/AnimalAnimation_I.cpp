/*
 * Drives an animator from two parameters: Speed_f carries idle, walk and run as 0, 0.6 and 1, and
 * Eat_b switches eating. Awake must find the animator first; without one the calls change nothing.
 */
#include "world/animals/AnimalAnimation_I.h"

#include "engine/resources/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(UI::AnimalAnimation_I, "AnimalAnimation_I");

namespace UI {

void AnimalAnimation_I::Awake() { _animator = gameObject()->GetComponentInChildren<engine::Animator>(true); }

void AnimalAnimation_I::PlayIdle() {
    if (_animator) _animator->SetFloat(Speed_f, 0);
}

void AnimalAnimation_I::PlayWalk() {
    if (_animator) _animator->SetFloat(Speed_f, 0.6f);
}

void AnimalAnimation_I::PlayRun() {
    if (_animator) _animator->SetFloat(Speed_f, 1);
}

// Eat_b stays on through PlayIdle, PlayWalk and PlayRun; ResetAnim is what switches it off.
void AnimalAnimation_I::PlayEat() {
    if (!_animator) return;
    _animator->SetFloat(Speed_f, 0);
    _animator->SetBool(Eat_b, true);
}

void AnimalAnimation_I::ResetAnim() {
    if (!_animator) return;
    _animator->SetFloat(Speed_f, 0);
    _animator->SetBool(Eat_b, false);
}

bool AnimalAnimation_I::InteractWithPlayer() {
    ResetAnim();
    if (_animator) _animator->SetFloat(Speed_f, 1);
    return true;
}

}  // namespace UI
