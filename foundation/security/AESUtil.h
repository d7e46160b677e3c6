#pragma once
// AES text cipher: AES-CBC with zero padding (the last partial block is filled with zero bytes; a
// whole number of blocks gets no extra block; empty input gives empty output), cipher text as Base64.
// The key text's byte length (16, 24 or 32) selects AES-128, -192 or -256; the IV text gives 16 bytes.
// Decryption strips trailing zero bytes, so a text that ends in NUL characters reads back without them.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Plume::Security {

class AESUtil {
public:
    // Throws std::invalid_argument when the text is not UTF-8, CryptoError when the key or IV has the
    // wrong size.
    static std::string Encrypt(std::string_view text, std::string_view keyText, std::string_view ivText);
    // Throws CryptoError when the text is not Base64, its bytes are not a whole number of 16-byte
    // blocks, the key or IV has the wrong size, or the result is not UTF-8 text.
    static std::string Decrypt(std::string_view base64Text, std::string_view keyText, std::string_view ivText);

    // Byte forms: Encrypt returns the bytes of the Base64 text; Decrypt takes the bytes of a Base64
    // text and returns the plain bytes (trailing zero bytes stripped).
    static std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> bytes, std::string_view keyText,
                                             std::string_view ivText);
    static std::vector<std::uint8_t> Decrypt(std::span<const std::uint8_t> base64Bytes, std::string_view keyText,
                                             std::string_view ivText);

    // With the key and IV of the key object "AESKey".
    static std::string DefaultEncrypt(std::string_view text);
    static std::string DefaultDecrypt(std::string_view base64Text);
};

}  // namespace Plume::Security
