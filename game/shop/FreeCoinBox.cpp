/*
 * Runs a box that pays coins, love or diamonds for an ad ticket or a video and then rests for
 * cycle_time. The rest is stored as the moment it ends, under EndKey, so it runs on while the box
 * is disabled or the game is closed. Update asks LeftTime and shows either the countdown or the
 * ready look; OnBoxOpen asks it again before paying. OnEnable turns an older save into such an
 * end, and Start sets the amount to show and pay.
 */
#include "game/shop/FreeCoinBox.h"

#include <algorithm>
#include <cmath>

#include "activities/tasks/TaskCounts.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "foundation/ui/CommonTip.h"
#include "foundation/ui/sprites/GreyEffect.h"
#include "game/data/EventManage.h"
#include "game/data/DataStorage.h"
#include "game/data/GameData.h"
#include "game/data/ModTime.h"
#include "game/data/TimeUtil.h"
#include "game/data/Utils.h"
#include "game/shop/AdReward.h"

namespace UI {

using Plume::Localization::LocalizedUtil;
using Plume::Security::PlayerPrefsAES;

ENGINE_REGISTER_COMPONENT(FreeCoinBox, "FreeCoinBox");

void FreeCoinBox::Serialize(engine::Fields& f) {
    f("save_key", save_key);
    f("last_leave_save_key", last_leave_save_key);
    f("cycle_time", cycle_time);
    f("_ItemType", _ItemType);
    f("leftTimeText", leftTimeText);
    f("canGetAmount", canGetAmount);
    f("canGetBtn", canGetBtn);
}

// Above 0 the box rests, at 0 or below it is ready. With a cycle_time of 300 and an end at 1000,
// now at 900 leaves 100 and now at 1100 gives -100. A clock set back to 500 would leave 500, which
// is cut to 300.
float FreeCoinBox::LeftTime() const {
    // Until an end is stored the older value answers; with neither, -1 means ready.
    if (!PlayerPrefsAES::hasKey(EndKey())) return PlayerPrefsAES::GetFloat(save_key, -1.0f);
    double end = 0;
    try {
        end = PlayerPrefsAES::GetDouble(EndKey(), 0);
    } catch (const std::exception& e) {
        // A full rest: never a free pay for a damaged value.
        engine::Log::Error("FreeCoinBox: the stored \"" + EndKey() + "\" is unreadable (" + e.what() +
                           "); the box rests a full rest");
        return cycle_time;
    }
    const double left = end - ModTime::PreciseNow();
    // NaN passes through min and fails the test left > 0, so without this line the box would count
    // as ready.
    if (std::isnan(left)) return cycle_time;
    return float(std::min<double>(left, cycle_time));
}

// LeftTime reads the end; the plain number under save_key no longer counts once EndKey exists.
void FreeCoinBox::SetLeftTime(float value) {
    PlayerPrefsAES::SetDouble(EndKey(), ModTime::PreciseNow() + double(value));
    PlayerPrefsAES::SetFloat(save_key, value);
}
int64_t FreeCoinBox::leave_time_record() const { return PlayerPrefsAES::GetLong(last_leave_save_key, -1); }
void FreeCoinBox::SetLeaveTimeRecord(int64_t value) { PlayerPrefsAES::SetLong(last_leave_save_key, value); }

void FreeCoinBox::Awake() {
    _button = engine::Ref<engine::Button>(gameObject()->GetComponent<engine::Button>());
    if (_button) {
        engine::Ref<FreeCoinBox> self(this);
        _button->onClick.AddListener([self] {
            FreeCoinBox* box = self.get();
            if (box && box->isActiveAndEnabled()) box->OnBoxOpen();
        });
    }
}

void FreeCoinBox::Start() { InitAmont(_ItemType); }

void FreeCoinBox::OnEnable() {
    if (PlayerPrefsAES::hasKey(EndKey())) return;
    // A save from before the end was kept: time away counts down the stored rest; a clock set back
    // counts nothing, and a stored rest beyond a full one (or no number at all) is cut to a full one.
    float left = PlayerPrefsAES::GetFloat(save_key, -1.0f);
    if (std::isnan(left) || left > cycle_time) left = cycle_time;
    // Without a leave record, -1, the time away is the whole timestamp and the rest is over.
    // Otherwise a stored rest of 200 after 50 s away becomes 150. SetLeftTime writes EndKey, so
    // the next enable skips this conversion.
    const int64_t away = std::max<int64_t>(0, TimeUtil::Timestamp() - leave_time_record());
    SetLeftTime(float(double(left) - double(away)));
}

void FreeCoinBox::OnDisable() { SetLeaveTimeRecord(TimeUtil::Timestamp()); }

void FreeCoinBox::Update() {
    const float left = LeftTime();
    if (left > 0) {
        const float now = left;
        // The cast drops fractions, so the last second shows as zero while the box still rests.
        if (leftTimeText) leftTimeText->SetText(TimeUtil::FormatTime(int64_t(std::max(0.0f, now)), "mm:ss"));
        if (canGetBtn) canGetBtn->SetActive(false);
        if (_button) GreyEffect::SetBtnDisableGrey(_button.get(), false);
    } else {
        if (canGetBtn) canGetBtn->SetActive(true);
        if (_button) GreyEffect::SetBtnDisableGrey(_button.get(), true);
    }
}

void FreeCoinBox::InitAmont(ItemType type) {
    _amount = AdReward::Amount(type);
    std::string text;
    switch (type) {
        case ItemType::Coin: text = LocalizedUtil::T("FREECOINBOX_INITAMONT", Utils::FormatBigInt(_amount)); break;
        case ItemType::Love: text = LocalizedUtil::T("FREECOINBOX_INITAMONT_1", Utils::FormatBigInt(_amount)); break;
        case ItemType::Diamond: text = LocalizedUtil::T("FREECOINBOX_INITAMONT_2", _amount.ToString()); break;
        default: return;
    }
    if (canGetAmount) canGetAmount->SetText(text);
}

void FreeCoinBox::OnBoxOpen() {
    // The grey look set by Update is not relied on: a resting box refuses the tap here.
    if (LeftTime() > 0) return;
    DataStorage* storage = DataStorage::Ins();
    if (storage && storage->ADTicket() > 0) {
        // A ticket pays at once, and rests the box as a video does.
        storage->SetADTicket(storage->ADTicket() - 1);
        GetItemReward(_ItemType);
        SetLeftTime(cycle_time);
        return;
    }
    engine::Ref<FreeCoinBox> self(this);
    // The rest starts in the callback, after the reward, so a video that does not get that far
    // leaves the box ready.
    Utils::ShowVideo(engine::Ref<engine::Object>(this), [self] {
        if (FreeCoinBox* box = self.get()) {
            box->GetItemReward(box->_ItemType);
            box->SetLeftTime(box->cycle_time);
        }
    });
}

void FreeCoinBox::GetItemReward(ItemType type) {
    GameData* data = GameData::Ins();
    if (!data) return;
    switch (type) {
        case ItemType::Coin:
            data->ChangeCoin(_amount);
            CommonTip::Show(LocalizedUtil::T("GetCoins", Utils::FormatBigInt(_amount)));
            break;
        case ItemType::Love:
            data->ChangeLove(_amount);
            CommonTip::Show(LocalizedUtil::T("GetLoves", Utils::FormatBigInt(_amount)));
            break;
        case ItemType::Diamond:
            data->ChangeDiamond(GameData::AdReward);
            CommonTip::Show(LocalizedUtil::T("DIAMONDITEM_GETDIAMONDS", GameData::AdReward));
            break;
        default: return;
    }
    // Reached just after a payment: missing game data or another type returns earlier. The ticket
    // path comes through here too, so it raises WatchAD as a video does.
    TaskCounts::BoxReward(type);
    EventManage::WatchAD.Trigger();
}

}  // namespace UI
