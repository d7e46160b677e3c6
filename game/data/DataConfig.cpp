#include "game/data/DataConfig.h"

#include <cmath>
#include <set>
#include <stdexcept>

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

struct RewardHandlerEntry {
    const void* owner = nullptr;
    DataConfig::RewardHandler handler;
};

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

void DataConfig::SetRewardHandler(ItemType type, const void* owner, RewardHandler handler) {
    RewardHandlers()[type] = RewardHandlerEntry{owner, std::move(handler)};
}

void DataConfig::RemoveRewardHandlers(const void* owner) {
    std::erase_if(RewardHandlers(), [owner](const auto& entry) { return entry.second.owner == owner; });
}

int32_t DataConfig::ShopAdFishingTimes() {
    const DataStorage* storage = DataStorage::Ins();
    return ClampToInt32(static_cast<int64_t>(storage ? storage->DailyBusinessTimes : 0) + 5);
}

int32_t DataConfig::ShopAdAnimalIntPower() { return ShopAdFishingTimes(); }

BigInteger DataConfig::GetAdValue(ItemType itemType, float value) {
    switch (itemType) {
        case ItemType::Love: {
            GameData* data = GameData::Ins();
            if (!data) return BigInteger();
            const DataStorage* storage = DataStorage::Ins();
            const float t = (1.0f + (storage ? storage->LoveTreasureBoxReward : 0.0f)) * LoveOfflineTime;
            const double gain = EconomyHooks::GetFinalGain(EconomyHooks::kMagicalAnimal, true) * value;
            return data->GetLoveByTime(SaturateToInt64(t), gain);
        }
        case ItemType::Coin:
            return EconomyHooks::GetEarningByTime(CoinOfflineTime,
                                                  EconomyHooks::GetFinalGain(EconomyHooks::kGiftBoxGain, true) * value);
        default: return BigInteger();
    }
}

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
            const int* animal = std::any_cast<int>(&data);
            if (!animal) {
                engine::Log::Error("[DataConfig] a fragment reward without an animal id; nothing opened");
                break;
            }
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
    return itemType == ItemType::Chip ? GameData::GetAnimalIcon(*n) : GameData::GetAwardIcon(itemType, *n);
}

Json::JTokenPtr DataConfig::GetLocalJson(std::string_view key) { return BaseModJson::GetLocalJson(key); }

Json::JArrayPtr DataConfig::GetLocalArray(std::string_view key) {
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
    return Json::JArray::New();
}

const std::map<int32_t, std::pair<int32_t, int32_t>>& DataConfig::GetFeedData() {
    if (feedData_) return *feedData_;
    feedData_.emplace();
    int row = 0;
    Json::JArrayPtr feed = GetLocalArray("FeedData");
    for (int32_t i = 0; i < feed->Count(); ++i) {
        Json::JTokenPtr item = (*feed)[i];
        try {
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
            check(*record);
            out.push_back(std::move(record));
        } catch (const std::exception& e) {
            engine::Log::Error("[DataConfig] table \"" + std::string(table) + "\" row " + std::to_string(i) + ": " + e.what());
        }
    }
}

constexpr const char* kCategoryAtlas[] = {"Fruit", "Vegetable", "Insect", "Fish", "alga", "rubbish"};

}  // namespace

const std::vector<std::shared_ptr<TuJianConfig>>& DataConfig::GetTuJianConfigs() {
    if (!tuJianConfigs_.empty()) return tuJianConfigs_;
    std::set<int32_t> numbers;
    std::set<std::string> names;
    LoadRecords("IllustratedHandbookData", tuJianConfigs_, [&](const TuJianConfig& entry) {
        if (entry.no < 0 || entry.no >= 60000 || entry.no % 10000 == 0)
            throw std::runtime_error("\"No\" " + std::to_string(entry.no) + " is not a category × 10000 + an index from 1, below 60000");
        if (entry.rarity < 1 || entry.rarity > 5) throw std::runtime_error("\"Rarity\" " + std::to_string(entry.rarity) + " is not 1 to 5");
        if (entry.name.empty()) throw std::runtime_error("\"Name\" is empty");
        if (!numbers.insert(entry.no).second) throw std::runtime_error("\"No\" " + std::to_string(entry.no) + " is not unique");
        if (!names.insert(entry.name).second) throw std::runtime_error("\"Name\" \"" + entry.name + "\" is not unique");
    });
    return tuJianConfigs_;
}

const std::vector<std::shared_ptr<TuJianTaskConfig>>& DataConfig::GetTuJianTaskConfigs() {
    if (!tuJianTaskConfigs_.empty()) return tuJianTaskConfigs_;
    std::set<int32_t> items;
    for (const auto& entry : GetTuJianConfigs()) items.insert(entry->no);
    std::set<std::string> names;
    LoadRecords("IllustratedHandbookTask", tuJianTaskConfigs_, [&](const TuJianTaskConfig& task) {
        if (task.Name.empty()) throw std::runtime_error("\"Name\" is empty");
        if (!names.insert(task.Name).second) throw std::runtime_error("\"Name\" \"" + task.Name + "\" is not unique");
        if (task.Content.size() < 2 || task.Content.size() % 2 != 0)
            throw std::runtime_error("\"Content\" is not pairs of an item and a count");
        for (size_t i = 0; i + 1 < task.Content.size(); i += 2) {
            const int32_t item = task.Content[i];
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
    if (type < 0 || type >= static_cast<int>(std::size(kCategoryAtlas))) return nullptr;
    return engine::Resources::LoadSprite(std::string(kCategoryAtlas[type]) + ":" + std::string(name));
}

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

std::vector<engine::SpriteRef> DataConfig::GetSpritesFromTuJianData(const std::vector<std::shared_ptr<TuJianData>>* input) {
    std::vector<engine::SpriteRef> sprites;
    if (!input) return sprites;
    for (const auto& data : *input)
        if (data && data->config) sprites.push_back(GetSpriteByNo(data->config->no));
    return sprites;
}

}  // namespace UI
