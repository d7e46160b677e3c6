/*
 * Declares a singleton widget whose visible parts are bound by Serialize and whose state is one
 * land pointer, a one-second clock and a coin listener. Each object reference may be unset, and
 * the code tests it before use.
 */
#pragma once
// The quick-upgrade widget of the main screen: always the cheapest land to upgrade, with its price,
// payout now and after, and the free-by-video window.
#include "client/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "foundation/modules/Singleton.h"
#include "foundation/ui/tweeners/EventDelegate.h"
#include "game/data/BigInteger.h"

namespace UI {

class LandInfo;

class SimpleLandItem : public ::Singleton<SimpleLandItem>, public IEventReceiver {
public:
    // Local x of the icon for the affordable and the unaffordable look, applied by SetCanUp.
    static constexpr float kIconXCanUp = -276.0f;
    static constexpr float kIconXCannotUp = -142.0f;

    engine::Ref<engine::Transform> iconTran;
    engine::Ref<engine::GameObject> canUpObj, notUpObj, redPoint, animalRedPoint;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> nameText, levelText, upCostText, leftText, rightText, notUpCostText;
    engine::Ref<engine::Transform> brushParent;
    // TUP and TCoin belong to the coin form, TFree and ADIcon to the free-video form;
    // ShowWindowForm shows one pair and hides the other.
    engine::Ref<engine::GameObject> TUP, TCoin, TFree, ADIcon;

    void SetInfo();
    void SetCanUp(bool canUp);
    void RefreshInfo();
    void CheckAnimalRedPoint();
    void CoinChange(const BigInteger& total, const BigInteger& delta);
    void UpgradeClick();
    void UPAD();

    LandInfo* info() const { return _info; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

private:
    void ShowWindowForm(bool window);
    void Refit();

    engine::Ref<engine::GameObject> _brush;
    engine::Ref<engine::ContentSizeFitter> _upContentSize;
    engine::Ref<engine::ContentSizeFitter> _notUpContentSize;
    // Not owned: SetInfo replaces it on each redraw, so later callbacks must compare it before
    // they use a land they remembered.
    LandInfo* _info = nullptr;
    engine::Ref<engine::Text> text;
    float t = 1.0f;
    // True only between adding coinListener_ and removing it.
    bool listening_ = false;
    GameClient::Delegate<const BigInteger&, const BigInteger&> coinListener_;
};

}  // namespace UI
