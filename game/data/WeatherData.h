#pragma once
// The weather table: per season and time of day, the chance of each weather. The game data fills it
// when it loads; the weather controller reads it.
#include <vector>

#include "json/JToken.h"

namespace UI {

class WeatherData {
public:
    // One row of the "WeatherData" table.
    void AddData(const Plume::Data::Json::JTokenPtr& row) { rows_.push_back(row); }
    const std::vector<Plume::Data::Json::JTokenPtr>& Rows() const { return rows_; }

private:
    std::vector<Plume::Data::Json::JTokenPtr> rows_;
};

}  // namespace UI
