/*
 * Keeps one mode flag, _isOpenTab, and shows the matching one of two hints. SwitchTip sets the
 * mode and hands that hint's objects to guideControl, while HideTip can flip the mode without
 * showing anything. The paired Show and Hide methods act only in their own mode, so callers may
 * call them at any time. While enabled, a LoveChange listener keeps the evolve text in step with
 * the love held.
 */
#include "activities/guide/WaitEvolveLand.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "foundation/localization/LocalizedUtil.h"
#include "game/data/GameData.h"
#include "game/hud/TabContent.h"
#include "game/lands/LandInfo.h"
#include "game/lands/LandMod.h"

namespace UI::Guide {

ENGINE_REGISTER_COMPONENT(WaitEvolveLand, "WaitEvolveLand");

void WaitEvolveLand::Serialize(engine::Fields& f) {
    f("guideControl", guideControl);
    f("openTabObj", openTabObj);
    f("evolveTipObj", evolveTipObj);
    f("openTabFinger", openTabFinger);
    f("evolveTipFinger", evolveTipFinger);
    f("openTabText", openTabText);
    f("evolveTipText", evolveTipText);
}

bool WaitEvolveLand::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method == "ShowTipWhenOpenTab") ShowTipWhenOpenTab();
    else if (method == "HideTipWhenOpenTab") HideTipWhenOpenTab();
    else return false;
    return true;
}

void WaitEvolveLand::OnEnable() {
    engine::Ref<WaitEvolveLand> self(this);
    // Kept in a member because OnDisable has to pass the same delegate to Remove.
    loveListener_ = GameClient::Delegate<const BigInteger&>([self](const BigInteger&) {
        if (self) self->RefreshEvolveText();
    });
    if (GameData* data = GameData::Ins()) data->LoveChange.Add(*loveListener_);
}

void WaitEvolveLand::OnDisable() {
    if (GameData* data = GameData::Ins(); data && loveListener_) data->LoveChange.Remove(*loveListener_);
}

// Love equal to the cost is enough. If the game data or the land can't be found, the answer is the
// not-enough key.
const char* WaitEvolveLand::EvolveTextKey() {
    const GameData* data = GameData::Ins();
    LandMod* lands = LandMod::Ins();
    const LandInfo* land = lands ? lands->Find(1) : nullptr;
    const bool enough = data && land && data->TotalLove() >= land->Data.EvolveCost();
    return enough ? kEnoughTip : kNotEnoughTip;
}

void WaitEvolveLand::RefreshEvolveText() {
    if (evolveTipText) evolveTipText->SetText(Plume::Localization::LocalizedUtil::T(EvolveTextKey()));
}

void WaitEvolveLand::SwitchTip(bool openTab) {
    _isOpenTab = openTab;
    if (openTabObj) openTabObj->SetActive(openTab);
    if (evolveTipObj) evolveTipObj->SetActive(!openTab);
    // The text is written on entering this mode, since the listener writes it only when the love
    // changes.
    if (!openTab) RefreshEvolveText();
    if (!guideControl) return;
    guideControl->guideTip = openTab ? openTabObj : evolveTipObj;
    guideControl->finger = openTab ? openTabFinger : evolveTipFinger;
    guideControl->tipText = openTab ? openTabText : evolveTipText;
    // Play comes last, once guideControl holds the tip, finger and text of the chosen mode.
    guideControl->Play();
}

void WaitEvolveLand::HideTip(bool switchState) {
    if (openTabObj) openTabObj->SetActive(false);
    if (evolveTipObj) evolveTipObj->SetActive(false);
    // For example, HideTip(true) in open-tab mode leaves both hints hidden, and the next
    // ShowTipWhenEvolve brings up the evolve hint if the land list is visible.
    if (switchState) _isOpenTab = !_isOpenTab;
}

void WaitEvolveLand::ShowTipWhenOpenTab() {
    if (_isOpenTab) SwitchTip(true);
}

void WaitEvolveLand::HideTipWhenOpenTab() {
    if (_isOpenTab) HideTip(false);
}

// An open tab panel isn't enough: landObj must be active too, as another tab's content may be
// showing.
bool WaitEvolveLand::LandListShown() {
    TabContent* tabs = TabContent::Ins();
    return tabs && tabs->isOpen() && tabs->landObj && tabs->landObj->activeInHierarchy();
}

void WaitEvolveLand::ShowTipWhenEvolve() {
    if (!_isOpenTab && LandListShown()) SwitchTip(false);
}

void WaitEvolveLand::HideTipWhenEvolve() {
    if (!_isOpenTab && LandListShown()) HideTip(false);
}

}  // namespace UI::Guide
