/*
 * Works out what one video pays for an item type, from the income and gains at the moment of the
 * call; without game data the amount of love is zero.
 */
#include "game/shop/AdReward.h"

#include "game/data/DataConfig.h"
#include "game/data/DataStorage.h"
#include "game/data/EconomyHooks.h"
#include "game/data/GameData.h"

namespace UI {

BigInteger AdReward::Amount(ItemType type) {
    switch (type) {
        case ItemType::Coin:
            return EconomyHooks::GetEarningByTime(DataConfig::CoinOfflineTime,
                                                  EconomyHooks::GetFinalGain(EconomyHooks::kGiftBoxGain, true));
        case ItemType::Love: {
            GameData* data = GameData::Ins();
            DataStorage* storage = DataStorage::Ins();
            if (!data) return BigInteger();
            const float buff = storage ? storage->LoveTreasureBoxReward : 0.0f;
            // A buff of 0.5 gives 1.5 times LoveOfflineTime, so 3000 s become 4500; the cast drops
            // a fraction of a second.
            const auto seconds = static_cast<int64_t>((buff + 1.0f) * float(DataConfig::LoveOfflineTime));
            return data->GetLoveByTime(seconds, EconomyHooks::GetFinalGain(EconomyHooks::kMagicalAnimal, true));
        }
        case ItemType::Diamond: return BigInteger(GameData::AdReward);
        default: return BigInteger();
    }
}

}  // namespace UI
