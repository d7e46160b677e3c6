/*
 * Shows a text as a QR code: Show sends it through the dialog stack's overlay arguments to
 * OnUIShowArgs, which draws it, and closing clears the picture again.
 */
#include "client/account/QRCodeDialog.h"

#include <any>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "foundation/qr/QRGenerator.h"
#include "foundation/ui/ModMenu.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(QRCodeDialog, "QRCodeDialog");

void QRCodeDialog::Show(const std::string& text) {
    ModMenu* root = ModMenu::Ins();
    if (!root) {
        engine::Log::Error("the QR code dialog needs the dialog stack");
        return;
    }
    // The argument travels as a std::string inside the any, the type that OnUIShowArgs takes;
    // change both together.
    root->Overlay({"UI/AlphaBG", kTemplate}, {std::any(text)});
}

void QRCodeDialog::OnUIShowArgs(const std::string& text) {
    if (imgQRCode) imgQRCode->SetTexture(Plume::QR::QRGenerator::EncodeString(text));
}

void QRCodeDialog::OnUIClose() {
    // The code may carry a login token: it is not kept in the pooled dialog.
    if (imgQRCode) imgQRCode->SetTexture(engine::Texture2DPtr());
}

void QRCodeDialog::Serialize(engine::Fields& f) { f("imgQRCode", imgQRCode); }

}  // namespace UI
