/*
 * Runs a round as three routines steered by gameState_: Tiles stirs grass and Clock drains the
 * time while the state is Gaming, and Win plays the prize stage once GetOne has counted enough
 * catches. OnUIShow has to come first, since it collects the tiles, resets the clock and starts
 * both loops. After the win canclick is the gate: Win opens it at its end, a jar's click closes it
 * before calling GerReward, and a watched video opens it again. GerReward fills the prize fields,
 * then FanpaiGetReWard shows them and advances index, which limits the draws to two.
 */
#include "minigames/insects/BuChongGameDialog.h"

#include <algorithm>

#include "client/analytics/StatEvent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/resources/Resources.h"
#include "engine/services/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/DataStorage.h"
#include "game/data/EventManage.h"
#include "game/data/Utils.h"
#include "minigames/flipcard/FanPaiFailDialog.h"
#include "minigames/points/LittleGameScreen.h"
#include "minigames/insects/BuWangAction.h"
#include "minigames/insects/GrassAction.h"
#include "minigames/insects/StarMove.h"
#include "minigames/insects/WaveAction.h"
#include "world/camera/CameraController.h"

namespace UI {

using LittleGameScreen::IsShown;
using LittleGameScreen::SetShown;
using Plume::Localization::LocalizedUtil;

ENGINE_REGISTER_COMPONENT(BuChongGameDialog, "BuChongGameDialog");

namespace {

void Camera(bool on) {
    if (CameraController* camera = CameraController::Ins()) camera->SetEnabled(on);
}

engine::Image* PictureOf(engine::Transform* t) { return t ? t->gameObject()->GetComponent<engine::Image>() : nullptr; }

}  // namespace

void BuChongGameDialog::Serialize(engine::Fields& f) {
    f("coin", coin);
    f("diamond", diamond);
    f("love", love);
    f("rewardCount", rewardCount);
    f("PGrass", PGrass);
    f("PGlass", PGlass);
    f("grassAnim1", grassAnim1);
    f("grassAnim2", grassAnim2);
    f("grassAnim3", grassAnim3);
    f("TimePer", TimePer);
    f("star", star);
    f("waveAction", waveAction);
    f("buwang", buwang);
    f("GetDialog", GetDialog);
    f("RewardName", RewardName);
    f("ADButton", ADButton);
    f("Tip", Tip);
    f("T1", T1);
    f("RewardIamge", RewardIamge);
    f("title", title);
    f("g1", g1);
    f("g2", g2);
    f("parPinz", parPinz);
    f("pz1", pz1);
    f("pz2", pz2);
    f("Creturn", Creturn);
    f("CGrassBu", CGrassBu);
    f("main3", main3);
}

void BuChongGameDialog::Show() {
    ModMenu* root = ModMenu::Ins();
    if (!root) {
        engine::Log::Error("BuChongGameDialog.Show: no root dialog stack");
        return;
    }
    root->Cover({"UI/AlphaBG", kTemplate});
    GameClient::StatEvent::BuChongGameIn.Trigger(GameClient::StatParams{{"BuChongGameIn", "Times"}});
}

void BuChongGameDialog::OnUIShow(const PlumeUI::UIArgs& args) {
    PlumeUI::UIBehaviour::OnUIShow(args);
    closed_ = false;
    Camera(false);
    canclick = false;
    time = kTime;
    // Emptied before refilling, so another show does not list a tile twice. Children without an
    // Image are left out.
    Grass.clear();
    if (engine::Transform* tiles = PGrass.get()) {
        for (size_t i = 0; i < tiles->childCount(); ++i)
            if (engine::Image* image = PictureOf(tiles->GetChild(i))) Grass.emplace_back(image);
    }
    gameState_ = Gamestate::Gaming;
    num = 0;
    SizeBar();
    StartRoutine(Tiles(), "tiles");
    StartRoutine(Clock(), "clock");
    prize.BuildSources();
    prize.main3 = main3;
    DataStorage* storage = DataStorage::Ins();
    if (storage && storage->FirstBuchong) {
        LittleGameScreen::OpenTip(Tip);
        storage->FirstBuchong = false;
    } else {
        SetShown(Tip, false);
    }
}

void BuChongGameDialog::OnUIClose() {
    // closed_ starts out true, so a close without a show leaves the camera alone. It also turns
    // away a video callback that arrives later.
    if (!closed_) {
        closed_ = true;
        // However the game closes, the park's camera is free again.
        Camera(true);
    }
    PlumeUI::UIBehaviour::OnUIClose();
}

void BuChongGameDialog::OnDisable() {
    if (DataStorage* storage = DataStorage::Ins()) storage->showgame2 = false;
}

void BuChongGameDialog::OnDestroy() {
    // The handbook count and its two entries go out in one event when the dialog is destroyed, not
    // at each draw.
    EventManage::LittleGame2Tujian.Trigger(GameClient::EventArgs{int32_t{prize.tujiancount}, prize.tujian1, prize.tujian2});
    EventManage::LittleGameTimeScale.Trigger(GameClient::EventArgs{-1, 1});
    PlumeUI::UIBehaviour::OnDestroy();
}

// The bar gets the share of time left: 8.5 s of 17 s is 0.5.
void BuChongGameDialog::SizeBar() { LittleGameScreen::SizeBar(TimePer.get(), time / kTime); }

// Stirs one random tile a second, after a first second of rest. A stir lasts 0.7 s, less than the
// 1 s wait, so the windows of two tiles do not overlap. The loop idles in other states and ends on
// TimeOut or Win.
engine::Routine BuChongGameDialog::Tiles() {
    co_await engine::Wait(1);
    while (true) {
        if (gameState_ == Gamestate::TimeOut || gameState_ == Gamestate::Win) co_return;
        if (gameState_ == Gamestate::Gaming && !Grass.empty()) {
            const int n = static_cast<int>(Grass.size());
            // The clamp keeps the index valid whatever Range does at its upper bound: nine tiles
            // give 0 to 8.
            const int i = std::clamp(engine::Random::Default().Range(0, n), 0, n - 1);
            if (engine::Image* tile = Grass[static_cast<size_t>(i)].get())
                if (GrassAction* action = tile->gameObject()->GetComponent<GrassAction>())
                    action->AutoChangeMaterial(grassAnim1, grassAnim2, grassAnim3, kStir);
        }
        co_await engine::Wait(1);
    }
}

// Subtracts the frame's delta, so the limit is in seconds whatever the frame rate. Win ends the
// loop, so a won game cannot time out.
engine::Routine BuChongGameDialog::Clock() {
    while (time > 0) {
        if (gameState_ == Gamestate::Gaming) {
            if (!IsShown(Tip)) time -= engine::Time::deltaTime();
            SizeBar();
            if (time <= 0) {
                // The state changes before the fail screen opens, so GetOne refuses later catches
                // and Tiles ends at its next check.
                gameState_ = Gamestate::TimeOut;
                FanPaiFailDialog::Show();
                co_return;
            }
        } else if (gameState_ == Gamestate::Win) {
            co_return;
        }
        co_await engine::NextFrame();
    }
}

// Returns null for a missing row or an index out of range; callers check for it, so a short row
// loses effects but does not stop the game.
engine::Transform* BuChongGameDialog::Glass(int i) const {
    engine::Transform* glass = PGlass.get();
    if (!glass || i < 0 || static_cast<size_t>(i) >= glass->childCount()) return nullptr;
    return glass->GetChild(static_cast<size_t>(i));
}

// The catch counts at once and the star follows. num picks the slot before it goes up, so the
// first catch flies to glass 0 and the tenth to glass 9. A missing slot or star costs the flight,
// not the catch.
void BuChongGameDialog::GetOne(engine::Transform* tile) {
    if (gameState_ != Gamestate::Gaming || !tile) return;
    engine::Transform* slot = Glass(num);
    if (slot && star) {
        engine::GameObject* made = engine::Instantiate(*star->gameObject(), transform());
        made->SetActive(true);
        if (StarMove* flying = made->GetComponent<StarMove>()) {
            // The flight outlasts this call, so the callback holds Refs and checks each object
            // before touching it.
            engine::Ref<engine::Transform> target(slot);
            engine::Ref<engine::GameObject> self(made);
            flying->StarMoveBessel(made->transform(), tile->position(), slot->position(), 0.5f, [target, self] {
                if (engine::Transform* s = target.get()) {
                    if (engine::Image* picture = PictureOf(s)) engine::UiTweens::ColorTo(picture, engine::Color(1, 1, 1, 1), 0.5f);
                    s->SetLocalScale(engine::Vector3(1.5f, 1.5f, 1.5f));
                    engine::Tweens::Scale(s, 1.0f, 0.5f);
                }
                if (engine::GameObject* o = self.get()) engine::Object::Destroy(o);
            });
        }
    }
    ++num;
    if (num >= kCatches) {
        // Set before the routine starts, so a further catch is turned away at the top and Win is
        // not started twice.
        gameState_ = Gamestate::Win;
        StartRoutine(Win(), "win");
    }
}

void BuChongGameDialog::WinBoard() {
    SetShown(g1, false);
    SetShown(g2, false);
    if (parPinz) parPinz->SetEnabled(false);
    if (PGrass) PGrass->gameObject()->SetActive(false);
    // An active layout group would keep putting the glasses back in its row, against the tweens
    // Win runs on them.
    if (PGlass)
        if (auto* layout = PGlass->gameObject()->GetComponent<engine::HorizontalLayoutGroup>()) layout->SetEnabled(false);
}

// Turns the glasses into four jars: child 2 * i is a jar, 2 * i + 1 its content, and 8 and 9 are
// hidden. Each 1 s wait is at least as long as the tweens before it, so the next phase starts from
// settled positions. Without PGlass it ends here and canclick stays false.
engine::Routine BuChongGameDialog::Win() {
    engine::Transform* glass = PGlass.get();
    if (!glass) co_return;
    // The parent's origin as seen from inside the row, if the row is neither scaled nor rotated: a
    // row at (0, -300, 0) gives (0, 300, 0).
    const engine::Vector3 z = glass->localPosition() * -1.0f;
    WinBoard();
    for (size_t i = 0; i < glass->childCount(); ++i) {
        engine::Transform* child = glass->GetChild(i);
        if (engine::Image* picture = PictureOf(child)) {
            picture->SetSprite(pz1);
            picture->SetNativeSize();
        }
        child->SetLocalScale(child->localScale() * 0.4f);
        engine::Tweens::LocalMove(child, z, 0.5f);
        engine::Tweens::Scale(child, 1.2f, 0.5f);
        // Staggers the glasses, so ten of them set off over about a second.
        co_await engine::Wait(0.1);
    }
    co_await engine::Wait(1);
    for (int i = 0; i < 4; ++i) {
        // The offsets are -450, -150, 150 and 450: for i = 2, glasses 4 and 5 go to 150.
        const engine::Vector3 at = z + engine::Vector3(-450.0f + 300.0f * static_cast<float>(i), 0, 0);
        for (int k : {2 * i, 2 * i + 1})
            if (engine::Transform* child = Glass(k)) engine::Tweens::LocalMove(child, at, 0.5f);
    }
    for (int k : {8, 9})
        if (engine::Transform* child = Glass(k)) child->gameObject()->SetActive(false);
    // The row has to be ready before the reveal, which reads prize.awards.
    prize.ShuffleSources();
    prize.BuildRow();
    co_await engine::Wait(1);
    // The reveal: each jar's content rises out of it, fades in, then sinks back.
    for (int i = 0; i < 4; ++i) {
        engine::Transform* content = Glass(2 * i + 1);
        if (!content) continue;
        if (engine::Image* picture = PictureOf(content)) {
            picture->SetSprite(prize.awards[static_cast<size_t>(i)]);
            picture->SetNativeSize();
            picture->SetColor(engine::Color(1, 1, 1, 0));
            engine::UiTweens::Fade(picture, 1, 0.5f);
        }
        content->SetLocalScale(engine::Vector3(0.3f, 0.3f, 0.3f));
        engine::Tweens::LocalMoveY(content, content->localPosition().y + 200, 0.5f);
    }
    co_await engine::Wait(1);
    for (int i = 0; i < 4; ++i) {
        engine::Transform* content = Glass(2 * i + 1);
        if (!content) continue;
        if (engine::Image* picture = PictureOf(content)) engine::UiTweens::Fade(picture, 0, 0.5f);
        // The rise has ended by now, so the y read here is the raised one and taking off 200
        // brings the content back to where it began.
        engine::Tweens::LocalMoveY(content, content->localPosition().y - 200, 0.5f);
    }
    co_await engine::Wait(1);
    for (int i = 0; i < 4; ++i) {
        engine::Transform* jar = Glass(2 * i);
        if (!jar) continue;
        auto move = engine::Tweens::LocalMove(jar, z, 1.0f);
        if (!Creturn.keys().empty()) move.SetEase(Creturn);
    }
    SetShown(title, true);
    co_await engine::Wait(1);
    // Set last, so a jar cannot be opened while the jars are still moving.
    canclick = true;
}

// The draw takes no jar number: the tap decides where the prize appears, not which prize it is.
// index is the number of prizes already shown, so 0 and 1 pass and 2 is refused.
void BuChongGameDialog::GerReward(int jar) {
    if (jar < 0 || jar > 3 || index >= 2) return;
    const LittlePrize drawn = prize.Draw();
    tsprite = drawn.sprite;
    reward = drawn.name;
    ind = drawn.stars;
    // kind lights one icon: 1 is love, 2 coin, 3 diamond; another value hides all three.
    SetShown(coin, drawn.kind == 2);
    SetShown(diamond, drawn.kind == 3);
    SetShown(love, drawn.kind == 1);
    // The two bytes are the UTF-8 multiplication sign. They stand apart from "20" because hex
    // digits right after \x97 would be read as part of the escape.
    if (rewardCount)
        rewardCount->SetText(drawn.name == LittleGamePrize::kDiamond ? std::string("\xC3\x97") + "20"
                                                                      : "\xC3\x97" + Utils::FormatBigInt(drawn.amount));
    engine::Transform* content = Glass(2 * jar + 1);
    // Both are looked up before the reordering below, which moves the content to 2 * jar and
    // pushes the glass to 2 * jar + 1. For jar 1, children 2 and 3 change places, and Glass(2)
    // would then return the content.
    engine::Transform* glass = Glass(2 * jar);
    if (content) {
        if (engine::Image* picture = PictureOf(content)) {
            picture->SetSprite(tsprite);
            picture->SetColor(engine::Color(1, 1, 1, 1));
        }
        content->SetPosition(content->position() - engine::Vector3(0, 8, 0));
        content->SetSiblingIndex(2 * jar);
    }
    if (glass)
        if (engine::Image* picture = PictureOf(glass)) picture->SetSprite(pz2);
    FanpaiGetReWard();
}

void BuChongGameDialog::FanpaiGetReWard() {
    if (RewardName) RewardName->SetText(LocalizedUtil::T(reward));
    if (RewardIamge) RewardIamge->SetSprite(tsprite);
    SetShown(GetDialog, true);
    // index is still 0 for the first prize. The increment at the end makes it 1, the one value
    // ADReWwardAgain accepts.
    SetShown(ADButton, index == 0);
    if (engine::Transform* marks = T1.get()) {
        // With ind at 3, marks 0 to 2 are on and marks 3 and 4 off.
        for (size_t i = 0; i < marks->childCount() && i < 5; ++i)
            marks->GetChild(i)->gameObject()->SetActive(static_cast<int>(i) < ind);
    }
    ++index;
}

void BuChongGameDialog::OnButtonTipClick() { LittleGameScreen::ToggleTip(Tip); }

void BuChongGameDialog::ADReWwardAgain() {
    // After the first prize only, one video at a time.
    if (closed_ || videoPending_ || index != 1) return;
    videoPending_ = true;
    SetShown(ADButton, false);
    engine::Ref<BuChongGameDialog> self(this);
    Utils::ShowVideo(engine::Ref<engine::Object>(this), [self] {
        BuChongGameDialog* d = self.get();
        if (!d) return;
        d->videoPending_ = false;
        if (d->closed_ || d->index != 1) return;
        SetShown(d->GetDialog, false);
        d->canclick = true;
        GameClient::StatEvent::BuChongGameSecondReward.Trigger(
            GameClient::StatParams{{"BuChongGameSecondReward", "Times"}});
    });
    // With no video pending there is no answer to wait for, so the flag is cleared and the offer
    // returns; otherwise videoPending_ would block a later try.
    if (!Utils::VideoPending()) {
        videoPending_ = false;
        if (!closed_ && index == 1) SetShown(ADButton, true);
    }
}

void BuChongGameDialog::Back() {
    // Done before the stack is looked up, so the camera comes back even when there is no stack to
    // close the dialog on.
    Camera(true);
    ModMenu* root = ModMenu::Ins();
    if (!root) return;
    if (auto group = root->GroupOf(gameObject())) root->Close(group.get(), true);
}

bool BuChongGameDialog::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method == "OnButtonTipClick") OnButtonTipClick();
    else if (method == "ADReWwardAgain") ADReWwardAgain();
    else if (method == "Back") Back();
    else if (method == "Back2") Back2();
    else return false;
    return true;
}

}  // namespace UI
