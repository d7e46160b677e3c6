#pragma once
// One outing mode of an owned animal: the likability and love factor its reward gives, how many
// minutes it lasts and the interaction power it costs. Kept as JSON text inside the owned record.
#include <cstdint>
#include <string_view>

#include "json/JToken.h"

namespace UI {

class PlayInfo : public Plume::Data::Json::IToJson {
public:
    int32_t likability = 0;
    int32_t loveHeart = 0;
    int32_t playTime = 0;  // minutes
    int32_t reducePower = 0;

    PlayInfo() = default;
    PlayInfo(int32_t likability_, int32_t loveHeart_, int32_t playTime_, int32_t reducePower_)
        : likability(likability_), loveHeart(loveHeart_), playTime(playTime_), reducePower(reducePower_) {}

    // No outing chosen: all zeros.
    static PlayInfo Default() { return {}; }

    // {"likability", "loveHeart", "playTime", "reducePower"}, integers.
    Plume::Data::Json::JObjectPtr ToJson() const override;
    // Parses a text written by ToJson; throws when it is not an object or lacks one of the four keys.
    static PlayInfo FromJson(std::string_view text);

    bool operator==(const PlayInfo& o) const {
        return likability == o.likability && loveHeart == o.loveHeart && playTime == o.playTime &&
               reducePower == o.reducePower;
    }
};

}  // namespace UI
