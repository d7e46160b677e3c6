#pragma once
// One kind of animal of the "AnimalData" table. The animal module embeds the row as JSON text in
// every owned animal's record, so later table changes leave owned animals as they were.
#include <cstdint>
#include <string_view>

#include "json/JToken.h"

namespace UI {

class TableRow;

class AnimalData : public Plume::Data::Json::IToJson {
public:
    int32_t LandID = 0;  // -1: a kind of no land (the rare kinds)
    int32_t PartID = 0;
    int32_t AnimalID = 0;
    int32_t MaxAmount = 0;
    int32_t Limit = 0;   // the land's evolve level from which it is sold
    int32_t IsRare = 0;

    AnimalData() = default;
    // A table row or an embedded record; throws TableError (table "AnimalData") for a bad cell.
    explicit AnimalData(const Plume::Data::Json::JTokenPtr& row, int32_t index = 0);
    explicit AnimalData(const TableRow& row);

    Plume::Data::Json::JObjectPtr ToJson() const override;
    // Parses a record written by ToJson; throws for text that is not one.
    static AnimalData FromJson(std::string_view text);
};

}  // namespace UI
