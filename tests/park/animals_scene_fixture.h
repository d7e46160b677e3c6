#pragma once
// A booted game's data modules with a small park built in code: three areas of two parts, each part
// with a spawn circle and a wander target, and animal templates of our own (written into a copy of
// the resources) for the kinds the tests place.
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/resources/Resources.h"
#include "engine/services/Log.h"
#include "foundation/events/EventCenter.h"
#include "game/data/Utils.h"
#include "lands_fixture.h"
#include "support/ParkMap.h"
#include "world/animals/AnimalAI.h"
#include "world/animals/AnimalController.h"
#include "world/animals/AnimalHooks.h"
#include "world/animals/AnimalInfoMono.h"
#include "world/animals/AnimalMoveTargets.h"
#include "world/animals/InteractiveBoard.h"
#include "world/animals/ModAnimals.h"
#include "world/animals/SpawnPoint.h"
#include "world/scene/AreaPart.h"
#include "world/scene/MapController.h"
#include "world/scene/PartDetail.h"

// One animal template: adapter "AnimalAnimation_I" or "_II", move area 0 (land) or 1 (sky).
inline std::string AnimalTemplate(const std::string& adapter, int moveArea = 0, float runSpeed = 1.5f) {
    return R"({"layer": 8, "components": [
        {"type": "AnimalAI", "fields": {"minThinkTime": 1, "MaxThinkTime": 2, "walkSpeed": 0.5, "runSpeed": )" +
           std::to_string(runSpeed) + R"(, "eatTime": 3, "modelHeight": 1, "_animalClipStr": "test_call", "_moveArea": )" +
           std::to_string(moveArea) + R"(}},
        {"type": "NavMeshAgent"}, {"type": "AudioSource"}, {"type": "Animator"}, {"type": ")" + adapter + R"("},
        {"type": "SphereCollider", "fields": {"radius": 0.5}}]})";
}

// Whether a captured line holds the fragment.
inline bool Logged(const engine::LogCapture& log, std::string_view fragment) {
    for (const auto& line : log.Lines())
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

class ScenePark : public LandGame {
protected:
    static constexpr int kAreas = 3;
    static constexpr int kParts = 2;

    void SetUp() override {
        LandGame::SetUp();
        engine::NavMesh::Reset();
        UI::AnimalHooks::Reset();
        UI::InteractiveBoard::ShowForTests = nullptr;
        engine::Random::Default().Seed(2027);
        UI::Utils::Random().seed(2027);
        engine::AudioClip::Register("Sound/test_call", std::make_shared<engine::AudioClip>("Sound/test_call", 1.5f));
        UseTemplates({{"1001", AnimalTemplate("AnimalAnimation_I")},
                      {"1006", AnimalTemplate("AnimalAnimation_II")},
                      {"1014", AnimalTemplate("AnimalAnimation_I", 1)}});
    }
    void TearDown() override {
        UI::InteractiveBoard::ShowForTests = nullptr;
        UI::AnimalHooks::Reset();
        engine::NavMesh::Reset();
        engine::AudioClip::ClearAll();
        LandGame::TearDown();
    }

    // A copy of the resources with these "Animals/<id>" templates (and no others).
    void UseTemplates(const std::map<std::string, std::string>& templates) {
        const auto root = dir_ / "resources";
        std::filesystem::remove_all(root);
        std::filesystem::copy(PARK_SOURCE_DIR "/resources", root, std::filesystem::copy_options::recursive);
        std::filesystem::remove_all(root / "Animals");
        std::filesystem::create_directories(root / "Animals");
        for (const auto& [id, text] : templates) std::ofstream(root / "Animals" / (id + ".template.json")) << text;
        engine::Settings::SetRaw(engine::Settings::Layer::Override, "resources-dir", root.string());
        engine::Resources::UnloadAll();
    }

    // Area a's part p: spawn circle at (20a + 6p, 0, 0), wander target at (20a + 6p, 0, 4), radius 1.
    static engine::Vector3 SpawnCentre(int a, int p) { return {20.0f * a + 6.0f * p, 0, 0}; }
    static engine::Vector3 TargetCentre(int a, int p) { return {20.0f * a + 6.0f * p, 0, 4}; }

    // The map with every area's part 0 unlocked (and `alsoUnlocked` parts), the wander targets, and
    // the animal controller; runs a frame so that the controller places the owned animals.
    void BuildPark(const std::vector<std::pair<int, int>>& alsoUnlocked = {}, bool withController = true,
                   const std::vector<std::pair<int, int>>& noSpawn = {}) {
        testing_support::ParkMapLayout layout;
        layout.areas = kAreas;
        layout.parts = kParts;
        layout.spawnAt = SpawnCentre;
        layout.hasSpawn = [&](int a, int p) {
            for (auto [na, np] : noSpawn)
                if (na == a && np == p) return false;
            return true;
        };
        layout.targetsAt = [](int a, int p) { return std::vector<engine::Vector3>{TargetCentre(a, p)}; };
        map_ = testing_support::BuildParkMap(layout);
        for (int a = 0; a < kAreas; ++a) map_->GetAreaPartByID(a)->Part(0)->InActiveMapLands(false);
        for (auto [a, p] : alsoUnlocked) map_->GetAreaPartByID(a)->Part(p)->InActiveMapLands(false);
        if (withController) controller_ = engine::GameObject::Create("AnimalController")->AddComponent<UI::AnimalController>();
        // The controller places the animals at the end of its first frame; they start on the next.
        Frame();
        Frame();
    }

    static void Frame() { engine::Application::Frame(1.0 / 60); }
    static void Seconds(double s) { engine::Application::RunSeconds(s); }
    // Frames until `done` holds; false when it did not within `seconds`.
    static bool RunUntilTrue(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) Frame();
        return done();
    }

    // A record of the kind (its row from the table unless `json` is given), added to the owned list.
    static UI::OwnAnimalPtr Own(int32_t id, int32_t kind, std::string json = {}) {
        auto& animals = *UI::ModAnimals::Ins();
        auto record = std::make_shared<UI::OwnAnimalInfo>();
        record->unique_id = id;
        record->animal_id = kind;
        auto row = animals.AnimalDataDict().find(kind);
        if (row != animals.AnimalDataDict().end()) record->land_id = row->second.LandID;
        record->animal_info_json = json.empty() && row != animals.AnimalDataDict().end() ? row->second.ToJson()->ToString() : json;
        animals.AddOwnAnimalList(record);
        return record;
    }
    static std::string Row(int land, int part, int kind) {
        return R"({"LandID":)" + std::to_string(land) + R"(,"PartID":)" + std::to_string(part) + R"(,"AnimalID":)" +
               std::to_string(kind) + R"(,"MaxAmount":99,"Limit":1,"IsRare":0})";
    }
    // Removes the records the lands' counts made at load, so a test owns exactly what it adds.
    static void OwnNothing() {
        auto& animals = *UI::ModAnimals::Ins();
        for (auto record : std::vector<UI::OwnAnimalPtr>(animals.own_animals())) animals.DeleteOneAnimal(record);
    }

    static UI::AnimalController& Park() { return *UI::AnimalController::Ins(); }
    static engine::GameObject* Placed(int32_t id) {
        UI::AnimalInfoMono* mono = UI::AnimalController::Ins() ? Park().GetAnimalEntity(id) : nullptr;
        return mono ? mono->gameObject() : nullptr;
    }
    static UI::AnimalAI* Ai(int32_t id) {
        engine::GameObject* go = Placed(id);
        return go ? go->GetComponent<UI::AnimalAI>() : nullptr;
    }
    PartDetail* Part(int a, int p) const { return map_->GetAreaPartByID(a)->Part(p); }

    MapController* map_ = nullptr;
    UI::AnimalController* controller_ = nullptr;
};
