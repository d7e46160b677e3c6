#pragma once
// The park's map: one area per land, each made of ordered parts; answers where a land's parts lie.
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

    // Reveals a land piece in its area part: a piece without map items shows the part's land
    // objects (map items are not drawn yet). Animated when `showByTween`; at once otherwise.
    void GenerateMapPiece(const UI::LandPiece& piece, bool showByTween);
    // The focus-centre transform of the piece's part.
    engine::Transform* GetLandTransform(const UI::LandPiece& piece) const;
    // The area of a land; null when the map has none.
    AreaPart* GetAreaPartByID(int area) const;
    // The focus-centre transform of part `partIndex` of an area; null when there is no such part.
    engine::Transform* GetMapLandFocusPart(int area, int partIndex) const;

    void Awake() override;
    // Shows every piece the lands have reached, without animation.
    void Start() override;
    void Serialize(engine::Fields& f) override;

private:
    std::map<int, engine::Ref<AreaPart>> _areaPartsDic;
};
