// Cost of one frame of a living park: 200 and 2,000 owned animals wandering over eight areas (the
// navigation agent, the arrival test, the love timers, the name label placed through the camera's
// projection) while the camera pans (target: under 1 ms a frame at 200, and 2,000 within 11 times
// that). Beside it, the floor it is measured against: the same walk and the same projection as a
// plain loop over an array of structs, with no objects, components or timers.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "engine/world/Camera.h"
#include "foundation/modules/BaseModJson.h"
#include "game/boot/DataRoot.h"
#include "game/data/GameData.h"
#include "world/animals/AnimalController.h"
#include "world/animals/AnimalMoveTargets.h"
#include "world/animals/ModAnimals.h"
#include "world/animals/SpawnPoint.h"
#include "world/camera/CameraController.h"
#include "world/scene/AreaPart.h"
#include "world/scene/MapController.h"
#include "world/scene/PartDetail.h"
#include "world/scene/UIHUD.h"
#include "tests/support/ParkMap.h"

namespace {

constexpr int kAreas = 8;
constexpr int kParts = 3;
constexpr double kFrame = 1.0 / 60;

// Area a's part p lies at (40a + 12p, 0, 0); its spawn circle at its centre, its wander circles 6 to
// either side.
engine::Vector3 PartCentre(int a, int p) { return {40.0f * a + 12.0f * p, 0, 0}; }

// A booted game's data modules and a park of `animals` owned animals of the first kinds of the
// first land, spread over the eight areas.
class Park {
public:
    explicit Park(int animals) {
        dir_ = std::filesystem::temp_directory_path() / ("park-world-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        engine::Application::Reset();
        engine::Clock::UseSimulated(engine::Clock::kDefaultStartUnixMilliseconds, 0);
        engine::PlayerPrefs::Open(dir_ / "prefs.sqlite");
        UI::BaseModJson::ReleaseAllHeld();
        UI::DataRoot::Create();
        engine::Application::Frame(0);
        engine::Random::Default().Seed(11);
        engine::NavMesh::Reset();

        auto* cameraObj = engine::GameObject::Create("Main Camera");
        cameraObj->SetTag(engine::Camera::kMainCameraTag);
        camera_ = cameraObj->AddComponent<engine::Camera>();
        cameraObj->AddComponent<CameraController>();
        cameraObj->transform()->SetPosition({0, 60, -80});
        cameraObj->transform()->SetRotation(engine::Quaternion::Euler(35, 0, 0));

        testing_support::BuildOverlay();

        BuildMap();
        engine::GameObject::Create("AnimalController")->AddComponent<UI::AnimalController>();
        engine::Application::Frame(kFrame);

        const UI::AnimalData kinds[] = {UI::AnimalData::FromJson(Row(1001)), UI::AnimalData::FromJson(Row(1006))};
        for (int i = 0; i < animals; ++i) {
            auto record = std::make_shared<UI::OwnAnimalInfo>();
            record->unique_id = 100000 + i;
            record->animal_name = "Animal " + std::to_string(i);
            UI::AnimalData data = kinds[i % 2];
            data.LandID = i % kAreas;
            data.PartID = (i / kAreas) % kParts;
            record->animal_id = data.AnimalID;
            record->land_id = data.LandID;
            records_.push_back(record);
            UI::AnimalController::Ins()->SpawnAnimal(data, false, record);
        }
        // Their first frames (Start, labels); then some seconds of wandering so that the park has
        // travellers, thinkers and eaters in the proportions of play.
        engine::Application::RunSeconds(20);
    }
    ~Park() {
        engine::Application::Reset();
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(dir_);
    }

    // One frame, the camera a little further along its pan.
    void Frame() {
        pan_ += 0.05f;
        camera_->transform()->SetPosition({150 + 120 * std::sin(pan_), 60, -80 + 10 * std::cos(pan_)});
        engine::Application::Frame(kFrame);
    }

private:
    static std::string Row(int kind) {
        return R"({"LandID":0,"PartID":0,"AnimalID":)" + std::to_string(kind) +
               R"(,"MaxAmount":99,"Limit":1,"IsRare":0})";
    }
    static void BuildMap() {
        testing_support::ParkMapLayout layout;
        layout.areas = kAreas;
        layout.parts = kParts;
        layout.spawnAt = PartCentre;
        layout.targetsAt = [](int a, int p) {
            return std::vector<engine::Vector3>{PartCentre(a, p) + engine::Vector3(0, 0, 6),
                                                PartCentre(a, p) + engine::Vector3(0, 0, -6)};
        };
        layout.spawnRadius = 2;
        layout.targetRadius = 3;
        MapController* map = testing_support::BuildParkMap(layout);
        for (const auto& area : map->_Areas)
            for (const auto& part : area->Details) part->InActiveMapLands(false);
    }

    std::filesystem::path dir_;
    engine::Camera* camera_ = nullptr;
    std::vector<UI::OwnAnimalPtr> records_;
    float pan_ = 0;
};

void BM_ParkFrame(benchmark::State& state) {
    Park park(static_cast<int>(state.range(0)));
    for (auto _ : state) park.Frame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParkFrame)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The floor: each animal a struct stepping toward its target at its speed, the arrival test, a new
// target on arrival, and its label's screen point through the camera's projection.
void BM_FloorPlainWalkers(benchmark::State& state) {
    struct Walker {
        engine::Vector3 position, target;
        float speed;
        engine::Vector3 label;
    };
    engine::Random random(5);
    std::vector<Walker> walkers(static_cast<size_t>(state.range(0)));
    auto pick = [&](int i) {
        return PartCentre(i % kAreas, (i / kAreas) % kParts) +
               engine::Vector3(random.Range(-3.0f, 3.0f), 0, random.Range(-9.0f, 9.0f));
    };
    for (size_t i = 0; i < walkers.size(); ++i)
        walkers[i] = {pick(static_cast<int>(i)), pick(static_cast<int>(i)), i % 2 ? 1.8f : 0.8f, {}};
    engine::Application::Reset();
    auto* cameraObj = engine::GameObject::Create("Main Camera");
    auto* camera = cameraObj->AddComponent<engine::Camera>();
    cameraObj->transform()->SetRotation(engine::Quaternion::Euler(35, 0, 0));
    float pan = 0;
    for (auto _ : state) {
        pan += 0.05f;
        cameraObj->transform()->SetPosition({150 + 120 * std::sin(pan), 60, -80 + 10 * std::cos(pan)});
        for (size_t i = 0; i < walkers.size(); ++i) {
            Walker& w = walkers[i];
            engine::Vector3 to = w.target - w.position;
            const float distance = to.Magnitude();
            const float step = w.speed * static_cast<float>(kFrame);
            w.position = distance <= step ? w.target : w.position + to * (step / distance);
            if (engine::Vector3::Distance(w.position, w.target) <= 2.0f) w.target = pick(static_cast<int>(i));
            w.label = camera->WorldToScreenPoint(w.position + engine::Vector3(0, 3, 0));
        }
        benchmark::DoNotOptimize(walkers.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::Application::Reset();
}
BENCHMARK(BM_FloorPlainWalkers)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
