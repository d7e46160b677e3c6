/*
 * Turns JSON table rows into fishing records and draws a star rating by weight. The constructors
 * read their cells through the helpers below, which throw on the first bad cell, so a row that
 * fails leaves no record behind. GetStarByRandom works on the weights that the FishRateData
 * constructor has checked to be non-negative.
 */
#include "minigames/fishing/FishData.h"

#include <charconv>
#include <stdexcept>

#include "engine/math/Random.h"

namespace UI {

namespace Json = Plume::Data::Json;

namespace {

Json::JTokenPtr Cell(const Json::JTokenPtr& row, const char* column) {
    Json::JTokenPtr cell = (*row)[column];
    if (!cell->IsValid()) throw std::runtime_error(std::string("column \"") + column + "\" is missing");
    return cell;
}

int32_t IntCell(const Json::JTokenPtr& row, const char* column) {
    Json::JTokenPtr cell = Cell(row, column);
    const auto kind = cell->Kind();
    // Only the Int kind passes: a float cell is refused rather than converted, while FloatCell
    // takes any kind that counts as a number.
    if (kind != Json::JKind::Int) throw std::runtime_error(std::string("column \"") + column + "\" is not an integer");
    return cell->AsInt();
}

float FloatCell(const Json::JTokenPtr& row, const char* column) {
    Json::JTokenPtr cell = Cell(row, column);
    if (!cell->IsNumber()) throw std::runtime_error(std::string("column \"") + column + "\" is not a number");
    return cell->AsFloat();
}

// Both bounds are inclusive. Enum columns pass through here before their cast, so a FishType of 3
// throws instead of becoming a value without an enumerator.
int32_t InRange(int32_t value, int32_t lo, int32_t hi, const char* column) {
    if (value < lo || value > hi)
        throw std::runtime_error(std::string("column \"") + column + "\" holds " + std::to_string(value) + ", not " +
                                 std::to_string(lo) + " to " + std::to_string(hi));
    return value;
}

}  // namespace

FishData::FishData(const Json::JTokenPtr& row) {
    ID = IntCell(row, "ID");
    FishType = static_cast<UI::FishType>(InRange(IntCell(row, "FishType"), 0, 2, "FishType"));
    Rare = InRange(IntCell(row, "Rare"), 1, FishRateData::kStars, "Rare");
    AwardType = static_cast<UI::AwardType>(InRange(IntCell(row, "AwardType"), 0, 3, "AwardType"));
    MinLength = FloatCell(row, "MinLength");
    MaxLength = FloatCell(row, "MaxLength");
    // The negated comparison also rejects NaN. Equal lengths fail here, whereas equal values pass
    // the check below.
    if (!(MaxLength > MinLength)) throw std::runtime_error("\"MaxLength\" is not above \"MinLength\"");
    MinValue = FloatCell(row, "MinValue");
    MaxValue = FloatCell(row, "MaxValue");
    if (!(MaxValue >= MinValue)) throw std::runtime_error("\"MaxValue\" is below \"MinValue\"");
    WheGol = IntCell(row, "WheGol") == 1;
    Json::JTokenPtr text = Cell(row, "FishName");
    if (!text->IsString() || text->AsString().empty()) throw std::runtime_error("column \"FishName\" is not a text");
    name = text->AsString();
}

FishRateData::FishRateData(const Json::JTokenPtr& row) {
    ThrowType = static_cast<UI::ThrowType>(InRange(IntCell(row, "Type"), 0, 1, "Type"));
    for (int k = 1; k <= kStars; ++k) {
        const std::string column = "Star" + std::to_string(k);
        const int32_t w = IntCell(row, column.c_str());
        if (w < 0) throw std::runtime_error("column \"" + column + "\" is negative");
        weights.push_back(w);
    }
}

int32_t FishRateData::GetStarByRandom() const {
    int64_t sum = 0;
    for (int32_t w : weights) sum += w;
    const int64_t r = sum > 0 ? engine::Random::Default().Range(0, static_cast<int>(sum)) : 0;
    int64_t b = 0;
    // Each weight covers an interval starting at b. With weights 2, 0, 3 an r of 1 gives star 1
    // and an r of 2 gives star 3; the empty interval of star 2 can't match.
    for (size_t k = 0; k < weights.size(); ++k) {
        if (b <= r && r < b + weights[k]) return static_cast<int32_t>(k + 1);
        b += weights[k];
    }
    // Reached when the weights are all zero or the list is empty, since no interval then holds r.
    return 1;
}

LandFishData::LandFishData(const Json::JTokenPtr& row) {
    MapArea = IntCell(row, "ID");
    Json::JTokenPtr text = Cell(row, "FishIds");
    if (!text->IsString()) throw std::runtime_error("column \"FishIds\" is not a text");
    const std::string ids = text->AsString();
    size_t start = 0;
    // The <= keeps an empty last part in play: "3,7" yields two ids, but "3," or an empty text
    // reaches the check below with an empty part and throws.
    while (start <= ids.size()) {
        const size_t comma = std::min(ids.find(',', start), ids.size());
        const std::string_view part(ids.data() + start, comma - start);
        int32_t id = 0;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), id);
        // Requiring end at the part's end rejects "12x"; " 7" fails too, as from_chars skips no
        // white space.
        if (part.empty() || ec != std::errc() || end != part.data() + part.size())
            throw std::runtime_error("column \"FishIds\" holds \"" + std::string(part) + "\", not a fish id");
        FishIds.push_back(id);
        start = comma + 1;
    }
}

}  // namespace UI
