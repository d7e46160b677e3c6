/*
 * Drives the main screen's upgrade widget for the land that LandMod reports as cheapest. SetInfo
 * is the central redraw: it picks the land again, chooses the affordable or unaffordable look
 * through SetCanUp, then the coin or free-video form through ShowWindowForm. It runs at the end of
 * the frame in which the widget is enabled and again on each coin change. Update looks at the free
 * window once a second, and UpgradeClick takes either the video path, ending in UPAD, or the paid
 * one. All of them work on the land held in _info, which stays null while there is no land to
 * offer.
 */
#include "game/lands/SimpleLandItem.h"

#include "activities/guide/GuideMod.h"
#include "client/analytics/StatEvent.h"
#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "foundation/localization/LString.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/ui/CommonTip.h"
#include "foundation/ui/Timer.h"
#include "game/data/GameData.h"
#include "game/data/OperateState.h"
#include "game/data/TimeUtil.h"
#include "game/data/Utils.h"
#include "game/lands/LandInfo.h"
#include "game/lands/LandItem.h"
#include "game/lands/LandMod.h"
#include "world/animals/ModAnimals.h"

namespace UI {

using Plume::Localization::LocalizedUtil;
using Plume::Localization::LString;

ENGINE_REGISTER_COMPONENT(SimpleLandItem, "SimpleLandItem");

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void EnableLayoutOf(const engine::Ref<engine::GameObject>& group, bool enabled) {
    if (!group) return;
    // The layout pass runs right after the switch, whether the group was turned on or off.
    if (auto* layout = group->GetComponent<engine::HorizontalLayoutGroup>()) {
        layout->SetEnabled(enabled);
        layout->SetLayoutHorizontal();
    }
}

LandInfo* CheapestLand() {
    LandMod* lands = LandMod::Ins();
    return lands ? lands->GetSpentLeastLand() : nullptr;
}

// The tutorial's first two steps (unlock the first land) leave the widget idle.
bool BeforeFirstUpgrade() {
    if (GameData::IsGuideDone) return false;
    GuideMod* guide = GuideMod::Ins();
    // Without a guide module the tutorial counts as being at UnlockLand, its state before any
    // progress.
    const GuideStep step = guide ? guide->CurrentGuide : GuideStep::UnlockLand;
    return static_cast<int>(step) < 3;
}

}  // namespace

void SimpleLandItem::Serialize(engine::Fields& f) {
    f("iconTran", iconTran);
    f("canUpObj", canUpObj);
    f("notUpObj", notUpObj);
    f("redPoint", redPoint);
    f("animalRedPoint", animalRedPoint);
    f("icon", icon);
    f("nameText", nameText);
    f("levelText", levelText);
    f("upCostText", upCostText);
    f("leftText", leftText);
    f("rightText", rightText);
    f("notUpCostText", notUpCostText);
    f("brushParent", brushParent);
    f("TUP", TUP);
    f("TCoin", TCoin);
    f("TFree", TFree);
    f("ADIcon", ADIcon);
}

bool SimpleLandItem::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method != "UpgradeClick") return false;
    UpgradeClick();
    return true;
}

void SimpleLandItem::Start() {
    // The countdown label is not among the serialized fields; it is looked up once inside TFree,
    // and Update skips the text if none was found.
    if (TFree) text = TFree->GetComponentInChildren<engine::Text>(true);
    _info = CheapestLand();
}

void SimpleLandItem::OnEnable() {
    // Returning here also skips the coin listener, so during those steps the widget does not
    // redraw when coins change. It takes a later enable to start it.
    if (BeforeFirstUpgrade()) return;
    engine::Ref<SimpleLandItem> self(this);
    coinListener_ = GameClient::Delegate<const BigInteger&, const BigInteger&>(
        [self](const BigInteger& total, const BigInteger& delta) {
            if (self) self->CoinChange(total, delta);
        });
    if (GameData* data = GameData::Ins()) {
        data->CoinChange.Add(coinListener_);
        // Set only when the listener was really added, so that OnDisable knows whether there is
        // anything to remove.
        listening_ = true;
    }
    // A row enabled while a restart takes the old boot root (and its timer) down draws nothing.
    if (!Timer::ins()) return;
    // The first draw waits for the end of the frame, and the widget may be gone by then, so self
    // is tested before use.
    Timer::EndOfFrame([self] {
        if (!self) return;
        self->SetInfo();
        self->CheckAnimalRedPoint();
    });
}

void SimpleLandItem::OnDisable() {
    if (!listening_) return;
    listening_ = false;
    if (GameData* data = GameData::Ins()) data->CoinChange.Remove(coinListener_);
}

void SimpleLandItem::CoinChange(const BigInteger&, const BigInteger&) {
    // Both amounts are ignored: a new balance can change what is affordable, so the land and the
    // whole look are worked out again.
    SetInfo();
    CheckAnimalRedPoint();
}

void SimpleLandItem::CheckAnimalRedPoint() {
    ModAnimals* animals = ModAnimals::Ins();
    SetShown(animalRedPoint, animals && animals->IsShowRedPointForAnimal());
}

void SimpleLandItem::Refit() {
    // The fitters are looked up on first need and kept. Their pass must follow the SetText calls,
    // or the price labels would keep the width of the old text.
    if (!_upContentSize && upCostText) _upContentSize = upCostText->GetComponent<engine::ContentSizeFitter>();
    if (!_notUpContentSize && notUpCostText) _notUpContentSize = notUpCostText->GetComponent<engine::ContentSizeFitter>();
    if (_upContentSize) _upContentSize->SetLayoutHorizontal();
    if (_notUpContentSize) _notUpContentSize->SetLayoutHorizontal();
}

void SimpleLandItem::ShowWindowForm(bool window) {
    SetShown(TUP, !window);
    SetShown(TCoin, !window);
    SetShown(TFree, window);
    SetShown(ADIcon, window);
    EnableLayoutOf(TCoin, !window);
}

void SimpleLandItem::SetInfo() {
    // The land is picked anew on each redraw, since an upgrade raises its level and another land
    // may now be the cheapest. With none, the widget keeps its last look.
    _info = CheapestLand();
    if (!_info) return;
    if (nameText) nameText->SetText(_info->Name());
    if (icon) icon->SetSprite(GameData::GetLandIcon(_info->Data.ID));
    SetCanUp(_info->CanUpgrade());
    // This goes by the stored value alone; Update later compares it with the clock and restores
    // the coin form once the window is over.
    ShowWindowForm(_info->upADCountDown >= 100);
}

void SimpleLandItem::SetCanUp(bool canUp) {
    SetShown(canUpObj, canUp);
    SetShown(redPoint, canUp);
    SetShown(notUpObj, !canUp);
    if (iconTran) {
        const engine::Vector3 p = iconTran->localPosition();
        // Only x moves, from -142 to -276 when the upgrade is affordable; y and z keep their
        // layout values.
        iconTran->SetLocalPosition({canUp ? kIconXCanUp : kIconXCannotUp, p.y, p.z});
    }
    // The affordable look also shows the payout before and after, so RefreshInfo fills it; the
    // code below fills only the level and the price.
    if (canUp) {
        RefreshInfo();
        return;
    }
    if (!_info) return;
    if (levelText) levelText->SetText("LV." + std::to_string(_info->Level));
    if (notUpCostText) notUpCostText->SetText(Utils::FormatBigInt(_info->Data.UpgradeCost));
    Refit();
}

void SimpleLandItem::RefreshInfo() {
    if (!_info) return;
    if (levelText) levelText->SetText("LV." + std::to_string(_info->Level));
    if (leftText) leftText->SetText(Utils::FormatBigInt(_info->Data.Earning(1)));
    if (rightText) rightText->SetText(Utils::FormatBigInt(_info->Data.NextLevelEarning()));
    if (upCostText) upCostText->SetText(Utils::FormatBigInt(_info->Data.UpgradeCost));
    Refit();
}

void SimpleLandItem::Update() {
    t += engine::Time::deltaTime();
    // The work below runs about once a second. As t starts at 1, the first frame passes at once.
    if (t < 1.0f) return;
    t = 0;
    // With no unlocked land there is no window to look at.
    if (!_info) return;
    if (LandItem::InWindow(_info->upADCountDown)) {
        engine::Log::Debug("update id:" + std::to_string(_info->Data.ID) +
                           " upADCountDown:" + std::to_string(_info->upADCountDown));
        ShowWindowForm(true);
        if (text) {
            // upADCountDown is the end time of the window, not a duration: an end of 1030 at time
            // 1000 shows "(30s)".
            text->SetText(LocalizedUtil::T(LString::LUCKYGAMEINACDIALOG_INIT_1) + "(" +
                          std::to_string(_info->upADCountDown - TimeUtil::Timestamp()) + "s)");
        }
    } else {
        // An expired end time is cleared on the land itself, so the next SetInfo no longer picks
        // the video form.
        if (_info->upADCountDown > 100) _info->upADCountDown = 0;
        // A hidden TUP means the video form is still up, so the coin form is restored once and not
        // on each pass.
        if (TUP && !TUP->activeSelf()) ShowWindowForm(false);
    }
}

void SimpleLandItem::UpgradeClick() {
    // No unlocked land yet: nothing to upgrade.
    if (!_info) return;
    if (LandItem::InWindow(_info->upADCountDown)) {
        if (!Utils::VideoPending()) {
            // The end time and the land are remembered because the video finishes later, when the
            // widget may show another land or the window may have changed.
            const int64_t window = _info->upADCountDown;
            engine::Ref<SimpleLandItem> self(this);
            LandInfo* land = _info;
            Utils::ShowVideo(engine::Ref<engine::Object>(this), [self, window, land] {
                // The free upgrade is given only if the same land is still shown with the same
                // window. The pointer is compared before land is read, so a replaced land is not
                // touched.
                if (self && self->_info == land && land->upADCountDown == window) self->UPAD();
            });
        }
    } else if (_info->Upgrade() == OperateState::CanDo) {
        LandItem::DrawUpgradeWindow(*_info, true);
        CommonTip::Show(LocalizedUtil::T(LString::UI_LANDITEM_UPGRADECLICK));
        Utils::ShowBrush(_brush, brushParent.get());
        GameClient::StatEvent::MainBoard.Trigger(GameClient::StatParams{{"按钮", std::string("升级按钮")}});
    }
    // Reached on every path past the null check, including a refused upgrade and a video just
    // requested; the amount of zero adds no coins.
    if (GameData* data = GameData::Ins()) data->ChangeCoin(BigInteger(0));
}

void SimpleLandItem::UPAD() {
    // UpgradeAD has the last word: any result but CanDo ends here without tip, brush or event.
    if (!_info || _info->UpgradeAD() != OperateState::CanDo) return;
    LandItem::DrawUpgradeWindow(*_info, true);
    CommonTip::Show(LocalizedUtil::T(LString::UI_LANDITEM_UPGRADECLICK));
    Utils::ShowBrush(_brush, brushParent.get());
    GameClient::StatEvent::MainBoard.Trigger(GameClient::StatParams{{"按钮", std::string("升级按钮")}});
}

}  // namespace UI
