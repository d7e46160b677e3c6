/*
 * Fills one recycled list cell from a MagicalAnimalInfo and keeps a copy of it for the click. An
 * unlocked animal shows its level, its progress within that level and its buff; a locked one hides
 * level and buff value and shows a hint instead. The click arrives by name through
 * OnEventDelegate, and OnItemClick judges the stored copy, so it acts on what the cell was last
 * given.
 */
#include "world/animals/MagicalAnimalItem.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "foundation/localization/LocalizedUtil.h"
#include "game/data/GameData.h"
#include "game/data/GlobalData.h"
#include "world/animals/AnimalInfo.h"
#include "world/animals/MagicalAnimalPopupDialog.h"

namespace UI {

using Plume::Localization::LocalizedUtil;

ENGINE_REGISTER_COMPONENT(MagicalAnimalItem, "MagicalAnimalItem");

void MagicalAnimalItem::Serialize(engine::Fields& f) {
    f("animalIcon", animalIcon);
    f("fragmentBarFill", fragmentBarFill);
    f("animalName", animalName);
    f("lvText", lvText);
    f("buffDes", buffDes);
    f("fragmentProText", fragmentProText);
    f("BuffValueText", BuffValueText);
}

bool MagicalAnimalItem::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method != "OnItemClick") return false;
    OnItemClick();
    return true;
}

void MagicalAnimalItem::UpdateCell(engine::RecyclingCell*, const std::any& data) {
    // The pointer form of any_cast gives null for data of another type; the cell then keeps its
    // former content.
    const auto* info = std::any_cast<MagicalAnimalInfo>(&data);
    if (!info) return;
    _cur_info = *info;
    const GlobalData* global = GlobalData::Ins();
    if (animalIcon) animalIcon->SetSprite(GameData::GetAnimalIcon(info->animal_id));
    if (animalName) animalName->SetText(info->animal_name.empty() ? AnimalInfo::GetName(info->animal_id) : info->animal_name);
    const int32_t firstRight = global ? global->GetFirstBuffValue().right : kUnlockCount;
    // With 4 fragments and a bound of 10 the text is "4/10" and the bar 0.4 full. A bound of 0 or
    // less would divide badly, so the bar is simply full.
    auto progress = [&](int32_t right) {
        if (fragmentProText) fragmentProText->SetText(std::to_string(info->fragment) + "/" + std::to_string(right));
        if (fragmentBarFill) fragmentBarFill->SetFillAmount(right > 0 ? static_cast<float>(info->fragment) / static_cast<float>(right) : 1.0f);
    };
    if (info->isUnlock) {
        if (lvText) {
            lvText->gameObject()->SetActive(true);
            lvText->SetText("Lv." + std::to_string(info->curLv));
        }
        progress(global ? global->GetCurFragmentBuff(info->fragment).right : firstRight);
        const int32_t v = info->ValueAt(info->curLv);
        // Type 2 carries its number inside the sentence, so the separate value text is hidden for
        // it below.
        if (buffDes) buffDes->SetText(info->buffType == 2 ? LocalizedUtil::T(info->buffDesKey, v) : LocalizedUtil::T(info->buffDesKey));
        if (BuffValueText) {
            BuffValueText->gameObject()->SetActive(info->buffType != 2);
            BuffValueText->SetText(info->buffType == 5 ? "+" + std::to_string(v) : std::to_string(v) + "%");
        }
    } else {
        if (lvText) lvText->gameObject()->SetActive(false);
        if (BuffValueText) BuffValueText->gameObject()->SetActive(false);
        progress(firstRight);
        if (buffDes)
            buffDes->SetText(LocalizedUtil::T(info->fragment < firstRight ? "MAGICALANIMALITEM_UPDATECELL" : "MAGICALANIMALITEM_UPDATECELL_1"));
    }
}

void MagicalAnimalItem::OnItemClick() {
    if (_cur_info.animal_id != 0 && !_cur_info.isUnlock && _cur_info.fragment >= kUnlockCount)
        MagicalAnimalPopupDialog::Show(_cur_info);
}

}  // namespace UI
