/*
 * Turns one table row into a checked LuckyGameConfig: the constructor reads each column through
 * IntCell or FloatCell, both of which fetch it through Cell, and the first bad cell ends it with
 * an exception. LuckyGameMod::ReadTable catches that, logs it and goes on to the next row.
 */
#include "minigames/lucky/LuckyGameConfig.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace UI {

namespace Json = Plume::Data::Json;

namespace {

Json::JTokenPtr Cell(const Json::JTokenPtr& row, const char* column) {
    Json::JTokenPtr cell = (*row)[column];
    if (!cell->IsValid()) throw std::runtime_error(std::string("column \"") + column + "\" is missing");
    return cell;
}

// Both bounds are allowed values: Position, with bounds 0 and kSlots - 1, takes 0 to 4.
int32_t IntCell(const Json::JTokenPtr& row, const char* column, int32_t lo, int32_t hi) {
    Json::JTokenPtr cell = Cell(row, column);
    if (cell->Kind() != Json::JKind::Int) throw std::runtime_error(std::string("column \"") + column + "\" is not an integer");
    const int32_t value = cell->AsInt();
    if (value < lo || value > hi)
        throw std::runtime_error(std::string("column \"") + column + "\" holds " + std::to_string(value) + ", not " +
                                 std::to_string(lo) + " to " + std::to_string(hi));
    return value;
}

float FloatCell(const Json::JTokenPtr& row, const char* column) {
    Json::JTokenPtr cell = Cell(row, column);
    if (!cell->IsNumber()) throw std::runtime_error(std::string("column \"") + column + "\" is not a number");
    const float value = cell->AsFloat();
    // The finite test is needed for NaN as well, since NaN < 0 is false and would pass the second
    // test.
    if (!std::isfinite(value) || value < 0) throw std::runtime_error(std::string("column \"") + column + "\" is negative or not finite");
    return value;
}

}  // namespace

LuckyGameConfig::LuckyGameConfig(const Json::JTokenPtr& row) {
    const int32_t type = IntCell(row, "Type", 0, kItemTypeCount - 1);
    ItemType = static_cast<UI::ItemType>(type);
    if (ItemType == UI::ItemType::Chip) throw std::runtime_error("column \"Type\" is Chip, which needs an animal");
    Prob = FloatCell(row, "Probability");
    SingleValue = FloatCell(row, "Value1");
    DoubleValue = FloatCell(row, "Value2");
    TripleValue = FloatCell(row, "Value3");
    // The full int range is accepted because GetReward only asks whether the value is 0.
    CalculateWay = IntCell(row, "CalculateWay", INT32_MIN, INT32_MAX);
    Position = IntCell(row, "Position", 0, kSlots - 1);
}

}  // namespace UI
