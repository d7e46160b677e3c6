#pragma once
// DES text cipher of the client configuration file and of the patch index: DES-CBC with PKCS#7
// padding, key and IV of 8 bytes each, cipher text as Base64.
#include <string>
#include <string_view>

namespace Plume::Security {

class DESUtil {
public:
    // Throws CryptoError when the text is not Base64, its bytes are not a whole number of 8-byte
    // blocks, the padding is wrong for the key, the key or IV is not 8 bytes (or the key is weak),
    // or the result is not UTF-8 text.
    static std::string Decrypt(std::string_view base64Text, std::string_view keyText, std::string_view ivText);
    // Throws std::invalid_argument when the text is not UTF-8, CryptoError for a bad key or IV.
    static std::string Encrypt(std::string_view text, std::string_view keyText, std::string_view ivText);

    // With the key and IV of the key object "DESKey".
    static std::string DefaultDecrypt(std::string_view base64Text);
    static std::string DefaultEncrypt(std::string_view text);
};

}  // namespace Plume::Security
