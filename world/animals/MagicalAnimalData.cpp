/*
 * Turns one animal's saved state into JSON text and back; both directions share three keys, so a
 * key changed on one side makes existing saves unreadable.
 */
#include "world/animals/MagicalAnimalData.h"

#include <stdexcept>

#include "json/JToken.h"

namespace UI {

using Plume::Data::Json::JObject;
using Plume::Data::Json::JToken;

MagicalAnimalData MagicalAnimalData::FromJson(const std::string& text) {
    const auto json = JToken::Parse(text);
    // An empty text parses as no token, so the pointer is tested before its type.
    if (!json || !json->IsObject()) throw std::runtime_error("not a JSON object");
    return MagicalAnimalData((*json)["fragment_num"]->AsInt(), (*json)["isUnlock"]->AsBool(),
                             (*json)["modified_name"]->AsString());
}

std::string MagicalAnimalData::ToJson() const {
    auto json = JObject::New();
    json->Add("fragment_num", JToken::Create(fragment_num));
    json->Add("modified_name", JToken::Create(modified_name));
    json->Add("isUnlock", JToken::Create(isUnlock));
    return json->ToString();
}

}  // namespace UI
