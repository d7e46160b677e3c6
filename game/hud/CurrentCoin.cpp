/*
 * Keeps the coin texts in step with the game data and the lands. Start paints the first values,
 * and after that two listeners do the work: one for the total with its change, one for the earning
 * rate. Both are registered in OnEnable and removed in OnDisable, so a disabled counter receives
 * no updates.
 */
#include "game/hud/CurrentCoin.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "foundation/localization/LString.h"
#include "foundation/localization/LocalizedUtil.h"
#include "game/data/EventManage.h"
#include "game/data/GameData.h"
#include "game/data/Utils.h"
#include "game/lands/LandMod.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(CurrentCoin, "CurrentCoin");

namespace {

void SetAlpha(engine::Graphic& graphic, float alpha) {
    engine::Color c = graphic.color();
    c.a = alpha;
    graphic.SetColor(c);
}

}  // namespace

void CurrentCoin::Serialize(engine::Fields& f) {
    f("amountText", amountText);
    f("addText", addText);
    f("earningPer", earningPer);
}

void CurrentCoin::Start() {
    // A change of zero writes the total without starting the floating gain.
    if (GameData* data = GameData::Ins()) CoinChange(data->TotalCoin(), BigInteger(0));
    if (addText) SetAlpha(*addText, 0);
    // The handler uses neither argument, so this call simply paints the current rate.
    EarningChange(EventManage::EarningChange, std::nullopt);
}

void CurrentCoin::OnEnable() {
    engine::Ref<CurrentCoin> self(this);
    // Kept in a member because OnDisable must hand the same listener to Remove.
    earningListener_ = GameClient::EventListener(
        [self](const GameClient::ClientEvent& e, const std::optional<GameClient::EventArgs>& a) {
            if (self) self->EarningChange(e, a);
        });
    EventManage::EarningChange.Register(earningListener_);
    coinListener_ = GameClient::Delegate<const BigInteger&, const BigInteger&>(
        [self](const BigInteger& total, const BigInteger& delta) {
            if (self) self->CoinChange(total, delta);
        });
    if (GameData* data = GameData::Ins()) data->CoinChange.Add(coinListener_);
}

void CurrentCoin::OnDisable() {
    EventManage::EarningChange.Remove(earningListener_);
    if (GameData* data = GameData::Ins()) data->CoinChange.Remove(coinListener_);
}

void CurrentCoin::CoinChange(const BigInteger& amount, const BigInteger& changeVal) {
    if (amountText) {
        amountText->SetText(Utils::FormatBigInt(amount));
        // Looked up once and then reused; the fitter is run right after the text changes so that
        // the width follows the new digits.
        if (!_amountContentSize) _amountContentSize = amountText->GetComponent<engine::ContentSizeFitter>();
        if (_amountContentSize) _amountContentSize->SetLayoutHorizontal();
    }
    // Spending and zero changes end here, with the total already updated.
    if (!(changeVal > BigInteger(0)) || !addText) return;
    // The fade runs on the text and the move on its transform, so both targets are cleared.
    // Otherwise a second gain within 1.5 s would compete with the tweens of the first instead of
    // restarting at full alpha and height 35.
    engine::Tweens::Kill(addText.get());
    engine::Tweens::Kill(addText->transform());
    SetAlpha(*addText, 1);
    engine::Transform* t = addText->transform();
    const engine::Vector3 p = t->localPosition();
    t->SetLocalPosition({p.x, 35.0f, p.z});
    addText->SetText("+" + Utils::FormatBigInt(changeVal));
    engine::UiTweens::Fade(addText.get(), 0, 1.5f).SetEase(engine::Ease::InCubic);
    engine::Tweens::LocalMoveY(t, 100.0f, 1.5f).SetEase(engine::Ease::OutCubic);
}

void CurrentCoin::EarningChange(const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>&) {
    if (!earningPer) return;
    LandMod* lands = LandMod::Ins();
    const std::string rate = Utils::FormatBigInt(lands ? lands->EarningPer() : BigInteger(0));
    earningPer->SetText(Plume::Localization::LocalizedUtil::T(Plume::Localization::LString::UI_CURRENTCOIN_EARNINGCHANGE, rate));
}

}  // namespace UI
