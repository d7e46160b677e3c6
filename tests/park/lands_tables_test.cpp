// The land tables' formulas and checks: payouts, costs, evolve factors, map pieces and the faults a
// shipped table can hold, on small tables written here.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/services/Log.h"
#include "foundation/localization/Localization.h"
#include "game/lands/AnimalData.h"
#include "game/lands/EconomyMath.h"
#include "game/lands/EvolveData.h"
#include "game/lands/LandData.h"
#include "game/lands/LandPiece.h"
#include "game/lands/ShippedTable.h"
#include "json/JToken.h"

using namespace UI;
using Plume::Data::Json::JToken;
using Plume::Data::Json::JTokenPtr;

namespace {

// One land row with the given cells replaced ("EarningP2": 0.05 and so on, as JSON text).
std::string LandRow(const std::string& overrides = "") {
    // The object is left open here, so overrides can be appended as further members before the
    // closing brace. The override text must therefore be bare members without braces or a leading
    // comma.
    std::string row = R"({"ID": 0, "EarningInterval": 5, "UnlockCost": "100", "EarningP1": "10", "EarningP2": 0.05,)"
                      R"( "UpgradeCostP1": "20", "UpgradeCostP2": 0.1)";
    if (!overrides.empty()) row += ", " + overrides;
    return row + "}";
}
// JSON objects keep the last of two equal keys, so an override wins.
JTokenPtr Row(const std::string& overrides = "") { return JToken::Parse(LandRow(overrides)); }

// Two evolve levels for land 0: factor 1.5 at level 1, then 2; costs 1000 and 0.
JTokenPtr Evolve() {
    return JToken::Parse(R"([{"Land_Cost_0": "1000", "Land_EarningP_0": 1.5},
                             {"Land_Cost_0": "0", "Land_EarningP_0": 2.0}])");
}

// The tables' exponents are read as floats, and 0.05f as a double is slightly above 0.05. Expected
// values need the same widened number, or a product close to a whole could truncate differently.
double Widened(float f) { return static_cast<double>(f); }

}  // namespace

// With the numbers put in, 10 × e^0.05 × 1.5 is 15.77, so the base is 15 and the payout 30.
// Doubling before truncating would give 31, which is why the order matters.
TEST(LandTables, PayoutAtLevelOneIsTwiceTheTruncatedBase) {
    const LandData land(Row(), Evolve());
    // trunc(10 × e^(1 × 0.05f) × 1.5) × 2: the exponent is the reader's float, widened.
    const double base = 10 * std::exp(Widened(0.05f)) * 1.5;
    EXPECT_EQ(land.Earning(1), BigInteger(static_cast<long long>(base) * 2));
    EXPECT_EQ(land.Earning(1), BigInteger(30));
    EXPECT_EQ(LandData::CalculateVal(10, Widened(0.05f), 3), 10 * std::exp(3 * Widened(0.05f)));
}

// The cost uses the present level, 20 × e^1 = 54.4 and so 54, while the next payout uses level 11:
// trunc(25.998) × 2 = 50. The next evolve multiplies both factors, 1.5 × 2 = 3, and gives
// trunc(49.46) × 2 = 98.
TEST(LandTables, DerivedValuesFollowLevelAndEvolve) {
    LandData land(Row(), Evolve());
    land.SetData(10, 1);
    EXPECT_EQ(land.UpgradeCost, BigInteger(static_cast<long long>(20 * std::exp(10 * Widened(0.1f)))));
    EXPECT_EQ(land.NextLevelEarning(), BigInteger(static_cast<long long>(10 * std::exp(11 * Widened(0.05f)) * 1.5) * 2));
    EXPECT_EQ(land.NextEvolveEarning(), BigInteger(static_cast<long long>(10 * std::exp(10 * Widened(0.05f)) * 3.0) * 2));
    EXPECT_EQ(land.EvolveCost(), BigInteger(1000));
    // At the top evolve level the factor is clamped: the next evolve shows the payout of now.
    land.SetData(10, 2);
    EXPECT_EQ(land.NextEvolveEarning(), land.Earning(1));
    EXPECT_EQ(land.EvolveCost(), BigInteger(0));
    EXPECT_DOUBLE_EQ(land.GetEvolveRate(2) / land.GetEvolveRate(1), 2.0);
    EXPECT_DOUBLE_EQ(land.GetEvolveRate(0), 1.0);  // below level 1: no factor
}

TEST(LandTables, TextNumbersReadTheSameInEveryLanguage) {
    using Plume::Localization::LanguageEnum;
    using Plume::Localization::Localization;
    // The text is parsed when the row is built, so the land is made inside the loop, after the
    // language is set. A reader that took the point for a group separator would see 15 and 25.
    for (const LanguageEnum language : {LanguageEnum::zh, LanguageEnum::en}) {
        Localization::SetLanguage(language);
        const LandData land(Row(R"("EarningP1": "1.5", "EarningP2": 0.0, "UpgradeCostP1": "2.5", "UpgradeCostP2": 0.0)"),
                            Evolve());
        // trunc(1.5 × 1.5) × 2 = 4; trunc(2.5) = 2.
        EXPECT_EQ(land.Earning(1), BigInteger(4));
        EXPECT_EQ(land.UpgradeCost, BigInteger(2));
    }
}

// The unlock cost has 41 digits and must be read digit by digit, since a double would round it.
// Payouts do pass through a double, and the doubling happens afterwards in the big integer.
TEST(LandTables, HugeNumbersStayExact) {
    const LandData land(Row(R"("UnlockCost": "10000000000000000000000000000000000000000")"), Evolve());
    EXPECT_EQ(land.UnlockCost, BigInteger::Pow10(40));
    // A payout past 2^63 is truncated straight into the big integer, not through 64 bits.
    LandData rich(Row(R"("EarningP1": "1e30", "EarningP2": 0.0)"), Evolve());
    const BigInteger expected = BigInteger::FromDouble(1e30 * 1.5) * BigInteger(2);
    EXPECT_EQ(rich.Earning(1), expected);
    EXPECT_GT(rich.Earning(1), BigInteger(std::numeric_limits<long long>::max()));
    EXPECT_EQ(EconomyMath::ToInteger(1e20), BigInteger::Pow10(20));
}

TEST(LandTables, NonFiniteAmountsAreCheckedAndLoggedOnce) {
    // Each kind of bad amount is logged once per process, so what was already logged has to be
    // forgotten first, or an earlier test could leave the counts below at 0. Infinity and a
    // negative amount are each passed twice to show that the second stays silent.
    EconomyMath::ResetLogged();
    engine::LogCapture log;
    const BigInteger top = EconomyMath::ToInteger(std::numeric_limits<double>::infinity());
    EXPECT_EQ(top, BigInteger::FromDouble(std::numeric_limits<double>::max()));
    EXPECT_EQ(EconomyMath::ToInteger(std::numeric_limits<double>::infinity()), top);
    EXPECT_EQ(EconomyMath::ToInteger(std::nan("")), BigInteger(0));
    EXPECT_EQ(EconomyMath::ToInteger(-5.5), BigInteger(0));
    EXPECT_EQ(EconomyMath::ToInteger(-7.0), BigInteger(0));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "overflowed"), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "not a number"), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "negative"), 1u);
    // A runaway curve saturates instead of paying nothing.
    LandData land(Row(R"("EarningP2": 100.0)"), Evolve());
    // The exponent is 100 × 100 = 10000, far beyond the 709 or so at which e^x leaves the range of
    // a double. The infinity becomes the largest double, which is then doubled as a big integer.
    land.SetData(100, 1);
    EXPECT_EQ(land.Earning(1), top * BigInteger(2));
}

TEST(LandTables, UpgradeLimitsComeFromTheEvolvePieceOfTheSamePart) {
    LandData land(Row(), Evolve());
    // The level in the row is fixed at 1 because the key given to SetLimit decides where the piece
    // goes. An empty item list makes an evolve piece, keyed by evolve level; a list with items
    // makes a level piece.
    auto piece = [](int part, const char* items) {
        const TableRow row("LandLimit", 0,
                           JToken::Parse(std::string(R"({"LandID": 0, "PartID": )") + std::to_string(part) +
                                         R"(, "ItemID": ")" + items + R"(", "Level": 1})"));
        return LandPiece::FromRow(row);
    };
    land.SetLimit(1, piece(0, ""));
    land.SetLimit(2, piece(1, ""));
    land.SetLimit(3, piece(1, ""));  // a later evolve piece of part 1 does not decide
    land.SetLimit(5, piece(0, "1,2"));
    land.SetLimit(10, piece(1, "3"));
    land.SetLimit(12, piece(4, "4"));
    // Level 10 lies in part 1, which evolve levels 2 and 3 both name, and the lower one, 2, is the
    // limit. A limit of 0 means that no evolve level is asked for.
    struct Case {
        int level;
        int limit;
    } cases[] = {{5, 1}, {10, 2}, {12, 0} /* no evolve piece in part 4 */, {7, 0} /* no piece */};
    for (const Case& c : cases) EXPECT_EQ(land.UpgradeLimit(c.level), c.limit) << "level " << c.level;

    ASSERT_TRUE(land.UpgradePiece(5));
    EXPECT_EQ(*land.UpgradePiece(5)->LandItem, (std::vector<int32_t>{1, 2}));
    ASSERT_TRUE(land.EvolveLandPiece(2));
    EXPECT_FALSE(land.EvolveLandPiece(2)->LandItem);
    // Level 10 and evolve level 2 are both included. Evolve piece 3 and level piece 12 lie above
    // them and stay out.
    const auto pieces = land.GetPieces(10, 2);
    ASSERT_EQ(pieces.size(), 4u);  // evolve pieces 1, 2, then level pieces 5, 10
    EXPECT_EQ(pieces[1].LandPart, 1);
    EXPECT_TRUE(pieces[2].LandItem);
}

TEST(LandTables, ASecondPieceUnderTheSameKeyIsLoggedAndDropped) {
    // Both rows have items and level 4, so they compete for the same key among the level pieces.
    // The first one stays, in part 2, and the warning names land 0 and level 4.
    LandData land(Row(), Evolve());
    const TableRow first("LandLimit", 0, JToken::Parse(R"({"LandID": 0, "PartID": 2, "ItemID": "7", "Level": 4})"));
    const TableRow second("LandLimit", 1, JToken::Parse(R"({"LandID": 0, "PartID": 3, "ItemID": "8", "Level": 4})"));
    engine::LogCapture log;
    land.SetLimit(4, LandPiece::FromRow(first));
    land.SetLimit(4, LandPiece::FromRow(second));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "0 4 "), 1u);
    EXPECT_EQ(land.UpgradePiece(4)->LandPart, 2);
}

// The text is compared as a whole, so the order of the members counts as well as their values. The
// land id of -1 must come through unchanged, since it marks kinds that belong to no single land.
TEST(LandTables, AnimalRowsRoundTrip) {
    const AnimalData kind(JToken::Parse(R"({"LandID": -1, "PartID": 0, "AnimalID": 1045, "MaxAmount": 1, "Limit": 1, "IsRare": 1})"));
    const AnimalData back = AnimalData::FromJson(kind.ToJson()->ToString());
    EXPECT_EQ(back.LandID, -1);
    EXPECT_EQ(back.AnimalID, 1045);
    EXPECT_EQ(back.IsRare, 1);
    EXPECT_EQ(kind.ToJson()->ToString(),
              R"({"LandID":-1,"PartID":0,"AnimalID":1045,"MaxAmount":1,"Limit":1,"IsRare":1})");
}

// Each bad cell fails the load with the table, row and column in the message.
TEST(LandTables, BadCellsFailWithTheirPlace) {
    // Costs must be text in plain decimal digits, so "1e5" is refused there, and the P2 columns
    // must be numbers and not text. The last row lacks nearly everything, and the id has to be the
    // column it reports.
    struct Case {
        const char* what;
        std::string row;
        const char* column;
    } cases[] = {
        {"interval 0", LandRow(R"("EarningInterval": 0)"), "EarningInterval"},
        {"cost as a number", LandRow(R"("UnlockCost": 100)"), "UnlockCost"},
        {"cost not decimal", LandRow(R"("UnlockCost": "1e5")"), "UnlockCost"},
        {"negative cost", LandRow(R"("UnlockCost": "-1")"), "UnlockCost"},
        {"p1 of 0", LandRow(R"("EarningP1": "0")"), "EarningP1"},
        {"p1 not a number", LandRow(R"("EarningP1": "1,5")"), "EarningP1"},
        {"cost p1 negative", LandRow(R"("UpgradeCostP1": "-3")"), "UpgradeCostP1"},
        {"p2 as text", LandRow(R"("EarningP2": "0.05")"), "EarningP2"},
        {"missing id", R"({"EarningInterval": 5})", "ID"},
    };
    for (const Case& c : cases) {
        try {
            // The 3 is the row number for messages; a value other than 0 shows that it is passed
            // on and not left at a default. Only a TableError is caught, so another kind of
            // exception also fails the test.
            LandData land(JToken::Parse(c.row), Evolve(), 3);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const TableError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("\"LandData\" row 3"), std::string::npos) << c.what << ": " << message;
            // The column is searched with its quotes, so a short name such as ID cannot be found
            // inside a longer one.
            EXPECT_NE(message.find(std::string("\"") + c.column + "\""), std::string::npos) << c.what << ": " << message;
        }
    }
}

TEST(LandTables, BadEvolveTablesFail) {
    // A cost of 0 is allowed, as the top row needs it, but a factor of 0 is not: factors multiply
    // up, so a single zero would wipe out the payout of that level and those after it.
    struct Case {
        const char* what;
        const char* table;
        const char* fragment;
    } cases[] = {
        {"no rows", "[]", "has no rows"},
        {"not an array", "{}", "is not an array"},
        {"factor column missing", R"([{"Land_Cost_0": "10"}])", "\"Land_EarningP_0\""},
        {"cost column missing", R"([{"Land_EarningP_0": 1.0}])", "\"Land_Cost_0\""},
        {"factor of 0", R"([{"Land_Cost_0": "10", "Land_EarningP_0": 0.0}])", "must be above 0"},
        {"negative love", R"([{"Land_Cost_0": "-10", "Land_EarningP_0": 1.0}])", "is negative"},
    };
    for (const Case& c : cases) {
        try {
            EvolveData data(JToken::Parse(c.table), 0);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const TableError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << c.what << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("LandEvolve"), std::string::npos) << c.what;
        }
    }
}

TEST(LandTables, ItemListsMustBeNumbers) {
    // One bad entry refuses the whole list; the 1 before it is not kept. An empty text is no fault
    // but means no items, which is how evolve pieces are written.
    const TableRow row("LandLimit", 6, JToken::Parse(R"({"LandID": 0, "PartID": 1, "ItemID": "1,x", "Level": 3})"));
    EXPECT_THROW(LandPiece::FromRow(row), TableError);
    const TableRow empty("LandLimit", 6, JToken::Parse(R"({"LandID": 0, "PartID": 1, "ItemID": "", "Level": 3})"));
    EXPECT_FALSE(LandPiece::FromRow(empty).LandItem);
}
