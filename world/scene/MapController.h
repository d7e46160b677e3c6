#pragma once
// The park's map: one area per land, each made of ordered parts. At start it reveals every piece
// the lands have reached; later the lands reveal each new piece with its animation. It answers
// where a land's parts lie and which part an animal of a land goes to.
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "foundation/modules/Singleton.h"
#include "game/lands/LandPiece.h"
#include "world/scene/AreaPart.h"

class MapController : public Singleton<MapController> {
public:
    std::vector<engine::Ref<AreaPart>> _Areas;

    // Reveals a land piece in its area's part: its map items when it names some (even none), else
    // the part's land objects; animated when `showByTween`. A piece naming no area or part of the
    // map is skipped (logged).
    void GenerateMapPiece(const UI::LandPiece& piece, bool showByTween);
    // The focus centre of the piece's part; null when the map has no such part.
    engine::Transform* GetLandTransform(const UI::LandPiece& piece) const;
    // The area of a land; null when the map has none.
    AreaPart* GetAreaPartByID(int area) const;
    // The area's part `partIndex` when unlocked, else its highest unlocked part below the first
    // locked one (AreaPart::GetHigherPart); null for an unknown area (logged) or one without parts.
    PartDetail* GetHigherPart(int area, int partIndex) const;
    // The focus-centre transform of part `partIndex` of an area; null when there is no such part.
    engine::Transform* GetMapLandFocusPart(int area, int partIndex) const;

    void Awake() override;
    // Shows every piece the lands have reached, without animation, before the first frame.
    void Start() override;
    void Serialize(engine::Fields& f) override;

private:
    std::map<int, engine::Ref<AreaPart>> _areaPartsDic;
};
