#pragma once
// One cell of the rare page: a rare kind's icon and name under one of two overlays, locked until
// the player owns one of that kind.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Graphic.h"

namespace UI {

class RareAnimalItem : public engine::Behaviour {
public:
    engine::Ref<engine::Image> animalIcon;
    engine::Ref<engine::Text> animalName;
    engine::Ref<engine::GameObject> lockBlock;
    engine::Ref<engine::GameObject> unlockBlock;

    void SetThisItemContent(const engine::SpriteRef& sprite, const std::string& name);
    // `isLock` is the owned flag: true shows the unlocked overlay, false the locked one.
    void SetLockOrUnlockBlock(bool isLock);

    void Serialize(engine::Fields& f) override;
};

}  // namespace UI
