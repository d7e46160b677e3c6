#pragma once
// Offered once on a slow device: the grade it opens with is applied at once, and its grade buttons
// choose another.
#include "foundation/ui/UIBehaviour.h"
#include "game/data/QualityGrade.h"

namespace UI {

class QualityDialog : public PlumeUI::UIBehaviour {
public:
    static constexpr const char* kTemplate = "UI/QualityDialog";

    static void Show(QualityGrade grade);

    void OnUIShowArgs(QualityGrade grade);
    PLUMEUI_SHOW_ARGS(QualityDialog)
};

}  // namespace UI
