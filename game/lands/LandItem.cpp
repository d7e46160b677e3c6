/*
 * Drives one land's row on the board, showing its levels, prices and payouts and turning button
 * clicks into operations on the bound LandInfo. SetInfo binds a land that the row does not own,
 * and RefreshInfo redraws everything from it and restarts the count-downs. A click changes the
 * land first, may then draw a new video window, and refreshes the row last so that the window
 * shows. Between refreshes, the coin and love listeners recolour the buttons by the costs that the
 * last refresh cached. The window marks live in LandInfo, where the draws, the count-down
 * coroutines and the click handlers all read them.
 */
#include "game/lands/LandItem.h"

#include <random>

#include "activities/guide/GuideMod.h"
#include "client/analytics/StatEvent.h"
#include "client/core/Client.h"
#include "client/core/ClientConfig.h"
#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "foundation/localization/LString.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/ui/CommonTip.h"
#include "game/data/EventManage.h"
#include "game/data/DataStorage.h"
#include "game/data/GameData.h"
#include "game/data/OperateState.h"
#include "game/data/TimeUtil.h"
#include "game/data/Utils.h"
#include "game/lands/EvolveData.h"
#include "game/lands/LandInfo.h"
#include "game/lands/LandMod.h"
#include "game/shop/WelfareDialog.h"

namespace UI {

using Plume::Localization::LocalizedUtil;
using Plume::Localization::LString;

ENGINE_REGISTER_COMPONENT(LandItem, "LandItem");

namespace {

void Tip(std::string_view key) { CommonTip::Show(LocalizedUtil::T(key)); }

// Like SetText, skips an unset reference, so a row whose layout lacks an element still works.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

std::string Lv(int32_t level) { return "LV." + std::to_string(level); }

// Shows a price group with its horizontal layout on, or its count-down group, by the window.
void ShowPriceOrCountDown(const engine::Ref<engine::GameObject>& price, const engine::Ref<engine::GameObject>& countDown,
                          int64_t window) {
    // The marks 0 and 1 lie below 100 and real timestamps far above it, so a mark shows the price
    // and an open window shows the count-down.
    SetShown(price, window < 100);
    if (price) {
        if (auto* layout = price->GetComponent<engine::HorizontalLayoutGroup>()) layout->SetEnabled(window < 100);
    }
    SetShown(countDown, window > 100);
}

float Draw() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(Utils::Random()); }

const GameClient::ClientConfig* Config() {
    GameClient::Client* client = GameClient::Client::Ins();
    return client ? client->Config.get() : nullptr;
}

bool TutorialRuns() { return !GameData::IsGuideDone; }

}  // namespace

// Excludes the marks 0 and 1 as well as expired times. The end is exclusive: a window of 1060 is
// open at 1059 and closed at 1060.
bool LandItem::InWindow(int64_t window) { return window > 100 && TimeUtil::Timestamp() < window; }

// Labels the land in analytics events, so land 3 reports as 大陆3 whatever language the player uses.
std::string LandItem::LandLabel(const LandInfo& info) { return "大陆" + std::to_string(info.Data.ID); }

// Rolls for a free-upgrade offer: with a chance of 0.3, about three draws in ten succeed. With
// levelCondition set, level 10 gets no offer and level 11 can. A success only requests the window;
// SetADUpTimeStamp decides by the current mark whether it opens.
void LandItem::DrawUpgradeWindow(LandInfo& info, bool levelCondition) {
    const GameClient::ClientConfig* config = Config();
    // Without a configuration the chance is -1, which no draw from 0 to 1 can meet, so no offer
    // appears.
    const float chance = config ? config->PLandADUpgrade : -1.0f;
    const int64_t time = config ? config->LandADUpgradeTime : 60;
    if (Draw() <= chance && (!levelCondition || info.Level > 10)) info.SetADUpTimeStamp(TimeUtil::Timestamp() + time);
}

// Works as DrawUpgradeWindow does, on the evolve mark; levelCondition again tests Level, not
// EvolveLevel.
void LandItem::DrawEvolveWindow(LandInfo& info, bool levelCondition) {
    const GameClient::ClientConfig* config = Config();
    const float chance = config ? config->PLandADEvolve : -1.0f;
    const int64_t time = config ? config->LandADEvolveTime : 60;
    if (Draw() <= chance && (!levelCondition || info.Level > 10)) info.SetADEnTimeStamp(TimeUtil::Timestamp() + time);
}

// The strings, not the member names, are what identifies a field here, so they must stay unchanged
// when a member is renamed.
void LandItem::Serialize(engine::Fields& f) {
    f("upBtn", upBtn);
    f("upMaxBtn", upMaxBtn);
    f("evolveBtn", evolveBtn);
    f("evolveMaxBtn", evolveMaxBtn);
    f("unlockObj", unlockObj);
    f("lockObj", lockObj);
    f("GupCost", GupCost);
    f("GevCost", GevCost);
    f("GupCountDown", GupCountDown);
    f("GevCountDown", GevCountDown);
    f("icon", icon);
    f("lockIcon", lockIcon);
    f("landUpIcon", landUpIcon);
    f("upBtnBg", upBtnBg);
    f("evolveBtnBg", evolveBtnBg);
    f("nameText", nameText);
    f("levelText", levelText);
    f("evolveLvText", evolveLvText);
    f("upCost", upCost);
    f("evolveCost", evolveCost);
    f("earningText", earningText);
    f("upLeftText", upLeftText);
    f("upRightText", upRightText);
    f("evolveLeftText", evolveLeftText);
    f("evolveRightText", evolveRightText);
    f("unlockCostText", unlockCostText);
    f("landEvoCoinAdd", landEvoCoinAdd);
    f("landCoinAddText", landCoinAddText);
    f("tranUP", tranUP);
}

// Dispatches a click by its handler name; false tells the caller that the name is not one of this
// row's.
bool LandItem::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method == "UpgradeClick") {
        UpgradeClick();
    } else if (method == "EvolveClick") {
        EvolveClick();
    } else if (method == "UnlockClick") {
        UnlockClick();
    } else {
        return false;
    }
    return true;
}

// Looks the fitter up once and keeps it in the caller's reference. The width is fitted at once, so
// it must be called after the text has been set.
void LandItem::Refit(engine::Ref<engine::ContentSizeFitter>& fitter, const engine::Ref<engine::Text>& text) {
    if (!text) return;
    if (!fitter) fitter = text->GetComponent<engine::ContentSizeFitter>();
    if (fitter) fitter->SetLayoutHorizontal();
}

void LandItem::SetInfo(LandInfo* info) {
    _info = info;
    // Null unbinds the row and leaves its last picture as it is; a running count-down notices the
    // missing land after its current wait and ends.
    if (!info) return;
    SetText(nameText, info->Name());
    if (icon) icon->SetSprite(GameData::GetLandIcon(info->Data.ID));
    if (lockIcon) lockIcon->SetSprite(GameData::GetLandIcon(info->Data.ID));
    if (landUpIcon) landUpIcon->SetSprite(GameData::GetLandUpIcon(info->Data.ID));
    RefreshInfo();
}

void LandItem::RefreshInfo() {
    // Both count-downs stop before any early return, so a row rebound to another land, even a
    // locked one, does not keep counting for the previous one.
    StopRoutine("upCount");
    StopRoutine("evCount");
    if (!_info) return;
    LandInfo& info = *_info;
    SetShown(unlockObj, info.IsUnlock);
    SetShown(lockObj, !info.IsUnlock);
    // A locked land shows nothing but its price, so the rest of the refresh is skipped.
    if (!info.IsUnlock) {
        SetText(unlockCostText, Utils::FormatBigInt(info.Data.UnlockCost));
        Refit(_unlockContentSize, unlockCostText);
        return;
    }
    const bool max = info.IsMaxLevel();
    SetShown(upBtn, !max);
    SetShown(upMaxBtn, max);
    const bool canEvolve = info.EvolveLevel < EvolveData::MaxLevel;
    SetShown(evolveBtn, canEvolve);
    SetShown(evolveMaxBtn, !canEvolve);

    const std::string now = Utils::FormatBigInt(info.Data.Earning(1));
    SetText(levelText, Lv(info.Level));
    SetText(evolveLvText, Lv(info.EvolveLevel));
    SetText(earningText, LocalizedUtil::T(LString::UI_ANIMALLANDITEM_REFRESHINFO, now, info.Data.EarningInterval));
    GameData* data = GameData::Ins();
    if (!max) {
        // Has to be cached before the CoinChange call below, which compares the total with it.
        _upCost = info.Data.UpgradeCost;
        SetText(upCost, Utils::FormatBigInt(_upCost));
        SetText(upLeftText, now);
        SetText(upRightText, Utils::FormatBigInt(info.Data.NextLevelEarning()));
        Refit(_upContentSize, upCost);
        // Calls the listener by hand to colour the button now, without waiting for the next change
        // of coins.
        if (data) CoinChange(data->TotalCoin(), BigInteger(0));
        ShowPriceOrCountDown(GupCost, GupCountDown, info.upADCountDown);
        // Coroutines start only on an active object. OnDisable stops them and OnEnable starts
        // none, so a row shown again needs a RefreshInfo to resume counting.
        if (gameObject()->activeInHierarchy()) StartRoutine(UPADTimeCount(), "upCount");
    }
    if (canEvolve) {
        _evolveCost = info.Data.EvolveCost();
        SetText(evolveCost, Utils::FormatBigInt(_evolveCost));
        SetText(evolveLeftText, now);
        SetText(evolveRightText, Utils::FormatBigInt(info.Data.NextEvolveEarning()));
        // Dividing the cumulative factors leaves the gain of the next evolve alone: 6 over 2 is a
        // rate of 3.
        const double rate = info.Data.GetEvolveRate(info.EvolveLevel + 1) / info.Data.GetEvolveRate(info.EvolveLevel);
        SetText(landCoinAddText, LocalizedUtil::T(LString::COIN_OUT_OUT_ADD, std::to_string(Utils::ToPercent(rate)) + "%"));
        Refit(_evolveContentSize, evolveCost);
        if (data) LoveChange(data->TotalLove());
        ShowPriceOrCountDown(GevCost, GevCountDown, info.evADCountDown);
        if (gameObject()->activeInHierarchy()) StartRoutine(EvADTimeCount(), "evCount");
    }
}

void LandItem::CoinChange(const BigInteger& total, const BigInteger&) {
    // A locked or maxed land has no upgrade price on show, so _upCost could be stale and must not
    // be used.
    if (!_info || !_info->IsUnlock || _info->IsMaxLevel() || !upBtnBg) return;
    // A total equal to the cost counts as enough.
    if (GameData* data = GameData::Ins()) upBtnBg->SetColor(data->BtnColor(total >= _upCost));
}

void LandItem::LoveChange(const BigInteger& total) {
    if (!_info || !_info->IsUnlock || _info->EvolveLevel >= EvolveData::MaxLevel || !evolveBtnBg) return;
    if (GameData* data = GameData::Ins()) evolveBtnBg->SetColor(data->BtnColor(total >= _evolveCost));
}

// Counts the free-upgrade window down once a second, then puts the price back. _info is read anew
// after every wait, because the row can be unbound in the meantime. When no window is open the
// loop is skipped and only the final display step has an effect.
engine::Routine LandItem::UPADTimeCount() {
    engine::Text* text = GupCountDown ? GupCountDown->GetComponentInChildren<engine::Text>(true) : nullptr;
    while (_info && TimeUtil::Timestamp() < _info->upADCountDown) {
        if (text) {
            text->SetText(LocalizedUtil::T(LString::LUCKYGAMEINACDIALOG_INIT_1) + "(" +
                          std::to_string(_info->upADCountDown - TimeUtil::Timestamp()) + "s)");
        }
        co_await engine::Wait(1);
    }
    if (!_info) co_return;
    // An expired timestamp is reset to 0, while a mark of 1 is left in place because
    // SetADUpTimeStamp still needs it.
    if (_info->upADCountDown > 100) _info->upADCountDown = 0;
    ShowPriceOrCountDown(GupCost, GupCountDown, _info->upADCountDown);
}

// The evolve twin of UPADTimeCount, with the same rules for unbinding and expiry.
engine::Routine LandItem::EvADTimeCount() {
    engine::Text* text = GevCountDown ? GevCountDown->GetComponentInChildren<engine::Text>(true) : nullptr;
    while (_info && TimeUtil::Timestamp() < _info->evADCountDown) {
        if (text) {
            text->SetText(LocalizedUtil::T(LString::LUCKYGAMEINACDIALOG_INIT_1) + "(" +
                          std::to_string(_info->evADCountDown - TimeUtil::Timestamp()) + "s)");
        }
        co_await engine::Wait(1);
    }
    if (!_info) co_return;
    if (_info->evADCountDown > 100) _info->evADCountDown = 0;
    ShowPriceOrCountDown(GevCost, GevCountDown, _info->evADCountDown);
}

void LandItem::UpgradeClick() {
    if (!_info) return;
    if (InWindow(_info->upADCountDown)) {
        // One free upgrade per window: taps while its video is awaited do nothing.
        if (!Utils::VideoPending()) {
            const int64_t window = _info->upADCountDown;
            // The video answers later, when the row may be gone or unbound, so the callback tests
            // this reference and _info again.
            engine::Ref<LandItem> self(this);
            Utils::ShowVideo(engine::Ref<engine::Object>(this), [self, window] {
                LandItem* row = self.get();
                // A second answer for a used window grants nothing.
                if (row && row->_info && row->_info->upADCountDown == window) row->UpgradeAD();
            });
        }
    } else {
        Upgrade();
    }
    if (GameData* data = GameData::Ins()) data->ChangeCoin(BigInteger(0));
}

// Callers must have a bound land, since _info is used untested. A paid upgrade left the mark at 1,
// so the draw can open a window; a free one left 0, so a successful draw only sets it to 1.
void LandItem::UpgradeFeedback(bool free) {
    Tip(LString::UI_LANDITEM_UPGRADECLICK);
    DrawUpgradeWindow(*_info, !free);
    // Comes after the draw so that a window just opened shows its count-down at once.
    RefreshInfo();
    Utils::ShowBrush2(_brush, tranUP.get());
    GameClient::StatEvent::LandDialog.Trigger(GameClient::StatParams{{"升级操作", LandLabel(*_info)}});
}

void LandItem::Upgrade() {
    if (!_info) return;
    switch (_info->Upgrade()) {
        case OperateState::CanDo: UpgradeFeedback(false); break;
        case OperateState::NotEnough:
            Tip(LString::UI_ANIMALITEM_BUYCLICK_1);
            // The welfare dialog is not opened while the tutorial is running.
            if (!TutorialRuns()) WelfareDialog::Show();
            break;
        case OperateState::Limit: Tip(LString::UI_LANDITEM_UPGRADECLICK_1); break;
        case OperateState::Max: Tip(LString::UI_LANDITEM_UPGRADECLICK_2); break;
    }
}

void LandItem::UpgradeAD() {
    if (!_info) return;
    switch (_info->UpgradeAD()) {
        case OperateState::CanDo: UpgradeFeedback(true); break;
        case OperateState::Limit: Tip(LString::UI_LANDITEM_UPGRADECLICK_1); break;
        case OperateState::Max: Tip(LString::UI_LANDITEM_UPGRADECLICK_2); break;
        // LandInfo::UpgradeAD does not return this, as a free upgrade ignores the price; the case
        // completes the switch.
        case OperateState::NotEnough: break;
    }
}

void LandItem::EvolveClick() {
    if (!_info) return;
    if (TutorialRuns()) {
        if (GuideMod* guide = GuideMod::Ins()) {
            // Any evolve tap ends the first guide step, but the second step and the love-box guide
            // end only if the love suffices. This must be tested before Evolve below spends the
            // love.
            guide->HideGuide(GuideStep::EvolveLand1, -1);
            if (GameData::LoveIsEnough(_info->Data.EvolveCost())) {
                guide->HideGuide(GuideStep::EvolveLand2, -1);
                guide->StopLoveBoxGuide();
            }
        }
    }
    if (!InWindow(_info->evADCountDown)) {
        Evolve();
        return;
    }
    if (Utils::VideoPending()) return;
    // The window's timestamp serves as a ticket: EvolveAD changes the mark, so a repeated answer
    // no longer matches and grants nothing.
    const int64_t window = _info->evADCountDown;
    engine::Ref<LandItem> self(this);
    Utils::ShowVideo(engine::Ref<engine::Object>(this), [self, window] {
        LandItem* row = self.get();
        if (row && row->_info && row->_info->evADCountDown == window) row->EvolveAD();
    });
}

void LandItem::EvolveFeedback() {
    RefreshInfo();
    GameClient::StatEvent::LandDialog.Trigger(GameClient::StatParams{{"进化操作", LandLabel(*_info)}});
}

void LandItem::Evolve() {
    if (!_info) return;
    switch (_info->Evolve()) {
        case OperateState::Max: Tip(LString::UI_LANDITEM_UPGRADECLICK_2); break;
        case OperateState::NotEnough:
            Tip(LString::UI_LANDITEM_EVOLVECLICK_1);
            if (!TutorialRuns()) WelfareDialog::Show();
            break;
        case OperateState::CanDo:
            Tip(LString::UI_LANDITEM_EVOLVECLICK);
            // LandInfo::Evolve has just set the mark to 1, so a successful draw opens a window,
            // which EvolveFeedback then shows.
            DrawEvolveWindow(*_info, true);
            EvolveFeedback();
            break;
        case OperateState::Limit: break;
    }
    // Runs after refusals too; that is harmless, since it looks at the levels reached and not at
    // this click's result.
    MiniGameHooks();
}

void LandItem::EvolveAD() {
    if (!_info) return;
    switch (_info->EvolveAD()) {
        case OperateState::Max: Tip(LString::UI_LANDITEM_UPGRADECLICK_2); return;
        case OperateState::CanDo: break;
        default: return;
    }
    Tip(LString::UI_LANDITEM_EVOLVECLICK);
    // Keeps the level condition even after a free evolve, unlike UpgradeFeedback. The mark is 0
    // here, so a successful draw sets 1 and opens nothing.
    DrawEvolveWindow(*_info, true);
    EvolveFeedback();
    MiniGameHooks();
}

// Fires two pairs of events, one when land 0 and one when land 1 is found at evolve level 3 or
// above. The stored flags make each pair fire once, however often this is called.
void LandItem::MiniGameHooks() {
    DataStorage* storage = DataStorage::Ins();
    LandMod* lands = LandMod::Ins();
    if (!storage || !lands) return;
    const LandInfo* land0 = lands->Find(0);
    if (land0 && land0->EvolveLevel > 2 && !storage->CanShowFruit) {
        // Set before the events, so a listener that leads back here does not fire them again.
        storage->CanShowFruit = true;
        EventManage::guanbizhucaidan.Trigger();
        EventManage::Yindaodianjifanpai.Trigger();
    }
    const LandInfo* land1 = lands->Find(1);
    if (land1 && land1->EvolveLevel >= 3 && !storage->CanShowkunchong) {
        storage->CanShowkunchong = true;
        EventManage::guanbizhucaidan.Trigger();
        EventManage::Yindaodianjibuchong.Trigger();
    }
}

void LandItem::UnlockClick() {
    if (!_info) return;
    switch (_info->Unlock()) {
        case OperateState::Limit: Tip(LString::UI_LANDITEM_UNLOCKCLICK_1); break;
        case OperateState::NotEnough: Tip(LString::UI_ANIMALITEM_BUYCLICK_1); break;
        case OperateState::CanDo:
            Tip(LString::UI_LANDITEM_UNLOCKCLICK);
            SetShown(unlockObj, true);
            SetShown(lockObj, false);
            RefreshInfo();
            engine::Log::Debug("LandInfo:" + std::to_string(_info->Data.ID));
            GameClient::StatEvent::LandDialog.Trigger(GameClient::StatParams{{"解锁操作", LandLabel(*_info)}});
            break;
        // LandInfo::Unlock has no path that returns Max.
        case OperateState::Max: break;
    }
}

void LandItem::OnEnable() {
    engine::Ref<LandItem> self(this);
    // Kept in a member because OnDisable has to pass the same delegate to Remove.
    coinListener_ = GameClient::Delegate<const BigInteger&, const BigInteger&>(
        [self](const BigInteger& total, const BigInteger& delta) {
            if (self) self->CoinChange(total, delta);
        });
    loveListener_ = GameClient::Delegate<const BigInteger&>([self](const BigInteger& total) {
        if (self) self->LoveChange(total);
    });
    if (GameData* data = GameData::Ins()) {
        data->CoinChange.Add(coinListener_);
        data->LoveChange.Add(loveListener_);
    }
}

// Undoes OnEnable, so a hidden row neither receives currency changes nor counts down. GameData is
// looked up again, as it may no longer exist by then.
void LandItem::OnDisable() {
    if (GameData* data = GameData::Ins()) {
        data->CoinChange.Remove(coinListener_);
        data->LoveChange.Remove(loveListener_);
    }
    StopRoutine("upCount");
    StopRoutine("evCount");
}

}  // namespace UI
