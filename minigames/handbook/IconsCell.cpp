/*
 * Spreads a row's entries over its child cells by position. With 4 children and 3 entries, the
 * fourth cell receives null and hides itself; data of another type leaves the row unchanged.
 */
#include "minigames/handbook/IconsCell.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "minigames/handbook/IconInfoSet.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(IconsCell, "IconsCell");

void IconsCell::UpdateCell(engine::RecyclingCell*, const std::any& data) {
    if (const auto* entries = std::any_cast<std::vector<TuJianDataPtr>>(&data)) Init(*entries);
}

void IconsCell::Init(const std::vector<TuJianDataPtr>& entries) {
    engine::Transform* t = transform();
    for (size_t i = 0; i < t->childCount(); ++i) {
        auto* cell = t->GetChild(i)->gameObject()->GetComponent<IconInfoSet>();
        if (cell) cell->Set(i < entries.size() ? entries[i] : nullptr);
    }
}

}  // namespace UI
