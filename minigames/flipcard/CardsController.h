#pragma once
// The pairs board: 16 cards dealt in a 4 x 4 grid with eight faces from the handbook's fruit and
// vegetables, turned two at a time; the last pair wins the prize stage, four closed cards over the
// prize row, one draw a tap (a second after a video).
//
// gameState: -1 no card turned yet, 0 playing, 1 prize stage (a tap draws), 2 time out, 3 prize taken.
#include <array>
#include <vector>

#include "client/core/ClientEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/resources/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "minigames/points/LittleGamePrize.h"

namespace UI {

class CardsController : public engine::Behaviour {
public:
    enum MoveType { Deal = 0, Gather = 1, Flip = 2, Award = 3, Award2 = 4, Award3 = 5 };
    // Cards showing prizes 1, 3, 2 and 0 in the prize stage.
    static constexpr int kAwardOfCard[4] = {1, 3, 2, 0};
    static constexpr int kMaxPrizes = 2;

    float cardw = 180, cardh = 240;
    float W = 0, H = 0, DeltaW = 0, DeltaH = 0;
    std::vector<engine::Ref<engine::RectTransform>> childT;
    engine::SpriteRef Sub, Main;
    std::vector<engine::SpriteRef> main3;
    float per1 = 0, per2 = 0, per3 = 0, per4 = 0;
    std::vector<engine::SpriteRef> main;
    int num = 16;
    std::vector<int> paimian;
    int cardno1 = -1;
    engine::Ref<engine::Transform> t1;
    int step = 0;
    int cardleave = 16;
    int gameState = -1;
    int rewardIndex = 0;

    // The prize stage's sources, row, weights and handbook flight.
    LittleGamePrize prize{LittlePrizeGame{{0, 1}, true}};

    // A tap on a card; true when the card is now open.
    bool CardOpen(engine::Transform* card, int id);
    // The turn: a quarter turn, the face or back swapped, and the rest of the turn.
    engine::Tweener CardFlip(engine::Transform* card, bool open);
    void CardMove16(int moveType);
    void SetPaimian();

    void Start() override;
    void OnDestroy() override;
    void Serialize(engine::Fields& f) override;

private:
    engine::Routine DealCards();
    engine::Routine WinCards();
    void MatchStep(engine::Transform* card, int id);
    void TimeOut();
    void FanpaiGetReWardAgain();
    engine::Vector3 Slot(int i) const;
    engine::Vector3 Corner() const;
    void SetFace(engine::Transform* card, const engine::SpriteRef& sprite);
    void Listen(bool on);

    GameClient::EventListener timeOutListener_, againListener_;
    bool listening_ = false;
};

}  // namespace UI
