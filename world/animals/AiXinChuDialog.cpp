/*
 * Pays out the love jar through one dialog. Show sends the jar's fill ratio with the overlay
 * request, and OnUIShowArgs sizes the bar from it, starts a half-second refresh of the amount and
 * holds the close and reward buttons back for delayTime. Presses come in by method name through
 * OnEventDelegate and lead to a plain payout, to a rewarded video with a multiplier draw, or to a
 * close. All three handlers test acted_, so the first payout to set it shuts the others out.
 */
#include "world/animals/AiXinChuDialog.h"

#include <algorithm>
#include <any>
#include <random>

#include "client/core/Client.h"
#include "client/core/ClientConfig.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/DataStorage.h"
#include "game/data/EventManage.h"
#include "game/data/GameData.h"
#include "game/data/Utils.h"
#include "world/animals/AiXinChangeDialog.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(AiXinChuDialog, "AiXinChuDialog");

namespace {
int32_t UniformPick(int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(Utils::Random()); }
}  // namespace

void AiXinChuDialog::Show(float per) {
    if (ModMenu* root = ModMenu::Ins()) root->Overlay({"UI/AlphaBG", kTemplate}, {std::any(per)});
}

void AiXinChuDialog::Serialize(engine::Fields& f) {
    f("delayTime", delayTime);
    f("proIm", proIm);
    f("propar", propar);
    f("Aixin", Aixin);
    f("closeBtn", closeBtn);
    f("rewardBtn", rewardBtn);
}

bool AiXinChuDialog::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method == "OnButtonGetClick") OnButtonGetClick();
    else if (method == "OnButtonDoubleGetClick") OnButtonDoubleGetClick();
    else if (method == "OnCloseClick") OnCloseClick();
    else return false;
    return true;
}

int32_t AiXinChuDialog::ChooseMultiple(int32_t n, int32_t round, float u, int32_t pick(int32_t, int32_t)) {
    // A remainder of 0 marks a top collect: with round 20 these are n = 0, 20, 40. Round 0 would
    // divide by zero, so n itself stands in and only n = 0 wins; round -1 is answered directly
    // because INT32_MIN % -1 overflows.
    const int32_t rest = round == 0 ? n : (round == -1 ? 0 : n % round);
    if (rest == 0) return kTopMultiple;
    // The bands of u weigh the draw: 45% for 5 to 10, 40% for 11 to 15, 10% for 16 to 18 and the
    // last 5% for 19 or 20. For example, u = 0.9 draws from 16 to 18.
    if (u < 0.45f) return pick(5, 10);
    if (u < 0.85f) return pick(11, 15);
    if (u < 0.95f) return pick(16, 18);
    return pick(19, 20);
}

void AiXinChuDialog::CountCollect() {
    DataStorage* storage = DataStorage::Ins();
    if (!storage) return;
    // The count stays at INT32_MAX, since adding one more would overflow a signed integer.
    storage->AixinChuGetTimes = storage->AixinChuGetTimes == INT32_MAX ? INT32_MAX : storage->AixinChuGetTimes + 1;
    if (storage->AixinChuGetTimes % 2 == 0) Utils::ShowInter(kInterPlacement);
}

void AiXinChuDialog::OnUIShowArgs(float per) {
    if (proIm && propar) {
        // The bar's width is a share of the frame's: per = 0.25 in a frame 400 wide gives 100.
        // Clamping keeps the bar inside the frame.
        auto* bar = dynamic_cast<engine::RectTransform*>(proIm->transform());
        auto* frame = dynamic_cast<engine::RectTransform*>(propar.get());
        if (bar && frame)
            bar->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                           std::clamp(per, 0.0f, 1.0f) * frame->rect().width);
    }
    // The repeating refresh first fires after half a second, so the amount is filled in once by
    // hand.
    RefreshAmount();
    if (closeBtn) closeBtn->SetActive(false);
    if (rewardBtn) rewardBtn->SetActive(false);
    engine::Ref<AiXinChuDialog> self(this);
    InvokeRepeating("amount", 0.5, 0.5, [self] {
        if (self) self->RefreshAmount();
    });
    Invoke("buttons", delayTime, [self] {
        if (!self) return;
        if (self->closeBtn) self->closeBtn->SetActive(true);
        if (self->rewardBtn) self->rewardBtn->SetActive(true);
    });
}

void AiXinChuDialog::RefreshAmount() {
    DataStorage* storage = DataStorage::Ins();
    if (Aixin && storage) Aixin->SetText(Utils::FormatBigInt(storage->curAixinChu));
}

void AiXinChuDialog::OnButtonGetClick() {
    DataStorage* storage = DataStorage::Ins();
    if (acted_ || !storage || Utils::VideoPending()) return;
    acted_ = true;
    // A copy is needed: the event below makes the jar widget change curAixinChu, while the payout
    // must use the amount from before.
    const BigInteger jar = storage->curAixinChu;
    if (GameData* data = GameData::Ins()) data->ChangeLove(jar);
    // The negated amount lets a listening jar widget subtract it and redraw its fill. Storage is
    // then zeroed directly, which also covers the case where no widget is listening.
    EventManage::AddAixinChu.Trigger(GameClient::EventArgs{std::any(BigInteger(0) - jar)});
    storage->curAixinChu = BigInteger(0);
    if (ModMenu* root = ModMenu::Ins())
        if (auto group = root->GroupOf(gameObject())) root->Close(group.get(), true);
    CountCollect();
}

void AiXinChuDialog::OnButtonDoubleGetClick() {
    if (acted_ || Utils::VideoPending()) return;
    engine::Ref<AiXinChuDialog> self(this);
    Utils::ShowVideo(engine::Ref<engine::Object>(this), [self] {
        AiXinChuDialog* dialog = self.get();
        DataStorage* storage = DataStorage::Ins();
        // This runs some time after the press, so the dialog, the storage and acted_ are tested
        // afresh.
        if (!dialog || dialog->acted_ || !storage) return;
        dialog->acted_ = true;
        int32_t round = 20;
        if (GameClient::Client* client = GameClient::Client::Ins(); client && client->Config)
            round = client->Config->AixinMaxMulGetRound;
        const float u = std::uniform_real_distribution<float>(0.0f, 1.0f)(Utils::Random());
        const int32_t m = ChooseMultiple(storage->AixinGetMulTimes, round, u, UniformPick);
        // Raised after the draw, so a counter at 0 gives its first collect n = 0 and thus the top
        // multiple.
        if (storage->AixinGetMulTimes < INT32_MAX) storage->AixinGetMulTimes += 1;
        std::shared_ptr<PlumeUI::UIGroup> group;
        if (ModMenu* root = ModMenu::Ins()) group = root->GroupOf(dialog->gameObject());
        AiXinChangeDialog::Show(m, group);
    });
}

void AiXinChuDialog::OnCloseClick() {
    if (acted_) return;
    if (ModMenu* root = ModMenu::Ins())
        if (auto group = root->GroupOf(gameObject())) root->Close(group.get(), true);
}

}  // namespace UI
