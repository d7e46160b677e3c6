#pragma once
// QR code pictures for the screen: a text's symbol drawn 20 pixels a module, quiet zone included,
// first module row at the top of the picture.
#include <string_view>

#include "engine/math/Color.h"
#include "engine/resources/Texture2D.h"
#include "foundation/qr/QRCodeGenerator.h"

namespace Plume::QR {

class QRGenerator {
public:
    static constexpr int kPixelsPerModule = 20;

    // Level L, black on white.
    static engine::Texture2DPtr EncodeString(std::string_view text);
    // Level L in the two colours.
    static engine::Texture2DPtr EncodeString(std::string_view text, const engine::Color& dark, const engine::Color& light);
    // Null (logged) when the text does not fit the largest symbol at the level.
    static engine::Texture2DPtr EncodeString(std::string_view text, const engine::Color& dark, const engine::Color& light,
                                             QRCodeGenerator::ECCLevel eccLevel);
};

}  // namespace Plume::QR
