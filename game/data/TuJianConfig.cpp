/*
 * Builds a handbook task from one JSON row, splitting its Content text into numbers and refusing
 * the whole row when a piece is malformed.
 */
#include "game/data/TuJianConfig.h"

#include <charconv>
#include <stdexcept>

namespace UI {

TuJianTaskConfig::TuJianTaskConfig(const Plume::Data::Json::JTokenPtr& row)
    : No((*row)["No"]->AsInt()),
      Name((*row)["Name"]->AsString()),
      Content(ParseContent((*row)["Content"]->AsString())),
      ReWard((*row)["ReWard"]->AsString()),
      ReWardType((*row)["ReWardType"]->AsInt()),
      ReWardContent((*row)["ReWardContent"]->AsInt()),
      ReWardRange((*row)["ReWardRange"]->AsFloat()) {}

std::vector<int32_t> TuJianTaskConfig::ParseContent(const std::string& text) {
    std::vector<int32_t> numbers;
    size_t start = 0;
    // The <= also visits an empty last piece, so "" and "5_" throw, while "10001_3" gives 10001
    // and 3.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('_', start), text.size());
        const std::string_view piece(text.data() + start, end - start);
        int32_t value = 0;
        auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // from_chars stops at the first character it cannot use, so "12x" is caught by ptr falling
        // short of the end.
        if (piece.empty() || ec != std::errc() || ptr != piece.data() + piece.size())
            throw std::runtime_error("\"Content\" holds \"" + std::string(piece) + "\", not a 32-bit integer");
        numbers.push_back(value);
        start = end + 1;
    }
    return numbers;
}

}  // namespace UI
