#pragma once
// The central game data: the four currencies and their change events, the saved document
// "DataJson", the constants of the shipped "Config" table, the love yields, the icons, and the ad
// cool-downs and interstitial pacing.
//
// Coins and love are exact integers of any size and never negative; power and diamonds are 32-bit,
// never negative, and additions saturate at the 32-bit maximum instead of wrapping.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/core/Delegate.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/resources/Sprite.h"
#include "foundation/modules/BaseMod.h"
#include "game/data/BigInteger.h"
#include "game/data/GameEvent.h"
#include "game/data/QualityGrade.h"
#include "game/data/ItemType.h"
#include "json/JToken.h"
#include "game/data/WeatherData.h"

class Atlas;

namespace UI {

class DataStorage;

class GameData : public BaseMod<GameData> {
public:
    static constexpr std::string_view kSaveKey = "DataJson";
    static constexpr int64_t kCoinAdCd = 180;
    static constexpr int64_t kDefaultAdCd = 300;
    static constexpr int32_t kDefaultInterEvery = 10;

    // --- currencies ---
    const BigInteger& TotalCoin() const { return totalCoin_; }
    const BigInteger& TotalLove() const { return totalLove_; }
    int32_t TotalPower() const { return totalPower_; }
    int32_t TotalDiamond() const { return totalDiamond_; }

    // Adds a signed amount; a total below 0 becomes 0. The event carries the amount as requested.
    void ChangeCoin(const BigInteger& val);
    void ChangeLove(const BigInteger& val);
    void ChangePower(int32_t amount);
    void ChangeDiamond(int32_t amount);

    GameEvent<const BigInteger&, const BigInteger&> CoinChange;  // (total, delta)
    GameEvent<const BigInteger&> LoveChange;
    GameEvent<int32_t> PowerChange;
    GameEvent<int32_t> DiamondChange;

    // False while no game data exists.
    static bool CoinIsEnough(const BigInteger& val);
    static bool LoveIsEnough(const BigInteger& val);

    // --- other saved state ---
    static inline bool IsGuideDone = false;
    bool PushOption = true;
    bool AdBtnMode = false;
    bool FishingGuide = false;
    int64_t QuitTime = 0;
    // The absence offered and not yet collected or declined (seconds): a start offers it again.
    int64_t PendingOffline = 0;
    // The offered absence is settled (collected or declined): cleared and committed with whatever
    // the collect changed, in one commit.
    void SettleOffline();
    int32_t CurrentQuality = 100;
    bool QualityTip = false;

    // --- constants of "Config" ---
    static inline double AnimalCostRate = 0;
    static inline double AnimalBaseCost = 0;
    static inline int32_t LandMaxLevel = 0;
    static inline double BaseAnimalGain = 0;
    static inline int32_t AdReward = 0;
    static inline int32_t AdExtraReward = 0;
    static inline float LoveInterval = 0;
    static inline float DoubleLoveInterval = 0;
    float baseDoubleLoveProb = 0;
    double loveEarningP1 = 0;
    double loveEarningP2 = 0;
    // The member `key` of the "Config" table; a None token when absent or before loading.
    static Plume::Data::Json::JTokenPtr GetConfig(std::string_view key);

    // --- love yields ---
    double LoveEarning() const;
    // Love of `time` whole seconds of the owned animals, times `gain`; never negative.
    BigInteger GetLoveByTime(int64_t time, double gain) const;
    // One heart's love (twice that when double); a single yield is added at once.
    BigInteger ProduceLove(bool isDouble);
    float DoubleLoveProb() const;

    // --- icons (atlas "Sprites") ---
    // From the item-icon array the boot root sets; null (logged) past the nine types.
    static engine::SpriteRef GetItemIcon(ItemType type);
    static engine::SpriteRef GetProduceIcon(int type);
    static engine::SpriteRef GetShopIcon(std::string_view name);
    static engine::SpriteRef GetLandIcon(int landID);
    static engine::SpriteRef GetLandUpIcon(int landID);
    static engine::SpriteRef GetAnimalIcon(int animalID);
    static engine::SpriteRef GetAwardIcon(ItemType itemType, int index);
    // The item icons by type number, set on the boot root.
    std::vector<engine::SpriteRef> itemIcons;
    engine::Color normalColor{1, 1, 1, 1};
    engine::Color greyColor{0.5f, 0.5f, 0.5f, 1};
    engine::Color BtnColor(bool origin) const { return origin ? normalColor : greyColor; }

    WeatherData& weatherData() { return weatherData_; }

    // --- ad cool-downs and interstitial pacing ---
    void AddAdCd(ItemType type);
    // Seconds left; 0 without an entry; negative once over.
    int64_t GetAdCd(ItemType type);
    bool AdInCd(ItemType type);
    // The full rest of a type: 180 s for coins, else the configuration's "<Type>AdCd" (300 when
    // unset) times 1 + the box cool-down buff; never below 0.
    int64_t AdCdDuration(ItemType type) const;
    void OnConfigChange();
    bool CanShowInter(std::string_view placement);
    const std::map<ItemType, int64_t>& adCdMap() const { return adCd_; }

    // --- offline income ---
    // The LoadingDone listener, also run on resume: offers the income of the time away once.
    void CheckOffline();

    // --- graphics quality ---
    static constexpr int FpsArrayLen = 5;
    static constexpr double UpdateInterval = 0.2;
    // Sets the grade and renders at that percentage of the base screen size.
    void SetQuality(QualityGrade grade);
    // The LoadingDone listener of the one-time frame-rate check.
    void CheckQuality();
    // The mean of the sampled rates of at least 5 frames a second; 5 when there is none.
    float AverageFps();

    void Load() override;
    void Save() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    static constexpr const char* kResumeReminderKey = "resumeReminder";
    // The one-shot reminder of the offline cap, when reminders are on.
    void SendOfflineReminder();
    engine::Routine ResumeReminder();
    void LoadConstants();
    void LoadDocument();
    void ScheduleAdCdEnd(ItemType type, int64_t seconds);
    // Cuts an expiry beyond the type's full rest (a clock set back) to it.
    void CapAdCd(ItemType type);

    // Saves keep the quit time loaded with the game until this boot has looked at the absence.
    bool offlineChecked_ = false;
    int offlineListener_ = 0;
    int qualityListener_ = 0;
    std::array<float, FpsArrayLen> fpsArray_{};
    int fpsIndex_ = 0;
    int fpsFrames_ = 0;
    double lastSampleTime_ = 0;
    float lastFps_ = 0;
    bool stopFps_ = false;
    // The screen size of the first load of the process, which the grades scale.
    static inline int baseWidth_ = 0;
    static inline int baseHeight_ = 0;

    BigInteger totalCoin_{150};
    BigInteger totalLove_{1000};
    int32_t totalPower_ = 0;
    int32_t totalDiamond_ = 0;

    std::map<ItemType, int64_t> adCd_;
    Plume::Data::Json::JObjectPtr interTargets_;
    std::map<std::string, int32_t, std::less<>> interCounts_;
    GameClient::Delegate<> configListener_;
    WeatherData weatherData_;
    DataStorage* dataStorage_ = nullptr;

    // Members that were stored unreadable: the stored token and the text of the default taken
    // instead. Until the value changes, the save writes the stored token back.
    struct Damaged {
        Plume::Data::Json::JTokenPtr stored;
        std::string defaultText;
    };
    std::map<std::string, Damaged, std::less<>> damaged_;
    std::vector<Plume::Data::Json::JTokenPtr> damagedAdCd_;

    static inline Plume::Data::Json::JTokenPtr config_;
    static inline std::shared_ptr<Atlas> sprites_;
};

}  // namespace UI
