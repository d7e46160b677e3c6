#pragma once
// Byte and text encodings shared by the ciphers: Base64 (standard alphabet, "=" padding) over
// nettle, and a strict UTF-8 check.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Plume::Security::Encoding {

std::string Base64Encode(std::span<const std::uint8_t> bytes);
// White space between characters is ignored. Throws CryptoError when the text is not Base64
// (a character outside the alphabet, missing or misplaced padding, data after the padding).
std::vector<std::uint8_t> Base64Decode(std::string_view text);

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

inline std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}
inline std::string_view Text(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace Plume::Security::Encoding
