#include "world/scene/AreaPart.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"

ENGINE_REGISTER_COMPONENT(AreaPart, "AreaPart");

PartDetail* AreaPart::Part(int index) const {
    if (index < 0 || index >= static_cast<int>(Details.size())) return nullptr;
    return Details[static_cast<size_t>(index)].get();
}

void AreaPart::Awake() {
    for (const auto& part : Details) {
        if (part) part->_areaPart = this;
    }
}

void AreaPart::Serialize(engine::Fields& f) {
    f("Area", Area);
    f("Details", Details);
}
