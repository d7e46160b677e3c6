/*
 * Holds an area's ordered parts and answers which of them are open. Awake links each part back to
 * its area; the queries read the unlock state afresh and treat an empty slot as locked.
 */
#include "world/scene/AreaPart.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"

ENGINE_REGISTER_COMPONENT(AreaPart, "AreaPart");

PartDetail* AreaPart::Part(int index) const {
    if (index < 0 || index >= static_cast<int>(Details.size())) return nullptr;
    return Details[static_cast<size_t>(index)].get();
}

PartDetail* AreaPart::GetHigherPart(int partID) const {
    if (Details.empty()) return nullptr;
    if (PartDetail* asked = Part(partID); asked && asked->IsUnlock()) return asked;
    // With parts 0 and 1 unlocked and 2 locked, asking for 2 stops at i = 2 and returns part 1.
    for (size_t i = 0; i < Details.size(); ++i) {
        const PartDetail* part = Details[i].get();
        if (part && part->IsUnlock()) continue;
        return Details[i == 0 ? 0 : i - 1].get();
    }
    return Details.back().get();
}

bool AreaPart::IsPartDetailAllUnLock() const {
    for (const auto& part : Details) {
        if (!part || !part->IsUnlock()) return false;
    }
    return true;
}

void AreaPart::Awake() {
    for (const auto& part : Details) {
        if (part) part->SetAreaPart(this);
    }
}

void AreaPart::Serialize(engine::Fields& f) {
    f("Area", Area);
    f("Details", Details);
    f("neighborParts", neighborParts);
}
