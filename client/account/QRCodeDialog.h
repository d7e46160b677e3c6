#pragma once
// A QR code of a text for the player to scan with a phone (a TV has no browser at hand), over the
// dim background, with a back button.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "foundation/ui/UIBehaviour.h"

namespace UI {

class QRCodeDialog : public PlumeUI::UIBehaviour {
public:
    static constexpr const char* kTemplate = "UI/QRCodeDialog";

    static void Show(const std::string& text);

    engine::Ref<engine::RawImage> imgQRCode;

    void OnUIShowArgs(const std::string& text);
    PLUMEUI_SHOW_ARGS(QRCodeDialog)
    void OnUIClose() override;
    void Serialize(engine::Fields& f) override;
};

}  // namespace UI
