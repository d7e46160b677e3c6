/*
 * Converts an owned animal's record to and from JSON and decodes the two JSON texts nested in it.
 * The constructor and ToJson must agree on the key names, or a saved record will not load again.
 * The nested texts are kept as plain strings and parsed on request, so a damaged one is logged and
 * replaced by a fallback while the rest of the record stays usable.
 */
#include "world/animals/OwnAnimalInfo.h"

#include <cmath>
#include <exception>
#include <stdexcept>

#include "engine/services/Log.h"

namespace UI {

using Plume::Data::Json::JFloat;
using Plume::Data::Json::JInt;
using Plume::Data::Json::JLong;
using Plume::Data::Json::JObject;
using Plume::Data::Json::JString;

namespace {
// Absent, None and Null tokens all leave the field as it was, which is empty during construction.
// Without the test, AsString would be called on a token that holds no text.
void ReadText(const Plume::Data::Json::JToken& json, std::string_view key, std::string& field) {
    const auto token = json[key];
    if (token && token->Type() != Plume::Data::Json::JType::None && token->Type() != Plume::Data::Json::JType::Null) field = token->AsString();
}
}  // namespace

// The numbers are read in the initializer list, so a missing one throws before the texts are
// touched and no half-read record gets out.
OwnAnimalInfo::OwnAnimalInfo(const Plume::Data::Json::JToken& json)
    : unique_id(json["unique_id"]->AsInt()),
      land_id(json["land_id"]->AsInt()),
      animal_id(json["animal_id"]->AsInt()),
      likability(json["likability"]->AsFloat()),
      play_left_time(json["play_left_time"]->AsFloat()),
      time_stamp_(json["time_stamp_"]->AsLong()),
      playPlaceIndex(json["playPlaceIndex"]->AsInt()) {
    ReadText(json, "animal_name", animal_name);
    ReadText(json, "animal_info_json", animal_info_json);
    ReadText(json, "_playInfo_json_str", _playInfo_json_str);
}

std::shared_ptr<OwnAnimalInfo> OwnAnimalInfo::FromJson(std::string_view text) {
    return std::make_shared<OwnAnimalInfo>(*JObject::Parse(text));
}

Plume::Data::Json::JObjectPtr OwnAnimalInfo::ToJson() const {
    auto json = JObject::New();
    json->Add("unique_id", JInt::New(unique_id));
    json->Add("land_id", JInt::New(land_id));
    json->Add("animal_id", JInt::New(animal_id));
    json->Add("likability", JFloat::New(likability));
    json->Add("animal_name", JString::New(animal_name));
    json->Add("animal_info_json", JString::New(animal_info_json));
    json->Add("play_left_time", JFloat::New(play_left_time));
    // Written as a long and read back with AsLong, because the field has 64 bits.
    json->Add("time_stamp_", JLong::New(time_stamp_));
    json->Add("playPlaceIndex", JInt::New(playPlaceIndex));
    json->Add("_playInfo_json_str", JString::New(_playInfo_json_str));
    return json;
}

// The tolerance absorbs float rounding around the marker -1: -0.995 differs by 0.005 and counts,
// -1.02 differs by 0.02 and does not.
bool OwnAnimalInfo::IsPlayRewardWaiting() const { return std::fabs(play_left_time + 1.0f) < 0.01f; }

std::optional<AnimalData> OwnAnimalInfo::ReadAnimalData() const {
    try {
        const auto json = JObject::Parse(animal_info_json);
        // Parse can return null as well as throw; throwing here sends both cases through the same
        // log line and empty result.
        if (!json) throw std::invalid_argument("not a JSON object");
        return AnimalData(json);
    } catch (const std::exception& e) {
        engine::Log::Error("OwnAnimalInfo: animal " + std::to_string(unique_id) + " has an unreadable kind record: " +
                           e.what());
        return std::nullopt;
    }
}

PlayInfo OwnAnimalInfo::ReadPlayInfo() const {
    // An empty text is the normal state before a mode is chosen, so it returns the default without
    // logging an error.
    if (_playInfo_json_str.empty()) return PlayInfo::Default();
    try {
        return PlayInfo::FromJson(_playInfo_json_str);
    } catch (const std::exception& e) {
        engine::Log::Error("OwnAnimalInfo: animal " + std::to_string(unique_id) +
                           " has an unreadable outing mode, none taken: " + e.what());
        return PlayInfo::Default();
    }
}

}  // namespace UI
