#pragma once
// The QR code encoder (model 2 symbols). A text is encoded in one mode for the whole of it: numeric
// when it is all digits, alphanumeric when every character is in the 45-character set, else bytes
// (ISO-8859-1 when every character fits, UTF-8 otherwise, with no ECI header). The smallest version
// that holds the text at the asked level is used. Error correction, placement and masking are the
// standard's, done by libqrencode, to which the text goes as one segment in the mode chosen here.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Plume::QR {

class QRCodeGenerator {
public:
    enum class ECCLevel { L = 0, M = 1, Q = 2, H = 3 };
    enum class EncodingMode { Numeric, Alphanumeric, Byte, Kanji, ECI };

    // Light modules on every side of the symbol.
    static constexpr int kQuietZone = 4;

    struct QRCodeData {
        int Version = 0;
        // Rows from the top, each from the left; true is a dark module. The quiet zone is included:
        // 17 + 4 * version + 8 modules a side.
        std::vector<std::vector<bool>> ModuleMatrix;
        int Size() const { return static_cast<int>(ModuleMatrix.size()); }
    };

    // The mode of a UTF-8 text (an empty one is numeric).
    static EncodingMode ChooseMode(std::string_view text);
    // The bytes a text is encoded as in its mode: the text itself for numeric and alphanumeric, its
    // ISO-8859-1 bytes when every character fits, else its UTF-8 bytes.
    static std::string ModeBytes(std::string_view text, EncodingMode mode);

    // The symbol of a UTF-8 text; none (and one logged error) when it does not fit version 40.
    static std::optional<QRCodeData> CreateQrCode(std::string_view text, ECCLevel level);
};

}  // namespace Plume::QR
