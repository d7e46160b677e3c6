/*
 * Shows the achievements in a scroller, in the order AchievementMod::AchievementInfos() returns
 * them. Opening the dialog initializes the scroller, fills it and shows the banner; a
 * RefreshAchieve event that arrives while the dialog is enabled fills it again with a newly built
 * list. Awake makes the one listener object that OnEnable registers and OnDisable removes, so it
 * has to run before them.
 */
#include "activities/achievements/AchievementDialog.h"

#include <memory>

#include "activities/achievements/AchievementMod.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "foundation/ui/ModMenu.h"
#include "foundation/ui/lists/SimpleScroller.h"
#include "game/data/EventManage.h"
#include "game/hud/Banner.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(AchievementDialog, "AchievementDialog");

void AchievementDialog::Show() {
    ModMenu* root = ModMenu::Ins();
    if (!root) {
        engine::Log::Error("AchievementDialog.Show: no root dialog stack");
        return;
    }
    root->Overlay({"UI/AlphaBG", kTemplate});
}

void AchievementDialog::Serialize(engine::Fields& f) { f("scroller", scroller); }

void AchievementDialog::Awake() {
    engine::Ref<AchievementDialog> self(this);
    refresh_ = GameClient::EventListener([self](const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>&) {
        if (AchievementDialog* dialog = self.get()) dialog->Refresh();
    });
}

void AchievementDialog::OnUIShow(const PlumeUI::UIArgs& args) {
    PlumeUI::UIBehaviour::OnUIShow(args);
    if (scroller) scroller->Initialize();
    Refresh();
    Banner::Show();
}

void AchievementDialog::Refresh() {
    if (!scroller || !AchievementMod::Ins()) return;
    auto cells = std::make_shared<SimpleDataList>();
    // AchievementItem::UpdateCell casts the cell value back to exactly AchievementInfo*; a value
    // of another type, even a const pointer, would make that any_cast throw.
    for (AchievementInfo* info : AchievementMod::Ins()->AchievementInfos()) cells->push_back(info);
    scroller->SetDatas(cells);
}

void AchievementDialog::OnEnable() {
    if (refresh_) EventManage::RefreshAchieve.Register(*refresh_);
}
void AchievementDialog::OnDisable() {
    if (refresh_) EventManage::RefreshAchieve.Remove(*refresh_);
}
void AchievementDialog::OnDestroy() { Banner::Hide(); }

}  // namespace UI
