/*
 * Builds two independent fragments of the state dump, one for fishing and one for the item
 * handbook. Each starts with a comma for appending inside an open object, and is empty while its
 * own module or store is absent, so one can appear without the other.
 */
#include "app/FishingState.h"

#include "json/JToken.h"
#include "minigames/fishing/FishMod.h"

namespace app {

using Plume::Data::Json::JInt;
using Plume::Data::Json::JLong;
using Plume::Data::Json::JObject;

std::string FishingStateJson() {
    const UI::FishMod* fish = UI::FishMod::Ins();
    if (!fish || !fish->IsLoad()) return {};
    auto json = JObject::New();
    json->Add("Times", JInt::New(fish->GetRemainFishingTimes()));
    json->Add("OffLineTime", JLong::New(fish->OffLineTime()));
    json->Add("countdown", JInt::New(fish->GetFishTiemsRemainTime()));
    return ",\"fishing\":" + json->ToString();
}

}  // namespace app

#include "game/data/DataStorage.h"

namespace app {

using Plume::Data::Json::JBool;
using Plume::Data::Json::JFloat;

std::string HandbookStateJson() {
    UI::DataStorage* store = UI::DataStorage::Ins();
    if (!store) return {};
    auto json = JObject::New();
    auto entries = JObject::New();
    // This runs before the loop because the loop dereferences tujianDatas.
    store->InitTujianData();
    for (const UI::TuJianDataPtr& data : *store->tujianDatas) {
        // Entries never collected are left out: a count of 0 is skipped, a count of 1 is listed.
        if (data->getTimes <= 0) continue;
        auto entry = JObject::New();
        entry->Add("getTimes", JInt::New(data->getTimes));
        entry->Add("leave", JInt::New(data->leave));
        entry->Add("isNew", JBool::New(data->isNew));
        entries->Add(data->config->name, entry);
    }
    json->Add("entries", entries);
    auto tasks = JObject::New();
    // Both task lists go into one object, the list under true first. The flag itself is not
    // written, so the output does not show which list a task came from.
    for (bool claimed : {true, false})
        for (const UI::TuJianTaskDataPtr& task : store->GetTuJianTaskDatasbyType()[claimed])
            tasks->Add(task->taskConfig->Name, JFloat::New(task->pro));
    json->Add("tasks", tasks);
    const std::pair<const char*, int32_t> counters[] = {
        {"redpointshuiguo", store->redpointshuiguo}, {"redpointshucai", store->redpointshucai},
        {"redpointkunchong", store->redpointkunchong}, {"redpointyulei", store->redpointyulei},
        {"redpointzaolei", store->redpointzaolei}, {"redpointlaji", store->redpointlaji},
        {"fruitcount", store->fruitcount}};
    // The table's names become the keys, so a further counter needs just one more pair there.
    for (const auto& [key, value] : counters) json->Add(key, JInt::New(value));
    json->Add("RedPoint4TujianOut", JBool::New(store->RedPoint4TujianOut));
    json->Add("RedPoint4TujianIn", JBool::New(store->RedPoint4TujianIn));
    return ",\"handbook\":" + json->ToString();
}

}  // namespace app
