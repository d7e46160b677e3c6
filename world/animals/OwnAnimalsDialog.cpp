/*
 * Opens the grid of owned animals and fills its cells. On show, the dialog takes the sorted
 * records from ModAnimals and hands them to the scroller, which passes them to
 * OwnAnimalItem::UpdateCell as std::any. The cells share the records rather than copying them, and
 * a click passes the same record on to the interaction board.
 */
#include "world/animals/OwnAnimalsDialog.h"

#include <cmath>
#include <memory>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/GameData.h"
#include "game/data/GlobalData.h"
#include "game/hud/TabContent.h"
#include "world/animals/AnimalInfo.h"
#include "world/animals/InteractiveBoard.h"
#include "world/animals/ModAnimals.h"
#include "world/animals/OwnAnimalItem.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(OwnAnimalsDialog, "OwnAnimalsDialog");
ENGINE_REGISTER_COMPONENT(OwnAnimalItem, "OwnAnimalItem");

void OwnAnimalsDialog::Show() {
    if (ModMenu* root = ModMenu::Ins()) root->Overlay({"UI/AlphaBG", kTemplate});
}

void OwnAnimalsDialog::Serialize(engine::Fields& f) { f("grid", grid); }

void OwnAnimalsDialog::OnUIShow(const PlumeUI::UIArgs&) {
    if (grid) grid->Initialize();
    // Cleared first so that without ModAnimals the grid gets an empty list instead of the records
    // of an earlier show.
    _ownAnimal.clear();
    if (ModAnimals* animals = ModAnimals::Ins()) _ownAnimal = animals->SortOwnAnimal();
    auto list = std::make_shared<SimpleDataList>();
    // Stored as OwnAnimalPtr, the exact type UpdateCell casts to; another pointer type would make
    // the cells ignore their data.
    for (const OwnAnimalPtr& record : _ownAnimal) list->push_back(record);
    if (grid) grid->SetDatas(list);
}

void OwnAnimalItem::Serialize(engine::Fields& f) {
    f("animalIcon", animalIcon);
    f("likabilityBar", likabilityBar);
    f("likabilityEmoji", likabilityEmoji);
    f("animalName", animalName);
    f("buffDes", buffDes);
    f("animalLv", animalLv);
    f("playingObj", playingObj);
}

bool OwnAnimalItem::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method != "OnItemClick") return false;
    OnItemClick();
    return true;
}

void OwnAnimalItem::UpdateCell(engine::RecyclingCell*, const std::any& data) {
    const auto* record = std::any_cast<OwnAnimalPtr>(&data);
    // On a wrong type or null record the cell keeps its previous record and content, and a click
    // still opens that previous animal.
    if (!record || !*record) return;
    _cur_info = *record;
    const OwnAnimalInfo& r = *_cur_info;
    if (animalIcon) animalIcon->SetSprite(GameData::GetAnimalIcon(r.animal_id));
    if (animalName) animalName->SetText(r.animal_name.empty() ? AnimalInfo::GetName(r.animal_id) : r.animal_name);
    if (playingObj) playingObj->SetActive(r.IsBusy());
    const GlobalData* global = GlobalData::Ins();
    // Icon, name and outing mark need no GlobalData and are already set; the bar, face, buff and
    // level stay as they were without it.
    if (!global) return;
    // The band is looked up from the raw likability. A band with buff_v 15 and curLv 3 is shown as
    // "15%" and "LV.3".
    const LikabilityContent band = global->GetCurLikabilityContent(r.likability);
    if (likabilityBar) likabilityBar->SetFillAmount(global->GetCurLikabilityPro(r.likability));
    if (likabilityEmoji) likabilityEmoji->SetSprite(global->GetLikabilityEmoji(r.likability));
    if (buffDes) buffDes->SetText(std::to_string(band.buff_v) + "%");
    if (animalLv) animalLv->SetText("LV." + std::to_string(band.curLv));
}

void OwnAnimalItem::OnItemClick() {
    // A cell can be clicked before it has received a record, and the board has nothing to show
    // then.
    if (!_cur_info) return;
    InteractiveBoard::Show(_cur_info);
    if (TabContent* tabs = TabContent::Ins()) tabs->CloseTab(0.2f);
}

}  // namespace UI
