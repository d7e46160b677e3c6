#pragma once
// The flat store of saved values that the economy, the world, the mini-games and the activities read
// and write directly: switches, buffs, daily counters, ad tickets and golden keys, retention-activity
// progress, red-point counters and the love jar. Every value lies under its own key in the encrypted
// preference store. All are loaded when the object is created (before any data module starts) and
// saved every 120 s of game time and on every focus change, pause change, quit and disable.
//
// An entry that cannot be decrypted (or a love jar that is not a decimal integer) takes its default
// with one error naming the key, and is not written back until its value changes, so a wrong key
// never overwrites what is saved.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "client/core/ClientEvent.h"
#include "engine/core/Routine.h"
#include "foundation/modules/Singleton.h"
#include "game/data/BigInteger.h"
#include "game/data/SavedArray.h"

namespace UI {

class DataStorage : public ::Singleton<DataStorage> {
public:
    static constexpr double kAutoSaveInterval = 120.0;
    static constexpr int32_t kVideoFullFishTimesOneDay = 3;

    // Keys held in fields of their own name.
    static constexpr const char* strVideoFullFishTimesOneDay = "strVideoFullFishTimesOneDay";
    static constexpr const char* strWeatherSwitch = "strWeatherSwitch";
    static constexpr const char* strDayNightSwitch = "strDayNightSwitch";
    static constexpr const char* strAixin = "strAixin";
    static constexpr const char* strHudong = "strHudong";
    static constexpr const char* strDongwu = "strDongwu";
    static constexpr const char* strCurAixinChu = "strCurAixinChu";
    static constexpr const char* strAixinGetMulTimes = "strAixinGetMulTimes";

    int32_t _watchCount = 0;
    int32_t videoFullFishTimesOneDay = kVideoFullFishTimesOneDay;
    bool isWeatherOn = true;
    bool isDayNightOn = true;
    bool isAixinOn = true;
    bool isHudongOn = true;
    // While a land reveal or the interaction board holds isHudongOn off (world/scene's
    // InteractionSwitch), saves write the player's choice from before the first hold.
    int32_t hudongHolds = 0;
    bool hudongChoice = true;
    bool isDongwuOn = true;
    BigInteger curAixinChu;
    int32_t AixinGetMulTimes = 0;
    SavedArray<float, 8> CoinAddBuff{"CoinAddBuff", 0.0f};
    float LoveAddBuff = 0;
    float TreasureBoxCD = 0;
    int32_t DailyBusinessTimes = 0;
    float DoubleLovePer = 0;
    float LoveTreasureBoxReward = 0;
    SavedArray<bool, 7> isLogin{"isLogin", false};
    SavedArray<bool, 7> rw1{"rw1", false};
    SavedArray<bool, 7> rw2{"rw2", false};
    bool firstKeepAc = true;
    int32_t constday = 0;
    // The retention activity runs for its first seven days.
    bool IsLiucunExist() const { return constday < 8; }
    // Whether an exchange row of the retention activity is affordable; its exchange comes with the
    // activity, so none yet.
    bool AcCanExchange() const { return false; }
    int32_t signTimes = 0;
    bool canSign = true;
    int32_t zhuziCount = 0;
    SavedArray<int32_t, 4> KeepACRewardGet{"KeepACRewardGet", 0};
    SavedArray<int32_t, 14> KeepAcTaskFinSit{"KeepAcTaskFinSit", 0};
    int32_t shopAdFishingTimes = 5;
    int32_t shopAdAnimalIntPower = 5;
    int32_t taskAddDay = 0;
    int32_t fruitcount = 0;
    int32_t guantou = 0;
    int32_t redpointliucunrenwu = 0;
    int32_t redpointlaji = 0;
    int32_t redpointzaolei = 0;
    int32_t redpointyulei = 0;
    int32_t redpointkunchong = 0;
    int32_t redpointshucai = 0;
    int32_t redpointshuiguo = 0;
    bool FirstBuchong = true;
    bool FirstFanpai = true;
    bool CanShowkunchong = false;
    bool CanShowFruit = false;
    bool HasYindaojianjitujian = false;
    bool RedPoint4TujianIn = false;
    bool RedPoint4TujianOut = false;
    int32_t FeedTime = 0;
    int32_t GetDailyTaskRewardTimes = 0;
    int32_t AixinChuGetTimes = 0;

    // Kept only in memory.
    bool isinshop = false;
    bool showgame1 = false;
    bool showgame2 = false;

    // Setting raises AdTicketCountChange (even to the same value). Totals stay within 0..2^31-1.
    int32_t ADTicket() const { return adTicket_; }
    void SetADTicket(int32_t value);
    // Adds in 64 bits and saturates, then sets.
    void AddADTicket(int64_t amount);
    int32_t GoldenKey() const { return goldenKey_; }
    void SetGoldenKey(int32_t value);
    void AddGoldenKey(int64_t amount);

    // Read and written in the store at once on every access.
    static bool isNewPlayer();
    static void SetIsNewPlayer(bool value);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnDisable() override { Save(); }
    void OnApplicationFocus(bool) override { Save(); }
    void OnApplicationPause(bool) override { Save(); }
    void OnApplicationQuit() override { Save(); }

    // Writes every value (an unreadable entry only once its value changed).
    void Save();
    // The new-day reset of the daily counters.
    void InitData();
    // Retention-activity steps; they come with the activity.
    void AcNewDay() {}
    void ACTaskFin() {}

    // Keys whose stored entry was unreadable and is left as it is; for tests and diagnostics.
    std::vector<std::string> HeldKeys() const;

private:
    struct Entry;
    void Load();
    void ForEachEntry(const std::function<void(const Entry&)>& fn);
    void LoadEntry(const Entry& e);
    void SaveEntry(const Entry& e);
    engine::Routine AutoSave();

    int32_t adTicket_ = 0;
    int32_t goldenKey_ = 0;
    // Key -> the text form of the default it took; nothing is written for it while it holds that.
    std::map<std::string, std::string, std::less<>> held_;
    std::vector<std::pair<const GameClient::ClientEvent*, GameClient::EventListener>> listeners_;
};

}  // namespace UI
