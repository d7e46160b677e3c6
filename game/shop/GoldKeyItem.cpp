/*
 * Carries an offer's key count, diamond price and picture number from its serialized fields to
 * GoldenKeyGetConfirmDialog::Show on a tap of its own button; nothing is charged here.
 */
#include "game/shop/GoldKeyItem.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/ui/Selectable.h"
#include "game/shop/GoldenKeyGetConfirmDialog.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(GoldKeyItem, "GoldKeyItem");

void GoldKeyItem::Serialize(engine::Fields& f) {
    f("keynum", keynum);
    f("diamondNum", diamondNum);
    f("id", id);
}

void GoldKeyItem::Awake() {
    if (auto* button = gameObject()->GetComponent<engine::Button>()) {
        engine::Ref<GoldKeyItem> self(this);
        button->onClick.AddListener([self] {
            // The tile may be gone when the button fires, so the Ref is asked first.
            if (GoldKeyItem* item = self.get()) item->OnClick();
        });
    }
}

void GoldKeyItem::OnClick() { GoldenKeyGetConfirmDialog::Show(keynum, diamondNum, id); }

}  // namespace UI
