#pragma once
// The row of one land in the land tab: unlock, upgrade and evolve with their prices, the payout now
// and after the next step, and the free-by-video windows.
#include <cstdint>
#include <string>
#include <vector>

#include "client/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "foundation/ui/tweeners/EventDelegate.h"
#include "game/data/BigInteger.h"
#include "game/lands/ILandItem.h"

namespace UI {

class LandInfo;
enum class OperateState;

class LandItem : public ILandItem, public IEventReceiver {
public:
    engine::Ref<engine::GameObject> upBtn, upMaxBtn, evolveBtn, evolveMaxBtn, unlockObj, lockObj;
    engine::Ref<engine::GameObject> GupCost, GevCost, GupCountDown, GevCountDown;
    engine::Ref<engine::Image> icon, lockIcon, landUpIcon, upBtnBg, evolveBtnBg;
    engine::Ref<engine::Text> nameText, levelText, evolveLvText, upCost, evolveCost, earningText, upLeftText,
        upRightText, evolveLeftText, evolveRightText, unlockCostText, landEvoCoinAdd, landCoinAddText;
    engine::Ref<engine::Transform> tranUP;

    void SetInfo(LandInfo* info) override;
    void RefreshInfo() override;

    void UpgradeClick();
    void EvolveClick();
    void UnlockClick();
    void UpgradeAD();
    void EvolveAD();
    void CoinChange(const BigInteger& total, const BigInteger& delta);
    void LoveChange(const BigInteger& total);
    void Upgrade();
    void Evolve();

    LandInfo* info() const { return _info; }

    // The window draws after an operation: with `levelCondition` only above level 10.
    static void DrawUpgradeWindow(LandInfo& info, bool levelCondition);
    static void DrawEvolveWindow(LandInfo& info, bool levelCondition);
    // "大陆" and the land id, the analytics label of a land.
    static std::string LandLabel(const LandInfo& info);
    // Whether the game clock is before a window value's end (values up to 100 are no window).
    static bool InWindow(int64_t window);

    void OnEnable() override;
    void OnDisable() override;
    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

private:
    engine::Routine UPADTimeCount();
    engine::Routine EvADTimeCount();
    void UpgradeFeedback(bool free);
    void EvolveFeedback();
    void MiniGameHooks();
    static void Refit(engine::Ref<engine::ContentSizeFitter>& fitter, const engine::Ref<engine::Text>& text);

    BigInteger _upCost;
    BigInteger _evolveCost;
    LandInfo* _info = nullptr;
    engine::Ref<engine::ContentSizeFitter> _upContentSize;
    engine::Ref<engine::ContentSizeFitter> _evolveContentSize;
    engine::Ref<engine::ContentSizeFitter> _unlockContentSize;
    engine::Ref<engine::GameObject> _brush;
    GameClient::Delegate<const BigInteger&, const BigInteger&> coinListener_;
    GameClient::Delegate<const BigInteger&> loveListener_;
};

}  // namespace UI
