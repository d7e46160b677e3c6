/*
 * Declares a dialog that holds one offer from its show to its tap: the static Show sends the
 * numbers through the dialog stack, and the instance keeps them for the purchase.
 */
#pragma once
// The confirm dialog of a golden-key offer. A purchase closes the dialog; a second tap buys nothing.
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/UIBehaviour.h"

namespace UI {

class GoldenKeyGetConfirmDialog : public PlumeUI::UIBehaviour {
public:
    static constexpr const char* kTemplate = "UI/GoldenKeyGetConfirmDialog";
    static constexpr const char* kAtlas = "Atlas/UI_V3";

    engine::Ref<engine::Image> headImage;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> needDiamondText;
    engine::Ref<engine::Button> confirmBtn;

    // The offer as last shown; the purchase reads these numbers, not the texts.
    int32_t _keyNum = 0;
    int32_t _needDiamondNum = 0;
    int32_t _id = 0;

    static void Show(int32_t keyNum, int32_t needDiamondNum, int32_t id);

    void OnUIShowArgs(int32_t keyNum, int32_t needDiamondNum, int32_t id);
    PLUMEUI_SHOW_ARGS(GoldenKeyGetConfirmDialog)
    void OnConfirmBtnClick();

    void Awake() override;
    void Serialize(engine::Fields& f) override;

private:
    // True from the moment of payment until OnUIShowArgs shows the next offer.
    bool bought_ = false;
};

}  // namespace UI
