#include "world/scene/MapController.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"

ENGINE_REGISTER_COMPONENT(MapController, "MapController");

void MapController::Awake() {
    Singleton<MapController>::Awake();
    _areaPartsDic.clear();
    // A repeated area replaces the earlier one.
    for (const auto& area : _Areas) {
        if (area) _areaPartsDic[area->Area] = area;
    }
}

AreaPart* MapController::GetAreaPartByID(int area) const {
    auto found = _areaPartsDic.find(area);
    return found == _areaPartsDic.end() ? nullptr : found->second.get();
}

engine::Transform* MapController::GetMapLandFocusPart(int area, int partIndex) const {
    AreaPart* part = GetAreaPartByID(area);
    PartDetail* detail = part ? part->Part(partIndex) : nullptr;
    return detail ? detail->FocusTransform() : nullptr;
}

void MapController::Serialize(engine::Fields& f) { f("_Areas", _Areas); }
