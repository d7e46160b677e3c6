#pragma once
// The saved record of one owned animal. It is shared (by pointer) between the animal module's
// lists, the animal in the park and every dialog that shows it, so a change made by one is seen by
// all.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/lands/AnimalData.h"
#include "json/JToken.h"
#include "world/animals/PlayInfo.h"

namespace UI {

class OwnAnimalInfo : public Plume::Data::Json::IToJson {
public:
    int32_t unique_id = 0;
    int32_t land_id = 0;
    int32_t animal_id = 0;
    float likability = 0;
    std::string animal_name;
    std::string animal_info_json;  // the kind's AnimalData as JSON text
    // The outing: above 0 the seconds left; -1 over, its reward waiting; 0 none.
    float play_left_time = 0;
    int64_t time_stamp_ = 0;  // game-clock seconds of the last save while an outing runs
    int32_t playPlaceIndex = 0;
    std::string _playInfo_json_str;  // the chosen outing mode (PlayInfo) as JSON text

    OwnAnimalInfo() = default;
    // Reads a saved record: the seven numeric keys must be there (throws otherwise); a text key
    // that is absent leaves its field empty.
    explicit OwnAnimalInfo(const Plume::Data::Json::JToken& json);
    static std::shared_ptr<OwnAnimalInfo> FromJson(std::string_view text);

    // The ten keys in field order.
    Plume::Data::Json::JObjectPtr ToJson() const override;

    // Whether the outing's reward is waiting (play_left_time within 0.01 of -1).
    bool IsPlayRewardWaiting() const;
    // Whether an outing runs or waits for its reward taken.
    bool IsBusy() const { return play_left_time > 0 || IsPlayRewardWaiting(); }
    // The embedded kind row, or nothing when its text does not read (logged).
    std::optional<AnimalData> ReadAnimalData() const;
    // The chosen outing mode; PlayInfo::Default when its text does not read (logged, unless empty).
    PlayInfo ReadPlayInfo() const;
};

using OwnAnimalPtr = std::shared_ptr<OwnAnimalInfo>;

}  // namespace UI
