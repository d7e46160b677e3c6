/*
 * Provides a row component whose UpdateCell ignores the item it gets.
 */
#include "foundation/ui/lists/SimpleCellView.h"

#include "engine/resources/ComponentRegistry.h"

void SimpleCellView::UpdateCell(engine::RecyclingCell*, const std::any&) {}

ENGINE_REGISTER_COMPONENT(SimpleCellView, "SimpleCellView");
