/*
 * Places land pieces on the map by looking up the area, then the part, then handing the reveal to
 * the PartDetail. Awake indexes _Areas by area number, and the lookups read that index, so nothing
 * can be placed before Awake has run. Start then replays the pieces the lands already have through
 * the same GenerateMapPiece that animated reveals use.
 */
#include "world/scene/MapController.h"

#include <string>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "game/lands/LandMod.h"

ENGINE_REGISTER_COMPONENT(MapController, "MapController");

void MapController::Awake() {
    Singleton<MapController>::Awake();
    _areaPartsDic.clear();
    // A repeated area replaces the earlier one.
    for (const auto& area : _Areas) {
        // Empty references are left out, so a found entry was a live area when it was indexed.
        if (area) _areaPartsDic[area->Area] = area;
    }
}

AreaPart* MapController::GetAreaPartByID(int area) const {
    auto found = _areaPartsDic.find(area);
    return found == _areaPartsDic.end() ? nullptr : found->second.get();
}

PartDetail* MapController::GetHigherPart(int area, int partIndex) const {
    AreaPart* part = GetAreaPartByID(area);
    if (!part) {
        engine::Log::Error("[MapController] no map area " + std::to_string(area));
        return nullptr;
    }
    return part->GetHigherPart(partIndex);
}

engine::Transform* MapController::GetMapLandFocusPart(int area, int partIndex) const {
    AreaPart* part = GetAreaPartByID(area);
    PartDetail* detail = part ? part->Part(partIndex) : nullptr;
    return detail ? detail->FocusTransform() : nullptr;
}

void MapController::Serialize(engine::Fields& f) { f("_Areas", _Areas); }

void MapController::Start() {
    if (UI::LandMod* lands = UI::LandMod::Ins()) {
        for (const UI::LandPiece& piece : lands->GetAllLandPieces()) GenerateMapPiece(piece, false);
    }
}

void MapController::GenerateMapPiece(const UI::LandPiece& piece, bool showByTween) {
    AreaPart* area = GetAreaPartByID(piece.LandArea);
    PartDetail* part = area ? area->Part(piece.LandPart) : nullptr;
    if (!part) {
        engine::Log::Error("[MapController] the land piece of area " + std::to_string(piece.LandArea) + ", part " +
                           std::to_string(piece.LandPart) + " is not on the map; skipped");
        return;
    }
    // LandItem is tested for presence, not content: an empty list still takes the items path,
    // which reveals the part's land if that has not happened yet and then shows no items.
    if (piece.LandItem) part->InActiveMapItems(*piece.LandItem, showByTween);
    else part->InActiveMapLands(showByTween);
}

engine::Transform* MapController::GetLandTransform(const UI::LandPiece& piece) const {
    return GetMapLandFocusPart(piece.LandArea, piece.LandPart);
}
