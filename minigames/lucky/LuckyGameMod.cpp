/*
 * Keeps the symbol table and the saved play counters, and turns random draws into symbols, stop
 * offsets and rewards. Load reads the counters and then the table, StartGame uses up a play, and
 * NewDay clears the counters. Changes to the counters stay in memory until Save writes them.
 */
#include "minigames/lucky/LuckyGameMod.h"

#include <algorithm>
#include <set>
#include <string>

#include "client/core/Client.h"
#include "client/core/ClientConfig.h"
#include "engine/math/Random.h"
#include "engine/services/Log.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "game/data/DataConfig.h"
#include "game/data/TimeUtil.h"

namespace UI {

namespace Json = Plume::Data::Json;
using Plume::Security::PlayerPrefsAES;

namespace {

const GameClient::ClientConfig* Config() {
    GameClient::Client* client = GameClient::Client::Ins();
    return client ? client->Config.get() : nullptr;
}

}  // namespace

int32_t LuckyGameMod::PlaysPerDay() {
    const GameClient::ClientConfig* config = Config();
    // The fixed number serves while there is no client or no config yet.
    return config ? config->LuckyGameADPlayTimes : 6;
}

int32_t LuckyGameMod::CoolDown() {
    const GameClient::ClientConfig* config = Config();
    return std::max(0, config ? config->LuckyGameCD : 300);
}

void LuckyGameMod::ReadCounters() {
    gameIndex = std::max(0, PlayerPrefsAES::GetInt(kGameIndexKey, 0));
    timeNext = PlayerPrefsAES::GetLong(kTimeNextKey, 0);
    isInit = true;
}

void LuckyGameMod::Load() {
    ReadCounters();
    Init();
}

void LuckyGameMod::Init() {
    // Counters already in memory are kept, since reading them again would lose plays made after
    // the last Save.
    if (!isInit) ReadCounters();
    ReadTable();
    CanPlay = CanPlayGame();
}

// Rows keep table order. A row that breaks the reel's rules is logged and left out: at most one
// symbol a slot, one row a type (the reward takes the first), and weights within 1.
void LuckyGameMod::ReadTable() {
    LuckyGameConfigs.clear();
    Json::JArrayPtr rows = DataConfig::GetLocalArray("LuckyGameData");
    std::set<int32_t> types, slots;
    float total = 0;
    for (int32_t i = 0; i < rows->Count(); ++i) {
        try {
            LuckyGameConfig row((*rows)[i]);
            if (static_cast<int>(LuckyGameConfigs.size()) >= LuckyGameConfig::kSlots)
                throw std::runtime_error("more rows than the reel's " + std::to_string(LuckyGameConfig::kSlots) + " slots");
            if (types.count(static_cast<int32_t>(row.ItemType))) throw std::runtime_error("its type is not unique");
            if (slots.count(row.Position)) throw std::runtime_error("its slot is not unique");
            // The small margin lets weights that should add up to exactly 1 pass despite float
            // rounding.
            if (total + row.Prob > 1.0f + 1e-5f) throw std::runtime_error("the probabilities add up to more than 1");
            // The row is recorded only after every check has passed, so a rejected one takes up no
            // type, slot or weight.
            types.insert(static_cast<int32_t>(row.ItemType));
            slots.insert(row.Position);
            total += row.Prob;
            LuckyGameConfigs.push_back(row);
        } catch (const std::exception& e) {
            engine::Log::Error("[LuckyGameMod] table \"LuckyGameData\" row " + std::to_string(i) + ": " + e.what());
        }
    }
    if (LuckyGameConfigs.empty()) engine::Log::Error("[LuckyGameMod] table \"LuckyGameData\" holds no usable row");
}

void LuckyGameMod::Save() {
    PlayerPrefsAES::SetInt(kGameIndexKey, gameIndex);
    PlayerPrefsAES::SetLong(kTimeNextKey, timeNext);
}

void LuckyGameMod::NewDay() {
    gameIndex = 0;
    timeNext = 0;
    CanPlay = GetLeftTimes() > 0;
}

int32_t LuckyGameMod::GetLeftTimes() const { return PlaysPerDay() - gameIndex; }

int64_t LuckyGameMod::GetLeftTime() const {
    // With a cool-down of 300 and timeNext at 1000, a clock set back to 100 would leave 900 s; the
    // cap makes it 300.
    return std::min<int64_t>(timeNext - TimeUtil::Timestamp(), CoolDown());
}

void LuckyGameMod::StartGame() {
    ++gameIndex;
    timeNext = TimeUtil::Timestamp() + CoolDown();
    CanPlay = false;
}

float LuckyGameMod::CalculateV(ItemType& type) const { return CalculateV(engine::Random::Default().Value(), type); }

float LuckyGameMod::CalculateV(float r, ItemType& type) const {
    // Without a table the reel stops where slot 0 would, on Coin.
    if (LuckyGameConfigs.empty()) {
        type = ItemType::Coin;
        return 0.4f;
    }
    const LuckyGameConfig* chosen = nullptr;
    // Walks the rows and takes each weight off r. With weights 0.2, 0.3 and 0.5, r = 0.4 passes
    // the first row, becomes 0.2 and falls in the second.
    for (const LuckyGameConfig& row : LuckyGameConfigs) {
        if (r <= row.Prob) {
            chosen = &row;
            break;
        }
        r -= row.Prob;
    }
    // Weights that add up to less than 1 leave a rest, which goes to the first row.
    if (!chosen) chosen = &LuckyGameConfigs.front();
    type = chosen->ItemType;
    // One slot is 0.2 of the strip: slot 0 gives 0.4, slot 2 gives 0 and slot 4 gives -0.4.
    return static_cast<float>(chosen->Position) * -0.2f + 0.4f;
}

BigInteger LuckyGameMod::GetReward(ItemType itemType, int level) const {
    for (const LuckyGameConfig& row : LuckyGameConfigs) {
        if (row.ItemType != itemType) continue;
        const float value = level == 1 ? row.SingleValue : level == 2 ? row.DoubleValue : row.TripleValue;
        // Any CalculateWay other than 0 counts as true.
        return DataConfig::GetReward(itemType, value, row.CalculateWay != 0);
    }
    return BigInteger(0);
}

}  // namespace UI
