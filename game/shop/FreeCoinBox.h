#pragma once
// A reward button with a rest of its own: coins, love or diamonds for a video (or an ad ticket), then
// `cycle_time` seconds of "mm:ss" count-down. The rest goes on while the box is not shown and while
// the game is closed: the box keeps the rest's end on the game clock (under save_key + "End"), as the
// ad cool-downs do, so a quit, a pause or a kill with the box shown keeps it, and a clock set back
// can only lengthen it, up to a full rest. A save from before the end was kept has the rest left and
// the time the box was put away: the end is taken from them once. Both are still written, for the
// state dump and an older game.
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/data/BigInteger.h"
#include "game/data/ItemType.h"

namespace UI {

class FreeCoinBox : public engine::Behaviour {
public:
    std::string save_key;
    std::string last_leave_save_key = "last_leave_save_key";
    float cycle_time = 10;
    ItemType _ItemType = ItemType::Coin;
    engine::Ref<engine::Text> leftTimeText;
    engine::Ref<engine::Text> canGetAmount;
    engine::Ref<engine::GameObject> canGetBtn;
    engine::Ref<engine::Button> _button;
    BigInteger _amount;

    // The rest left: to the stored end, at most a full rest (-1 when nothing is stored).
    float LeftTime() const;
    // Rests the box for `value` seconds from now.
    void SetLeftTime(float value);
    std::string EndKey() const { return save_key + "End"; }
    // When the box was last put away, in game-clock seconds, under last_leave_save_key (-1: never).
    int64_t leave_time_record() const;
    void SetLeaveTimeRecord(int64_t value);

    void InitAmont(ItemType type);
    void OnBoxOpen();
    void GetItemReward(ItemType type);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Serialize(engine::Fields& f) override;
};

}  // namespace UI
