#pragma once
// The food of the feeding game: a physics body in front of the main camera (its first child). A
// throw lets gravity act and gives it one impulse, turned with the food; each frame in flight it
// asks whether it came close enough to the animal (a hit) or fell below it (a miss, with a splash),
// and after either, or after 5 s, the throw is over and the food is back at rest.
//
// The food sits tilted down a little in the scene, so that from the close-up the impulse carries
// it through the animal rather than over it.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Sprite.h"

namespace UI {

class Throw : public engine::Behaviour {
public:
    // Where the food rests, in the camera's space.
    static constexpr engine::Vector3 kRestPosition{0, -3.28f, 7.13f};
    // The throw's impulse in the food's own (turned) frame.
    static constexpr engine::Vector3 kImpulse{0, 15, 20};
    // A hit: the food's squared distance to the animal below this.
    static constexpr float kHitSqrDistance = 11;
    // A miss: the food lower than the animal by more than this.
    static constexpr float kMissDrop = 0.3f;
    static constexpr float kTimeout = 5;

    engine::Ref<engine::Rigidbody> rig;
    float posx = 0;
    engine::SpriteRef Spritedef;
    engine::Ref<engine::GameObject> target;
    bool isout = false;
    // The splash template of a miss.
    std::string preps = "Effect/WaterBoiling";

    // The food in front of the main camera (the camera's first child); null without one.
    static Throw* OnCamera();

    // The velocity the swipe measured is taken but does not steer the throw.
    void ThrowFood(const engine::Vector3& velocity, engine::GameObject* animal);
    void ResetPos();
    // The picture, sized by its pixels (a thousandth of a unit each); null keeps the picture.
    void SetSprite(const engine::SpriteRef& sprite);
    void SetPosX(float f);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void Serialize(engine::Fields& f) override;

private:
    engine::Routine Timeout();
    void Splash(const engine::Vector3& at);
};

}  // namespace UI
