/*
 * Builds the animals' part of the state dump as a JSON fragment, reading the modules without
 * changing them. The saved side comes first: power, records, rare ids and magical animals from the
 * animal module, then a few counters from the data store. The live side follows from the park's
 * controller, where SceneAnimal describes each game object and the caller adds its id. The store
 * and the park are optional, and their keys are left out while they are absent.
 */
#include "app/AnimalState.h"

#include "engine/audio/AudioSource.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/data/DataStorage.h"
#include "game/data/GlobalData.h"
#include "json/JToken.h"
#include "world/animals/AnimalAI.h"
#include "world/animals/AnimalController.h"
#include "world/animals/ModAnimals.h"

namespace app {

using Plume::Data::Json::JArray;
using Plume::Data::Json::JBool;
using Plume::Data::Json::JFloat;
using Plume::Data::Json::JInt;
using Plume::Data::Json::JObject;
using Plume::Data::Json::JObjectPtr;
using Plume::Data::Json::JString;

namespace {

// One animal in the park: where it is, whether it travels and how fast, and its sound.
JObjectPtr SceneAnimal(const engine::GameObject& animal) {
    auto json = JObject::New();
    json->Add("object", JString::New(animal.name()));
    const UI::AnimalAI* ai = animal.GetComponent<UI::AnimalAI>();
    // An object without the AI component reports just its name, to which the caller still adds the
    // id.
    if (!ai) return json;
    // An animal that has no current area shows -1.
    json->Add("area", JInt::New(ai->_currentArea ? ai->_currentArea->Area : -1));
    const engine::NavMeshAgent* agent = ai->_agent.get();
    // The checks run from left to right, so a missing agent is never dereferenced and a disabled
    // one is not asked for its path.
    const bool moving = agent && agent->isActiveAndEnabled() && !agent->isStopped() && agent->hasPath();
    // Both sides must agree: an agent that still has a path but whose animal is marked as arrived
    // gives false.
    json->Add("travelling", JBool::New(!ai->isArrived && moving));
    json->Add("speed", JFloat::New(agent ? agent->speed : 0.0f));
    json->Add("walkSpeed", JFloat::New(ai->walkSpeed));
    json->Add("runSpeed", JFloat::New(ai->runSpeed));
    const engine::AudioSource* audio = ai->_audioSource.get();
    json->Add("sound", JString::New(audio && audio->clip() ? audio->clip()->name() : std::string()));
    json->Add("soundPlaying", JBool::New(audio && audio->isPlaying()));
    return json;
}

}  // namespace

std::string AnimalStateJson() {
    const UI::ModAnimals* animals = UI::ModAnimals::Ins();
    // The empty result lets the caller append it as it is, and no stray comma or empty key
    // appears.
    if (!animals || !animals->IsLoad()) return {};
    auto json = JObject::New();
    json->Add("power", JFloat::New(animals->PowerValue()));
    json->Add("NextPowerLeftTime", JFloat::New(animals->NextPowerLeftTime()));
    json->Add("UniqueIntId", JInt::New(UI::ModAnimals::UniqueIntId()));
    auto records = JArray::New();
    for (const UI::OwnAnimalPtr& record : animals->own_animals()) records->Add(record->ToJson());
    json->Add("records", records);
    auto rare = JArray::New();
    // Just the ids go here, unlike the full records above.
    for (const UI::OwnAnimalPtr& record : animals->rare_animals()) rare->Add(JInt::New(record->unique_id));
    json->Add("rare", rare);
    // The magical animals as saved now (their level from their fragments).
    auto magical = JArray::New();
    const UI::GlobalData* global = UI::GlobalData::Ins();
    for (const auto& [id, data] : animals->magical_ani_data) {
        auto entry = JObject::New();
        entry->Add("id", JInt::New(id));
        entry->Add("fragment", JInt::New(data.fragment_num));
        // The level is worked out from the fragment count on the spot, and is 1 while the global
        // data is absent.
        entry->Add("curLv", JInt::New(global ? global->GetCurFragmentBuff(data.fragment_num).Lv : 1));
        entry->Add("isUnlock", JBool::New(data.isUnlock));
        magical->Add(entry);
    }
    json->Add("magical", magical);
    if (const UI::DataStorage* storage = UI::DataStorage::Ins()) {
        json->Add("curAixinChu", JString::New(storage->curAixinChu.ToString()));
        json->Add("AixinGetMulTimes", JInt::New(storage->AixinGetMulTimes));
        json->Add("AixinChuGetTimes", JInt::New(storage->AixinChuGetTimes));
    }
    if (const UI::AnimalController* park = UI::AnimalController::Ins()) {
        auto scene = JArray::New();
        for (const auto& [id, mono] : park->AllAnimalsDict) {
            // An entry whose animal is gone is skipped, because its game object is dereferenced
            // next.
            if (!mono) continue;
            auto animal = SceneAnimal(*mono->gameObject());
            animal->Add("unique_id", JInt::New(id));
            scene->Add(animal);
        }
        for (const auto& [id, mono] : park->magic_animal_dict) {
            if (!mono) continue;
            auto animal = SceneAnimal(*mono->gameObject());
            // Both dictionaries feed the same array, so the key tells the kinds apart: an ordinary
            // animal carries "unique_id", a magical one "magical".
            animal->Add("magical", JInt::New(id));
            scene->Add(animal);
        }
        json->Add("scene", scene);
    }
    // The leading comma means the fragment has to follow at least one member of an object that is
    // already open.
    return ",\"animals\":" + json->ToString();
}

}  // namespace app
