/*
 * Converts an animal kind between a table row and JSON. Both directions use the same six keys, so
 * a record written by ToJson can be read back by FromJson.
 */
#include "game/lands/AnimalData.h"

#include "game/lands/ShippedTable.h"

namespace UI {

using Plume::Data::Json::JInt;
using Plume::Data::Json::JObject;

AnimalData::AnimalData(const TableRow& row)
    : LandID(row.Int("LandID")),
      PartID(row.Int("PartID")),
      AnimalID(row.Int("AnimalID")),
      MaxAmount(row.Int("MaxAmount")),
      Limit(row.Int("Limit")),
      IsRare(row.Int("IsRare")) {}

// Wrapping the token in a TableRow sends embedded records through the same cell reading as table
// rows. FromJson leaves the index at 0.
AnimalData::AnimalData(const Plume::Data::Json::JTokenPtr& row, int32_t index)
    : AnimalData(TableRow("AnimalData", index, row)) {}

Plume::Data::Json::JObjectPtr AnimalData::ToJson() const {
    auto json = JObject::New();
    json->Add("LandID", JInt::New(LandID));
    json->Add("PartID", JInt::New(PartID));
    json->Add("AnimalID", JInt::New(AnimalID));
    json->Add("MaxAmount", JInt::New(MaxAmount));
    json->Add("Limit", JInt::New(Limit));
    json->Add("IsRare", JInt::New(IsRare));
    return json;
}

AnimalData AnimalData::FromJson(std::string_view text) {
    return AnimalData(Plume::Data::Json::JToken::Parse(text));
}

}  // namespace UI
