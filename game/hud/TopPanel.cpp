/*
 * Keeps the top bar's numbers in step with the game data. OnEnable writes the current values and
 * then subscribes to the change delegates of GameData and LandMod; OnDisable takes the
 * subscriptions back. Love, power and diamonds arrive as finished totals and are only formatted,
 * while the animal count is joined with a capacity looked up at that moment.
 */
#include "game/hud/TopPanel.h"

#include <string>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "game/data/GameData.h"
#include "game/data/Utils.h"
#include "game/lands/LandMod.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(TopPanel, "TopPanel");

void TopPanel::Serialize(engine::Fields& f) {
    f("peopleText", peopleText);
    f("loveText", loveText);
    f("powerText", powerText);
    f("diamondText", diamondText);
}

void TopPanel::OnEnable() {
    GameData* data = GameData::Ins();
    LandMod* lands = LandMod::Ins();
    if (data) {
        // Written directly because no notice reaches the panel while it is disabled; this catches
        // up on what changed meanwhile.
        PowerChange(data->TotalPower());
        DiamondChange(data->TotalDiamond());
        LoveChange(data->TotalLove());
    }
    PeopleChange(lands ? lands->TotalPeople() : 0);
    engine::Ref<TopPanel> self(this);
    // Each callback holds a checked reference, so a notice arriving after the panel is gone does
    // nothing.
    peopleListener_ = GameClient::Delegate<int32_t>([self](int32_t n) {
        if (self) self->PeopleChange(n);
    });
    loveListener_ = GameClient::Delegate<const BigInteger&>([self](const BigInteger& total) {
        if (self) self->LoveChange(total);
    });
    powerListener_ = GameClient::Delegate<int32_t>([self](int32_t n) {
        if (self) self->PowerChange(n);
    });
    diamondListener_ = GameClient::Delegate<int32_t>([self](int32_t n) {
        if (self) self->DiamondChange(n);
    });
    if (lands) lands->PeopleChange.Add(peopleListener_);
    if (data) {
        data->LoveChange.Add(loveListener_);
        data->PowerChange.Add(powerListener_);
        data->DiamondChange.Add(diamondListener_);
    }
}

void TopPanel::OnDisable() {
    // The modules are looked up again, since either may have gone since OnEnable; then there is
    // nothing to remove.
    if (LandMod* lands = LandMod::Ins()) lands->PeopleChange.Remove(peopleListener_);
    if (GameData* data = GameData::Ins()) {
        data->LoveChange.Remove(loveListener_);
        data->PowerChange.Remove(powerListener_);
        data->DiamondChange.Remove(diamondListener_);
    }
}

void TopPanel::LoveChange(const BigInteger& total) {
    if (loveText) loveText->SetText(Utils::FormatBigInt(total));
}

void TopPanel::PowerChange(int32_t total) {
    if (powerText) powerText->SetText(std::to_string(total));
}

void TopPanel::DiamondChange(int32_t total) {
    if (diamondText) diamondText->SetText(std::to_string(total));
}

void TopPanel::PeopleChange(int32_t count) {
    // 12 animals with room for 40 show as "12/40". Without the land module the capacity is 0, so
    // OnEnable writes "0/0".
    LandMod* lands = LandMod::Ins();
    if (peopleText)
        peopleText->SetText(std::to_string(count) + "/" + std::to_string(lands ? lands->GetTotalLandMaxAnimalNum() : 0));
}

}  // namespace UI
