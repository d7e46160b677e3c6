/*
 * Applies a graphics grade as soon as it opens: Show passes the grade through the overlay's
 * arguments to OnUIShowArgs, which sets it in GameData.
 */
#include "game/hud/QualityDialog.h"

#include <any>

#include "engine/resources/ComponentRegistry.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/GameData.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(QualityDialog, "QualityDialog");

void QualityDialog::Show(QualityGrade grade) {
    if (ModMenu* root = ModMenu::Ins()) root->Overlay({"UI/AlphaBG", kTemplate}, {std::any(grade)});
}

void QualityDialog::OnUIShowArgs(QualityGrade grade) {
    if (GameData* data = GameData::Ins()) data->SetQuality(grade);
}

}  // namespace UI
