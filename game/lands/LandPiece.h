#pragma once
// One piece of a land's map: the part of its area it lies in and, for a piece that upgrades reveal,
// the numbers of the map items it shows. A piece without items reveals the part's land objects and
// is revealed by an evolve.
#include <cstdint>
#include <optional>
#include <vector>

namespace UI {

class TableRow;

struct LandPiece {
    int32_t LandArea = 0;
    int32_t LandPart = 0;
    std::optional<std::vector<int32_t>> LandItem;

    // A "LandLimit" row: "LandID", "PartID" and "ItemID" (numbers joined by ",", "" for none).
    static LandPiece FromRow(const TableRow& row);
};

}  // namespace UI
