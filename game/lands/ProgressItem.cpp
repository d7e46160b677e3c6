/*
 * Runs one land's payout bar: Init picks the land and its interval, DoUpdate moves the fill frame
 * by frame, and the payout text is redrawn on Init, on enable and on each EarningChange event
 * while the bar is enabled.
 */
#include "game/lands/ProgressItem.h"

#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "game/data/EventManage.h"
#include "game/data/Utils.h"
#include "game/lands/LandInfo.h"
#include "game/lands/LandMod.h"

namespace Game::Scripts {

ENGINE_REGISTER_COMPONENT(ProgressItem, "ProgressItem");

void ProgressItem::Serialize(engine::Fields& f) {
    f("text", text);
    f("progressImg", progressImg);
}

void ProgressItem::Init(int32_t landID) {
    UI::LandMod* lands = UI::LandMod::Ins();
    _info = lands ? lands->Find(landID) : nullptr;
    // DoUpdate divides by the interval, so it is held at 1 or more; with no land found it is 1 as
    // well.
    _interval = _info ? static_cast<float>(std::max(1, _info->Data.EarningInterval)) : 1.0f;
    ShowPayout();
}

void ProgressItem::ShowPayout() {
    if (text && _info) text->SetText(UI::Utils::FormatBigInt(_info->Data.Earning(1)));
}

void ProgressItem::DoUpdate() {
    if (progressImg) progressImg->SetFillAmount(_time / _interval);
    const float dt = engine::Time::deltaTime();
    _time += dt;
    // With an interval of 2, a time of 1.99 and a frame of 0.02 give 2.01, so the next round
    // starts at 0.02, not at zero.
    if (_time > _interval) _time = dt;
}

void ProgressItem::EarningChange(const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>&) {
    ShowPayout();
}

void ProgressItem::OnEnable() {
    engine::Ref<ProgressItem> self(this);
    earningListener_ = GameClient::EventListener(
        [self](const GameClient::ClientEvent& e, const std::optional<GameClient::EventArgs>& a) {
            if (self) self->EarningChange(e, a);
        });
    UI::EventManage::EarningChange.Register(earningListener_);
    ShowPayout();
}

void ProgressItem::OnDisable() { UI::EventManage::EarningChange.Remove(earningListener_); }

}  // namespace Game::Scripts
