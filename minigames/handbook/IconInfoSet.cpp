/*
 * Binds one handbook entry to a grid cell and handles the tap on it. Entries arrive through
 * UpdateCell or straight from IconsCell, and both end in Set, which keeps the shared record for
 * OnButtonClick. A tap writes back to that record and to the per-category counters in DataStorage,
 * then raises the event on which IllustrationDialog redraws its tab red points.
 */
#include "minigames/handbook/IconInfoSet.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Selectable.h"
#include "foundation/localization/LocalizedUtil.h"
#include "game/data/DataConfig.h"
#include "game/data/DataStorage.h"
#include "game/data/EventManage.h"
#include "game/data/GameData.h"
#include "game/data/GameTip.h"
#include "minigames/handbook/IconDialog.h"

namespace UI {

using Plume::Localization::LocalizedUtil;

ENGINE_REGISTER_COMPONENT(IconInfoSet, "IconInfoSet");

namespace {

// Gives null for a missing parent or child, so a template lacking a part leaves that field empty
// and Set skips it.
template <class T>
T* ChildComponent(engine::Transform* t, size_t index) {
    if (!t || index >= t->childCount()) return nullptr;
    return t->GetChild(index)->gameObject()->GetComponent<T>();
}

}  // namespace

void IconInfoSet::Serialize(engine::Fields& f) { f("redPoint", redPoint); }

// The parts are found by position, not by name: reordering the template's children breaks the
// lookup.
void IconInfoSet::Awake() {
    top = ChildComponent<engine::Image>(transform(), 0);
    buttom = top ? ChildComponent<engine::Image>(top->transform(), 0) : nullptr;
    photo = ChildComponent<engine::Image>(transform(), 1);
    objName = buttom ? ChildComponent<engine::Text>(buttom->transform(), 0) : nullptr;
    if (auto* button = gameObject()->GetComponent<engine::Button>()) {
        engine::Ref<IconInfoSet> self(this);
        button->onClick.AddListener([self] {
            if (IconInfoSet* cell = self.get()) cell->OnButtonClick();
        });
    }
}

void IconInfoSet::UpdateCell(engine::RecyclingCell*, const std::any& item) {
    // The pointer form of any_cast yields null on a different type instead of throwing, and Set
    // then hides the cell.
    const auto* entry = std::any_cast<TuJianDataPtr>(&item);
    Set(entry ? *entry : nullptr);
}

void IconInfoSet::Set(const TuJianDataPtr& entry) {
    // Stored before the check, so a cell bound to null also drops its former entry and ignores
    // taps.
    data = entry;
    if (!entry || !entry->config) {
        gameObject()->SetActive(false);
        return;
    }
    // A reused cell may have been hidden by its previous binding.
    gameObject()->SetActive(true);
    const bool collected = entry->getTimes > 0;
    if (photo) {
        photo->SetSprite(collected ? DataConfig::GetSpriteByNameAndType(entry->config->name, entry->config->category())
                                   : engine::Resources::LoadSprite("Texture:wenhao"));
    }
    if (buttom) buttom->SetColor(collected ? engine::Color(0.65f, 0.6f, 1, 1) : engine::Color(0.8f, 0.8f, 0.8f, 1));
    if (objName) objName->SetText(collected ? LocalizedUtil::T(entry->config->name) : std::string());
    if (redPoint) redPoint->SetActive(entry->isNew);
}

void IconInfoSet::OnButtonClick() {
    if (!data || data->getTimes <= 0) return;
    // Must run before isNew is cleared below, since the dialog takes its badge from the flag's
    // value at this moment.
    IconDialog::Show(data, photo ? photo->sprite() : nullptr, data->isNew);
    if (redPoint) redPoint->SetActive(false);
    // Later openings end here, which keeps the diamond to the first one.
    if (!data->isNew) return;
    if (GameData* game = GameData::Ins()) game->ChangeDiamond(1);
    ShowGameTip(LocalizedUtil::T("KEEPACTIVITYDIALOG_ONEXCHANGEBUTTONCLICK_2", 1));
    data->isNew = false;
    if (DataStorage* store = DataStorage::Ins()) {
        // The order must match the category numbers, as in IllustrationDialog::ShowRedPoint; the
        // check above zero keeps a counter from going negative.
        int32_t* counters[] = {&store->redpointshuiguo, &store->redpointshucai, &store->redpointkunchong,
                               &store->redpointyulei, &store->redpointzaolei, &store->redpointlaji};
        const int32_t category = data->config->category();
        if (category >= 0 && category < 6 && *counters[category] > 0) --*counters[category];
    }
    // Raised after the counter drops, because the listener reads the counters again.
    EventManage::tujianbiaoqianhongdian.Trigger();
}

bool IconInfoSet::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method != "OnButtonClick") return false;
    OnButtonClick();
    return true;
}

}  // namespace UI
