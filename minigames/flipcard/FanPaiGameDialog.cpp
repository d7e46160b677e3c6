/*
 * Runs the screen around the pairs board: its clock, first-time tip, prize panel and extra draw
 * for a video. It and the board talk only through EventManage. FanpaiFirst starts the clock,
 * FanpaiTimeOut stops the board, FanpaiWin ends the clock, and FanpaiGetReWard fills the prize
 * panel. gamestate holds the clock's stage, while closed_, videoPending_ and lastDraw_ together
 * decide whether a further draw may be granted.
 */
#include "minigames/flipcard/FanPaiGameDialog.h"

#include <algorithm>

#include "client/analytics/StatEvent.h"
#include "client/core/Client.h"
#include "client/core/ClientConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/BigInteger.h"
#include "game/data/DataStorage.h"
#include "game/data/EventManage.h"
#include "game/data/Utils.h"
#include "minigames/flipcard/CardsController.h"
#include "minigames/flipcard/FanPaiFailDialog.h"
#include "minigames/points/LittleGameScreen.h"
#include "world/camera/CameraController.h"

namespace UI {

using LittleGameScreen::IsShown;
using LittleGameScreen::SetShown;
using Plume::Localization::LocalizedUtil;

ENGINE_REGISTER_COMPONENT(FanPaiGameDialog, "FanPaiGameDialog");

namespace {

void CameraOn() {
    if (CameraController* camera = CameraController::Ins()) camera->SetEnabled(true);
}

}  // namespace

void FanPaiGameDialog::Serialize(engine::Fields& f) {
    f("time", time);
    f("TimePer", TimePer);
    f("GetDialog", GetDialog);
    f("ADButton", ADButton);
    f("Tip", Tip);
    f("RewardName", RewardName);
    f("RewardIamge", RewardIamge);
    f("t1", t1);
    f("title", title);
    f("g1", g1);
    f("g2", g2);
    f("coin", coin);
    f("diamond", diamond);
    f("love", love);
    f("rewardCount", rewardCount);
    f("board", board);
}

void FanPaiGameDialog::Show() {
    ModMenu* root = ModMenu::Ins();
    if (!root) {
        engine::Log::Error("FanPaiGameDialog.Show: no root dialog stack");
        return;
    }
    root->Cover({"UI/AlphaBG", kTemplate});
    GameClient::StatEvent::FanPaiGameIn.Trigger(GameClient::StatParams{{"FanPaiGameIn", "Times"}});
}

void FanPaiGameDialog::OnUIShow(const PlumeUI::UIArgs& args) {
    PlumeUI::UIBehaviour::OnUIShow(args);
    closed_ = false;
    SizeBar();
    // The clock can start now because it only waits until gamestate becomes Gaming at the first
    // card.
    StartRoutine(Clock(), "clock");
    Listen(true);
    DataStorage* storage = DataStorage::Ins();
    if (storage && storage->FirstFanpai) {
        LittleGameScreen::OpenTip(Tip);
        // Cleared once the tip has opened, so later games start with it hidden.
        storage->FirstFanpai = false;
    } else {
        SetShown(Tip, false);
    }
}

void FanPaiGameDialog::OnUIClose() {
    // closed_ makes the closing steps run once per showing, and it also turns away a video reward
    // that arrives late.
    if (!closed_) {
        closed_ = true;
        Listen(false);
        // However the game closes (its button, the failure screen, the back key), the park's camera
        // is free again.
        CameraOn();
        GameClient::Client* client = GameClient::Client::Ins();
        // Without a client or its config the chance is one half.
        const float chance = client && client->Config ? client->Config->PInterAfterGame : 0.5f;
        if (engine::Random::Default().Value() <= chance) Utils::ShowInter("FanpaiBack");
    }
    PlumeUI::UIBehaviour::OnUIClose();
}

void FanPaiGameDialog::OnDisable() {
    if (DataStorage* storage = DataStorage::Ins()) storage->showgame1 = false;
}

void FanPaiGameDialog::OnDestroy() {
    // Does nothing after a normal close, but takes the listeners off when the screen is destroyed
    // without one.
    Listen(false);
    EventManage::LittleGameTimeScale.Trigger(GameClient::EventArgs{1, -1});
    PlumeUI::UIBehaviour::OnDestroy();
}

void FanPaiGameDialog::Listen(bool on) {
    if (on == listening_) return;
    listening_ = on;
    if (on) {
        // The callbacks hold a Ref rather than the bare pointer, so an event after the screen is
        // gone finds nothing to call.
        engine::Ref<FanPaiGameDialog> self(this);
        firstListener_ = GameClient::EventListener([self](const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>&) {
            if (FanPaiGameDialog* d = self.get()) d->FanpaiFirst();
        });
        winListener_ = GameClient::EventListener([self](const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>&) {
            if (FanPaiGameDialog* d = self.get()) d->FanpaiWin();
        });
        rewardListener_ = GameClient::EventListener(
            [self](const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>& args) {
                if (FanPaiGameDialog* d = self.get(); d && args) d->FanpaiGetReWard(*args);
            });
        EventManage::FanpaiFirst.Register(firstListener_);
        EventManage::FanpaiWin.Register(winListener_);
        EventManage::FanpaiGetReWard.Register(rewardListener_);
    } else {
        EventManage::FanpaiFirst.Remove(firstListener_);
        EventManage::FanpaiWin.Remove(winListener_);
        EventManage::FanpaiGetReWard.Remove(rewardListener_);
    }
}

// The bar gets the share of time left: 30 of 60 would give 0.5.
void FanPaiGameDialog::SizeBar() { LittleGameScreen::SizeBar(TimePer.get(), time / kTime); }

// Looks at the stage once a frame. In Pause it waits without counting, in Gaming it counts down,
// and it ends for good on a win or at zero.
engine::Routine FanPaiGameDialog::Clock() {
    while (time > 0) {
        if (gamestate == Gamestate::Gaming) {
            // An open tip holds the clock, so reading the rules costs no time.
            if (!IsShown(Tip)) time -= engine::Time::deltaTime();
            SizeBar();
            if (time <= 0) {
                // Set before the event goes out, so that a win reported from here on is turned
                // away by FanpaiWin.
                gamestate = Gamestate::TimeOut;
                // Moves the board to its time-out state, where taps and turns still under way no
                // longer count.
                EventManage::FanpaiTimeOut.Trigger();
                FanPaiFailDialog::Show();
                co_return;
            }
        } else if (gamestate == Gamestate::Win) {
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void FanPaiGameDialog::FanpaiFirst() {
    // Only a paused game starts, so the event cannot revive one that is won or out of time.
    if (gamestate == Gamestate::Pause) gamestate = Gamestate::Gaming;
}

void FanPaiGameDialog::FanpaiWin() {
    // A board that won after the clock ran out (cards still turning) is not a win.
    if (gamestate == Gamestate::TimeOut) return;
    gamestate = Gamestate::Win;
    StartRoutine(WinTitle(), "wintitle");
}

engine::Routine FanPaiGameDialog::WinTitle() {
    SetShown(g1, false);
    SetShown(g2, false);
    // The title comes while the prize row lies open, which on the board is from about 2 to 3 s
    // after the win.
    co_await engine::Wait(2.5);
    SetShown(title, true);
}

void FanPaiGameDialog::FanpaiGetReWard(const GameClient::EventArgs& args) {
    if (args.size() < 6) return;
    // The pointer form of any_cast gives null for a wrong type, so a badly formed event is dropped
    // before anything on the panel changes.
    const auto* index = std::any_cast<int32_t>(&args[0]);
    const auto* name = std::any_cast<std::string>(&args[1]);
    const auto* sprite = std::any_cast<engine::SpriteRef>(&args[2]);
    const auto* stars = std::any_cast<int32_t>(&args[3]);
    const auto* kind = std::any_cast<int32_t>(&args[4]);
    const auto* amount = std::any_cast<BigInteger>(&args[5]);
    if (!index || !name || !sprite || !stars || !kind || !amount) return;
    // Remembers which draw this was: 0 allows the video offer, 1 does not.
    lastDraw_ = *index;
    if (rewardCount) rewardCount->SetText("\xC3\x97" + Utils::FormatBigInt(*amount));
    // Kinds 3, 2 and 1 show the diamond, coin and love icons; another kind leaves the icons as
    // they are.
    if (*kind == 3 || *kind == 2 || *kind == 1) {
        SetShown(diamond, *kind == 3);
        SetShown(coin, *kind == 2);
        SetShown(love, *kind == 1);
    }
    if (RewardName) RewardName->SetText(LocalizedUtil::T(*name));
    if (RewardIamge) RewardIamge->SetSprite(*sprite);
    if (GetDialog) {
        SetShown(GetDialog, true);
        engine::Transform* panel = GetDialog->transform();
        // A tween left from an earlier prize is stopped first, or it would work against the new
        // one.
        engine::Tweens::Kill(panel);
        panel->SetLocalScale(engine::Vector3(0, 0, 0));
        // The panel waits 0.5 s, just past the card's 0.45 s turn, so the drawn card is seen
        // before it is covered.
        engine::Tweens::Scale(panel, 1.0f, 0.25f).SetDelay(0.5f);
    }
    SetShown(ADButton, *index == 0);
    if (engine::Transform* marks = t1.get()) {
        // With 3 stars, marks 0 to 2 are on and 3 and 4 off; at most five marks are touched.
        for (size_t i = 0; i < marks->childCount() && i < 5; ++i)
            marks->GetChild(i)->gameObject()->SetActive(static_cast<int>(i) < *stars);
    }
}

void FanPaiGameDialog::OnButtonTipClick() { LittleGameScreen::ToggleTip(Tip); }

void FanPaiGameDialog::ADReWwardAgain() {
    // Only after the first prize, one video at a time.
    if (closed_ || videoPending_ || lastDraw_ != 0) return;
    videoPending_ = true;
    // Hidden before the video is asked for, so the offer cannot be tapped again meanwhile.
    SetShown(ADButton, false);
    engine::Ref<FanPaiGameDialog> self(this);
    Utils::ShowVideo(engine::Ref<engine::Object>(this), [self] {
        FanPaiGameDialog* d = self.get();
        if (!d) return;
        d->videoPending_ = false;
        // Checked again because the screen may have closed while the video ran.
        if (d->closed_ || d->lastDraw_ != 0) return;
        // Uses up the offer before the board is told, so one first prize gives at most one extra
        // draw.
        d->lastDraw_ = -1;
        EventManage::FanpaiGetReWardAgain.Trigger();
        // The panel is put away to uncover the cards, since the extra prize is drawn by tapping
        // another one.
        SetShown(d->GetDialog, false);
        GameClient::StatEvent::FanPaiGameSecondReward.Trigger(
            GameClient::StatParams{{"FanPaiGameSecondReward", "Times"}});
    });
    // A video that does not come (none ready, skipped) leaves the panel as it was.
    if (!Utils::VideoPending()) {
        videoPending_ = false;
        // If the reward was already given during the call, lastDraw_ is -1 and the button stays
        // hidden.
        if (!closed_ && lastDraw_ == 0) SetShown(ADButton, true);
    }
}

void FanPaiGameDialog::Back() {
    // Comes before the stack lookup, so the camera is freed even when there is no stack to close
    // on.
    CameraOn();
    ModMenu* root = ModMenu::Ins();
    if (!root) return;
    if (auto group = root->GroupOf(gameObject())) root->Close(group.get(), true);
}

bool FanPaiGameDialog::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method == "OnButtonTipClick") OnButtonTipClick();
    else if (method == "ADReWwardAgain") ADReWwardAgain();
    else if (method == "Back") Back();
    else return false;
    return true;
}

}  // namespace UI
