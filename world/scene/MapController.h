#pragma once
// The park's map: one area per land, each made of ordered parts; answers where a land's parts lie.
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "foundation/modules/Singleton.h"
#include "world/scene/AreaPart.h"

class MapController : public Singleton<MapController> {
public:
    std::vector<engine::Ref<AreaPart>> _Areas;

    // The area of a land; null when the map has none.
    AreaPart* GetAreaPartByID(int area) const;
    // The focus-centre transform of part `partIndex` of an area; null when there is no such part.
    engine::Transform* GetMapLandFocusPart(int area, int partIndex) const;

    void Awake() override;
    void Serialize(engine::Fields& f) override;

private:
    std::map<int, engine::Ref<AreaPart>> _areaPartsDic;
};
