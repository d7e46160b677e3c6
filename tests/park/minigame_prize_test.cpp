// The prize stage of the world mini-games on a booted game: the sources built from the handbook's
// buckets (nothing collected, ten entries moved), the row with empty sources, the draw over the
// weights left, the grant of each kind of prize, and the handbook flight of item prizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "engine/math/Random.h"
#include "game/data/DataStorage.h"
#include "game/data/GameData.h"
#include "game/data/TuJianConfig.h"
#include "game/lands/LandMod.h"
#include "game/produce/ProduceMod.h"
#include "minigames/points/LittleGamePrize.h"
#include "support/GameTest.h"
#include "support/SavedGame.h"

using UI::LittleGamePrize;
using UI::LittlePrize;
using UI::LittlePrizeGame;

namespace {

engine::SpriteRef Picture(const std::string& name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    return sprite;
}

class MinigamePrize : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        testing_support::SavedGame(dataDir()).GuideDone().LandEvolve(0, 3).Commit();
        BootToBoard();
    }
    static UI::DataStorage& Storage() { return *UI::DataStorage::Ins(); }
    static UI::GameData& Data() { return *UI::GameData::Ins(); }
    static std::vector<UI::TuJianDataPtr> Category(int category) { return Storage().GetTuJianDatasbyType(category); }
    static int Times(const std::string& name) {
        for (int c = 0; c < 6; ++c)
            for (const auto& entry : Category(c))
                if (entry->config->name == name) return entry->getTimes;
        return -1;
    }
    // The first entry of a category with the rarity.
    static std::string NameOfRarity(int category, int rarity) {
        for (const auto& entry : Category(category))
            if (entry->config->rarity == rarity) return entry->config->name;
        return {};
    }
};

TEST_F(MinigamePrize, TheSourcesComeFromTheHandbooksBuckets) {
    // Nothing collected: each category's collected bucket takes its first never-collected entry,
    // so prize 0 is an item the player never had.
    LittleGamePrize flip(LittlePrizeGame{{0, 1}, true});
    flip.BuildSources();
    ASSERT_EQ(flip.main4.size(), 2u) << "one from the fruit, one from the vegetables";
    EXPECT_EQ(Times(flip.main4[0]->name), 0);
    EXPECT_FALSE(flip.main1.empty());
    for (const auto& picture : flip.main2) EXPECT_EQ(Storage().GetTujianRarityByName(picture->name), 5);

    // All but three of the insects of rarity 4 or less collected: ten collected ones move into the
    // never-collected source.
    std::vector<UI::TuJianDataPtr> insects = Category(2);
    int common = 0;
    for (const auto& entry : insects) common += entry->config->rarity <= 4;
    int left = 3;
    for (auto it = insects.rbegin(); it != insects.rend(); ++it) {
        if ((*it)->config->rarity > 4) continue;
        if (left > 0) {
            --left;
            continue;
        }
        (*it)->getTimes = 1;
    }
    LittleGamePrize bugs(LittlePrizeGame{{2}, false});
    bugs.BuildSources();
    ASSERT_GE(common - 3, 10) << "the shipped insects allow the case";
    EXPECT_EQ(bugs.main1.size(), 13u);
    EXPECT_EQ(bugs.main4.size(), static_cast<size_t>(common - 3 - 10));
}

TEST_F(MinigamePrize, TheRowIsAlwaysWhole) {
    const auto a = Picture("a"), b = Picture("b"), c = Picture("c"), d = Picture("d");
    const auto love = Picture(LittleGamePrize::kLove), coin = Picture(LittleGamePrize::kCoin),
               diamond = Picture(LittleGamePrize::kDiamond);
    struct Case {
        const char* name;
        std::vector<engine::SpriteRef> main1, main2, main4;
    } cases[] = {
        {"every source full", {a, b}, {c}, {d}},
        {"no rarity 5 and nothing collected", {a}, {}, {}},
        {"collected items only", {}, {}, {d}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        for (int seed = 0; seed < 8; ++seed) {
            engine::Random::Default().Seed(static_cast<uint32_t>(seed));
            LittleGamePrize prize;
            prize.main1 = k.main1;
            prize.main2 = k.main2;
            prize.main4 = k.main4;
            prize.main3 = {love, coin, diamond};
            prize.BuildRow();
            std::set<const engine::Sprite*> distinct;
            for (const auto& p : prize.awards) distinct.insert(p.get());
            EXPECT_EQ(distinct.size(), 4u);
            EXPECT_EQ(distinct.count(nullptr), 0u);
            if (!k.main4.empty()) {
                EXPECT_EQ(prize.awards[0], k.main4[0]);
            }
            if (!k.main2.empty()) {
                EXPECT_EQ(prize.awards[3], k.main2[0]);
            }
        }
    }
    // Shuffling swaps only different pictures: one picture throughout stays as it is.
    std::vector<engine::SpriteRef> same{a, a, a};
    LittleGamePrize::Shuffle(same);
    EXPECT_EQ(same, (std::vector<engine::SpriteRef>{a, a, a}));
}

TEST_F(MinigamePrize, TheDrawWalksTheWeightsLeft) {
    LittleGamePrize prize;
    struct Case {
        float r;
        int index;
    } firsts[] = {{0, 0}, {0.5f, 0}, {0.6f, 1}, {0.73f, 1}, {0.97f, 2}, {0.99f, 3}, {1.2f, 3}};
    for (const Case& c : firsts) EXPECT_EQ(prize.Pick(c.r), c.index) << "r = " << c.r;
    // Prize 0 taken: the second draw covers 0 to 0.5 and never takes it again.
    prize.pers[0] = 0;
    prize.totalper = 0.5f;
    for (float r : {0.0f, 0.2f, 0.24f, 0.25f, 0.48f, 0.5f}) EXPECT_NE(prize.Pick(r), 0) << "r = " << r;
    EXPECT_EQ(prize.Pick(0.1f), 1);
    EXPECT_EQ(prize.Pick(0.3f), 2);
    EXPECT_EQ(prize.Pick(0.49f), 3);

    // Two draws take two different prizes and leave their weights out.
    LittleGamePrize game;
    game.main3 = {Picture(LittleGamePrize::kLove), Picture(LittleGamePrize::kCoin), Picture(LittleGamePrize::kDiamond)};
    game.BuildRow();
    const LittlePrize one = game.Draw();
    const LittlePrize two = game.Draw();
    EXPECT_NE(one.index, two.index);
    EXPECT_EQ(game.pers[static_cast<size_t>(one.index)], 0);
    EXPECT_NEAR(game.totalper, 1 - LittleGamePrize::kWeights[one.index] - LittleGamePrize::kWeights[two.index], 1e-5);
}

TEST_F(MinigamePrize, EachPrizePaysByItsKindAndItemsFlyToTheHandbook) {
    const double magical = UI::ProduceMod::GetFinalGain(UI::ProduceType::MagicalAnimal, true);
    const double gift = UI::ProduceMod::GetFinalGain(UI::ProduceType::GiftBoxGain, true);
    const int64_t loveSeconds = static_cast<int64_t>((Storage().LoveTreasureBoxReward + 1) * 3000);
    LittleGamePrize prize(LittlePrizeGame{{2}, false});

    const int diamonds = Data().TotalDiamond();
    LittlePrize got = prize.Grant(Picture(LittleGamePrize::kDiamond));
    EXPECT_EQ(Data().TotalDiamond(), diamonds + 20);
    EXPECT_EQ(got.kind, 3);
    EXPECT_EQ(got.stars, 1);
    EXPECT_FALSE(got.item);

    const UI::BigInteger coins = Data().TotalCoin();
    got = prize.Grant(Picture(LittleGamePrize::kCoin));
    EXPECT_EQ(got.amount, UI::LandMod::Ins()->GetEarningByTime(1200, gift * 0.8));
    EXPECT_EQ(Data().TotalCoin(), coins + got.amount);
    EXPECT_EQ(got.kind, 2);

    got = prize.Grant(Picture(LittleGamePrize::kLove));
    EXPECT_EQ(got.amount, Data().GetLoveByTime(loveSeconds, magical * 0.8));
    EXPECT_EQ(got.kind, 1);
    EXPECT_EQ(prize.tujiancount, 0) << "currency prizes do not fly";

    // A rarity-5 insect: 8 to 10 diamonds, or love at exactly half the magical gain (k = 1 here).
    const std::string rare = NameOfRarity(2, 5);
    ASSERT_FALSE(rare.empty());
    bool sawDiamonds = false, sawLove = false;
    for (int seed = 0; seed < 12; ++seed) {
        engine::Random::Default().Seed(static_cast<uint32_t>(seed));
        got = prize.Grant(Picture(rare));
        EXPECT_EQ(got.stars, 5);
        if (got.kind == 3) {
            sawDiamonds = true;
            EXPECT_GE(got.amount, UI::BigInteger(8));
            EXPECT_LE(got.amount, UI::BigInteger(10));
        } else {
            sawLove = true;
            EXPECT_EQ(got.amount, Data().GetLoveByTime(loveSeconds, 0.5 * magical));
        }
    }
    EXPECT_TRUE(sawDiamonds && sawLove);
    EXPECT_GT(Times(rare), 0) << "the item entered the handbook";

    // An item the handbook does not know: paid as rarity 1, not collected, yet it flies.
    LittleGamePrize fresh(LittlePrizeGame{{2}, false});
    const UI::BigInteger love = Data().TotalLove();
    const auto stranger = Picture("no_such_item");
    got = fresh.Grant(stranger);
    EXPECT_EQ(got.stars, 1);
    EXPECT_EQ(got.kind, 1);
    EXPECT_GT(Data().TotalLove(), love - UI::BigInteger(1));
    const std::string common = NameOfRarity(2, 2);
    got = fresh.Grant(Picture(common));
    EXPECT_EQ(got.kind, 2) << "rarity 2 pays coins";
    EXPECT_EQ(got.amount, UI::LandMod::Ins()->GetEarningByTime(1200, gift * 0.1));
    EXPECT_EQ(fresh.tujiancount, 2);
    EXPECT_EQ(fresh.tujian1, stranger);
    ASSERT_TRUE(fresh.tujian2);
    EXPECT_EQ(fresh.tujian2->name, common);
}

}  // namespace
