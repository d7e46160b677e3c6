/*
 * Shows three pages behind toggles, with bamboo count, countdown and red dots drawn from
 * DataStorage. Button events arrive by name in OnEventDelegate and go to KeepRules, which decides
 * whether a sign-in, claim or payment goes through; the dialog then updates itself and triggers
 * EventManage events. It also listens to some of these events, so a bamboo change it causes comes
 * back to refresh the count. OnUIShow sets up the listeners and the countdown, and OnDisable and
 * OnUIClose take them down.
 */
#include "activities/keep/KeepActivityDialog.h"

#include "activities/keep/KeepRules.h"
#include "engine/core/Transform.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/DataConfig.h"
#include "game/data/DataStorage.h"
#include "game/data/EventManage.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(KeepActivityDialog, "KeepActivityDialog");

namespace {

void Shown(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

// Gives -1 for a missing, non-numeric or out-of-range parameter, as std::stoi throws in the last
// two cases. "3" gives 3, and "2x" gives 2 because stoi stops at the first non-digit.
int32_t Number(const std::vector<std::string>& parameters) {
    if (parameters.empty()) return -1;
    try {
        return std::stoi(parameters[0]);
    } catch (const std::exception&) {
        return -1;
    }
}

}  // namespace

void KeepActivityDialog::Show() {
    ModMenu* root = ModMenu::Ins();
    if (!root) {
        engine::Log::Error("KeepActivityDialog.Show: no root dialog stack");
        return;
    }
    root->Overlay({"UI/AlphaBG", kTemplate});
}

void KeepActivityDialog::Serialize(engine::Fields& f) {
    f("Tleiji", Tleiji);
    f("Trenwu", Trenwu);
    f("Tjiangli", Tjiangli);
    f("p1", p1);
    f("p2", p2);
    f("p3", p3);
    f("redlj", redlj);
    f("redrw", redrw);
    f("reddh", reddh);
    f("zuzhiCount", zuzhiCount);
    f("Time", Time);
    f("pandazhuzi", pandazhuzi);
    f("btns", btns);
    f("Mainpanda", Mainpanda);
}

bool KeepActivityDialog::OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) {
    if (method == "DailySign") DailySign(Number(parameters));
    else if (method == "OnTaskFinButtonClick") OnTaskFinButtonClick(Number(parameters));
    else if (method == "OnExchangeButtonClick") OnExchangeButtonClick(Number(parameters));
    else if (method == "GetPandaInMain") GetPandaInMain();
    else if (method == "Back") Back();
    else return false;
    return true;
}

void KeepActivityDialog::OnUIShow(const PlumeUI::UIArgs& args) {
    UIBehaviour::OnUIShow(args);
    DataStorage* storage = DataStorage::Ins();
    // Without storage the dialog stays as the template left it, with no listeners and no
    // countdown.
    if (!storage) return;
    deadline = DataStorage::GetKeepacDeadLine();
    WriteBamboo();
    if (Time) Time->SetText(KeepRules::Countdown());
    MainPagePandaExchangeDataShow();
    Shown(redlj, storage->canSign);
    // Unlike the other two dots, this one is only switched on here; opening its page switches it
    // off.
    if (CanExchange()) Shown(reddh, true);
    Shown(redrw, storage->redpointliucunrenwu > 0);
    // The page toggles' value changes.
    for (const auto& toggle : {Tleiji, Trenwu, Tjiangli}) {
        if (!toggle) continue;
        engine::Ref<KeepActivityDialog> self(this);
        engine::Toggle* raw = toggle.get();
        // The new value is ignored because OnTogglePageClick reads the state from the toggle
        // itself. The id is stored so that OnUIClose can remove just this listener.
        const int id = toggle->onValueChanged.AddListener([self, raw](bool) {
            if (self) self->OnTogglePageClick(raw);
        });
        toggleListeners_.emplace_back(toggle, id);
    }
    Listen();
    StartRoutine(CountDown(), "countdown");
}

void KeepActivityDialog::Listen() {
    // Showing the dialog again while it is still registered must not add the handlers twice.
    if (!listeners_.empty()) return;
    engine::Ref<KeepActivityDialog> self(this);
    listeners_.Add(EventManage::KeepTaskRedPoint, [self](const auto&) {
        if (self) Shown(self->redrw, true);
    });
    listeners_.Add(EventManage::zhuziCountChange, [self](const std::optional<GameClient::EventArgs>& args) {
        if (!self) return;
        self->WriteBamboo();
        // The first argument tells whether bamboo was gained: a claim sends true, an exchange
        // false. The pointer form of any_cast gives null for another type, so missing or odd
        // arguments count as no gain and leave the dot alone.
        const bool* gained = args && !args->empty() ? std::any_cast<bool>(&(*args)[0]) : nullptr;
        if (gained && *gained && CanExchange()) Shown(self->reddh, true);
    });
}

engine::Routine KeepActivityDialog::CountDown() {
    // Never ends by itself; OnDisable stops it by its name.
    while (true) {
        if (Time) Time->SetText(KeepRules::Countdown());
        co_await engine::Wait(1);
    }
}

void KeepActivityDialog::WriteBamboo() {
    DataStorage* storage = DataStorage::Ins();
    if (zuzhiCount && storage) zuzhiCount->SetText("\u00d7" + std::to_string(storage->zhuziCount));
}

void KeepActivityDialog::MainPagePandaExchangeDataShow() {
    DataStorage* storage = DataStorage::Ins();
    DataConfig* config = DataConfig::Ins();
    const AcExchangeData* table = config ? config->GetAcExchangeData() : nullptr;
    if (!storage) return;
    // The offer depends on what KeepACRewardGet holds for entry 0, so the price has to be read
    // again after each payment for row 0.
    const AcExchangeData::Offer* offer = table ? table->Find(0, storage->KeepACRewardGet.Get(0)) : nullptr;
    Shown(btns, offer != nullptr);
    // With no offer the buttons are hidden and the price reads 9999 in red.
    const int32_t price = offer ? offer->right : 9999;
    if (!pandazhuzi) return;
    pandazhuzi->SetText("\u00d7" + std::to_string(price));
    // Exactly the price is enough: at a price of 30, a count of 30 gives the brown text and 29 the
    // red. An offer whose left is below zero is red at any count.
    const bool affordable = offer && offer->left >= BigInteger(0) && storage->zhuziCount >= price;
    pandazhuzi->SetColor(affordable ? engine::Color{0.53f, 0.33f, 0.13f, 1} : engine::Color{1, 0.18f, 0.18f, 1});
}

bool KeepActivityDialog::CanExchange() {
    DataStorage* storage = DataStorage::Ins();
    return storage && storage->AcCanExchange();
}

void KeepActivityDialog::DailySign(int32_t index) {
    // The dot goes out only when the sign-in was accepted; a refused one, such as a bad index,
    // changes nothing.
    if (KeepRules::Sign(index)) Shown(redlj, false);
}

void KeepActivityDialog::OnTaskFinButtonClick(int32_t dayId) {
    if (!KeepRules::Claim(dayId)) return;
    // Sent as a gain, so the listener above rewrites the count and may light the exchange dot.
    EventManage::zhuziCountChange.Trigger(GameClient::EventArgs{std::any(true)});
    EventManage::AcTaskFin.Trigger();
    KeepRules::ClaimDone();
    DataStorage* storage = DataStorage::Ins();
    // Read after the events and ClaimDone, so the dot shows the final state even if a handler lit
    // it on the way.
    Shown(redrw, storage && storage->redpointliucunrenwu > 0);
}

void KeepActivityDialog::OnExchangeButtonClick(int32_t row) {
    BigInteger reward;
    // Pay fills in the reward for Grant. If it refuses, nothing is granted and no event is sent.
    if (!KeepRules::Pay(row, reward)) return;
    if (row == 0) {
        MainPagePandaExchangeDataShow();
        // Row 0 closes the dialog before the reward is granted. The lines after this use only
        // locals, KeepRules and EventManage, and must stay that way, since closing may destroy the
        // dialog.
        Back();
    }
    KeepRules::Grant(row, reward);
    EventManage::zhuziExChangeFin.Trigger();
    EventManage::zhuziCountChange.Trigger(GameClient::EventArgs{std::any(false)});
}

// The same purchase as row 0 of OnExchangeButtonClick, with the two events in the opposite order:
// the count change comes first here.
void KeepActivityDialog::GetPandaInMain() {
    BigInteger reward;
    if (!KeepRules::Pay(0, reward)) return;
    MainPagePandaExchangeDataShow();
    Back();
    KeepRules::Grant(0, reward);
    EventManage::zhuziCountChange.Trigger(GameClient::EventArgs{std::any(false)});
    EventManage::zhuziExChangeFin.Trigger();
}

void KeepActivityDialog::OnTogglePageClick(engine::Toggle* toggle) {
    if (!toggle) return;
    engine::GameObject* object = toggle->gameObject();
    const bool on = toggle->isOn();
    engine::Transform* t = object->transform();
    if (on) t->SetAsLastSibling();
    else t->SetAsFirstSibling();
    if (auto* image = object->GetComponent<engine::Image>())
        image->SetColor(on ? engine::Color{1, 1, 1, 1} : engine::Color{0.79f, 0.66f, 0.48f, 1});
    // At most the first two children are tinted, and those without a Text are skipped.
    for (size_t i = 0; i < 2 && i < t->childCount(); ++i)
        if (auto* text = t->GetChild(i)->gameObject()->GetComponent<engine::Text>())
            text->SetColor(on ? engine::Color{1, 0.96f, 0.82f, 1} : engine::Color{0.63f, 0.52f, 0.36f, 1});
    std::string name = object->name();
    // Spaces around the name are cut from a copy, so " T_leiji " still matches. A name of spaces
    // alone becomes empty and ends in the final return, as does any unknown name, after the toggle
    // has already been moved and tinted.
    name.erase(0, name.find_first_not_of(' '));
    name.erase(name.find_last_not_of(' ') + 1);
    engine::Ref<engine::GameObject> page, dot;
    if (name == "T_leiji") page = p1, dot = redlj;
    else if (name == "T_richang") page = p2, dot = redrw;
    else if (name == "T_duihuan") page = p3, dot = reddh;
    else return;
    Shown(page, on);
    // Opening a page counts as having seen its dot; leaving the page doesn't bring it back.
    if (on) Shown(dot, false);
}

void KeepActivityDialog::Back() {
    // Looks up the group that holds this object, so it closes its own panel even when another lies
    // on top.
    if (ModMenu* root = ModMenu::Ins())
        if (auto group = root->GroupOf(gameObject())) root->Close(group.get(), true);
}

void KeepActivityDialog::OnDisable() {
    listeners_.Clear();
    StopRoutine("countdown");
}

void KeepActivityDialog::OnUIClose() {
    listeners_.Clear();
    // Removed by id, which leaves listeners added by others in place; a toggle that is already
    // gone is skipped.
    for (auto& [toggle, id] : toggleListeners_)
        if (toggle) toggle->onValueChanged.RemoveListener(id);
    toggleListeners_.clear();
    UIBehaviour::OnUIClose();
}

void KeepActivityDialog::OnDestroy() { listeners_.Clear(); }

}  // namespace UI
