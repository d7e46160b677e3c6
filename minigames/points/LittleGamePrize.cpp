/*
 * Builds a row of four prizes and pays out the ones drawn from it. BuildSources fills the picture
 * lists, ShuffleSources mixes them and BuildRow takes from their fronts, so they must run in that
 * order for a random row. Each Draw then picks a slot by weight, removes that weight and passes
 * the picture to Grant, which credits the currency and records handbook entries. The weights and
 * the total are shared state that carries over from one draw to the next.
 */
#include "minigames/points/LittleGamePrize.h"

#include <algorithm>

#include "engine/math/Random.h"
#include "game/data/DataConfig.h"
#include "game/data/DataStorage.h"
#include "game/data/GameData.h"
#include "game/data/TuJianConfig.h"
#include "game/lands/LandMod.h"
#include "game/produce/ProduceMod.h"

namespace UI {

namespace {

bool Contains(const std::array<engine::SpriteRef, 4>& row, const engine::SpriteRef& picture) {
    return std::find(row.begin(), row.end(), picture) != row.end();
}

double Gain(ProduceType type) { return ProduceMod::GetFinalGain(type, true); }

// Love for (LoveTreasureBoxReward + 1) x 3000 s at `gain`.
BigInteger LoveFor(double gain) {
    const DataStorage* storage = DataStorage::Ins();
    const GameData* data = GameData::Ins();
    if (!data) return {};
    // A LoveTreasureBoxReward of 2 gives 3 x 3000 = 9000 seconds; without storage it is 3000.
    const double boxes = storage ? storage->LoveTreasureBoxReward + 1.0 : 1.0;
    const auto seconds = static_cast<int64_t>(boxes * LittleGamePrize::kSecondsPerLoveBox);
    return data->GetLoveByTime(seconds, gain);
}

BigInteger CoinsFor(double gain) {
    const LandMod* lands = LandMod::Ins();
    return lands ? lands->GetEarningByTime(LittleGamePrize::kCoinSeconds, gain) : BigInteger();
}

}  // namespace

// Leaves the sources untouched when the storage or the config is missing. Bucket 1 goes to main4,
// 2 to main1 and 3 to main2.
void LittleGamePrize::BuildSources() {
    DataStorage* storage = DataStorage::Ins();
    DataConfig* config = DataConfig::Ins();
    if (!storage || !config) return;
    std::map<int32_t, std::vector<TuJianDataPtr>> merged{{1, {}}, {2, {}}, {3, {}}};
    for (int category : game_.categories) {
        auto buckets = DataStorage::GetTuJianDatasbyRarity(storage->GetTuJianDatasbyType(category));
        for (auto& [key, list] : buckets) merged[key].insert(merged[key].end(), list.begin(), list.end());
    }
    auto pictures = [config](const std::vector<TuJianDataPtr>& list) {
        std::vector<engine::SpriteRef> out = config->GetSpritesFromTuJianData(&list);
        // Entries without a picture are dropped here, so an empty slot in BuildRow means the
        // source ran short.
        std::erase(out, nullptr);
        return out;
    };
    main1 = pictures(merged[2]);
    main2 = pictures(merged[3]);
    main4 = pictures(merged[1]);
}

void LittleGamePrize::Shuffle(std::vector<engine::SpriteRef>& pictures) {
    const int n = static_cast<int>(pictures.size());
    for (int i = 0; i + 1 < n; ++i) {
        // Picks from i to the end, so a picture already placed is not moved again. With four
        // pictures this takes three steps; lists of none or one are left as they are.
        const int j = std::clamp(engine::Random::Default().Range(i, n), i, n - 1);
        if (pictures[static_cast<size_t>(i)] != pictures[static_cast<size_t>(j)])
            std::swap(pictures[static_cast<size_t>(i)], pictures[static_cast<size_t>(j)]);
    }
}

void LittleGamePrize::ShuffleSources() {
    for (auto* source : {&main1, &main2, &main3, &main4}) Shuffle(*source);
}

void LittleGamePrize::BuildRow() {
    awards = {};
    auto at = [](const std::vector<engine::SpriteRef>& source, size_t i) {
        return i < source.size() ? source[i] : nullptr;
    };
    awards[0] = at(main4, 0);
    awards[3] = at(main2, 0);
    const bool firstFromMain1 = engine::Random::Default().Value() > 0.5f;
    awards[1] = at(firstFromMain1 ? main1 : main3, 0);
    const bool secondFromMain3 = engine::Random::Default().Value() > 0.5f;
    // Both middle slots came from one list, so the second takes index 1 to avoid repeating index
    // 0. Main1 for both gives main1[0] and main1[1]; different lists give index 0 of each.
    const bool sameSource = secondFromMain3 != firstFromMain1;
    awards[2] = at(secondFromMain3 ? main3 : main1, sameSource ? 1 : 0);
    // A source that is empty or too short: the first picture not yet in the row, from the sources
    // in this order (main3 holds the three currency prizes, so the row fills).
    const std::vector<engine::SpriteRef>* order[4] = {&main3, &main1, &main4, &main2};
    for (size_t i = 0; i < awards.size(); ++i) {
        // A slot is kept when it is filled and its picture is not in an earlier slot. In a row A,
        // B, A, C the third slot is cleared and refilled with a picture other than A, B and C,
        // since Contains looks at later slots too. If no source has one, the slot stays null.
        if (awards[i] && std::find(awards.begin(), awards.begin() + static_cast<std::ptrdiff_t>(i), awards[i]) ==
                             awards.begin() + static_cast<std::ptrdiff_t>(i))
            continue;
        awards[i] = nullptr;
        for (const auto* source : order) {
            auto found = std::find_if(source->begin(), source->end(),
                                      [&](const engine::SpriteRef& p) { return p && !Contains(awards, p); });
            if (found != source->end()) {
                awards[i] = *found;
                break;
            }
        }
    }
}

// Walks the weights, taking each off r until r fits. With the starting weights, r = 0.6 passes
// slot 0, leaves 0.1 and lands in slot 1.
int LittleGamePrize::Pick(float r) const {
    int last = -1;
    for (size_t i = 0; i < pers.size(); ++i) {
        // A taken slot has weight 0 and must be skipped, or r = 0 would pick it again.
        if (pers[i] <= 0) continue;
        last = static_cast<int>(i);
        if (r <= pers[i]) return last;
        r -= pers[i];
    }
    return last;
}

LittlePrize LittleGamePrize::Draw() {
    const float r = engine::Random::Default().Range(0.0f, totalper);
    const int index = Pick(r);
    // Every prize is taken: the default prize with index -1 goes back and nothing is granted.
    if (index < 0) return {};
    // The total has to shrink with the weights, so the rest keep their proportions: after slot 0
    // goes, r is drawn up to 0.5. The weight is read here before the next line clears it.
    totalper -= pers[static_cast<size_t>(index)];
    pers[static_cast<size_t>(index)] = 0;
    LittlePrize prize = Grant(awards[static_cast<size_t>(index)]);
    prize.index = index;
    return prize;
}

// The picture's name decides the pay: three names are plain currency, and any other is a handbook
// entry that is recorded and also pays by rarity. Without GameData nothing is credited, though the
// prize is still filled in for the panel.
LittlePrize LittleGamePrize::Grant(const engine::SpriteRef& picture) {
    LittlePrize prize;
    prize.sprite = picture;
    prize.name = NameOf(picture);
    GameData* data = GameData::Ins();
    engine::Random& random = engine::Random::Default();
    const double magical = Gain(ProduceType::MagicalAnimal);
    const double gift = Gain(ProduceType::GiftBoxGain);
    auto love = [&](double gain) {
        prize.kind = 1;
        prize.amount = LoveFor(gain);
        if (data) data->ChangeLove(prize.amount);
    };
    auto coins = [&](double gain) {
        prize.kind = 2;
        prize.amount = CoinsFor(gain);
        if (data) data->ChangeCoin(prize.amount);
    };
    auto diamonds = [&](int amount) {
        prize.kind = 3;
        prize.amount = amount;
        if (data) data->ChangeDiamond(amount);
    };
    if (prize.name == kLove) {
        love(magical * 0.8);
    } else if (prize.name == kCoin) {
        coins(gift * 0.8);
    } else if (prize.name == kDiamond) {
        diamonds(kDiamondPrize);
    } else {
        prize.item = true;
        DataStorage* storage = DataStorage::Ins();
        if (storage) storage->AddTujianTimesByName(prize.name);
        // Without storage the entry counts as rarity 1 and pays love.
        const int rarity = storage ? storage->GetTujianRarityByName(prize.name) : 1;
        prize.stars = rarity;
        switch (rarity) {
            case 2: coins(gift * 0.1); break;
            case 5:
                // Even odds between 8 to 10 diamonds and love at half the magical gain.
                if (random.Value() < 0.5f) {
                    diamonds(std::clamp(random.Range(8, 11), 8, 10));
                } else {
                    // The random factor is drawn only when the flag is set, so under one seed the
                    // two settings use up different numbers of random values.
                    const double k = game_.randomRarity5Love ? random.Range(0.8f, 1.0f) : 1.0;
                    love(k * 0.5 * magical);
                }
                break;
            case 1:
            case 3:
            case 4: {
                // Rarity 3 with a random factor of 0.9 pays love at 0.2 x 0.9 = 0.18 of the
                // magical gain.
                const double f = rarity == 1 ? 0.05 : rarity == 3 ? 0.2 : 0.3;
                love(f * random.Range(0.8f, 1.0f) * magical);
                break;
            }
            // An unknown rarity still goes through love, so the kind and amount are set, with a
            // gain of 0.
            default: love(0); break;
        }
        // Counts handbook entries only, not currency prizes: the first goes to tujian1, a later
        // one to tujian2.
        ++tujiancount;
        if (tujiancount == 1) tujian1 = picture;
        else tujian2 = picture;
    }
    return prize;
}

}  // namespace UI
