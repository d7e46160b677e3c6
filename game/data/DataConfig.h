#pragma once
// The game's tunable constants, the sizing of video rewards, the one routine that grants a reward
// and shows its tip, and the tables of the handbook, the retention activity and feeding, each read
// when first asked for.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/resources/Sprite.h"
#include "foundation/modules/Singleton.h"
#include "foundation/tools/Pair.h"
#include "game/data/BigInteger.h"
#include "game/data/ItemType.h"
#include "json/JToken.h"

namespace UI {

struct TuJianConfig;
struct TuJianTaskConfig;
struct TuJianData;

// One day row of the retention week (table "KeepACData"), with its two claimed flags.
struct KeepAcData {
    int32_t day = 0;
    // Bamboo of the sign that uses this row.
    int32_t LoginGet = 0;
    int32_t rw1 = 0;
    int32_t rw2 = 0;
    int32_t rw1FinTimes = 0;
    int32_t rw2FinTimes = 0;
    int32_t rw1Reward = 0;
    int32_t rw2Reward = 0;
    bool isrw1Fin = false;
    bool isrw2Fin = false;
    bool isLogin = false;
};

// An exchange table: per row number its successive offers, each a reward (left) for a price (right).
struct AcExchangeData {
    using Offer = Pair<BigInteger, int32_t>;
    std::map<int32_t, std::vector<Offer>> data;
    // Offer `k` of `row`, or null past its last offer or for a missing row.
    const Offer* Find(int32_t row, int32_t k) const;
    // The next offer of `row` after `bought` purchases, or the empty offer (reward -1, price 9999).
    Offer Next(int32_t row, int32_t bought) const;
};

class DataConfig : public ::Singleton<DataConfig> {
public:
    static constexpr int32_t CoinOfflineTime = 1200;
    static constexpr int32_t LoveOfflineTime = 3000;
    static constexpr int32_t Diamond4FullFishingTimes = 10;
    static constexpr int32_t LittleGameBtnTime = 300;
    static constexpr int32_t LittleGame2BtnTime = 300;
    static constexpr int32_t LittleGame3BtnTime = 300;
    static constexpr int32_t LittleGameBtnlifeTime = 180;
    static constexpr int32_t LittleGame2BtnlifeTime = 180;
    static constexpr int32_t LittleGame3BtnlifeTime = 180;
    static constexpr float LittleGameBtnper = 1.0f;
    static constexpr float LittleGame2Btnper = 1.0f;
    static constexpr float LittleGame3Btnper = 1.0f;
    static constexpr int32_t FanPaiTime = 30;
    static constexpr int32_t BuChongTime = 17;
    static constexpr int32_t BuChongTargetCount = 10;
    static constexpr int32_t KeepAcTAskCount = 12;
    static constexpr int32_t ShopAnimalIntPower = 50;
    static constexpr int32_t ShopFishingTimes = 5;

    // The daily ad-paid purchases: the store's DailyBusinessTimes + 5 (5 while no store exists).
    static int32_t ShopAdFishingTimes();
    static int32_t ShopAdAnimalIntPower();

    // The size of a video or box reward: coins of 1200 s of land income, love of 3000 s (more with
    // the box buff); 0 for every other type.
    static BigInteger GetAdValue(ItemType itemType, float value);
    // Grants a reward, shows its tip and returns the amount. With CompWay the amount is GetAdValue's,
    // else rewardValue truncated. `data` holds the animal id (an int) for Chip.
    static BigInteger GetReward(ItemType rewardType, float rewardValue, bool CompWay, const std::any& data = {});
    // What a reward of a kind the game data does not hold does (fishing times, the animals'
    // interaction power, fragments): the module that holds the kind sets it when it is created and
    // removes it when it goes; without one that part of the reward changes nothing (its tip still
    // shows). `amount` is the reward clamped to 32 bits, `rewardValue` as given.
    using RewardHandler = std::function<void(int32_t amount, float rewardValue, const std::any& data)>;
    static void SetRewardHandler(ItemType type, const void* owner, RewardHandler handler);
    static void RemoveRewardHandlers(const void* owner);

    // For Chip the animal icon of the boxed id, else the award icon of the boxed index.
    static engine::SpriteRef GetAwardSprite(ItemType itemType, const std::any& data);

    // The JSON text resource named key, parsed on every call.
    static Plume::Data::Json::JTokenPtr GetLocalJson(std::string_view key);
    // A table that is not shipped yet reads as an empty array, with one warning per table.
    static Plume::Data::Json::JArrayPtr GetLocalArray(std::string_view key);

    Plume::Data::Json::JArrayPtr GetKeepACConfig() { return GetLocalArray("KeepACData"); }
    Plume::Data::Json::JArrayPtr GetKeepACExchangeConfig() { return GetLocalArray("KeepACExchangeData"); }
    Plume::Data::Json::JArrayPtr GetKeepACExchangeConfigChr() { return GetLocalArray("KeepACExchangeDataChr"); }

    static constexpr int32_t kKeepDays = 7;
    static constexpr int32_t kExchangeRows = 4;
    // The first seven rows of a "KeepACData" table. Throws std::runtime_error naming the table and
    // the row: fewer than seven rows, a missing or non-number value, a task text without "_".
    static std::vector<KeepAcData> ParseKeepAcRows(const Plume::Data::Json::JArrayPtr& rows);
    // An exchange table; throws std::runtime_error naming `table` and the row: a row without its
    // negative terminating reward, a price that is not a number, a missing row 0 to 3.
    static AcExchangeData ParseAcExchange(const Plume::Data::Json::JArrayPtr& rows, std::string_view table);
    // The retention and festival exchange tables, built once per run; null when the table is
    // malformed (logged once), and the activity then offers no exchange.
    const AcExchangeData* GetAcExchangeData();
    const AcExchangeData* GetAcExchangeDataChr();

    const std::vector<std::shared_ptr<TuJianConfig>>& GetTuJianConfigs();
    const std::vector<std::shared_ptr<TuJianTaskConfig>>& GetTuJianTaskConfigs();
    // Food id -> (power, favorability).
    const std::map<int32_t, std::pair<int32_t, int32_t>>& GetFeedData();

    // The sprite `name` of a handbook category's atlas: 0 "Fruit", 1 "Vegetable", 2 "Insect",
    // 3 "Fish", 4 "alga", 5 "rubbish"; none for another type.
    static engine::SpriteRef GetSpriteByNameAndType(std::string_view name, int type);
    // A handbook number is category × 10000 + index; index 0 stands for the category (its first
    // item of rarity 5). When `name` is given it gets the item's (or the category's) name.
    engine::SpriteRef GetSpriteByNo(int32_t No, std::string* name = nullptr);
    std::vector<engine::SpriteRef> GetSpritesFromTuJianData(const std::vector<std::shared_ptr<TuJianData>>* input);

private:
    std::vector<std::shared_ptr<TuJianConfig>> tuJianConfigs_;
    std::vector<std::shared_ptr<TuJianTaskConfig>> tuJianTaskConfigs_;
    std::optional<std::map<int32_t, std::pair<int32_t, int32_t>>> feedData_;
    std::optional<std::unique_ptr<AcExchangeData>> acExchange_;
    std::optional<std::unique_ptr<AcExchangeData>> acExchangeChr_;
};

}  // namespace UI
