/*
 * Shows the held golden keys and ad tickets and keeps them current while the dialog is open. Awake
 * builds one listener, which OnUIShow registers for both count events and OnUIClose removes; the
 * events, a show and a resume all end in ShowCounts, which reads the storage afresh. Beside that,
 * a routine started on show runs Init on the video tiles once a second.
 */
#include "game/shop/WelfareDialog.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "engine/ui/Selectable.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/localization/StringFormat.h"
#include "foundation/ui/CommonTip.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/EventManage.h"
#include "game/data/DataStorage.h"
#include "game/shop/GoodItemAD.h"
#include "world/animals/FragmentGetGoldDialog.h"

namespace UI {

using Plume::Localization::LocalizedUtil;
using Plume::Localization::StringFormat;

ENGINE_REGISTER_COMPONENT(WelfareDialog, "WelfareDialog");

void WelfareDialog::Show() {
    ModMenu* root = ModMenu::Ins();
    if (!root) {
        engine::Log::Error("WelfareDialog.Show: no root dialog stack");
        return;
    }
    root->Overlay({"UI/AlphaBG", kTemplate});
}

void WelfareDialog::Serialize(engine::Fields& f) {
    f("ad_ticket_num_text", ad_ticket_num_text);
    f("golden_key_num_text", golden_key_num_text);
    f("mask", mask);
    f("goldBoxBtn", goldBoxBtn);
    f("goodItemADs", goodItemADs);
}

void WelfareDialog::Awake() {
    engine::Ref<WelfareDialog> self(this);
    // Built once and kept as a member, because registering and removing must name the same
    // listener.
    refresh_ = GameClient::EventListener(
        [self](const GameClient::ClientEvent& e, const std::optional<GameClient::EventArgs>& a) {
            if (WelfareDialog* dialog = self.get()) dialog->RefreshUI(e, a);
        });
    if (goldBoxBtn) {
        goldBoxBtn->onClick.AddListener([self] {
            if (WelfareDialog* dialog = self.get()) dialog->OnGoldBoxClick();
        });
    }
}

void WelfareDialog::OnUIShow(const PlumeUI::UIArgs& args) {
    UIBehaviour::OnUIShow(args);
    EventManage::AdTicketCountChange.Register(refresh_);
    EventManage::GoldenKeyCountChange.Register(refresh_);
    if (mask) mask->SetEnabled(true);
    ShowCounts();
    StartRoutine(RefreshTiles(), "refreshTiles");
}

void WelfareDialog::OnUIResume(bool fromCover) {
    UIBehaviour::OnUIResume(fromCover);
    // The counts are read again on return, without relying on an event having come while the
    // dialog was covered.
    ShowCounts();
}

void WelfareDialog::OnUIClose() {
    EventManage::AdTicketCountChange.Remove(refresh_);
    EventManage::GoldenKeyCountChange.Remove(refresh_);
    UIBehaviour::OnUIClose();
}

void WelfareDialog::RefreshUI(const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>&) {
    ShowCounts();
}

void WelfareDialog::ShowCounts() {
    DataStorage* storage = DataStorage::Ins();
    if (!storage) return;
    // The second number is the price of the box in keys, so three keys held read "3/1".
    if (golden_key_num_text) golden_key_num_text->SetText(StringFormat::Format("{0}/{1}", {storage->GoldenKey(), 1}));
    if (ad_ticket_num_text) ad_ticket_num_text->SetText(std::to_string(storage->ADTicket()));
}

void WelfareDialog::OnGoldBoxClick() {
    DataStorage* storage = DataStorage::Ins();
    // This only checks that a key is held and takes none; missing storage gives the same tip as
    // having no key.
    if (!storage || storage->GoldenKey() <= 0) {
        CommonTip::Show(LocalizedUtil::T("WELFAREDIALOG_ONGOLDBOXCLICK"));
        return;
    }
    FragmentGetGoldDialog::Show();
}

engine::Routine WelfareDialog::RefreshTiles() {
    while (true) {
        for (const auto& tile : goodItemADs) {
            if (tile) tile->Init();
        }
        // The wait hands control back to the engine; without it the endless loop would never leave
        // its first frame. The first pass runs before any wait.
        co_await engine::Wait(1);
    }
}

}  // namespace UI
