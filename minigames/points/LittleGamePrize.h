#pragma once
// The prize stage both world mini-games end in: four covered prizes built from the handbook's
// entries of the game's categories (never collected, rarity 5, the template's currency pictures,
// collected), a weighted draw over those not yet taken, and the grant of what was drawn. A video
// after the first prize allows one more draw; a game pays two prizes at most.
//
// Every draw goes through engine::Random::Default(), so one seed gives one row and one pay.
#include <array>
#include <string>
#include <vector>

#include "engine/resources/Sprite.h"
#include "game/data/BigInteger.h"

namespace UI {

// What tells the two games' prize stages apart.
struct LittlePrizeGame {
    std::vector<int> categories;  // handbook categories, their buckets merged in this order
    bool randomRarity5Love = false;  // the rarity-5 love's k: a random 0.8..1 (flip cards) or 1
};

// One drawn prize, as the prize panel shows it.
struct LittlePrize {
    int index = -1;  // 0..3 in the row
    std::string name;
    engine::SpriteRef sprite;
    int stars = 1;
    int kind = 1;  // the currency shown: 1 love, 2 coin, 3 diamond
    BigInteger amount;
    bool item = false;
};

class LittleGamePrize {
public:
    static constexpr float kWeights[4] = {0.5f, 0.24f, 0.24f, 0.02f};
    static constexpr int kSecondsPerLoveBox = 3000;
    static constexpr int64_t kCoinSeconds = 1200;
    static constexpr int kDiamondPrize = 20;
    static inline const std::string kLove = "i_love1";
    static inline const std::string kCoin = "i_coin1";
    static inline const std::string kDiamond = "i_diamond1";

    std::vector<engine::SpriteRef> main1, main2, main3, main4;
    std::vector<float> pers{kWeights[0], kWeights[1], kWeights[2], kWeights[3]};
    float totalper = 1;
    int tujiancount = 0;
    engine::SpriteRef tujian1, tujian2;
    // The row, prizes 0 to 3.
    std::array<engine::SpriteRef, 4> awards{};

    explicit LittleGamePrize(LittlePrizeGame game = {}) : game_(std::move(game)) {}

    // main1, main2 and main4 from the handbook (main3 is the template's).
    void BuildSources();
    // Swaps only different pictures, so a run of one picture keeps its place.
    static void Shuffle(std::vector<engine::SpriteRef>& pictures);
    void ShuffleSources();
    // The row from the sources, with two coin flips. A prize its source cannot supply takes the first
    // picture not yet in the row from main3, main1, main4, main2.
    void BuildRow();
    // The prize a draw of r in [0, totalper] takes (the last untaken one when rounding leaves r
    // over); -1 when every prize was taken.
    int Pick(float r) const;
    // Draws, takes (its weight leaves the total) and grants one prize.
    LittlePrize Draw();
    // Grants the picture as the prize table says and fills in what the panel shows.
    LittlePrize Grant(const engine::SpriteRef& picture);

    static std::string NameOf(const engine::SpriteRef& picture) { return picture ? picture->name : std::string(); }

private:
    LittlePrizeGame game_;
};

}  // namespace UI
