/*
 * Draws one land's section of the animal tab and stacks its rows. The first SetInfo with a kind
 * list clones the template once per kind that isn't magical; later calls refresh the header and
 * the rows already made. RefreshInfo switches between the open and the locked look, updates the
 * rows and ends in Layout, which places them and reports the section's height. While enabled, the
 * section updates its earnings when the people count changes and its rows when RefreshAllItem is
 * broadcast.
 */
#include "world/animals/AnimalLandItem.h"

#include <algorithm>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "foundation/events/EventCenter.h"
#include "foundation/localization/LocalizedUtil.h"
#include "game/data/GameData.h"
#include "game/data/GlobalData.h"
#include "game/data/Utils.h"
#include "game/lands/LandInfo.h"
#include "game/lands/LandMod.h"
#include "world/animals/AnimalInfo.h"
#include "world/animals/AnimalItem.h"
#include "world/animals/ModAnimals.h"

namespace UI {

using Plume::Localization::LocalizedUtil;

ENGINE_REGISTER_COMPONENT(AnimalLandItem, "AnimalLandItem");

void AnimalLandItem::Serialize(engine::Fields& f) {
    f("landTransform", landTransform);
    f("unlockObj", unlockObj);
    f("lockObj", lockObj);
    f("icon", icon);
    f("lockIcon", lockIcon);
    f("landName", landName);
    f("landAnimalNum", landAnimalNum);
    f("lockName", lockName);
    f("earningText", earningText);
    f("animalTemplate", animalTemplate);
}

void AnimalLandItem::SetInfo(LandInfo* info) {
    _info = info;
    if (!info) return;
    if (landName) landName->SetText(info->Name());
    if (lockName) lockName->SetText(info->Name());
    for (engine::Image* image : {icon.get(), lockIcon.get()})
        if (image) image->SetSprite(GameData::GetLandIcon(info->Data.ID));
    SetEarning();
    RefreshInfo();
    // Checked after the header is filled, so a land without a kind list still shows its name and
    // icon, and a later call can build the rows.
    if (built_ || !animalTemplate || !info->AnimalInfos) return;
    built_ = true;
    engine::GameObject* original = animalTemplate->gameObject();
    ModAnimals* animals = ModAnimals::Ins();
    for (AnimalInfo& kind : *info->AnimalInfos) {
        // The magical kinds are known only through ModAnimals, so it has to exist by the time the
        // rows are built.
        if (animals && animals->IsMagicAnimal(kind.Data.AnimalID)) continue;
        engine::GameObject* copy = engine::Instantiate(*original, original->transform()->parent());
        if (!copy) continue;
        // Activated explicitly, so a copy shows even when the template was inactive.
        copy->SetActive(true);
        auto* row = copy->GetComponent<AnimalItem>();
        if (!row) continue;
        // The row keeps this pointer into the land's vector, so the vector must not grow or be
        // replaced while the rows are in use.
        row->SetInfo(&kind, info);
        _animalItems.emplace_back(row);
    }
    // Hidden only after the copying; it isn't in _animalItems, so Layout gives it no space.
    original->SetActive(false);
    // The layout done inside RefreshInfo above came before there were rows, so the height has to
    // be worked out again.
    Layout();
}

void AnimalLandItem::SetEarning() {
    if (!_info || !_info->IsUnlock) return;
    if (earningText)
        earningText->SetText(LocalizedUtil::T("UI_ANIMALLANDITEM_REFRESHINFO", Utils::FormatBigInt(_info->Data.Earning(1)),
                                              _info->Data.EarningInterval));
    // The count is redrawn along with the earnings, so a people change updates both.
    landAnimalAmount();
}

void AnimalLandItem::landAnimalAmount() {
    if (!_info || !landAnimalNum) return;
    // The same count and capacity the rows use for their offers, so a header of "5/5" agrees with
    // rows that can't sell. Kinds exempt from the capacity are left out.
    const int32_t owned = _info->AnimalInfos ? AnimalInfo::OwnedCount(*_info->AnimalInfos) : 0;
    const int32_t room = GlobalData::Ins() ? GlobalData::Ins()->GetCurLandMaxNum(_info->Data.ID, _info->EvolveLevel) : 0;
    landAnimalNum->SetText(std::to_string(owned) + "/" + std::to_string(room));
}

void AnimalLandItem::RefreshInfo() {
    if (!_info) return;
    if (unlockObj) unlockObj->SetActive(_info->IsUnlock);
    if (lockObj) lockObj->SetActive(!_info->IsUnlock);
    // The header is resized before Layout runs, because Layout starts the rows at its height.
    if (auto* header = dynamic_cast<engine::RectTransform*>(landTransform.get()))
        header->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                          _info->IsUnlock ? kUnlockedHeight : kLockedHeight);
    landAnimalAmount();
    if (_info->IsUnlock) RefreshAllItem();
    Layout();
}

void AnimalLandItem::RefreshAllItem() {
    for (const auto& row : _animalItems)
        if (row) row->RefreshInfo();
}

void AnimalLandItem::Layout() {
    auto* header = dynamic_cast<engine::RectTransform*>(landTransform.get());
    // Rows start below the header and go down, hence the negative y. With a header of 163 and two
    // rows of 100 they sit at -163 and -263, and the preferred height becomes 363 + 10 = 373.
    float y = header ? header->sizeDelta().y : (_info && _info->IsUnlock ? kUnlockedHeight : kLockedHeight);
    for (const auto& row : _animalItems) {
        auto* rect = row ? dynamic_cast<engine::RectTransform*>(row->transform()) : nullptr;
        if (!rect) continue;
        rect->SetAnchoredPosition({rect->anchoredPosition().x, -y});
        y += rect->sizeDelta().y;
    }
    if (auto* element = gameObject()->GetComponent<engine::LayoutElement>()) element->SetPreferredHeight(y + 10);
}

void AnimalLandItem::OnEnable() {
    engine::Ref<AnimalLandItem> self(this);
    peopleListener_ = GameClient::Delegate<int32_t>([self](int32_t) {
        // The number passed along is ignored; SetEarning reads the land afresh, and does nothing
        // while it is locked.
        if (self) self->SetEarning();
    });
    refreshListener_ = CallBack<>([self] {
        if (self) self->RefreshAllItem();
    });
    if (LandMod* lands = LandMod::Ins()) lands->PeopleChange.Add(peopleListener_);
    EventCenter::AddListener(EventDefine::RefreshAllItem, refreshListener_);
    listening_ = true;
}

void AnimalLandItem::OnDisable() {
    // Keeps removal paired with OnEnable, so nothing is removed twice.
    if (!listening_) return;
    listening_ = false;
    if (LandMod* lands = LandMod::Ins()) lands->PeopleChange.Remove(peopleListener_);
    EventCenter::RemoveListener(EventDefine::RefreshAllItem, refreshListener_);
}

}  // namespace UI
