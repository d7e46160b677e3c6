/*
 * Opens the gift-box dialog for the type the button currently holds. Over a world box, GiftBox
 * sets that type through InitType and controls visibility. With autoInit the button looks after
 * itself: Start subscribes to cool-down changes, and Refresh picks a free type and shows or hides
 * the object.
 */
#include "game/hud/GiftBtn.h"

#include "activities/guide/FindLoveBox.h"
#include "activities/guide/GuideMod.h"
#include "activities/guide/WaitEvolveLand.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/EventManage.h"
#include "game/data/GameData.h"
#include "game/hud/GiftBoxDialog.h"
#include "game/hud/MainBoard.h"
#include "world/camera/CameraController.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(GiftBtn, "GiftBtn");

void GiftBtn::Serialize(engine::Fields& f) {
    f("coinIcon", coinIcon);
    f("diamondIcon", diamondIcon);
    f("loveIcon", loveIcon);
    f("giftType", giftType);
    f("autoInit", autoInit);
}

void GiftBtn::Awake() {
    if (auto* button = GetComponent<engine::Button>()) {
        engine::Ref<GiftBtn> self(this);
        button->onClick.AddListener([self] {
            if (GiftBtn* b = self.get()) b->OnClick();
        });
    }
}

void GiftBtn::InitType(ItemType type) {
    _type = type;
    if (coinIcon) coinIcon->SetActive(type == ItemType::Coin);
    if (loveIcon) loveIcon->SetActive(type == ItemType::Love);
    if (diamondIcon) diamondIcon->SetActive(type == ItemType::Diamond);
}

std::optional<ItemType> GiftBtn::FreeType() const {
    GameData* data = GameData::Ins();
    if (!data) return std::nullopt;
    // The preferred type goes first. If that is love and it rests, coins are tried next, then
    // diamonds.
    if (!data->AdInCd(giftType)) return giftType;
    for (ItemType type : {ItemType::Coin, ItemType::Love, ItemType::Diamond})
        if (!data->AdInCd(type)) return type;
    return std::nullopt;
}

void GiftBtn::Start() {
    // A world box's button stops here, so listening_ stays false and OnEnable never refreshes it.
    if (!autoInit) return;
    InitType(giftType);
    engine::Ref<GiftBtn> self(this);
    listener_ = GameClient::EventListener(
        [self](const GameClient::ClientEvent& e, const std::optional<GameClient::EventArgs>& a) {
            if (GiftBtn* b = self.get()) b->AdCdChange(e, a);
        });
    // Stays registered while the button is hidden, because this event is what lets it reappear
    // once a type is free.
    EventManage::AdCdChange.Register(listener_);
    listening_ = true;
    Refresh();
}

void GiftBtn::OnEnable() {
    // Shown again by its board: it stays hidden while every type rests.
    if (listening_) Refresh();
}

void GiftBtn::OnDestroy() {
    if (listening_) EventManage::AdCdChange.Remove(listener_);
    listening_ = false;
}

void GiftBtn::AdCdChange(const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>&) { Refresh(); }

void GiftBtn::Refresh() {
    const std::optional<ItemType> type = FreeType();
    if (type) InitType(*type);
    // The board's button belongs to the button mode; in world-box mode the boxes offer the rewards.
    const GameData* data = GameData::Ins();
    // Without game data FreeType finds nothing, so the button hides.
    const bool show = type.has_value() && (!autoInit || (data && data->AdBtnMode));
    // Activating the object can run OnEnable and so Refresh again; acting only on a difference
    // ends that loop.
    if (gameObject()->activeSelf() != show) gameObject()->SetActive(show);
}

void GiftBtn::OnClick() {
    if (autoInit) {
        // Chosen again at the click, since the displayed type may have begun to rest; if none is
        // free, Refresh hides the button and no dialog opens.
        const std::optional<ItemType> type = FreeType();
        if (!type) {
            Refresh();
            return;
        }
        InitType(*type);
    }
    if (!GameData::IsGuideDone) {
        if (GuideMod* guide = GuideMod::Ins()) guide->HideGuide(GuideStep::GiftBox, 0.2f);
        Guide::WaitEvolveLand* hint = Guide::WaitEvolveLand::Ins();
        // The flag makes the love-box hint close only on the first such click.
        if (_type == ItemType::Love && hint && !hint->LoveBoxGuide) {
            hint->LoveBoxGuide = true;
            Guide::FindLoveBox::CloseHint();
        }
    }
    GiftBoxDialog::Show(_type);
}

}  // namespace UI
