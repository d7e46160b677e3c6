/*
 * Pays out the love jar times a multiple and shows the sum as it grows. Show passes the multiple
 * to OnUIShowArgs through the overlay's arguments. Update then redraws the amount from the shared
 * jar in DataStorage until Pay settles it, either when the counter finishes or from OnDestroy if
 * that comes first. The jar must keep its value until Pay, because both the preview and the payout
 * read it.
 */
#include "world/animals/AiXinChangeDialog.h"

#include <any>

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/ui/CommonTip.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/DataStorage.h"
#include "game/data/EventManage.h"
#include "game/data/GameData.h"
#include "game/data/Utils.h"
#include "world/animals/AiXinChuDialog.h"

namespace UI {

using Plume::Localization::LocalizedUtil;

ENGINE_REGISTER_COMPONENT(AiXinChangeDialog, "AiXinChangeDialog");

void AiXinChangeDialog::Show(int32_t multiple, std::shared_ptr<PlumeUI::UIGroup> under) {
    ModMenu* root = ModMenu::Ins();
    if (!root) return;
    auto group = root->Overlay({"UI/AlphaBG", kTemplate}, {std::any(multiple)});
    if (!group) return;
    for (const auto& item : group->Items)
        if (item.Instance)
            if (auto* dialog = item.Instance->GetComponent<AiXinChangeDialog>()) dialog->under_ = under;
}

void AiXinChangeDialog::Serialize(engine::Fields& f) {
    f("finalNum", finalNum);
    f("numberShake", numberShake);
    f("ps", ps);
}

void AiXinChangeDialog::OnUIShowArgs(int32_t m) {
    multiple = m;
    isover = false;
    // The callbacks can outlive the dialog, so they hold a Ref and test it before use.
    engine::Ref<AiXinChangeDialog> self(this);
    if (!numberShake) {
        // Without a counter the payout is made at once.
        Pay();
        Invoke("close", kCloseDelay, [self] {
            if (self) self->CloseBoth();
        });
        return;
    }
    numberShake->NumberShakeFunction(4, m * 100, [self] {
        AiXinChangeDialog* dialog = self.get();
        if (!dialog) return;
        dialog->Pay();
        dialog->Invoke("close", kCloseDelay, [self] {
            if (self) self->CloseBoth();
        });
    });
}

void AiXinChangeDialog::Update() {
    if (isover || !finalNum || !numberShake) return;
    DataStorage* storage = DataStorage::Ins();
    if (!storage) return;
    // Multiplying before dividing keeps the fraction: a jar of 50 at ShowInt 250 gives 12500 / 100
    // = 125.
    finalNum->SetText(Utils::FormatBigInt(storage->curAixinChu * BigInteger(numberShake->ShowInt) / BigInteger(100)));
}

void AiXinChangeDialog::Pay() {
    if (paid_) return;
    paid_ = true;
    // Stops Update, which would otherwise redraw the amount from the emptied jar as 0.
    isover = true;
    DataStorage* storage = DataStorage::Ins();
    if (!storage) return;
    const BigInteger jar = storage->curAixinChu;
    if (GameData* data = GameData::Ins()) data->ChangeLove(jar * BigInteger(multiple));
    if (finalNum) finalNum->SetText(Utils::FormatBigInt(jar * BigInteger(multiple)));
    CommonTip::Show(LocalizedUtil::T("duobeishouyi", multiple));
    // The event carries the change, so a jar of 50 sends -50; the assignment after it leaves the
    // jar at zero whatever the listeners did.
    EventManage::AddAixinChu.Trigger(GameClient::EventArgs{std::any(BigInteger(0) - jar)});
    storage->curAixinChu = BigInteger(0);
    if (ps) ps->Play();
}

void AiXinChangeDialog::CloseBoth() {
    ModMenu* root = ModMenu::Ins();
    if (root) {
        // The weak pointer yields nothing if the collect dialog's group has already gone.
        if (auto under = under_.lock()) root->Close(under.get(), true);
        if (auto own = root->GroupOf(gameObject())) root->Close(own.get(), true);
    }
    AiXinChuDialog::CountCollect();
}

// A dialog that never received its arguments still has multiple 0 and pays nothing.
void AiXinChangeDialog::OnDestroy() {
    // Closed before the counter settled (a back key, the scene): the player still gets the payout.
    if (!paid_ && multiple > 0) Pay();
}

}  // namespace UI
