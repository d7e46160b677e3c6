#include "app/AnimalState.h"

#include "json/JToken.h"
#include "world/animals/ModAnimals.h"

namespace app {

using Plume::Data::Json::JArray;
using Plume::Data::Json::JFloat;
using Plume::Data::Json::JInt;
using Plume::Data::Json::JObject;

std::string AnimalStateJson() {
    const UI::ModAnimals* animals = UI::ModAnimals::Ins();
    if (!animals || !animals->IsLoad()) return {};
    auto json = JObject::New();
    json->Add("power", JFloat::New(animals->PowerValue()));
    json->Add("NextPowerLeftTime", JFloat::New(animals->NextPowerLeftTime()));
    json->Add("UniqueIntId", JInt::New(UI::ModAnimals::UniqueIntId()));
    auto records = JArray::New();
    for (const UI::OwnAnimalPtr& record : animals->own_animals()) records->Add(record->ToJson());
    json->Add("records", records);
    auto rare = JArray::New();
    for (const UI::OwnAnimalPtr& record : animals->rare_animals()) rare->Add(JInt::New(record->unique_id));
    json->Add("rare", rare);
    return ",\"animals\":" + json->ToString();
}

}  // namespace app
