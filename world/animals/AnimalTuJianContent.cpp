/*
 * Switches the animal tab between its rows and the handbook page, and the page between its magical
 * and rare halves. Button events arrive by method name and lead to Open or ShowSubPage. Open sets
 * the active state, while OnEnable and OnDisable keep the rows and toggle looks in step when the
 * page is shown or hidden by other means.
 */
#include "world/animals/AnimalTuJianContent.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(AnimalTuJianContent, "AnimalTuJianContent");

void AnimalTuJianContent::Serialize(engine::Fields& f) {
    f("mutual", mutual);
    f("magicalPage", magicalPage);
    f("rarePage", rarePage);
    f("magicalOn", magicalOn);
    f("rareOn", rareOn);
    f("rowsOn", rowsOn);
    f("pageOn", pageOn);
}

bool AnimalTuJianContent::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method == "OpenPage") {
        Open(true);
    } else if (method == "ClosePage") {
        Open(false);
    } else if (method == "ShowMagical") {
        ShowSubPage(SubPage::Magical);
    } else if (method == "ShowRare") {
        ShowSubPage(SubPage::Rare);
    } else {
        // False reports that the name was not handled here.
        return false;
    }
    return true;
}

void AnimalTuJianContent::Open(bool open) {
    gameObject()->SetActive(open);
    // Opened inside an inactive tab, OnEnable has not run: the rows follow here too.
    if (mutual) mutual->SetActive(!open);
    ShowToggles(open);
}

void AnimalTuJianContent::ShowToggles(bool open) {
    // The two looks take opposite states, so one of the tab's buttons appears selected at a time.
    if (rowsOn) rowsOn->SetActive(!open);
    if (pageOn) pageOn->SetActive(open);
}

void AnimalTuJianContent::OnEnable() {
    if (mutual) mutual->SetActive(false);
    ShowToggles(true);
    // The last chosen half comes back when the page is shown again; the first time it is the
    // magical one.
    ShowSubPage(subPage_);
}

void AnimalTuJianContent::OnDisable() {
    if (mutual) mutual->SetActive(true);
    ShowToggles(false);
}

void AnimalTuJianContent::ShowSubPage(SubPage page) {
    // The choice is stored before the objects switch, so it also holds for a later OnEnable.
    subPage_ = page;
    // The magical page rebuilds its list each time it is enabled.
    if (magicalPage) magicalPage->SetActive(page == SubPage::Magical);
    if (rarePage) rarePage->SetActive(page == SubPage::Rare);
    if (magicalOn) magicalOn->SetActive(page == SubPage::Magical);
    if (rareOn) rareOn->SetActive(page == SubPage::Rare);
}

}  // namespace UI
