#pragma once
// The weather table: per season and time of day, the chance of each weather. The game data fills it
// when it loads; the weather controller reads it. Row 2 × (season - 1) + phase (0 day, 1 night).
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "json/JToken.h"

namespace UI {

class WeatherData {
public:
    // The chances of fog, snow, rain, sunny, cloudy, light snow and light rain, in that order.
    using Row = std::array<float, 7>;
    std::vector<Row> pro;

    // Appends one object of the "WeatherData" table: its keys "0" to "6". A missing or non-number
    // value throws (and nothing is appended).
    void AddData(const Plume::Data::Json::JTokenPtr& row) {
        if (!row) throw std::invalid_argument("WeatherData: a row is missing");
        Row values{};
        for (size_t i = 0; i < values.size(); ++i) {
            const Plume::Data::Json::JTokenPtr value = (*row)[std::to_string(i)];
            if (!value) throw std::invalid_argument("WeatherData: a row lacks \"" + std::to_string(i) + "\"");
            values[i] = value->AsFloat();
        }
        pro.push_back(values);
    }
};

}  // namespace UI
