/*
 * Converts Base64 through nettle and checks UTF-8 by hand. Both Base64 functions size their buffer
 * from the input length before converting, and the UTF-8 check walks the bytes once, sequence by
 * sequence, and stops at the first bad one.
 */
#include "foundation/security/Encoding.h"

#include <nettle/base64.h>

#include "foundation/security/CryptoError.h"

namespace Plume::Security::Encoding {

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    if (!bytes.empty()) base64_encode_raw(out.data(), bytes.size(), bytes.data());
    return out;
}

std::vector<std::uint8_t> Base64Decode(std::string_view text) {
    std::vector<std::uint8_t> out(BASE64_DECODE_LENGTH(text.size()));
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    size_t length = out.size();
    // The update call sets length to the bytes written; the final call fails on text that stops
    // mid-group, such as "QUI" without its "=".
    if (!base64_decode_update(&ctx, &length, out.data(), text.size(), text.data()) ||
        !base64_decode_final(&ctx)) {
        throw CryptoError("the text is not valid Base64");
    }
    out.resize(length);
    return out;
}

bool IsValidUtf8(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        size_t extra;
        uint32_t cp;
        // C0 and C1 could only start overlong forms, so two-byte sequences need no range check
        // below.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The lead byte counts too: E2 82 at the end leaves 2 bytes with extra 2, so it fails.
        if (static_cast<size_t>(end - p) <= extra) return false;
        for (size_t i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF))) {
            return false;
        }
        p += extra + 1;
    }
    return true;
}

}  // namespace Plume::Security::Encoding
