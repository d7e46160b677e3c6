#include "world/animals/AnimalInfo.h"

#include <algorithm>
#include <string>

#include "engine/services/Log.h"

namespace UI {

AnimalInfo::AnimalInfo(const Plume::Data::Json::JTokenPtr& record, const AnimalData& data) : Data(data) {
    const int64_t saved = record && record->IsObject() ? (*record)["Amount"]->OptLong(0) : 0;
    Amount = static_cast<int32_t>(std::clamp<int64_t>(saved, 0, INT32_MAX));
    if (Amount != saved)
        engine::Log::Error("AnimalInfo: saved amount " + std::to_string(saved) + " of kind " +
                           std::to_string(Data.AnimalID) + " clamped to " + std::to_string(Amount));
}

Plume::Data::Json::JObjectPtr AnimalInfo::ToJson() const {
    auto json = Plume::Data::Json::JObject::New();
    json->Add("Amount", Plume::Data::Json::JInt::New(Amount));
    return json;
}

}  // namespace UI
