/*
 * Runs the pairs board from the deal through the matching to the prize draws. Start works out the
 * gaps and starts DealCards, which gives each card a shuffled id and its face. A tap enters
 * through CardOpen, turns the card with CardFlip and, when the turn ends, reaches MatchStep, which
 * compares it with the card waiting in t1. The last pair starts WinCards, which moves the cards
 * through CardMove16 into the prize row, where CardOpen draws prizes instead. gameState decides
 * what a tap does, and events carry the first tap, the win and each draw out of the board.
 */
#include "minigames/flipcard/CardsController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Graphic.h"
#include "foundation/tools/Tools.h"
#include "game/data/EventManage.h"
#include "minigames/flipcard/Card.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(CardsController, "CardsController");

namespace {

engine::Image* Frame(engine::Transform* card) { return card ? card->gameObject()->GetComponent<engine::Image>() : nullptr; }

// The picture sits on the card's first child, while Frame is the card's own image; a card without
// children has no face, and callers test for null.
engine::Image* Face(engine::Transform* card) {
    if (!card || card->childCount() == 0) return nullptr;
    return card->GetChild(0)->gameObject()->GetComponent<engine::Image>();
}

Card* CardOf(engine::Transform* card) { return card ? card->gameObject()->GetComponent<Card>() : nullptr; }

}  // namespace

void CardsController::Serialize(engine::Fields& f) {
    f("cardw", cardw);
    f("cardh", cardh);
    f("Sub", Sub);
    f("Main", Main);
    f("main3", main3);
    f("per1", per1);
    f("per2", per2);
    f("per3", per3);
    f("per4", per4);
}

void CardsController::Start() {
    prize.tujian1 = nullptr;
    prize.tujian2 = nullptr;
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) {
        W = rect->size().x;
        H = rect->size().y;
    }
    // The space left by four cards is split into five equal gaps: with W 1000 and cardw 180, (1000
    // - 720) * 0.2 gives 56.
    DeltaW = (W - 4 * cardw) * 0.2f;
    DeltaH = (H - 4 * cardh) * 0.2f;
    prize.BuildSources();
    // Assigned after BuildSources, so that the board's own pictures are the ones the deal finds in
    // main3.
    prize.main3 = main3;
    // The deal reads the gaps and the prize sources, so both must be ready by now.
    StartRoutine(DealCards(), "deal");
    Listen(true);
}

void CardsController::Listen(bool on) {
    // Repeated calls with the same value do nothing, so the listeners are never registered or
    // removed twice.
    if (on == listening_) return;
    listening_ = on;
    if (on) {
        // The listeners hold a Ref and test it on each event, so one that outlives the board does
        // nothing.
        engine::Ref<CardsController> self(this);
        timeOutListener_ = GameClient::EventListener([self](const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>&) {
            if (CardsController* board = self.get()) board->TimeOut();
        });
        againListener_ = GameClient::EventListener([self](const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>&) {
            if (CardsController* board = self.get()) board->FanpaiGetReWardAgain();
        });
        EventManage::FanpaiTimeOut.Register(timeOutListener_);
        EventManage::FanpaiGetReWardAgain.Register(againListener_);
    } else {
        EventManage::FanpaiTimeOut.Remove(timeOutListener_);
        EventManage::FanpaiGetReWardAgain.Remove(againListener_);
    }
}

void CardsController::TimeOut() {
    // Only a board in play runs out; a won board keeps its prize stage.
    if (gameState == -1 || gameState == 0) gameState = 2;
}

void CardsController::FanpaiGetReWardAgain() {
    // Only a taken prize can be followed by another. rewardIndex is 1 after the first draw, which
    // passes, and 2 after the second, which does not.
    if (gameState == 3 && rewardIndex < kMaxPrizes) gameState = 1;
}

void CardsController::OnDestroy() {
    Listen(false);
    EventManage::LittleGame2Tujian.Trigger(GameClient::EventArgs{int32_t{prize.tujiancount}, prize.tujian1, prize.tujian2});
    for (const auto& card : childT) {
        engine::RectTransform* t = card.get();
        if (!t) continue;
        // Running tweens are stopped before the reset, or they could move the card away from it
        // again.
        engine::Tweens::Kill(t);
        t->SetLocalPosition(engine::Vector3());
        t->SetLocalRotation(engine::Quaternion::identity);
        t->gameObject()->SetActive(true);
        if (Card* c = CardOf(t)) c->isopen = false;
    }
}

engine::Vector3 CardsController::Corner() const {
    // The centre of the top left card, with the grid centred on the origin: a step of 236 puts the
    // columns at -354, -118, 118 and 354.
    return {-1.5f * (cardw + DeltaW), 1.5f * (cardh + DeltaH), 0};
}

engine::Vector3 CardsController::Slot(int i) const {
    const engine::Vector3 s = Corner();
    // The four prize places share the grid's columns but lie on one row at height 100.
    return {s.x + (cardw + DeltaW) * static_cast<float>(i), 100, 0};
}

void CardsController::SetPaimian() {
    prize.ShuffleSources();
    // One face is needed for each pair, so 16 cards take 8.
    const int a = num / 2;
    main.clear();
    const std::vector<engine::SpriteRef>* sources[4] = {&prize.main1, &prize.main2, &prize.main3, &prize.main4};
    const float shares[4] = {per1, per2, per3, per4};
    for (int k = 0; k < 4; ++k) {
        // The share is cut to a whole number: 0.3 of 8 faces is 2.4 and gives 2. Rounding can
        // leave the list short, which the steps below make up.
        const int count = static_cast<int>(shares[k] * static_cast<float>(a));
        for (int i = 0; i < count && i < static_cast<int>(sources[k]->size()); ++i)
            main.push_back((*sources[k])[static_cast<size_t>(i)]);
    }
    // A short source (a small handbook): the faces are topped up from what the sources have left.
    for (const auto* source : sources) {
        for (const auto& picture : *source) {
            if (static_cast<int>(main.size()) >= a) break;
            // Blank pictures and those already chosen are passed over, so topping up adds no
            // repeats.
            if (picture && std::find(main.begin(), main.end(), picture) == main.end()) main.push_back(picture);
        }
    }
    // Shares that add up to more than 1 can choose too many faces; the surplus is dropped.
    main.resize(static_cast<size_t>(std::min<int>(static_cast<int>(main.size()), a)));
    // Fewer pictures than pairs at all: faces repeat rather than stay blank.
    const size_t distinct = main.size();
    while (distinct > 0 && static_cast<int>(main.size()) < a) main.push_back(main[main.size() % distinct]);
    // Each index into main goes in twice, and these indices become the card ids, so two cards
    // match by id even when repeated faces make other pairs look the same.
    paimian.clear();
    for (int i = 0; i < a; ++i) {
        paimian.push_back(i);
        paimian.push_back(i);
    }
    Tools::Shuffle(paimian);
}

engine::Routine CardsController::DealCards() {
    gameState = -1;
    rewardIndex = 0;
    num = static_cast<int>(transform()->childCount());
    SetPaimian();
    cardleave = num;
    // The cards are collected once and keep their order, which CardMove16 relies on for grid
    // places and prize slots.
    if (childT.empty()) {
        for (size_t i = 0; i < transform()->childCount(); ++i) {
            auto* card = dynamic_cast<engine::RectTransform*>(transform()->GetChild(i));
            childT.emplace_back(card);
            if (Card* c = CardOf(card)) c->cardsController = this;
        }
    }
    // All cards set off together; ids and faces then follow at one card a frame.
    CardMove16(Deal);
    for (size_t i = 0; i < childT.size() && i < paimian.size(); ++i) {
        engine::RectTransform* card = childT[i].get();
        if (Card* c = CardOf(card)) c->id = paimian[i];
        const size_t face = static_cast<size_t>(paimian[i]);
        // With no pictures at all main is empty, and the card gets an empty face instead of an
        // index out of range.
        SetFace(card, face < main.size() ? main[face] : nullptr);
        co_await engine::NextFrame();
    }
}

void CardsController::SetFace(engine::Transform* card, const engine::SpriteRef& sprite) {
    if (engine::Image* face = Face(card)) face->SetSprite(sprite);
}

void CardsController::CardMove16(int moveType) {
    const engine::Vector3 s = Corner();
    // The row is built once, before the loop reads prize.awards for the first four cards.
    if (moveType == Award) prize.BuildRow();
    for (size_t i = 0; i < childT.size(); ++i) {
        engine::RectTransform* card = childT[i].get();
        if (!card) continue;
        const int n = static_cast<int>(i);
        switch (moveType) {
            case Deal:
                // Column is n % 4 and row n / 4, so card 6 goes to column 2, row 1, counted from
                // 0.
                engine::Tweens::LocalMove(card, {s.x + (cardw + DeltaW) * static_cast<float>(n % 4),
                                                 s.y - (cardh + DeltaH) * static_cast<float>(n / 4), 0}, 0.5f);
                break;
            case Gather: engine::Tweens::LocalMove(card, {0, 100, 0}, 0.5f); break;
            case Flip: CardFlip(card, false); break;
            case Award:
                if (n < 4) {
                    engine::Tweens::LocalMove(card, Slot(n), 0.5f);
                    // Card 0 shows award 1, card 1 award 3, card 2 award 2 and card 3 award 0. The
                    // cards are closed at this stage, so the change is not seen until Award2 turns
                    // them.
                    const engine::SpriteRef picture = prize.awards[static_cast<size_t>(kAwardOfCard[n])];
                    SetFace(card, picture);
                } else {
                    card->gameObject()->SetActive(false);
                }
                break;
            case Award2:
                if (n < 4) CardFlip(card, true);
                break;
            case Award3:
                if (n < 4) {
                    CardFlip(card, false);
                    engine::Ref<engine::RectTransform> ref(card);
                    engine::Ref<CardsController> self(this);
                    const engine::Vector3 back = Slot(n);
                    engine::Tweens::LocalMove(card, {0, 100, 0}, 0.3f).OnComplete([ref, self, back] {
                        engine::RectTransform* c = ref.get();
                        if (!c || !self) return;
                        engine::Tweens::LocalMove(c, back, 0.5f).OnComplete([ref] {
                            // Matched cards are still marked open from play, so taps are refused
                            // until this point. Clearing the mark only after the gather and return
                            // keeps a draw from starting while the cards move.
                            if (Card* card = CardOf(ref.get())) card->isopen = false;
                        });
                    });
                }
                break;
            default: break;
        }
    }
}

engine::Tweener CardsController::CardFlip(engine::Transform* card, bool open) {
    engine::Ref<engine::Transform> ref(card);
    engine::Ref<CardsController> self(this);
    // Face and frame change at the quarter turn, when the card is edge-on and the swap does not
    // show.
    engine::Tweens::LocalRotate(card, {0, 90, 0}, 0.15f).OnComplete([ref, self, open] {
        engine::Transform* c = ref.get();
        CardsController* board = self.get();
        if (!c || !board) return;
        if (engine::Image* face = Face(c)) face->SetEnabled(open);
        if (engine::Image* frame = Frame(c)) frame->SetSprite(open ? board->Main : board->Sub);
    });
    // The second half starts at 0.3 s and ends at 0.45 s. It is the tween returned, so a caller's
    // OnComplete runs after the whole turn.
    return engine::Tweens::LocalRotate(card, {0, open ? 175.0f : 0.0f, 0}, 0.15f).SetDelay(0.3f);
}

bool CardsController::CardOpen(engine::Transform* card, int id) {
    // The first tap starts play and, through FanpaiFirst, the dialog's clock; the same tap then
    // goes on to turn its card.
    if (gameState == -1) {
        gameState = 0;
        EventManage::FanpaiFirst.Trigger();
    }
    if (gameState == 2 || gameState == 3) return false;
    if (gameState == 1) {
        const LittlePrize drawn = prize.Draw();
        SetFace(card, drawn.sprite);
        CardFlip(card, true);
        engine::Ref<engine::Transform> ref(card);
        engine::Tweens::Scale(card, 1.5f, 0.3f).OnComplete([ref] {
            if (engine::Transform* c = ref.get()) engine::Tweens::Scale(c, 1.0f, 0.3f);
        });
        // Set before the event, so no other card can draw until FanpaiGetReWardAgain puts the
        // state back to 1.
        gameState = 3;
        const int index = rewardIndex++;
        // The dialog unpacks these by position and exact type, so order and types must agree with
        // its FanpaiGetReWard.
        EventManage::FanpaiGetReWard.Trigger(GameClient::EventArgs{int32_t{index}, drawn.name, drawn.sprite,
                                                                  int32_t{drawn.stars}, int32_t{drawn.kind}, drawn.amount});
        return true;
    }
    engine::Ref<engine::Transform> ref(card);
    engine::Ref<CardsController> self(this);
    // Matching waits for the turn to end. Cards tapped in quick succession are therefore paired in
    // the order their turns finish.
    CardFlip(card, true).OnComplete([ref, self, id] {
        if (CardsController* board = self.get()) board->MatchStep(ref.get(), id);
    });
    return true;
}

void CardsController::MatchStep(engine::Transform* card, int id) {
    // A board that has left play (the clock ran out) matches nothing more.
    if (gameState != 0 || !card) return;
    if (step == 0) {
        t1 = card;
        cardno1 = id;
        step = 1;
        return;
    }
    // The turn of two is over whatever the result, so step and t1 are cleared before comparing.
    step = 0;
    engine::Transform* other = t1.get();
    t1 = nullptr;
    if (id == cardno1 && other) {
        cardleave -= 2;
        // A pair that is not the last swells, fades and is hidden; scale and colour are restored
        // because WinCards shows the cards again.
        if (cardleave > 0) {
            for (engine::Transform* c : {card, other}) {
                engine::Ref<engine::Transform> ref(c);
                engine::Tweens::Scale(c, 1.5f, 0.3f).OnComplete([ref] {
                    engine::Transform* t = ref.get();
                    if (!t) return;
                    t->SetLocalScale(engine::Vector3(1, 1, 1));
                    t->gameObject()->SetActive(false);
                });
                for (engine::Image* image : {Frame(c), Face(c)}) {
                    if (!image) continue;
                    engine::Ref<engine::Image> pic(image);
                    engine::UiTweens::Fade(image, 0, 0.3f).OnComplete([pic] {
                        if (engine::Image* p = pic.get()) p->SetColor(engine::Color(1, 1, 1, 1));
                    });
                }
            }
        } else {
            // The last pair stays on the table, as WinCards needs every card at once.
            gameState = 1;
            StartRoutine(WinCards(), "win");
            EventManage::FanpaiWin.Trigger();
        }
        return;
    }
    for (engine::Transform* c : {card, other}) {
        if (!c) continue;
        CardFlip(c, false);
        if (Card* cardOf = CardOf(c)) cardOf->isopen = false;
    }
}

// Each wait covers the move before it: a flip takes 0.45 s and a move 0.5 s. Counted from the win,
// the cards close at 0.5 s, gather at 1, spread at 1.5, open at 2 and close again at 3.
engine::Routine CardsController::WinCards() {
    for (const auto& card : childT)
        if (card) card->gameObject()->SetActive(true);
    co_await engine::Wait(0.5);
    CardMove16(Flip);
    co_await engine::Wait(0.5);
    CardMove16(Gather);
    co_await engine::Wait(0.5);
    CardMove16(Award);
    co_await engine::Wait(0.5);
    CardMove16(Award2);
    co_await engine::Wait(1);
    CardMove16(Award3);
}

}  // namespace UI
