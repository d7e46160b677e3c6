#include "world/scene/PartDetail.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "world/scene/AreaPart.h"

ENGINE_REGISTER_COMPONENT(PartDetail, "PartDetail");

void PartDetail::ShowLand() {
    _isLandActive = true;
    for (const auto& obj : _landObjs) {
        if (obj) obj->SetActive(true);
    }
}

engine::Transform* PartDetail::FocusTransform() {
    return PartFocusCenter ? PartFocusCenter->transform() : transform();
}

void PartDetail::Serialize(engine::Fields& f) {
    f("PartFocusCenter", PartFocusCenter);
    f("_landObjs", _landObjs);
}
