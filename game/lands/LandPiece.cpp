/*
 * Turns a map-piece table row into a LandPiece, parsing its comma-separated item list strictly.
 */
#include "game/lands/LandPiece.h"

#include <charconv>

#include "game/lands/ShippedTable.h"

namespace UI {

LandPiece LandPiece::FromRow(const TableRow& row) {
    LandPiece piece;
    piece.LandArea = row.Int("LandID");
    piece.LandPart = row.Int("PartID");
    const std::string items = row.Text("ItemID");
    // LandItem stays unset here, which is how a piece without items is told from one with a list.
    if (items.empty()) return piece;
    std::vector<int32_t> numbers;
    std::string_view rest(items);
    while (true) {
        const auto comma = rest.find(',');
        std::string_view part = rest.substr(0, comma);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        int32_t number = 0;
        // The number must fill the whole trimmed part: "3, 12" gives 3 and 12, while "3,", "3,,4"
        // and "3x" are rejected.
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), number);
        if (part.empty() || error != std::errc() || end != part.data() + part.size())
            row.Fail("ItemID", "\"" + items + "\" is not a list of item numbers");
        numbers.push_back(number);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    piece.LandItem = std::move(numbers);
    return piece;
}

}  // namespace UI
