/*
 * Shows one handbook entry as an overlay. Show packs the entry, its picture and the new flag into
 * the overlay's arguments, in the order OnUIShowArgs takes them, and OnUIShowArgs fills whichever
 * widgets are bound. The dialog only displays: the reward and the clearing of the flag happen in
 * IconInfoSet, which calls Show.
 */
#include "minigames/handbook/IconDialog.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/ui/ModMenu.h"

namespace UI {

using Plume::Localization::LocalizedUtil;

ENGINE_REGISTER_COMPONENT(IconDialog, "IconDialog");

void IconDialog::Show(const TuJianDataPtr& data, const engine::SpriteRef& sprite, bool isNew) {
    ModMenu* root = ModMenu::Ins();
    if (!root) {
        engine::Log::Error("IconDialog.Show: no root dialog stack");
        return;
    }
    root->Overlay({"UI/AlphaBG", kTemplate}, {data, sprite, isNew});
}

void IconDialog::Serialize(engine::Fields& f) {
    f("shine", shine);
    f("xiyoudu", xiyoudu);
    f("photo", photo);
    f("roleName", roleName);
    f("times", times);
    f("intro", intro);
    f("title", title);
    f("Diamond", Diamond);
}

void IconDialog::OnUIShowArgs(TuJianDataPtr data, engine::SpriteRef sprite, bool isNew) {
    // Set before the data check, so the badge follows the flag even when there is no entry to
    // show.
    if (Diamond) Diamond->SetActive(isNew);
    if (!data || !data->config) return;
    const TuJianConfig& entry = *data->config;
    if (xiyoudu) {
        engine::Transform* stars = xiyoudu->transform();
        // Rarity 3 turns children 0 to 2 on and 3 and 4 off; children past the fifth are not
        // touched.
        for (size_t i = 0; i < stars->childCount() && i < 5; ++i)
            stars->GetChild(i)->gameObject()->SetActive(static_cast<int32_t>(i) < entry.rarity);
    }
    if (photo) photo->SetSprite(sprite);
    if (roleName) roleName->SetText(LocalizedUtil::T(entry.name));
    if (times) times->SetText(std::to_string(data->getTimes));
    if (intro) intro->SetText(LocalizedUtil::T(entry.introduce));
    if (shine) shine->SetActive(entry.rarity == 5);
    static const char* const kTitles[] = {"ICONDIALOG_ONUISHOW",   "ICONDIALOG_ONUISHOW_1", "ICONDIALOG_ONUISHOW_2",
                                          "ICONDIALOG_ONUISHOW_3", "ICONDIALOG_ONUISHOW_4", "ICONDIALOG_ONUISHOW_5"};
    // The category indexes kTitles directly, so the table's order must follow the category
    // numbers; outside 0 to 5 the title keeps its text.
    const int32_t category = entry.category();
    if (title && category >= 0 && category < 6) title->SetText(LocalizedUtil::T(kTitles[category]));
}

void IconDialog::Back() {
    if (ModMenu* root = ModMenu::Ins()) root->Back(true);
}

// Returning false tells the caller that the method name is not handled here.
bool IconDialog::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method != "Back") return false;
    Back();
    return true;
}

}  // namespace UI
