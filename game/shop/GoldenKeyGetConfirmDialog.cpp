/*
 * Sells golden keys for diamonds after a confirming tap. Show puts the dialog on the ModMenu stack
 * with three numbers, which OnUIShowArgs stores and draws. The tap then charges and pays from the
 * stored numbers, and closes the dialog group. GameData holds the diamonds and DataStorage takes
 * the keys, so both must exist before anything changes.
 */
#include "game/shop/GoldenKeyGetConfirmDialog.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/resources/Resources.h"
#include "engine/services/Log.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/localization/StringFormat.h"
#include "foundation/ui/CommonTip.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/DataStorage.h"
#include "game/data/GameData.h"

namespace UI {

using Plume::Localization::LocalizedUtil;
using Plume::Localization::StringFormat;

ENGINE_REGISTER_COMPONENT(GoldenKeyGetConfirmDialog, "GoldenKeyGetConfirmDialog");

void GoldenKeyGetConfirmDialog::Show(int32_t keyNum, int32_t needDiamondNum, int32_t id) {
    ModMenu* root = ModMenu::Ins();
    if (!root) {
        engine::Log::Error("GoldenKeyGetConfirmDialog.Show: no root dialog stack");
        return;
    }
    // The numbers go in the order of OnUIShowArgs' parameters; three int32_t swapped by mistake
    // would still compile.
    root->Overlay({"UI/AlphaBG", kTemplate}, {keyNum, needDiamondNum, id});
}

void GoldenKeyGetConfirmDialog::Serialize(engine::Fields& f) {
    f("headImage", headImage);
    f("titleText", titleText);
    f("needDiamondText", needDiamondText);
    f("confirmBtn", confirmBtn);
}

void GoldenKeyGetConfirmDialog::Awake() {
    if (confirmBtn) {
        engine::Ref<GoldenKeyGetConfirmDialog> self(this);
        confirmBtn->onClick.AddListener([self] {
            if (auto* dialog = self.get()) dialog->OnConfirmBtnClick();
        });
    }
}

void GoldenKeyGetConfirmDialog::OnUIShowArgs(int32_t keyNum, int32_t needDiamondNum, int32_t id) {
    _keyNum = keyNum;
    _needDiamondNum = needDiamondNum;
    _id = id;
    // Each show starts a new sale, so a dialog object shown again can sell again.
    bought_ = false;
    // The 0 is literal text: id 2 loads "Atlas/UI_V3:i_key_02".
    if (headImage)
        headImage->SetSprite(engine::Resources::LoadSprite(StringFormat::Format("{0}:i_key_0{1}", {kAtlas, id})));
    if (titleText) titleText->SetText(LocalizedUtil::T("GOLDENKEYGETCONFIRMDIALOG_ONUISHOW", keyNum));
    if (needDiamondText) needDiamondText->SetText(std::to_string(needDiamondNum));
}

void GoldenKeyGetConfirmDialog::OnConfirmBtnClick() {
    GameData* data = GameData::Ins();
    DataStorage* storage = DataStorage::Ins();
    if (bought_ || !data || !storage) return;
    // A total equal to the price is enough: 50 diamonds buy a 50-diamond offer and leave 0.
    if (data->TotalDiamond() < _needDiamondNum) {
        CommonTip::Show(LocalizedUtil::T("UI_PRODUCEITEM_ONCLICK"));
        return;
    }
    // Set before the payment and the close, so a further tap on the closing dialog stops at the
    // guard above.
    bought_ = true;
    data->ChangeDiamond(-_needDiamondNum);
    storage->AddGoldenKey(_keyNum);
    CommonTip::Show(LocalizedUtil::T("UI_ANIMALITEM_BUYCLICK"));
    ModMenu* root = ModMenu::Ins();
    if (!root) return;
    if (auto group = root->GroupOf(gameObject())) root->Close(group.get(), true);
}

}  // namespace UI
