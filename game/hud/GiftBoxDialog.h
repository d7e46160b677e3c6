#pragma once
// The gift-box dialog: a reward of coins, love or diamonds for one rewarded video, the watch counter
// shared with the shop's ad goods, and its diamond bonus every sixth video. Each video pays once:
// the answer is bound to this dialog, and a second tap or a late answer grants nothing.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "foundation/ui/UIBehaviour.h"
#include "foundation/ui/tweeners/EventDelegate.h"
#include "game/data/BigInteger.h"
#include "game/data/ItemType.h"

namespace UI {

class DataStorage;

class GiftBoxDialog : public PlumeUI::UIBehaviour, public IEventReceiver {
public:
    static constexpr const char* kTemplate = "UI/GiftBoxDialog";
    static constexpr int32_t MaxWatchCount = 6;

    // Overlays the dialog over the dim background for a reward type.
    static void Show(ItemType type);
    // The reward of a type now: the lands' 1200 s of coins or the animals' love of the love box's
    // time, times the magical animals' box buff; diamonds are the configured ad reward.
    static BigInteger RewardAmount(ItemType type);
    // The whole-number factor of a summed magical-animal buff: 1 below 100, 2 from 100, and so on.
    static int64_t BuffFactor(int32_t buff);

    engine::Ref<engine::Text> desc1;
    engine::Ref<engine::Text> desc2;
    engine::Ref<engine::GameObject> gift;
    engine::Ref<engine::GameObject> magicalAnimal;
    engine::Ref<engine::GameObject> box;
    engine::Ref<engine::GameObject> adBtnObj;
    engine::Ref<engine::GameObject> freeBtnObj;
    engine::Ref<engine::Image> rewardIcon;
    engine::Ref<engine::Image> progressImg;
    engine::Ref<engine::Image> receiveBtnBg;
    engine::Ref<engine::Text> rewardAmount;
    engine::Ref<engine::Text> extraRewardText;
    engine::Ref<engine::Text> watchCountText;

    void OnUIShowArgs(ItemType type);
    PLUMEUI_SHOW_ARGS(GiftBoxDialog)

    // Watch: one rewarded video (or an owned ticket) for the reward.
    void AdClick();
    // Decline: close, and the type rests as after a video.
    void NoWatchClick();
    // The tutorial's gift: the coins for nothing, once.
    void FreeClick();
    // The bonus: 6 watches for the extra diamonds, while the counter holds 6.
    void AdExtraClick();
    void StateEvent(bool enter);
    void SetProgress();

    ItemType rewardType() const { return _rewardType; }
    const BigInteger& amount() const { return _amount; }

    void OnDestroy() override;
    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

private:
    // Closes this dialog's own group, whatever lies above it.
    void CloseSelf();
    // Closes and rests the type: its ad cool-down starts and AdCdChange(type, false) is raised.
    void CloseAndRest();

    DataStorage* _data = nullptr;
    BigInteger _amount;
    ItemType _rewardType = ItemType::Coin;
    engine::Color _originBtnColor{1, 1, 1, 1};
    bool paid_ = false;
};

}  // namespace UI
