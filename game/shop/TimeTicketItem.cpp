/*
 * Links a shop tile to the confirm dialog: Awake wires the button on the tile's own object, Start
 * writes the label with the dialog's own hour format, and a tap passes on the serialized minutes
 * and price.
 */
#include "game/shop/TimeTicketItem.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/ui/Selectable.h"
#include "foundation/localization/StringFormat.h"
#include "game/shop/TimeTicketGetConfirmDialog.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(TimeTicketItem, "TimeTicketItem");

void TimeTicketItem::Serialize(engine::Fields& f) {
    f("timeMinutes", timeMinutes);
    f("needDiamondNum", needDiamondNum);
    f("timeHourShow", timeHourShow);
}

void TimeTicketItem::Awake() {
    if (auto* button = gameObject()->GetComponent<engine::Button>()) {
        // The listener keeps a Ref and looks the tile up at each tap; an empty one is ignored.
        engine::Ref<TimeTicketItem> self(this);
        button->onClick.AddListener([self] {
            if (TimeTicketItem* item = self.get()) item->OnClick();
        });
    }
}

void TimeTicketItem::Start() {
    if (timeHourShow) timeHourShow->SetText(TimeTicketGetConfirmDialog::HoursText(timeMinutes));
}

void TimeTicketItem::OnClick() { TimeTicketGetConfirmDialog::Show(timeMinutes, needDiamondNum); }

}  // namespace UI
