#pragma once
// The handbook's shipped records and collected state: an entry of "IllustratedHandbookData", a
// collection task of "IllustratedHandbookTask", and what the player has of each. The handbook itself
// comes with the mini-games; these are the records the game data reads.
#include <cstdint>
#include <memory>
#include <string>

#include "json/JToken.h"

namespace UI {

struct TuJianConfig {
    int32_t no = 0;      // category × 10000 + index
    int32_t rarity = 0;  // 1..5, 5 the rarest
    std::string name;    // text key, sprite name in its category's atlas and saved-value key base
    std::string intro;
    // Throws Plume::Data::Json::JsonException for a missing or mistyped column.
    explicit TuJianConfig(const Plume::Data::Json::JTokenPtr& row)
        : no((*row)["No"]->AsInt()),
          rarity((*row)["Rarity"]->AsInt()),
          name((*row)["Name"]->AsString()),
          intro((*row)["Intro"]->OptString()) {}
    int32_t category() const { return no / 10000; }
};

struct TuJianTaskConfig {
    int32_t No = 0;
    std::string Name;
    std::string Content;
    std::string ReWard;
    int32_t ReWardType = 0;
    int32_t ReWardContent = 0;
    float ReWardRange = 0;
    explicit TuJianTaskConfig(const Plume::Data::Json::JTokenPtr& row)
        : No((*row)["No"]->AsInt()),
          Name((*row)["Name"]->AsString()),
          Content((*row)["Content"]->AsString()),
          ReWard((*row)["ReWard"]->AsString()),
          ReWardType((*row)["ReWardType"]->AsInt()),
          ReWardContent((*row)["ReWardContent"]->AsInt()),
          ReWardRange((*row)["ReWardRange"]->AsFloat()) {}
};

struct TuJianData {
    std::shared_ptr<TuJianConfig> config;
    int32_t getTimes = 0;
    int32_t leave = 0;
    bool isNew = false;
};

struct TuJianTaskData {
    std::shared_ptr<TuJianTaskConfig> taskConfig;
    float pro = 0;
};

}  // namespace UI
