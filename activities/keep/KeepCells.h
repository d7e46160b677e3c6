#pragma once
// The retention week's cells: the sign cell (AcSet), the day cell of the activity's task page
// (Ac2Set), the day cell of the centre's task tab (KeepActivityTaskInit), the row cell of the
// centre's exchange tab (KeepAcExchangeInit), and the sprites they switch between (MuBuSprites).
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Graphic.h"

namespace UI {

class MuBuSprites : public engine::Behaviour {
public:
    engine::SpriteRef di1, di2, di3, zuzi1, zuzi2, goon, fin;
    void Serialize(engine::Fields& f) override;
};

class AcSet : public engine::Behaviour {
public:
    // 1 another day, 2 today, 3 signed.
    enum State { Other = 1, Today = 2, Signed = 3 };
    engine::Ref<MuBuSprites> Sprites;
    engine::Ref<engine::Image> di;
    engine::Ref<engine::Image> zuzi;
    engine::Ref<engine::GameObject> frame;
    engine::Ref<engine::GameObject> day;
    engine::Ref<engine::Text> num;
    int32_t state = 0;

    void ChangeState(int32_t state, int32_t count);
    void Serialize(engine::Fields& f) override;
};

class Ac2Set : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> huizuzi1, huizuzi2, lvzuzi1, lvzuzi2, cando;
    engine::Ref<engine::Text> day, zuo1, zuo2, you1, you2, renwu1, renwu2;
    engine::Ref<engine::Image> Bg;
    engine::Ref<MuBuSprites> Sprites;
    int32_t state = 0;

    // States 1 (ahead), 2 to 4 (today: none, first, second claimed), 5 (both claimed), 6 to 8 (a
    // past day: none, first, second claimed).
    void StateSet(int32_t state, int32_t num1, int32_t num2, const std::string& rw1, const std::string& rw2);
    void Serialize(engine::Fields& f) override;
};

class KeepActivityTaskInit : public engine::Behaviour {
public:
    // Per task: 1 day ahead, 2 not done, 3 claimable, 4 claimed.
    engine::Ref<engine::GameObject> cando;
    engine::Ref<engine::Text> zhuziReward1, zhuziReward2, sit1, sit2, task1, task2;
    engine::Ref<engine::Image> getImage1, getImage2;
    int32_t state1 = 0;
    int32_t state2 = 0;

    void StateSet(int32_t state1, int32_t state2, int32_t num1, int32_t num2, const std::string& rw1, const std::string& rw2);
    void Serialize(engine::Fields& f) override;
};

class KeepAcExchangeInit : public engine::Behaviour {
public:
    engine::Ref<engine::Text> getNum, zhuziNeed, Exchange;

    // Row `index`'s next offer, or the sold-out row ("×99" and reward 1).
    void ChangeAllDataInBoard(int32_t index);
    void Serialize(engine::Fields& f) override;
};

}  // namespace UI
