/*
 * Turns a text into a matrix of QR modules with libqrencode. ChooseMode picks the narrowest
 * character set for the text, ModeBytes gives the bytes to send, and CreateQrCode hands both to
 * the library as one segment and copies the symbol inside a light border. Failures are logged and
 * give an empty optional.
 */
#include "foundation/qr/QRCodeGenerator.h"

#include <qrencode.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "engine/services/Log.h"

namespace Plume::QR {

namespace {

bool IsAlphanumeric(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || std::strchr(" $%*+-./:", c) != nullptr;
}

// The code points of a UTF-8 text; false when it is not well-formed.
bool CodePoints(std::string_view s, std::u32string& out) {
    out.clear();
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The high bits of the lead byte give the number of bytes that follow: 0xC3 announces one,
        // while 0x80 or 0xFF fits no pattern and gives -1.
        const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0) return false;
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1Fu) : extra == 2 ? (c & 0x0Fu) : (c & 0x07u);
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
            // Each following byte adds six bits: for 0xC3 0xA9, 3 shifted is 0xC0, and adding 0x29
            // gives 0xE9.
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

QRecLevel ToLibrary(QRCodeGenerator::ECCLevel level) {
    switch (level) {
        case QRCodeGenerator::ECCLevel::L: return QR_ECLEVEL_L;
        case QRCodeGenerator::ECCLevel::M: return QR_ECLEVEL_M;
        case QRCodeGenerator::ECCLevel::Q: return QR_ECLEVEL_Q;
        case QRCodeGenerator::ECCLevel::H: return QR_ECLEVEL_H;
    }
    return QR_ECLEVEL_L;
}

QRencodeMode ToLibrary(QRCodeGenerator::EncodingMode mode) {
    switch (mode) {
        case QRCodeGenerator::EncodingMode::Numeric: return QR_MODE_NUM;
        case QRCodeGenerator::EncodingMode::Alphanumeric: return QR_MODE_AN;
        default: return QR_MODE_8;
    }
}

struct InputDeleter {
    void operator()(QRinput* p) const { QRinput_free(p); }
};
struct CodeDeleter {
    void operator()(QRcode* p) const { QRcode_free(p); }
};

}  // namespace

// Both flags start true and are only ever cleared. "2024" gives Numeric, "AB-12" Alphanumeric, and
// "ab" Byte, as lower case is outside the set. An empty text clears neither flag and gives
// Numeric.
QRCodeGenerator::EncodingMode QRCodeGenerator::ChooseMode(std::string_view text) {
    bool digits = true, alnum = true;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < '0' || c > '9') digits = false;
        if (!IsAlphanumeric(c)) alnum = false;
    }
    if (digits) return EncodingMode::Numeric;
    if (alnum) return EncodingMode::Alphanumeric;
    return EncodingMode::Byte;
}

// Byte text goes out as Latin-1 when all its code points fit in one byte, otherwise unchanged:
// UTF-8 0xC3 0xA9 shrinks to 0xE9, but one code point above 0xFF keeps the whole text as it was.
std::string QRCodeGenerator::ModeBytes(std::string_view text, EncodingMode mode) {
    if (mode != EncodingMode::Byte) return std::string(text);
    std::u32string cps;
    if (!CodePoints(text, cps)) return std::string(text);  // not UTF-8: its bytes as they are
    std::string latin1;
    latin1.reserve(cps.size());
    for (char32_t cp : cps) {
        if (cp > 0xFF) return std::string(text);
        latin1.push_back(static_cast<char>(cp));
    }
    return latin1;
}

std::optional<QRCodeGenerator::QRCodeData> QRCodeGenerator::CreateQrCode(std::string_view text, ECCLevel level) {
    const EncodingMode mode = ChooseMode(text);
    const std::string bytes = ModeBytes(text, mode);
    // Version 0 lets the library choose the smallest symbol that fits.
    std::unique_ptr<QRinput, InputDeleter> input(QRinput_new2(0, ToLibrary(level)));
    if (!input) {
        engine::Log::Error("QR code: out of memory");
        return std::nullopt;
    }
    // The library refuses an empty segment: an empty text is an input with none.
    if (!bytes.empty() &&
        QRinput_append(input.get(), ToLibrary(mode), static_cast<int>(bytes.size()),
                       reinterpret_cast<const unsigned char*>(bytes.data())) != 0) {
        engine::Log::Error("QR code: the text of " + std::to_string(bytes.size()) + " bytes cannot be encoded");
        return std::nullopt;
    }
    // Cleared so that an ERANGE left by an earlier call is not taken for a text that is too long.
    errno = 0;
    std::unique_ptr<QRcode, CodeDeleter> code(QRcode_encodeInput(input.get()));
    if (!code) {
        engine::Log::Error(errno == ERANGE ? "QR code: a text of " + std::to_string(bytes.size()) +
                                                 " bytes is too long for the largest symbol"
                                           : std::string("QR code: the text cannot be encoded"));
        return std::nullopt;
    }
    QRCodeData data;
    data.Version = code->version;
    const int side = code->width + 2 * kQuietZone;
    data.ModuleMatrix.assign(side, std::vector<bool>(side, false));
    for (int r = 0; r < code->width; ++r) {
        for (int k = 0; k < code->width; ++k) {
            // The lowest bit of a library module byte is its colour, 1 for dark; the other bits
            // are flags and are masked off. The offset leaves the border false, which is light.
            data.ModuleMatrix[r + kQuietZone][k + kQuietZone] = (code->data[r * code->width + k] & 1) != 0;
        }
    }
    return data;
}

}  // namespace Plume::QR
