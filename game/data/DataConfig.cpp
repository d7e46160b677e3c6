/*
 * Pays out rewards and turns the shipped JSON tables into checked records. A reward's amount is
 * taken as given or worked out through the economy hooks, then goes to the game data, the storage
 * or the handler registered for its kind. Tables come through GetLocalArray, which answers the
 * failures it handles with an empty array; the activity parsers then refuse a whole table for one
 * bad row, while the feed and handbook loaders drop just that row. Exchange, feed and handbook
 * results are cached on first use, and the handbook tasks load the handbook entries first because
 * their checks need the item numbers.
 */
#include "game/data/DataConfig.h"

#include <cmath>
#include <set>
#include <stdexcept>
#include <tuple>

#include "engine/services/Log.h"
#include "json/JsonException.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/modules/BaseModJson.h"
#include "engine/resources/Resources.h"
#include "game/data/DataStorage.h"
#include "game/data/EconomyHooks.h"
#include "game/data/GameData.h"
#include "game/data/GameTip.h"
#include "game/data/Utils.h"
#include "game/data/TuJianConfig.h"

namespace UI {

namespace Json = Plume::Data::Json;
using Plume::Localization::LocalizedUtil;

namespace {

// The owner is only compared, never dereferenced, so a plain address is enough to find an object's
// handlers again.
struct RewardHandlerEntry {
    const void* owner = nullptr;
    DataConfig::RewardHandler handler;
};

// A static inside the function, so the map exists at its first use even if that comes during
// static initialisation.
std::map<ItemType, RewardHandlerEntry>& RewardHandlers() {
    static std::map<ItemType, RewardHandlerEntry> handlers;
    return handlers;
}

void HandOver(ItemType type, int32_t amount, float rewardValue, const std::any& data) {
    auto& handlers = RewardHandlers();
    const auto it = handlers.find(type);
    if (it == handlers.end() || !it->second.handler) return;
    // A copy: the handler may replace itself.
    const DataConfig::RewardHandler handler = it->second.handler;
    handler(amount, rewardValue, data);
}

}  // namespace

// One handler per kind: a later registration replaces the earlier one together with its owner, and
// RemoveRewardHandlers for the earlier owner then leaves the new one in place.
void DataConfig::SetRewardHandler(ItemType type, const void* owner, RewardHandler handler) {
    RewardHandlers()[type] = RewardHandlerEntry{owner, std::move(handler)};
}

void DataConfig::RemoveRewardHandlers(const void* owner) {
    std::erase_if(RewardHandlers(), [owner](const auto& entry) { return entry.second.owner == owner; });
}

int32_t DataConfig::ShopAdFishingTimes() {
    const DataStorage* storage = DataStorage::Ins();
    // Widened to 64 bits before the 5 is added, so a counter near the 32-bit limit is clamped
    // instead of overflowing. A DailyBusinessTimes of 3 gives 8; without a storage the result is
    // 5.
    return ClampToInt32(static_cast<int64_t>(storage ? storage->DailyBusinessTimes : 0) + 5);
}

int32_t DataConfig::ShopAdAnimalIntPower() { return ShopAdFishingTimes(); }

BigInteger DataConfig::GetAdValue(ItemType itemType, float value) {
    switch (itemType) {
        case ItemType::Love: {
            GameData* data = GameData::Ins();
            if (!data) return BigInteger();
            const DataStorage* storage = DataStorage::Ins();
            // The bonus stretches the time that is paid for: a LoveTreasureBoxReward of 0.5 gives
            // 1.5 times LoveOfflineTime. The caller's value scales the gain instead.
            const float t = (1.0f + (storage ? storage->LoveTreasureBoxReward : 0.0f)) * LoveOfflineTime;
            const double gain = EconomyHooks::GetFinalGain(EconomyHooks::kMagicalAnimal, true) * value;
            return data->GetLoveByTime(SaturateToInt64(t), gain);
        }
        case ItemType::Coin:
            return EconomyHooks::GetEarningByTime(CoinOfflineTime,
                                                  EconomyHooks::GetFinalGain(EconomyHooks::kGiftBoxGain, true) * value);
        // Only love and coins can be worked out this way; for other kinds GetReward with CompWay
        // set goes on with an amount of 0.
        default: return BigInteger();
    }
}

// The returned amount is the one worked out before the 32-bit clamp. It does not tell whether a
// receiver was there to take it.
BigInteger DataConfig::GetReward(ItemType rewardType, float rewardValue, bool CompWay, const std::any& data) {
    const BigInteger amount = CompWay ? GetAdValue(rewardType, rewardValue) : BigInteger::FromDouble(rewardValue);
    // The 32-bit kinds take the amount clamped to their range.
    const int32_t small = amount.ToInt32();
    GameData* game = GameData::Ins();
    DataStorage* storage = DataStorage::Ins();
    auto tip = [](std::string_view key, Plume::Localization::FormatArg arg) { ShowGameTip(LocalizedUtil::T(key, {arg})); };
    switch (rewardType) {
        case ItemType::Coin:
            if (game) game->ChangeCoin(amount);
            tip("KEEPACTIVITYDIALOG_ONEXCHANGEBUTTONCLICK", Utils::FormatBigInt(amount));
            break;
        case ItemType::Love:
            if (game) game->ChangeLove(amount);
            tip("KEEPACTIVITYDIALOG_ONEXCHANGEBUTTONCLICK_1", Utils::FormatBigInt(amount));
            break;
        case ItemType::Power:
            if (game) game->ChangePower(small);
            break;
        case ItemType::Diamond:
            if (game) game->ChangeDiamond(small);
            tip("KEEPACTIVITYDIALOG_ONEXCHANGEBUTTONCLICK_2", small);
            break;
        case ItemType::FishTimes:
            HandOver(rewardType, small, rewardValue, data);
            tip("DATACONFIG_GETADVALUE", small);
            break;
        case ItemType::AnimalIntPower:
            HandOver(rewardType, small, rewardValue, data);
            break;
        case ItemType::Chip: {
            // The pointer form of any_cast gives null instead of throwing when data is empty or
            // holds another type, so the id must have been stored as exactly an int.
            const int* animal = std::any_cast<int>(&data);
            if (!animal) {
                engine::Log::Error("[DataConfig] a fragment reward without an animal id; nothing opened");
                break;
            }
            // The count comes from rewardValue and not from amount, which is 0 for this kind when
            // CompWay is set: a rewardValue of 3 hands over 3 either way.
            HandOver(rewardType, SaturateToInt32(rewardValue), rewardValue, data);
            break;
        }
        case ItemType::GoldenKey:
            if (storage) storage->AddGoldenKey(small);
            break;
        case ItemType::ADTicket:
            if (storage) storage->AddADTicket(small);
            tip("DATACONFIG_GETADVALUE_1", small);
            break;
    }
    return amount;
}

engine::SpriteRef DataConfig::GetAwardSprite(ItemType itemType, const std::any& data) {
    const int* n = std::any_cast<int>(&data);
    if (!n) {
        engine::Log::Error("[DataConfig] an award sprite without its number");
        return nullptr;
    }
    // The one number in data has two readings: an animal's id for a fragment, otherwise the number
    // that picks the icon within the kind.
    return itemType == ItemType::Chip ? GameData::GetAnimalIcon(*n) : GameData::GetAwardIcon(itemType, *n);
}

Json::JTokenPtr DataConfig::GetLocalJson(std::string_view key) { return BaseModJson::GetLocalJson(key); }

Json::JArrayPtr DataConfig::GetLocalArray(std::string_view key) {
    // Names already reported as not shipped, so that a table asked for repeatedly is warned about
    // once per run. The other two failures are logged each time.
    static std::set<std::string, std::less<>> warned;
    try {
        Json::JTokenPtr doc = GetLocalJson(key);
        if (doc && doc->IsArray()) return doc->AsArray();
        engine::Log::Error("[DataConfig] table \"" + std::string(key) + "\" is not an array; read as empty");
    } catch (const Json::JsonException& e) {
        engine::Log::Error("[DataConfig] table \"" + std::string(key) + "\" is not JSON (" + e.what() +
                           "); read as empty");
    } catch (const std::runtime_error&) {
        if (warned.insert(std::string(key)).second)
            engine::Log::Warning("[DataConfig] table \"" + std::string(key) + "\" is not shipped; read as empty");
    }
    // A fresh empty array rather than null, so that callers can loop up to Count without a test of
    // their own.
    return Json::JArray::New();
}

// --- retention and festival tables ---

const AcExchangeData::Offer* AcExchangeData::Find(int32_t row, int32_t k) const {
    // The result points into data, so it holds only while that row's offers stay unchanged.
    auto it = data.find(row);
    if (it == data.end() || k < 0 || k >= static_cast<int32_t>(it->second.size())) return nullptr;
    return &it->second[static_cast<size_t>(k)];
}

// The number already bought is the index of the next offer: after 0 purchases the first one is
// due, after 2 the third. Past the end, or for an unknown row, the answer is the end marker with
// -1; a parsed offer never has a negative amount, so the two cannot be confused.
AcExchangeData::Offer AcExchangeData::Next(int32_t row, int32_t bought) const {
    if (const Offer* offer = Find(row, bought)) return *offer;
    return Offer(BigInteger(-1), 9999);
}

namespace {

// Throws instead of logging, so that the caller decides what a bad row costs. Being noreturn, it
// also lets RowInt end in its catch block without a value.
[[noreturn]] void TableError(std::string_view table, int32_t row, const std::string& what) {
    throw std::runtime_error("table \"" + std::string(table) + "\" row " + std::to_string(row) + ": " + what);
}

int32_t RowInt(const Json::JTokenPtr& item, const char* key, std::string_view table, int32_t row) {
    Json::JTokenPtr value = item && item->IsObject() ? (*item)[key] : nullptr;
    if (!value || !value->IsNumber()) TableError(table, row, std::string("\"") + key + "\" is not a number");
    try {
        // A JSON number can still fail to convert, so the converter's message is passed on with
        // the table, row and key added.
        return value->AsInt();
    } catch (const std::exception& e) {
        TableError(table, row, std::string("\"") + key + "\": " + e.what());
    }
}

// "id_target": two decimal numbers joined by "_".
std::pair<int32_t, int32_t> TaskText(const Json::JTokenPtr& item, const char* key, std::string_view table, int32_t row) {
    Json::JTokenPtr value = item && item->IsObject() ? (*item)[key] : nullptr;
    if (!value || !value->IsString()) TableError(table, row, std::string("\"") + key + "\" is not a text");
    const std::string text(value->AsString());
    // Cuts at the first "_": "3_10" gives 3 and 10, while "3_10_2" is refused because "10_2" is
    // not a number to its end.
    const size_t cut = text.find('_');
    if (cut == std::string::npos) TableError(table, row, std::string("\"") + key + "\" \"" + text + "\" has no \"_\"");
    auto number = [&](const std::string& part) {
        size_t used = 0;
        int32_t n = 0;
        try {
            // stoi stops quietly at the first character it cannot use, so the count of used
            // characters is compared with the length below: "10x" uses 2 of 3 and is refused.
            n = std::stoi(part, &used);
        } catch (const std::exception&) {
            // Makes the length comparison fail, so that text without a number and a number out of
            // range end in the same table error.
            used = 0;
        }
        if (part.empty() || used != part.size())
            TableError(table, row, std::string("\"") + key + "\" \"" + text + "\" is not two numbers");
        return n;
    };
    return {number(text.substr(0, cut)), number(text.substr(cut + 1))};
}

}  // namespace

// Reads the first kKeepDays rows and ignores further ones. A single bad field throws, so the
// caller gets a complete list or none.
std::vector<KeepAcData> DataConfig::ParseKeepAcRows(const Json::JArrayPtr& rows) {
    constexpr std::string_view table = "KeepACData";
    const int32_t count = rows ? rows->Count() : 0;
    // Rows are numbered from 0, so count is also the number of the first row that is missing and
    // serves as the row in the message.
    if (count < kKeepDays)
        TableError(table, count, "the table has " + std::to_string(count) + " rows, " + std::to_string(kKeepDays) + " are needed");
    std::vector<KeepAcData> out;
    for (int32_t d = 0; d < kKeepDays; ++d) {
        Json::JTokenPtr item = (*rows)[d];
        KeepAcData row;
        row.day = RowInt(item, "Day", table, d);
        row.LoginGet = RowInt(item, "zz", table, d);
        std::tie(row.rw1, row.rw1FinTimes) = TaskText(item, "rw1", table, d);
        std::tie(row.rw2, row.rw2FinTimes) = TaskText(item, "rw2", table, d);
        row.rw1Reward = RowInt(item, "rw1re", table, d);
        row.rw2Reward = RowInt(item, "rw2re", table, d);
        out.push_back(row);
    }
    return out;
}

AcExchangeData DataConfig::ParseAcExchange(const Json::JArrayPtr& rows, std::string_view table) {
    AcExchangeData out;
    const int32_t count = rows ? rows->Count() : 0;
    for (int32_t i = 0; i < count; ++i) {
        Json::JTokenPtr item = (*rows)[i];
        // RowInt also proves that the item is an object, which the direct lookups of the Lv keys
        // below rely on.
        const int32_t goods = RowInt(item, "Goods", table, i);
        std::vector<AcExchangeData::Offer> offers;
        // Offers stand in numbered pairs of keys, and a negative reward ends the list without
        // being stored: Lv1 = 5, _Lv1 = 10, Lv2 = -1 gives the single offer (5, 10), and _Lv2 is
        // not read. A row without that end mark throws at the first missing key, so the loop needs
        // no upper bound.
        for (int n = 1;; ++n) {
            const std::string lv = "Lv" + std::to_string(n);
            Json::JTokenPtr reward = (*item)[lv];
            if (!reward || !reward->IsNumber())
                TableError(table, i, "\"" + lv + "\" is missing before a negative reward ends the row");
            int64_t amount = 0;
            try {
                // The reward is read with 64 bits, the number paired with it only with 32.
                amount = reward->AsLong();
            } catch (const std::exception& e) {
                TableError(table, i, "\"" + lv + "\": " + e.what());
            }
            if (amount < 0) break;
            offers.emplace_back(BigInteger(static_cast<long long>(amount)), RowInt(item, ("_" + lv).c_str(), table, i));
        }
        // A later row with the same Goods replaces the earlier one. A row whose Lv1 is already
        // negative is stored with no offers and still counts as present below.
        out.data[goods] = std::move(offers);
    }
    // Checked after all rows are in, since they may come in any order. Goods numbers outside this
    // range are kept as well.
    for (int32_t row = 0; row < kExchangeRows; ++row)
        if (!out.data.count(row)) TableError(table, row, "exchange row " + std::to_string(row) + " is missing");
    return out;
}

namespace {

// The cache has three states: an empty optional means not tried yet, a null pointer tried and
// refused, any other pointer ready. A table that was refused is therefore parsed and logged once,
// and callers get null from then on.
const AcExchangeData* CachedExchange(std::optional<std::unique_ptr<AcExchangeData>>& cache, std::string_view table) {
    if (!cache) {
        try {
            cache = std::make_unique<AcExchangeData>(DataConfig::ParseAcExchange(DataConfig::GetLocalArray(table), table));
        } catch (const std::runtime_error& e) {
            engine::Log::Error(std::string("[DataConfig] ") + e.what() + "; the activity offers no exchange");
            cache = std::unique_ptr<AcExchangeData>();
        }
    }
    return cache->get();
}

}  // namespace

const AcExchangeData* DataConfig::GetAcExchangeData() { return CachedExchange(acExchange_, "KeepACExchangeData"); }

const AcExchangeData* DataConfig::GetAcExchangeDataChr() { return CachedExchange(acExchangeChr_, "KeepACExchangeDataChr"); }

const std::map<int32_t, std::pair<int32_t, int32_t>>& DataConfig::GetFeedData() {
    if (feedData_) return *feedData_;
    // Created before the rows are read, so that a table without one usable row also counts as
    // loaded and is not read again.
    feedData_.emplace();
    int row = 0;
    Json::JArrayPtr feed = GetLocalArray("FeedData");
    for (int32_t i = 0; i < feed->Count(); ++i) {
        Json::JTokenPtr item = (*feed)[i];
        try {
            // emplace keeps the first row of a repeated ID, unlike the exchange table, where the
            // last one wins.
            feedData_->emplace((*item)["ID"]->AsInt(),
                               std::make_pair((*item)["Power"]->AsInt(), (*item)["favorability"]->AsInt()));
        } catch (const std::exception& e) {
            engine::Log::Error("[DataConfig] table \"FeedData\" row " + std::to_string(row) + ": " + e.what());
        }
        ++row;
    }
    return *feedData_;
}

}  // namespace UI

// --- handbook tables ---

namespace UI {

namespace {

// Rows of a table as records; a row that does not read, or that `check` refuses (it throws), is
// logged with the table and its number and left out.
template <class Record, class Check>
void LoadRecords(std::string_view table, std::vector<std::shared_ptr<Record>>& out, Check&& check) {
    Json::JArrayPtr rows = DataConfig::GetLocalArray(table);
    for (int32_t i = 0; i < rows->Count(); ++i) {
        try {
            auto record = std::make_shared<Record>((*rows)[i]);
            // Runs before the record is added, so a refused one never reaches out. Whatever the
            // check has noted in its own sets by then stays there.
            check(*record);
            out.push_back(std::move(record));
        } catch (const std::exception& e) {
            engine::Log::Error("[DataConfig] table \"" + std::string(table) + "\" row " + std::to_string(i) + ": " + e.what());
        }
    }
}

// Indexed by category, the item number divided by 10000, so the order is tied to the handbook's
// numbering: 30012 belongs to category 3 and the "Fish" atlas. The six names match the limit of
// 60000 in the checks below.
constexpr const char* kCategoryAtlas[] = {"Fruit", "Vegetable", "Insect", "Fish", "alga", "rubbish"};

}  // namespace

const std::vector<std::shared_ptr<TuJianConfig>>& DataConfig::GetTuJianConfigs() {
    // An empty list counts as not loaded, so a table that gave no entries is read again on the
    // next call.
    if (!tuJianConfigs_.empty()) return tuJianConfigs_;
    std::set<int32_t> numbers;
    std::set<std::string> names;
    LoadRecords("IllustratedHandbookData", tuJianConfigs_, [&](const TuJianConfig& entry) {
        // Index 0 is kept free because GetSpriteByNo and the task contents use it for a whole
        // category: 20000 is refused as an entry, 20001 is accepted.
        if (entry.no < 0 || entry.no >= 60000 || entry.no % 10000 == 0)
            throw std::runtime_error("\"No\" " + std::to_string(entry.no) + " is not a category × 10000 + an index from 1, below 60000");
        if (entry.rarity < 1 || entry.rarity > 5) throw std::runtime_error("\"Rarity\" " + std::to_string(entry.rarity) + " is not 1 to 5");
        if (entry.name.empty()) throw std::runtime_error("\"Name\" is empty");
        // The uniqueness tests come last because they also record the value; a row refused above
        // leaves its number free for another. A row refused for its name has already taken its
        // number.
        if (!numbers.insert(entry.no).second) throw std::runtime_error("\"No\" " + std::to_string(entry.no) + " is not unique");
        if (!names.insert(entry.name).second) throw std::runtime_error("\"Name\" \"" + entry.name + "\" is not unique");
    });
    return tuJianConfigs_;
}

const std::vector<std::shared_ptr<TuJianTaskConfig>>& DataConfig::GetTuJianTaskConfigs() {
    if (!tuJianTaskConfigs_.empty()) return tuJianTaskConfigs_;
    std::set<int32_t> items;
    // Only entries that passed the handbook's checks are known here, so a task asking for a
    // refused entry is left out too.
    for (const auto& entry : GetTuJianConfigs()) items.insert(entry->no);
    std::set<std::string> names;
    LoadRecords("IllustratedHandbookTask", tuJianTaskConfigs_, [&](const TuJianTaskConfig& task) {
        if (task.Name.empty()) throw std::runtime_error("\"Name\" is empty");
        if (!names.insert(task.Name).second) throw std::runtime_error("\"Name\" \"" + task.Name + "\" is not unique");
        if (task.Content.size() < 2 || task.Content.size() % 2 != 0)
            throw std::runtime_error("\"Content\" is not pairs of an item and a count");
        // Walks the pairs: 20003, 5, 10000, 2 asks for 5 of item 20003 and 2 from category 1.
        for (size_t i = 0; i + 1 < task.Content.size(); i += 2) {
            const int32_t item = task.Content[i];
            // 0 is a category number as well, since 0 % 10000 is 0; it stands for category 0.
            const bool category = item % 10000 == 0 && item >= 0 && item < 60000;
            if (!category && !items.count(item))
                throw std::runtime_error("\"Content\" names item " + std::to_string(item) + ", which the handbook does not hold");
            if (task.Content[i + 1] < 1)
                throw std::runtime_error("\"Content\" asks for " + std::to_string(task.Content[i + 1]) + " of item " + std::to_string(item));
        }
        if (task.ReWardType < 1 || task.ReWardType > 8)
            throw std::runtime_error("\"ReWardType\" " + std::to_string(task.ReWardType) + " is not 1 to 8");
    });
    return tuJianTaskConfigs_;
}

engine::SpriteRef DataConfig::GetSpriteByNameAndType(std::string_view name, int type) {
    // Types 0 to 5 have an atlas; any other gives a null sprite without a log entry.
    if (type < 0 || type >= static_cast<int>(std::size(kCategoryAtlas))) return nullptr;
    // The sprite's address is the atlas and the name joined by a colon, so type 3 with the name X
    // asks for "Fish:X".
    return engine::Resources::LoadSprite(std::string(kCategoryAtlas[type]) + ":" + std::string(name));
}

// Takes an item number or a category number. 20003 splits into category 2 and index 3 and finds
// that very entry; 20000 has index 0, and the first entry of category 2 with rarity 5 stands in
// for the category.
engine::SpriteRef DataConfig::GetSpriteByNo(int32_t No, std::string* name) {
    const int32_t category = No / 10000;
    const int32_t index = No % 10000;
    std::shared_ptr<TuJianConfig> found;
    for (const auto& entry : GetTuJianConfigs()) {
        const bool match = index == 0 ? entry->category() == category && entry->rarity == 5 : entry->no == No;
        if (match) {
            found = entry;
            break;
        }
    }
    // The caller's text is left as it was when the item is unknown or the category number is above
    // 3.
    if (name) {
        if (index == 0) {
            if (category == 0) *name = LocalizedUtil::T("DATACONFIG_GETSPRITEBYNO");
            else if (category == 1) *name = LocalizedUtil::T("DATACONFIG_GETSPRITEBYNO_1");
            else if (category == 2) *name = LocalizedUtil::T("DATACONFIG_GETSPRITEBYNO_2");
            else if (category == 3) *name = LocalizedUtil::T("DATACONFIG_GETSPRITEBYNO_3");
        } else if (found) {
            *name = found->name;
        }
    }
    return found ? GetSpriteByNameAndType(found->name, found->category()) : nullptr;
}

// Entries without data or config are skipped, but a sprite that is not found goes in as null. The
// result can thus be shorter than the input, and its positions need not match.
std::vector<engine::SpriteRef> DataConfig::GetSpritesFromTuJianData(const std::vector<std::shared_ptr<TuJianData>>* input) {
    std::vector<engine::SpriteRef> sprites;
    if (!input) return sprites;
    for (const auto& data : *input)
        if (data && data->config) sprites.push_back(GetSpriteByNo(data->config->no));
    return sprites;
}

}  // namespace UI
