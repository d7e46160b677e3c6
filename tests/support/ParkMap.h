#pragma once
// A park map built in code for the tests and benchmarks of the animals: areas of parts, each part
// with its spawn circle ("Spawn") and wander circles ("Target_i") as children, read by the part when
// it wakes, and the wander-target registry on the map's object. Parts start locked.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "world/animals/AnimalMoveTargets.h"
#include "world/animals/SpawnPoint.h"
#include "world/scene/AreaPart.h"
#include "world/scene/MapController.h"
#include "world/scene/PartDetail.h"
#include "world/scene/UIHUD.h"
#include "engine/ui/Graphic.h"

namespace testing_support {

struct ParkMapLayout {
    int areas = 3;
    int parts = 2;
    // Where part p of area a has its spawn circle; none when `hasSpawn` says so.
    std::function<engine::Vector3(int a, int p)> spawnAt;
    std::function<bool(int a, int p)> hasSpawn = [](int, int) { return true; };
    // Its wander circles.
    std::function<std::vector<engine::Vector3>(int a, int p)> targetsAt;
    float spawnRadius = 1;
    float targetRadius = 1;
};

inline MapController* BuildParkMap(const ParkMapLayout& layout) {
    engine::GameObject* map = engine::GameObject::Create("Map");
    map->AddComponent<AnimalMoveTargets>();
    auto circle = [](const std::string& name, engine::Transform* parent, const engine::Vector3& at, float radius) {
        engine::GameObject* object = engine::GameObject::Create(name, parent);
        object->transform()->SetPosition(at);
        object->AddComponent<SpawnPoint>()->m_Radius = radius;
    };
    std::vector<engine::Ref<AreaPart>> areas;
    for (int a = 0; a < layout.areas; ++a) {
        engine::GameObject* areaObj = engine::GameObject::Create("Area_" + std::to_string(a), map->transform());
        std::vector<engine::Ref<PartDetail>> parts;
        for (int p = 0; p < layout.parts; ++p) {
            engine::GameObject* partObj = engine::GameObject::Create("Part_" + std::to_string(p), areaObj->transform());
            if (layout.hasSpawn(a, p)) circle("Spawn", partObj->transform(), layout.spawnAt(a, p), layout.spawnRadius);
            const std::vector<engine::Vector3> targets = layout.targetsAt(a, p);
            for (size_t t = 0; t < targets.size(); ++t)
                circle("Target_" + std::to_string(t), partObj->transform(), targets[t], layout.targetRadius);
            parts.emplace_back(partObj->AddComponent<PartDetail>());
        }
        auto* area = areaObj->AddComponent<AreaPart>();
        area->Area = a;
        area->Details = parts;
        area->Awake();
        areas.emplace_back(area);
    }
    auto* controller = map->AddComponent<MapController>();
    controller->_Areas = areas;
    controller->Awake();
    return controller;
}

// The overlay with a hidden name label template (a text), so that animals get their labels.
inline UIHUD* BuildOverlay() {
    auto* hudObj = engine::GameObject::Create("UIHUD");
    auto* hud = hudObj->AddComponent<UIHUD>();
    auto* label = engine::GameObject::Create("NameLabel", hudObj->transform());
    label->AddComponent<engine::Text>();
    label->SetActive(false);
    hud->nameTemplate = label;
    return hud;
}

}  // namespace testing_support
