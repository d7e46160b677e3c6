/*
 * Fills one recycled list row: the title comes from the holder's index and the background from the
 * item data, each independently of the other.
 */
#include "foundation/samples/MyCell.h"

#include <string>

#include "engine/math/Color.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/ui/RecyclingView.h"

ENGINE_REGISTER_COMPONENT(MyCell, "MyCell");

void MyCell::UpdateCell(engine::RecyclingCell* holder, const std::any& data) {
    if (titleText && holder) titleText->SetText(" Item " + std::to_string(holder->itemIndex));
    // The pointer form of any_cast gives null for another type instead of throwing; the row then
    // keeps its earlier colour.
    if (const auto* colour = std::any_cast<engine::Color>(&data); colour && backgroundImage) {
        backgroundImage->SetColor(*colour);
    }
}

void MyCell::Serialize(engine::Fields& f) {
    f("titleText", titleText);
    f("backgroundImage", backgroundImage);
}
