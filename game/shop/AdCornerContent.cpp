/*
 * Switches a badge between the ticket and video icons, and keeps a countdown to the end of the
 * day. The badge draws itself when enabled and again on each AdTicketCountChange until it is
 * disabled; the countdown polls the clock.
 */
#include "game/shop/AdCornerContent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/ui/Graphic.h"
#include "game/data/EventManage.h"
#include "game/data/DataStorage.h"
#include "game/data/TimeUtil.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(AdCornerContent, "AdCornerContent");
ENGINE_REGISTER_COMPONENT(TodayLeftTimeCountDown, "TodayLeftTimeCountDown");

void AdCornerContent::Serialize(engine::Fields& f) {
    f("ad_icon", ad_icon);
    f("ticket_icon", ticket_icon);
}

void AdCornerContent::Awake() {
    // Made once, so that OnEnable and OnDisable hand over the same listener; its Ref makes an
    // event after the badge is gone do nothing.
    listener_ = GameClient::EventListener(
        [self = engine::Ref<AdCornerContent>(this)](const GameClient::ClientEvent& e,
                                                    const std::optional<GameClient::EventArgs>& a) {
            if (AdCornerContent* badge = self.get()) badge->Refresh(&e, a);
        });
}

void AdCornerContent::OnEnable() {
    // The count may have changed while the badge was disabled and not listening.
    Refresh();
    EventManage::AdTicketCountChange.Register(listener_);
}

void AdCornerContent::OnDisable() { EventManage::AdTicketCountChange.Remove(listener_); }

void AdCornerContent::Refresh(const GameClient::ClientEvent*, const std::optional<GameClient::EventArgs>&) {
    if (ad_icon) ad_icon->SetActive(false);
    if (ticket_icon) ticket_icon->SetActive(false);
    DataStorage* storage = DataStorage::Ins();
    const bool ticket = storage && storage->ADTicket() > 0;
    const engine::Ref<engine::GameObject>& shown = ticket ? ticket_icon : ad_icon;
    if (shown) shown->SetActive(true);
}

void TodayLeftTimeCountDown::Serialize(engine::Fields& f) { f("timer", timer); }

void TodayLeftTimeCountDown::Awake() { mText = engine::Ref<engine::Text>(gameObject()->GetComponent<engine::Text>()); }

void TodayLeftTimeCountDown::Update() {
    timer += engine::Time::deltaTime();
    if (timer <= 0.5f) return;
    // The surplus over half a second can be dropped, because the text comes from the clock and not
    // from this timer. One second before midnight the difference is 86400 - 86399 = 1; at midnight
    // it starts again at 86400.
    timer = 0;
    if (mText) mText->SetText(TimeUtil::FormatTime(86400 - TimeUtil::Timestamp() % 86400, "HH:mm:ss"));
}

}  // namespace UI
