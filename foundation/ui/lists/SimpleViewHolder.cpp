/*
 * Finds the layout element on the cell's root after the base's collecting.
 */
#include "foundation/ui/lists/SimpleViewHolder.h"

void SimpleViewHolder::CollectViews() {
    engine::RecyclingCell::CollectViews();
    if (engine::GameObject* go = root.get()) layoutElement = go->GetComponent<engine::LayoutElement>();
}
