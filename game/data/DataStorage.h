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
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/core/ClientEvent.h"
#include "engine/core/Routine.h"
#include "engine/resources/Sprite.h"
#include "foundation/modules/Singleton.h"
#include "game/data/BigInteger.h"
#include "game/data/DataConfig.h"
#include "game/data/SavedArray.h"
#include "game/data/TuJianConfig.h"

namespace UI {

// A task of the retention week as the task tracker makes it: what it counts, its target and its
// slot (2 x day row + 0 for the day's first task, 1 for its second).
struct KeepTaskOrder {
    enum class Kind { FishTaskPlace, FishTaskTarget, FishTaskPlace2, InteractionTask };
    // Whose interactions count.
    enum class Target { AnyOne, isAppoint, isCatorDog, isSpecial };
    static constexpr int32_t kAnyWhere = 1024;

    Kind kind = Kind::FishTaskPlace;
    // Fishing: the map area (0 to 7, or kAnyWhere); the rarity for FishTaskTarget.
    int32_t place = 0;
    int32_t rarity = 0;
    // Interactions: 1 stroke, 2 ball game, 3 play; the animal kind, -1 when none is named.
    int32_t interaction = 0;
    Target target = Target::AnyOne;
    int32_t animalId = -1;
    int32_t times = 0;
    int32_t reflect = 0;
    friend bool operator==(const KeepTaskOrder&, const KeepTaskOrder&) = default;
};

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
    // Whether an exchange row of the retention activity can be bought now (none while its table is
    // malformed).
    bool AcCanExchange() const;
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
    // --- The retention week.
    // The seven day rows from "KeepACData" with the claimed flags, built on first use and kept for
    // the run; empty (logged once) when the table is malformed, and the week then hands out no task.
    std::vector<KeepAcData>& GetKeepAcDatas();
    // The day step: counts the week's days on the game clock's UTC day index, allows one sign and
    // hands the tracker the tasks of every day row reached. A row counts as handed over only once
    // the tracker took both its tasks; without a tracker they wait for a later day step.
    void AcNewDay();
    // The tracker task of a task id (1 to 12), or none.
    static std::optional<KeepTaskOrder> GetTask(int32_t taskId, int32_t times, int32_t reflect);
    // The tracker's progress list (slot, progress in 0..1) rewrites the slots' counts; a slot
    // outside 0 to 13 is logged and skipped.
    void ACTaskFin(const std::optional<GameClient::EventArgs>& args);
    // The end of the week in Unix seconds (the stored day index + 7 at 00:00 UTC), or 2020-01-01
    // while it is not set.
    static int64_t GetKeepacDeadLine();
    static constexpr const char* kKeepDeadLineKey = "GetKeepacDeadLine";
    // How the week hands a task to the task tracker; the tracker sets it while it exists. True when
    // the tracker took the task.
    static inline std::function<bool(const KeepTaskOrder&)> AddTrackerTask;

    // --- The item handbook: its entries and tasks, each list built from the store on first use.
    // Every query hands out the same shared records. Saved with the store, by entry name (its
    // getTimes; + "leave", + "isnew") and by task name (its progress); a list never built is not
    // written.
    std::unique_ptr<std::vector<TuJianDataPtr>> tujianDatas;
    // true: the claimed tasks; false: the open ones.
    std::unique_ptr<std::map<bool, std::vector<TuJianTaskDataPtr>>> tuJianTaskDatas;

    void InitTujianData();
    std::vector<TuJianDataPtr> GetTuJianDatasbyType(int type);
    // Collects one item: one more collected and held (and fed to the feeding game for a fruit), its
    // name as a toast; a first collection marks it new with its red points and raises
    // TujianTaskReach; the open tasks are credited (a first rarity-5 item also for its category).
    // False, changing nothing, for a name the handbook does not hold.
    bool AddTujianTimesByName(const std::string& name);
    // Collects an entry drawn at random; answers false whatever it did (a developer's test aid).
    bool AddTujianTimesRandom();
    int32_t GetTujianRarityByName(const std::string& name);  // 1 when unknown
    int32_t GetTujianNoByName(const std::string& name);      // 0 when unknown
    // An item's collections; for a category number, how many of its entries were collected (of
    // the rarity given).
    int32_t GetTujianTimesByNo(int32_t no);
    int32_t GetTujianTimesByNoAndRarity(int32_t no, int32_t rarity);
    // One fewer held, never below 0; an unknown number does nothing.
    void MinusLeavebyNo(int32_t no);
    // The first entry in table order that is held: its number into `no` and its picture; null
    // (`no` unchanged) when nothing is held.
    engine::SpriteRef GetFruitRandom(int32_t& no);
    std::map<bool, std::vector<TuJianTaskDataPtr>>& GetTuJianTaskDatasbyType();
    // Walks the (item, count) pairs of `content`: `total` the sum of the counts, `count` the count
    // of the last pair naming `input` (unchanged when none does); whether one did.
    static bool ArrayContain(const std::vector<int32_t>& content, int32_t input, int32_t& total, int32_t& count);
    // The prize buckets of a category list: 1 collected, 2 never collected, 3 rarity 5. Then an
    // empty bucket 1 takes bucket 2's first entry, or else a bucket 2 of 4 or fewer takes up to ten
    // from the front of bucket 1. The input is not changed; the records are shared.
    static std::map<int32_t, std::vector<TuJianDataPtr>> GetTuJianDatasbyRarity(const std::vector<TuJianDataPtr>& list);

    // Keys whose stored entry was unreadable and is left as it is; for tests and diagnostics.
    std::vector<std::string> HeldKeys() const;

private:
    struct Entry;
    void Load();
    void ForEachEntry(const std::function<void(const Entry&)>& fn);
    void LoadEntry(const Entry& e);
    void SaveEntry(const Entry& e);
    void SaveHandbook();
    void CreditTasks(int32_t no, int32_t getTimes);
    TuJianData* FindTujian(int32_t no);
    engine::Routine AutoSave();

    int32_t adTicket_ = 0;
    int32_t goldenKey_ = 0;
    // Key -> the text form of the default it took; nothing is written for it while it holds that.
    std::map<std::string, std::string, std::less<>> held_;
    std::vector<std::pair<const GameClient::ClientEvent*, GameClient::EventListener>> listeners_;
    std::optional<std::vector<KeepAcData>> keepAcDatas_;
};

}  // namespace UI
