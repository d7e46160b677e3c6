/*
 * Keeps the time of the last sign and the number of signed days in the cycle, and derives from
 * them whether today can still be signed. `Load` reads both from encrypted preferences, starts a
 * full cycle over if due and waits for the loading event, which leads to `ShowDialog`. Signing
 * goes through `SetLastSignTime`, which stores both values at once.
 */
#include "activities/signin/DailySign.h"

#include "activities/signin/DailySignDialog.h"
#include "engine/services/Log.h"
#include "foundation/security/CryptoError.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "foundation/ui/Timer.h"
#include "game/data/GameData.h"
#include "game/data/GameLoading.h"
#include "game/data/TimeUtil.h"

namespace UI {

using Plume::Security::PlayerPrefsAES;

namespace {

constexpr int64_t kDay = 86400;

// The fallback serves twice: as the reader's default and as the result when decryption fails. Only
// CryptoError is caught, so other exceptions still reach the caller.
template <class T, class Read>
T ReadStored(std::string_view key, T fallback, Read read) {
    try {
        return read(key, fallback);
    } catch (const Plume::Security::CryptoError&) {
        engine::Log::Error("[DailySign] saved value \"" + std::string(key) + "\" is unreadable; taken as " +
                           std::to_string(fallback));
        return fallback;
    }
}

}  // namespace

DailyStatus DailySign::Status() {
    const DailySign* sign = Ins();
    return sign ? sign->GetStatus() : DailyStatus::AlreadyGet;
}

bool DailySign::SignedToday() const { return lastSignTime_ != 0 && lastSignTime_ >= TimeUtil::TodayStamp(); }

// With today's start at 864000, a sign at 777600 (yesterday's first second) is 86400 back and
// gives CanGet, while 777599 is 86401 back and gives Break.
DailyStatus DailySign::GetStatus() const {
    if (lastSignTime_ == 0) return DailyStatus::CanGet;
    const int64_t today = TimeUtil::TodayStamp();
    if (lastSignTime_ >= today) return DailyStatus::AlreadyGet;
    // Signed at some time of yesterday's UTC day.
    if (today - lastSignTime_ < kDay + 1) return DailyStatus::CanGet;
    return DailyStatus::Break;
}

// Doesn't test whether today is already signed: each call counts a day, so callers check
// `SignedToday` first.
void DailySign::SetLastSignTime(int64_t time) {
    lastSignTime_ = time;
    PlayerPrefsAES::SetLong(kLastSignTimeKey, lastSignTime_);
    dayNum_ += 1;
    PlayerPrefsAES::SetInt(kDayNumKey, dayNum_);
}

// A count of 7 stays until the next unsigned day, so the finished track remains visible on the day
// of its last sign.
void DailySign::CheckSign() {
    if (dayNum_ > kCycle - 1 && !SignedToday()) {
        dayNum_ = 0;
        PlayerPrefsAES::SetInt(kDayNumKey, dayNum_);
    }
}

int32_t DailySign::GetReward(int index) {
    const auto rewards = GameData::GetConfig("SignReward");
    if (!rewards || !rewards->IsArray() || index < 0 || index >= rewards->Count()) return 0;
    const auto cell = (*rewards)[index];
    if (!cell || !cell->IsNumber()) return 0;
    return cell->OptInt(0);
}

bool DailySign::IsWatchedAD() {
    return ReadStored<bool>(kWatchedAdKey, false, [](std::string_view k, bool d) { return PlayerPrefsAES::GetBool(k, d); });
}

void DailySign::ChangeWatchAD(bool tmp) { PlayerPrefsAES::SetBool(kWatchedAdKey, tmp); }

void DailySign::Load() {
    lastSignTime_ = ReadStored<int64_t>(kLastSignTimeKey, 0,
                                        [](std::string_view k, int64_t d) { return PlayerPrefsAES::GetLong(k, d); });
    dayNum_ = ReadStored<int32_t>(kDayNumKey, 0, [](std::string_view k, int32_t d) { return PlayerPrefsAES::GetInt(k, d); });
    // 7 is a valid stored value, a full cycle that `CheckSign` resets when due, so the range check
    // has to come before that call.
    if (dayNum_ < 0 || dayNum_ > kCycle) {
        engine::Log::Error("[DailySign] saved value \"SignDayNum\" is " + std::to_string(dayNum_) +
                           ", outside 0 to 7; read as 0");
        dayNum_ = 0;
    }
    CheckSign();
    engine::Ref<DailySign> self(this);
    // A second `Load` adds no second listener, which would open the dialog twice.
    if (loadingListener_ < 0) {
        loadingListener_ = GameLoading::Done.AddListener([self] {
            if (DailySign* sign = self.get()) sign->ShowDialog();
        });
    }
}

void DailySign::OnDestroy() {
    if (loadingListener_ >= 0) GameLoading::Done.RemoveListener(loadingListener_);
    loadingListener_ = -1;
    BaseMod<DailySign>::OnDestroy();
}

// The signed state is tested now and again when the wait ends, because the player may have signed
// in between.
void DailySign::ShowDialog() {
    if (!GameData::IsGuideDone || SignedToday()) return;
    engine::Ref<DailySign> self(this);
    Timer::WaitShowDialog(
        [self] {
            DailySign* sign = self.get();
            if (sign && !sign->SignedToday()) DailySignDialog::Show(false);
        },
        0);
}

}  // namespace UI
