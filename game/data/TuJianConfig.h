#pragma once
// The handbook's shipped records and collected state: an entry of "IllustratedHandbookData", a
// collection task of "IllustratedHandbookTask", and what the player has of each. The JSON
// constructors throw (std::runtime_error or Plume::Data::Json::JsonException) for a missing or
// mistyped column, naming it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "json/JToken.h"

namespace UI {

struct TuJianConfig {
    int32_t no = 0;      // category × 10000 + index
    int32_t rarity = 0;  // 1..5, 5 the rarest
    std::string name;    // text key, sprite name in its category's atlas and saved-value key base
    std::string introduce;  // text key of the description

    TuJianConfig() = default;
    explicit TuJianConfig(const Plume::Data::Json::JTokenPtr& row)
        : no((*row)["No"]->AsInt()),
          rarity((*row)["Rarity"]->AsInt()),
          name((*row)["Name"]->AsString()),
          introduce((*row)["Intro"]->AsString()) {}
    TuJianConfig(int32_t no, int32_t rarity, std::string name, std::string introduce)
        : no(no), rarity(rarity), name(std::move(name)), introduce(std::move(introduce)) {}
    int32_t category() const { return no / 10000; }
};

struct TuJianTaskConfig {
    int32_t No = 0;
    std::string Name;              // title text key and saved-value key
    std::vector<int32_t> Content;  // pairs (item number, required count); a category number asks for its rarity-5 items
    std::string ReWard;            // text key of the reward label
    int32_t ReWardType = 0;        // 1..8
    int32_t ReWardContent = 0;
    float ReWardRange = 0;

    TuJianTaskConfig() = default;
    explicit TuJianTaskConfig(const Plume::Data::Json::JTokenPtr& row);
    // "n_n_n..." as numbers; throws std::runtime_error naming the piece that is not a 32-bit integer.
    static std::vector<int32_t> ParseContent(const std::string& text);
};

struct TuJianData {
    int32_t getTimes = 0;  // collections; 0 never collected
    int32_t leave = 0;     // held
    std::shared_ptr<TuJianConfig> config;
    bool isNew = false;    // collected and not yet opened in the handbook

    TuJianData() = default;
    TuJianData(int32_t getTimes, int32_t leave, bool isNew, std::shared_ptr<TuJianConfig> config)
        : getTimes(getTimes), leave(leave), config(std::move(config)), isNew(isNew) {}
};

struct TuJianTaskData {
    float pro = 0;  // collected fraction; a claimed task has 100 added
    std::shared_ptr<TuJianTaskConfig> taskConfig;

    TuJianTaskData() = default;
    TuJianTaskData(float pro, std::shared_ptr<TuJianTaskConfig> taskConfig) : pro(pro), taskConfig(std::move(taskConfig)) {}
};

using TuJianDataPtr = std::shared_ptr<TuJianData>;
using TuJianTaskDataPtr = std::shared_ptr<TuJianTaskData>;

}  // namespace UI
