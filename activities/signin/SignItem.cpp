/*
 * Switches a sign-in cell between its three looks: SetOrigin, SetToday and SetTick each go through
 * SetBg, which records the state and swaps the backgrounds, and then set the tick, the taps or the
 * colour themselves.
 */
#include "activities/signin/SignItem.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/tween/Tweens.h"
#include "game/data/GameData.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(SignItem, "SignItem");

void SignItem::Serialize(engine::Fields& f) {
    f("tickDayBg", tickDayBg);
    f("currentDayBg", currentDayBg);
    f("originDayBg", originDayBg);
    f("tickObj", tickObj);
    f("lineSurround", lineSurround);
    f("amountText", amountText);
    f("dayText", dayText);
}

void SignItem::SetBg(State state) {
    state_ = state;
    if (tickDayBg) tickDayBg->SetActive(state == State::Tick);
    if (currentDayBg) currentDayBg->SetActive(state == State::Today);
    if (originDayBg) originDayBg->SetActive(state == State::Origin);
    // The delayed routine is used while the cell is active in the scene; an inactive cell gets its
    // frame set at once.
    if (gameObject()->activeInHierarchy()) StartRoutine(ShowHighlightLater(state), "highlight");
    else if (lineSurround) lineSurround->SetActive(state == State::Today);
}

engine::Routine SignItem::ShowHighlightLater(State state) {
    co_await engine::WaitRealtime(0.5);
    // The state is checked again because it may have changed during the wait: a cell ticked within
    // the half second must not light up as today's.
    if (lineSurround) lineSurround->SetActive(state == State::Today && state_ == State::Today);
}

void SignItem::SetTaps(bool on) {
    engine::Transform* own = transform();
    if (!own || own->childCount() == 0) return;
    // Taps land on the image of the first child, so the order of the children in the template
    // matters.
    if (auto* image = own->GetChild(0)->gameObject()->GetComponent<engine::Image>()) image->SetRaycastTarget(on);
}

void SignItem::SetOrigin() {
    SetBg(State::Origin);
    if (tickObj) tickObj->SetActive(false);
}

void SignItem::SetToday() {
    SetBg(State::Today);
    if (tickObj) tickObj->SetActive(false);
    SetTaps(true);
}

void SignItem::SetTick() {
    SetBg(State::Tick);
    SetTaps(false);
    if (amountText) {
        GameData* data = GameData::Ins();
        amountText->SetColor(data ? data->greyColor : engine::Color{0.5f, 0.5f, 0.5f, 1});
    }
    if (tickObj) {
        tickObj->SetActive(true);
        tickObj->transform()->SetLocalScale(engine::Vector3(1.5f, 1.5f, 1.5f));
        engine::Tweens::Scale(tickObj->transform(), 1.0f, 0.3f);
    }
}

void SignItem::HideHighlight() {
    StopRoutine("highlight");
    if (lineSurround) lineSurround->SetActive(false);
}

}  // namespace UI
