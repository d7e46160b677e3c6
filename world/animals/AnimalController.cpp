/*
 * Places the park's animals and links them to their data. InitAnimal runs at the end of the frame
 * in which Start ran and feeds the owned and magical animals through the two spawn methods; a
 * purchase enters them later. Both load a template, let FindSpot choose a part, a circle and a
 * position, and hand PlaceAfterMove a closure that creates the object, registers it in its
 * dictionary and starts its AnimalAI. Unregister takes the entry out again. Awake also fills the
 * CameraHooks, which OnDestroy clears.
 */
#include "world/animals/AnimalController.h"

#include <string>
#include <utility>

#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/resources/Resources.h"
#include "engine/services/Log.h"
#include "game/data/GameData.h"
#include "game/lands/LandMod.h"
#include "world/animals/AnimalAI.h"
#include "world/animals/AnimalFaceCamera.h"
#include "world/animals/AnimalHooks.h"
#include "world/animals/AnimalMoveTargets.h"
#include "world/animals/ModAnimals.h"
#include "world/animals/SpawnPoint.h"
#include "world/camera/CameraController.h"
#include "world/camera/CameraHooks.h"
#include "world/scene/EffectController.h"
#include "world/scene/MapController.h"
#include "world/scene/PartDetail.h"

ENGINE_REGISTER_COMPONENT(UI::AnimalController, "AnimalController");

namespace UI {

namespace {
constexpr int kBornFieldOfView = 20;

// A box that is not set gives the origin, so callers cannot tell it from a box standing there.
engine::Vector3 BoxPos(const engine::Ref<GiftBox>& box) {
    return box ? box->transform()->position() : engine::Vector3{};
}

void Warn(const std::string& text) { engine::Log::Warning("[AnimalController] " + text); }
void Fail(const std::string& text) { engine::Log::Error("[AnimalController] " + text); }
}  // namespace

void AnimalController::Serialize(engine::Fields& f) {
    f("giftBox", giftBox);
    f("loveBox", loveBox);
}

engine::Vector3 AnimalController::GiftBoxPos() const { return BoxPos(giftBox); }
engine::Vector3 AnimalController::LoveBoxPos() const { return BoxPos(loveBox); }

namespace {
// The box comes in as a Ref by value because the routine outlives the call; it is checked after
// the wait, since the box may be destroyed in between.
engine::Routine ShowAtEndOfFrame(engine::Ref<GiftBox> box) {
    co_await engine::EndOfFrame();
    if (box) box->ShowThis();
}
}  // namespace

void AnimalController::ShowGiftBox() { StartRoutine(ShowAtEndOfFrame(giftBox)); }
void AnimalController::ShowLoveBox() { StartRoutine(ShowAtEndOfFrame(loveBox)); }

void AnimalController::Awake() {
    Singleton<AnimalController>::Awake();
    // The object hit may be a child of the animal, so the search goes up the parents and returns
    // the object that holds the AnimalAI. The three hooks below look on the given object itself
    // and therefore need this result, not the raw hit.
    CameraHooks::FindAnimal = [](engine::GameObject* hit) -> engine::GameObject* {
        AnimalAI* ai = hit ? hit->GetComponentInParent<AnimalAI>() : nullptr;
        return ai ? ai->gameObject() : nullptr;
    };
    CameraHooks::InteractWithPlayer = [](engine::GameObject* animal, bool isGetLove) {
        if (AnimalAI* ai = animal ? animal->GetComponent<AnimalAI>() : nullptr) ai->InteractWithPlayer(isGetLove);
    };
    CameraHooks::ModelHeight = [](engine::GameObject* animal) {
        AnimalAI* ai = animal ? animal->GetComponent<AnimalAI>() : nullptr;
        return ai ? ai->modelHeight : 0.0f;
    };
    CameraHooks::LetAnimalFaceCamera = [](engine::GameObject* animal) {
        if (auto* face = animal ? animal->GetComponent<AnimalFaceCamera>() : nullptr) face->LetAnimalFaceCamera();
    };
}

void AnimalController::OnDestroy() {
    // A duplicate controller that goes away must not cut the hooks of the registered one. The test
    // comes before the base class's OnDestroy, while Ins() can still name this object.
    if (Ins() == this) {
        CameraHooks::FindAnimal = nullptr;
        CameraHooks::InteractWithPlayer = nullptr;
        CameraHooks::ModelHeight = nullptr;
        CameraHooks::LetAnimalFaceCamera = nullptr;
    }
    Singleton<AnimalController>::OnDestroy();
}

void AnimalController::Start() { StartRoutine(InitAtEndOfFrame(), "InitAnimal"); }

engine::Routine AnimalController::InitAtEndOfFrame() {
    // Every scene singleton and map part has started by the end of this frame.
    co_await engine::EndOfFrame();
    InitAnimal();
}

void AnimalController::InitAnimal() {
    ModAnimals* animals = ModAnimals::Ins();
    if (!animals) {
        Fail("the animal module is not loaded; no animal is placed");
        return;
    }
    for (const OwnAnimalPtr& record : animals->Own_Animals()) {
        // The record's own data comes first; the table row of its kind is the fallback. With
        // neither, only this record is skipped and the loop goes on.
        std::optional<AnimalData> data = record->ReadAnimalData();
        if (!data) {
            auto row = animals->AnimalDataDict().find(record->animal_id);
            if (row == animals->AnimalDataDict().end()) {
                Fail("animal " + std::to_string(record->unique_id) + " is of kind " + std::to_string(record->animal_id) +
                     ", which the animal table does not have; it is kept but not placed");
                continue;
            }
            Warn("animal " + std::to_string(record->unique_id) + " takes its kind's table row");
            data = row->second;
        }
        SpawnAnimal(*data, false, record);
    }
    for (const MagicalAnimalInfo& info : animals->Mag_Animals) {
        if (info.isUnlock) SpawnMagicalAnimal(info, false);
    }
}

std::shared_ptr<const engine::Template> AnimalController::GetAnimalTemplate(int32_t animalId) {
    return engine::Resources::LoadTemplate(kTemplatePrefix + std::to_string(animalId));
}

AnimalController::Spot AnimalController::FindSpot(int area, int partId, const std::string& who) {
    MapController* map = MapController::Ins();
    if (!map) {
        Fail("no map in the park; " + who + " is not placed");
        return {};
    }
    // A negative area counts as 0, and so does one the map lacks: -1 becomes 0 silently, while 7
    // on a map without area 7 becomes 0 with a warning. After that, a missing unlocked part or
    // circle still stops the placing.
    if (area < 0) area = 0;
    if (!map->GetAreaPartByID(area)) {
        Warn(who + " belongs to land " + std::to_string(area) + ", which the map has no area for; it goes to area 0");
        area = 0;
    }
    Spot spot;
    spot.part = map->GetHigherPart(area, partId);
    if (!spot.part) {
        Fail("area " + std::to_string(area) + " has no unlocked part; " + who + " is not placed");
        return {};
    }
    // A part without circles lends part 0's.
    spot.circle = spot.part->GetSpawnPoint();
    if (!spot.circle) {
        Fail("area " + std::to_string(area) + " has no spawn circle; " + who + " is not placed");
        return {};
    }
    // The circle is where the camera goes and what the animal is bound to; the position may come
    // from the separate wander target, so the two can lie apart.
    AnimalMoveTargets* targets = AnimalMoveTargets::Ins();
    SpawnPoint* target = targets ? targets->GetAnimalMoveTarget(area) : nullptr;
    // Without a wander target the animal starts on its own circle.
    spot.position = target ? target->GetRandomSpawnPoint() : spot.circle->GetRandomSpawnPoint();
    return spot;
}

// For a purchase with a camera present, place is handed to the camera and may run after this
// method has returned; otherwise it runs before the return. It must therefore own what it uses and
// not refer to spot.
void AnimalController::PlaceAfterMove(const Spot& spot, bool fromBuy, std::function<void()> place) {
    CameraController* camera = CameraController::Ins();
    if (!fromBuy || !camera) {
        place();
        return;
    }
    const engine::Vector3 at = spot.circle->transform()->position();
    camera->MoveToArea(at, std::move(place), kBornFieldOfView);
    if (EffectController* effects = EffectController::Ins()) effects->ShowAnimalBornEffect(at);
}

void AnimalController::SpawnAnimal(const AnimalData& data, bool fromBuy, const OwnAnimalPtr& record) {
    // The closure below reads the record without a check, so a null one ends here.
    if (!record) return;
    const std::string who = "animal " + std::to_string(record->unique_id);
    auto tpl = GetAnimalTemplate(data.AnimalID);
    if (!tpl) {
        Fail("no template \"" + std::string(kTemplatePrefix) + std::to_string(data.AnimalID) + "\"; " + who +
             " is kept but not placed");
        return;
    }
    Spot spot = FindSpot(data.LandID, data.PartID, who);
    // FindSpot returns part and circle together or neither, so an empty part is enough to show
    // failure; the reason is already logged.
    if (!spot.part) return;
    // Refs rather than raw pointers, because the controller or the part may be destroyed while the
    // camera moves. The closure also shares ownership of tpl, so the template outlives the move.
    engine::Ref<AnimalController> self(this);
    engine::Ref<PartDetail> part(spot.part);
    engine::Ref<SpawnPoint> circle(spot.circle);
    PlaceAfterMove(spot, fromBuy, [self, part, circle, tpl, record, pos = spot.position, fromBuy] {
        if (!self || !part) return;
        engine::GameObject* animal = engine::Instantiate(tpl, part->transform());
        if (!animal) return;
        animal->SetName("Animal_" + std::to_string(record->unique_id));
        animal->AddComponent<AnimalFaceCamera>();
        auto* mono = animal->AddComponent<AnimalInfoMono>();
        mono->_OwnAnimalInfo = record;
        // emplace leaves an existing entry alone, so a second object of the same id stands in the
        // scene while GetAnimalEntity keeps finding the first.
        if (!self->AllAnimalsDict.emplace(record->unique_id, mono).second)
            Warn("animal " + std::to_string(record->unique_id) + " is placed twice; the first one stays registered");
        AnimalAI* ai = animal->GetComponent<AnimalAI>();
        if (!ai) {
            Fail("the template of kind " + std::to_string(record->animal_id) + " has no AnimalAI");
            return;
        }
        ai->InitFirstPosition(circle.get(), pos, fromBuy);
        if (!GameData::IsGuideDone) AnimalHooks::OfferGuideAnimal(*ai);
    });
}

void AnimalController::SpawnMagicalAnimal(const MagicalAnimalInfo& info, bool fromBuy) {
    const std::string who = "magical animal " + std::to_string(info.animal_id);
    LandMod* lands = LandMod::Ins();
    if (!lands || lands->_unlockLand.empty()) {
        Fail("no unlocked land; " + who + " is not placed");
        return;
    }
    auto tpl = GetAnimalTemplate(info.animal_id);
    if (!tpl) {
        Fail("no template \"" + std::string(kTemplatePrefix) + std::to_string(info.animal_id) + "\"; " + who +
             " is not placed");
        return;
    }
    // The pick relies on Range leaving out its upper bound: with 3 unlocked lands it must give 0,
    // 1 or 2. The empty list was turned away above.
    const auto& unlocked = lands->_unlockLand;
    LandInfo* land = unlocked[static_cast<size_t>(engine::Random::Default().Range(0, static_cast<int>(unlocked.size())))];
    Spot spot = FindSpot(land->Data.ID, 0, who);
    if (!spot.part) return;
    engine::Ref<AnimalController> self(this);
    engine::Ref<PartDetail> part(spot.part);
    engine::Ref<SpawnPoint> circle(spot.circle);
    // info is captured as a copy, because the caller's reference may be gone by the time the
    // camera arrives.
    PlaceAfterMove(spot, fromBuy, [self, part, circle, tpl, info, pos = spot.position, fromBuy] {
        if (!self || !part) return;
        engine::GameObject* animal = engine::Instantiate(tpl, part->transform());
        if (!animal) return;
        animal->SetName("Magical_" + std::to_string(info.animal_id));
        auto* mono = animal->AddComponent<AnimalInfoMagicMono>();
        mono->_MagicalAnimalInfo = info;
        if (!self->magic_animal_dict.emplace(info.animal_id, mono).second)
            Warn("magical animal " + std::to_string(info.animal_id) + " is placed twice; the first one stays registered");
        AnimalAI* ai = animal->GetComponent<AnimalAI>();
        if (!ai) {
            Fail("the template of magical animal " + std::to_string(info.animal_id) + " has no AnimalAI");
            return;
        }
        ai->InitFirstPosition(circle.get(), pos, fromBuy);
        if (!GameData::IsGuideDone) AnimalHooks::OfferGuideAnimal(*ai);
    });
}

// Null can also come from an entry whose animal is already destroyed but not yet unregistered.
AnimalInfoMono* AnimalController::GetAnimalEntity(int32_t unique_id) const {
    auto found = AllAnimalsDict.find(unique_id);
    return found == AllAnimalsDict.end() ? nullptr : found->second.get();
}

namespace {
// Drops the entry of `key` when it is `animal` (or already gone), not a first animal of that id.
template <class Map, class T>
void Drop(Map& map, int32_t key, const T& animal) {
    // Comparing addresses matters when two animals share an id: destroying the second finds the
    // first's entry and leaves it in place.
    auto found = map.find(key);
    if (found != map.end() && (!found->second || found->second.get() == &animal)) map.erase(found);
}
}  // namespace

void AnimalController::Unregister(const AnimalInfoMono& animal) { Drop(AllAnimalsDict, animal.unique_id(), animal); }

void AnimalController::Unregister(const AnimalInfoMagicMono& animal) {
    Drop(magic_animal_dict, animal._MagicalAnimalInfo.animal_id, animal);
}

}  // namespace UI
