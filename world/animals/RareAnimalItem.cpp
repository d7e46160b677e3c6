/*
 * Puts an icon and a name into one cell and switches its two overlays; each reference filled by
 * Serialize is tested before use, so a cell with an unassigned part still shows the others.
 */
#include "world/animals/RareAnimalItem.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(RareAnimalItem, "RareAnimalItem");

void RareAnimalItem::Serialize(engine::Fields& f) {
    f("animalIcon", animalIcon);
    f("animalName", animalName);
    f("lockBlock", lockBlock);
    f("unlockBlock", unlockBlock);
}

void RareAnimalItem::SetThisItemContent(const engine::SpriteRef& sprite, const std::string& name) {
    if (animalIcon) animalIcon->SetSprite(sprite);
    if (animalName) animalName->SetText(name);
}

void RareAnimalItem::SetLockOrUnlockBlock(bool isLock) {
    if (unlockBlock) unlockBlock->SetActive(isLock);
    if (lockBlock) lockBlock->SetActive(!isLock);
}

}  // namespace UI
