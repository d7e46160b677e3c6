/*
 * Turns a text into a QR picture. The shorter EncodeString overloads fill in level L, and the
 * shortest also black on white, then pass on to the last one, which asks QRCodeGenerator for the
 * modules and paints each as a square block of one colour. No state is kept, so each successful
 * call builds a new texture.
 */
#include "foundation/qr/QRGenerator.h"

namespace Plume::QR {

engine::Texture2DPtr QRGenerator::EncodeString(std::string_view text) {
    return EncodeString(text, engine::Color::black, engine::Color::white, QRCodeGenerator::ECCLevel::L);
}

engine::Texture2DPtr QRGenerator::EncodeString(std::string_view text, const engine::Color& dark,
                                               const engine::Color& light) {
    return EncodeString(text, dark, light, QRCodeGenerator::ECCLevel::L);
}

engine::Texture2DPtr QRGenerator::EncodeString(std::string_view text, const engine::Color& dark,
                                               const engine::Color& light, QRCodeGenerator::ECCLevel eccLevel) {
    const auto code = QRCodeGenerator::CreateQrCode(text, eccLevel);
    if (!code) return nullptr;
    const int modules = code->Size();
    const int side = modules * kPixelsPerModule;
    auto texture = std::make_shared<engine::Texture2D>(side, side);
    const engine::Color32 d = engine::Color32::From(dark), l = engine::Color32::From(light);
    // A version 1 symbol has 29 modules a side, so side is 580: row 0 starts at y 560 and row 28
    // at y 0.
    for (int r = 0; r < modules; ++r) {
        // Pixel rows count from the bottom, so module row 0 is the top block.
        const int y = side - kPixelsPerModule * (r + 1);
        for (int k = 0; k < modules; ++k) {
            texture->FillBlock(kPixelsPerModule * k, y, kPixelsPerModule, kPixelsPerModule,
                               code->ModuleMatrix[r][k] ? d : l);
        }
    }
    texture->SetName("QRCode");
    texture->Apply();
    return texture;
}

}  // namespace Plume::QR
