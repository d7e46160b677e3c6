/*
 * Writes an outing mode as a JSON object of four integers and reads it back.
 */
#include "world/animals/PlayInfo.h"

#include <stdexcept>

namespace UI {

using Plume::Data::Json::JInt;
using Plume::Data::Json::JObject;

Plume::Data::Json::JObjectPtr PlayInfo::ToJson() const {
    auto json = JObject::New();
    json->Add("likability", JInt::New(likability));
    json->Add("loveHeart", JInt::New(loveHeart));
    json->Add("playTime", JInt::New(playTime));
    json->Add("reducePower", JInt::New(reducePower));
    return json;
}

PlayInfo PlayInfo::FromJson(std::string_view text) {
    const auto json = JObject::Parse(text);
    // Turns a null parse result into an exception, so OwnAnimalInfo::ReadPlayInfo catches it like
    // a missing key and falls back to the default mode.
    if (!json) throw std::invalid_argument("an outing mode is not a JSON object");
    return {(*json)["likability"]->AsInt(), (*json)["loveHeart"]->AsInt(), (*json)["playTime"]->AsInt(),
            (*json)["reducePower"]->AsInt()};
}

}  // namespace UI
