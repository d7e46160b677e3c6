/*
 * Draws the exchange tab and carries out its purchases. OnUIShow fills the cells and the top line,
 * starts the countdown and subscribes to zhuziExChangeFin; OnUIClose undoes the last two. A click
 * arrives by name through OnEventDelegate, is paid for with KeepRules::Pay and rewarded with
 * KeepRules::Grant, and an open tab is rewritten from DataStorage.
 */
#include "activities/keep/KeepActivityExchageDialog.h"

#include "activities/keep/KeepActivityTaskDialog.h"
#include "activities/keep/KeepRules.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/DataStorage.h"
#include "game/data/EventManage.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(KeepActivityExchageDialog, "KeepActivityExchageDialog");

void KeepActivityExchageDialog::Show() {
    ModMenu* root = ModMenu::Ins();
    if (!root) {
        engine::Log::Error("KeepActivityExchageDialog.Show: no root dialog stack");
        return;
    }
    root->Overlay({kTemplate});
}

void KeepActivityExchageDialog::Serialize(engine::Fields& f) {
    f("Exchange", Exchange);
    f("zhuziNeed", zhuziNeed);
    f("zuhziCount", zuhziCount);
    f("timeCountDown", timeCountDown);
    f("keepAcExchangeInits", keepAcExchangeInits);
}

bool KeepActivityExchageDialog::OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) {
    if (method == "OnExchangeButtonClick") OnExchangeButtonClick(KeepParameter(parameters));
    else if (method == "GetPanda") GetPanda();
    else if (method == "Back") Back();
    else return false;
    return true;
}

void KeepActivityExchageDialog::OnUIShow(const PlumeUI::UIArgs& args) {
    UIBehaviour::OnUIShow(args);
    WriteCells();
    WriteTop();
    StartRoutine(KeepCountDown(timeCountDown), "countdown");
    // A second show without a close in between keeps the existing listener, so WriteTop still runs
    // once per trigger.
    if (!listeners_.empty()) return;
    engine::Ref<KeepActivityExchageDialog> self(this);
    listeners_.Add(EventManage::zhuziExChangeFin, [self](const auto&) {
        if (self) self->WriteTop();
    });
}

void KeepActivityExchageDialog::OnUIClose() {
    listeners_.Clear();
    StopRoutine("countdown");
    UIBehaviour::OnUIClose();
}

void KeepActivityExchageDialog::WriteTop() {
    KeepTopLine(Exchange.get(), zhuziNeed.get());
    DataStorage* storage = DataStorage::Ins();
    if (zuhziCount && storage) zuhziCount->SetText(std::to_string(storage->zhuziCount));
}

void KeepActivityExchageDialog::WriteCells() {
    // The position in the serialized list is the exchange row, so reordering that list would move
    // offers to other cells.
    for (size_t i = 0; i < keepAcExchangeInits.size(); ++i)
        if (keepAcExchangeInits[i]) keepAcExchangeInits[i]->ChangeAllDataInBoard(static_cast<int32_t>(i));
}

void KeepActivityExchageDialog::OnExchangeButtonClick(int32_t row) {
    BigInteger reward;
    if (!KeepRules::Pay(row, reward)) return;
    // Row 0 closes the tab before its grant, as GetPanda does; other rows leave it open and
    // rewrite the cells afterwards. The top line is left to the zhuziExChangeFin listener.
    if (row == 0) Back();
    KeepRules::Grant(row, reward);
    if (row != 0) WriteCells();
    EventManage::zhuziExChangeFin.Trigger();
    EventManage::zhuziCountChange.Trigger(GameClient::EventArgs{std::any(false)});
    EventManage::RedPointAction.Trigger();
}

void KeepActivityExchageDialog::GetPanda() {
    BigInteger reward;
    if (!KeepRules::Pay(0, reward)) return;
    WriteCells();
    // GetPanda does not trigger zhuziExChangeFin, so it has to call WriteTop itself.
    WriteTop();
    Back();
    KeepRules::Grant(0, reward);
    EventManage::RedPointAction.Trigger();
}

void KeepActivityExchageDialog::Back() { CloseKeepTab(gameObject()); }

}  // namespace UI
