/*
 * Sets the active state of each direct child in index order, leaving the parent itself alone.
 */
#include "foundation/ui/widgets/DisableAllChild.h"

#include "engine/resources/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(DisableAllChild, "DisableAllChild");

void DisableAllChild::SetChildren(bool active) {
    for (size_t i = 0; i < transform()->childCount(); ++i) transform()->GetChild(i)->gameObject()->SetActive(active);
}
