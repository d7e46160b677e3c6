/*
 * Runs a spin from the button press to the reward. StartCardScrolFree checks the limits and shows
 * a video if one is due, Spin draws the three symbols and starts the reels, and OnReelStopped
 * counts the finish events until Pay grants the result. The result is fixed before the reels move,
 * so closing the dialog early can still pay it. closed_, spinning_ and videoPending_ decide which
 * late callbacks still count, while LuckyGameMod holds the plays and the cool-down.
 */
#include "minigames/lucky/LuckyGameInACDialog.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/localization/StringFormat.h"
#include "foundation/tools/Tools.h"
#include "foundation/ui/AudioManager.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/EventManage.h"
#include "game/data/GameTip.h"
#include "game/data/Utils.h"
#include "minigames/lucky/LuckyGameMod.h"
#include "minigames/lucky/LuckyGameRewardDialog.h"

namespace UI {

using Plume::Localization::LocalizedUtil;
using Plume::Localization::StringFormat;

ENGINE_REGISTER_COMPONENT(LuckyGameInACDialog, "LuckyGameInACDialog");

void LuckyGameInACDialog::Serialize(engine::Fields& f) {
    f("DailyTimes", DailyTimes);
    f("btnStart", btnStart);
    f("BtnText", BtnText);
    f("ad", ad);
    f("cardController", cardController);
    f("ps", ps);
}

void LuckyGameInACDialog::Show() {
    ModMenu* root = ModMenu::Ins();
    if (!root) {
        engine::Log::Error("LuckyGameInACDialog.Show: no root dialog stack");
        return;
    }
    root->Overlay({kTemplate});
}

// Clears what an earlier showing left behind, so the same dialog can be shown again after a close.
void LuckyGameInACDialog::OnUIShow(const PlumeUI::UIArgs& args) {
    PlumeUI::UIBehaviour::OnUIShow(args);
    closed_ = false;
    spinning_ = false;
    videoPending_ = false;
    round = 0;
    Listen(true);
    Init();
}

void LuckyGameInACDialog::OnUIClose() {
    // A second close does nothing; closed_ is set first, so a reel event that comes later is
    // ignored.
    if (closed_) return;
    closed_ = true;
    Listen(false);
    StopAllRoutines();
    CardController::StopSound();
    videoPending_ = false;
    // The reels had not all stopped: the drawn result is paid now.
    if (spinning_) {
        ItemType type;
        int level;
        Pay(type, level);
    }
}

// Covers a dialog destroyed without a close; after a close, Listen has nothing left to remove.
void LuckyGameInACDialog::OnDestroy() {
    Listen(false);
    PlumeUI::UIBehaviour::OnDestroy();
}

void LuckyGameInACDialog::Listen(bool on) {
    // Keeps one registration at a time: a second one would count each reel twice and end the spin
    // early.
    if (on == listening_) return;
    if (on) {
        engine::Ref<LuckyGameInACDialog> self(this);
        listener_ = GameClient::EventListener(
            [self](const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>&) {
                if (LuckyGameInACDialog* dialog = self.get()) dialog->OnReelStopped();
            });
        EventManage::CardRotateFin.Register(listener_);
    } else {
        EventManage::CardRotateFin.Remove(listener_);
    }
    listening_ = on;
}

void LuckyGameInACDialog::Init() {
    LuckyGameMod* mod = LuckyGameMod::Ins();
    if (!mod) return;
    const int32_t left = mod->GetLeftTimes();
    // The count can drop below 0 when the day's limit is less than the plays already made, so it
    // is shown as 0 at least.
    if (DailyTimes)
        DailyTimes->SetText(StringFormat::Format(LocalizedUtil::T("LUCKYGAMEINACDIALOG_INIT"),
                                                 {std::max(0, left), LuckyGameMod::PlaysPerDay()}));
    if (ad) ad->SetActive(mod->gameIndex != 0);
    const int64_t wait = mod->GetLeftTime();
    if (BtnText) BtnText->SetText(wait <= 0 || left <= 0 ? LocalizedUtil::T("LUCKYGAMEINACDIALOG_INIT_1") : Tools::TimeFormat(wait));
    if (btnStart) btnStart->SetInteractable(left > 0);
    // Init also runs after every spin starts, so the old countdown is stopped to keep a single one
    // writing the button text.
    StopRoutine("countdown");
    StartRoutine(CountDown(), "countdown");
}

engine::Routine LuckyGameInACDialog::CountDown() {
    while (true) {
        co_await engine::Wait(1);
        LuckyGameMod* mod = LuckyGameMod::Ins();
        if (!mod) co_return;
        // Ends when a play is possible or when none are left today. CanPlay is set in both cases,
        // but with no plays left StartCardScrolFree still refuses, because it checks CanPlayGame
        // too.
        if (mod->CanPlayGame() || mod->GetLeftTimes() <= 0) {
            if (BtnText) BtnText->SetText(LocalizedUtil::T("LUCKYGAMEINACDIALOG_INIT_1"));
            mod->CanPlay = true;
            co_return;
        }
        if (BtnText) BtnText->SetText(Tools::TimeFormat(mod->GetLeftTime()));
    }
}

void LuckyGameInACDialog::StartCardScrolFree() {
    LuckyGameMod* mod = LuckyGameMod::Ins();
    if (closed_ || !mod || Busy()) return;
    // The countdown can lag the clock: the limits are checked again here.
    if (!mod->CanPlay || !mod->CanPlayGame()) {
        ShowGameTip(LocalizedUtil::T("LUCKYGAMEINACDIALOG_STARTCARDSCROLFREE"));
        return;
    }
    if (mod->gameIndex == 0) {
        Spin();
        return;
    }
    // Set before the call so that an answer given at once, inside ShowVideo, is still accepted by
    // the callback.
    videoPending_ = true;
    engine::Ref<LuckyGameInACDialog> self(this);
    Utils::ShowVideo(engine::Ref<engine::Object>(gameObject()), [self] {
        LuckyGameInACDialog* dialog = self.get();
        // Only while this dialog is open and waits for this video.
        if (!dialog || dialog->closed_ || !dialog->videoPending_) return;
        dialog->videoPending_ = false;
        dialog->Spin();
    });
    // No video to show: nothing awaits an answer.
    if (!Utils::VideoPending()) videoPending_ = false;
}

void LuckyGameInACDialog::Spin() {
    LuckyGameMod* mod = LuckyGameMod::Ins();
    if (!mod || spinning_) return;
    if (!mod->CanPlayGame()) return;
    round = 0;
    spinning_ = true;
    // Each call draws a symbol into t1, t2 or t3 and returns the offset where its reel must stop,
    // so what the reels show and what Pay scores agree.
    const float o1 = mod->CalculateV(t1);
    const float o2 = mod->CalculateV(t2);
    const float o3 = mod->CalculateV(t3);
    if (CardController* cards = cardController.get()) cards->CardStart(kSpinTime, kCircles, o1, o2, o3);
    // Counts the play and starts the cool-down at the start of the spin, not at its end, so
    // closing the dialog does not give the play back. Init then shows the new numbers.
    mod->StartGame();
    Init();
}

void LuckyGameInACDialog::Score(ItemType a, ItemType b, ItemType c, ItemType& type, int& level) {
    if (a == b && b == c) {
        type = a;
        level = 3;
    } else if (a == b || a == c) {
        // A pair takes the type of the paired symbol: Coin, X, Coin gives Coin at level 2, and X,
        // Coin, Coin reaches the next branch and also gives Coin at level 2.
        type = a;
        level = 2;
    } else if (b == c) {
        type = b;
        level = 2;
    } else {
        // With three different symbols the first reel alone decides, at level 1.
        type = a;
        level = 1;
    }
}

BigInteger LuckyGameInACDialog::Pay(ItemType& type, int& level) {
    // Cleared before anything is granted, so a close that follows finds no spin to pay.
    spinning_ = false;
    Score(t1, t2, t3, type, level);
    LuckyGameMod* mod = LuckyGameMod::Ins();
    return mod ? mod->GetReward(type, level) : BigInteger(0);
}

void LuckyGameInACDialog::OnReelStopped() {
    // The finish event is shared by all reels and does not say which one stopped, so events
    // outside a spin are dropped here and the rest are simply counted.
    if (closed_ || !spinning_) return;
    if (++round < 3) return;
    CardController::StopSound();
    ItemType type;
    int level;
    if (t1 == t2 && t2 == t3) {
        Utils::ShowInter("LuckyBack");
        if (AudioManager* audio = AudioManager::Ins())
            if (AudioPlayer* player = audio->sfxPlayer.get()) player->Play(kWinSound);
    }
    // The amount is granted now and the dialog follows later: closing during the delay cancels
    // only the dialog, not the reward.
    BigInteger amount = Pay(type, level);
    if (level == 3)
        if (engine::ParticleSystem* particles = ps.get()) particles->Play();
    // Three of a kind waits 1 s instead of 0.5 s, which leaves the particles time to be seen.
    StartRoutine(ShowReward(level == 3 ? 1.0 : 0.5, type, std::move(amount)), "reward");
}

engine::Routine LuckyGameInACDialog::ShowReward(double delay, ItemType type, BigInteger amount) {
    co_await engine::Wait(delay);
    LuckyGameRewardDialog::Show(type, amount);
}

void LuckyGameInACDialog::Back() {
    ModMenu* root = ModMenu::Ins();
    if (closed_ || !root) return;
    auto group = root->GroupOf(gameObject());
    if (!group) return;
    // This dialog, and the activity centre it was opened from: not the page's first group (the board).
    root->Close(group.get(), true);
    // Checked after the first close: with one group left, that group is the board and must stay
    // open.
    if (root->TopPageGroupCount() > 1)
        if (auto beneath = root->TopGroup()) root->Close(beneath.get(), true);
}

bool LuckyGameInACDialog::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method == "StartCardScrolFree") StartCardScrolFree();
    else if (method == "Back") Back();
    else return false;
    return true;
}

}  // namespace UI
