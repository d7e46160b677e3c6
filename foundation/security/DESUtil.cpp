/*
 * Runs single DES in CBC mode on UTF-8 text, with PKCS#7 padding and Base64 around the cipher
 * text. Each call builds its own Keyed, which checks and expands the key, then ciphers a local
 * buffer in place, so nothing is kept between calls. Decrypt undoes Encrypt's steps in reverse
 * order and throws CryptoError where one does not fit.
 */
#include "foundation/security/DESUtil.h"

#include <nettle/cbc.h>
#include <nettle/des.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "foundation/security/CryptoError.h"
#include "foundation/security/DESKey.h"
#include "foundation/security/Encoding.h"

namespace Plume::Security {
namespace {

// nettle calls the block function through its generic pointer type; these have exactly that type.
void EncryptBlocks(const void* ctx, size_t length, std::uint8_t* dst, const std::uint8_t* src) {
    des_encrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}
// Takes the same context as EncryptBlocks: DES needs no separate decryption schedule, unlike AES.
void DecryptBlocks(const void* ctx, size_t length, std::uint8_t* dst, const std::uint8_t* src) {
    des_decrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

// Good for one cipher run: CBC overwrites iv as it goes, so a second run would continue the chain
// instead of starting from the IV text.
struct Keyed {
    des_ctx ctx;
    std::uint8_t iv[DES_BLOCK_SIZE];

    Keyed(std::string_view keyText, std::string_view ivText) {
        if (keyText.size() != DES_KEY_SIZE) {
            throw CryptoError("the DES key must be 8 bytes long, not " + std::to_string(keyText.size()));
        }
        if (ivText.size() != DES_BLOCK_SIZE) {
            throw CryptoError("the DES IV must be 8 bytes long, not " + std::to_string(ivText.size()));
        }
        // nettle returns 0 for a weak key; throwing here means no Keyed with such a key comes into
        // being.
        if (!des_set_key(&ctx, reinterpret_cast<const std::uint8_t*>(keyText.data()))) {
            throw CryptoError("the DES key is a weak key");
        }
        std::memcpy(iv, ivText.data(), DES_BLOCK_SIZE);
    }
};

}  // namespace

std::string DESUtil::Decrypt(std::string_view base64Text, std::string_view keyText, std::string_view ivText) {
    Keyed keyed(keyText, ivText);
    std::vector<std::uint8_t> data = Encoding::Base64Decode(base64Text);
    // Empty input is refused as well: PKCS#7 text has at least one block, and data.back() below
    // needs a byte.
    if (data.empty() || data.size() % DES_BLOCK_SIZE != 0) {
        throw CryptoError("the cipher text is " + std::to_string(data.size()) +
                          " bytes long, not a whole number of 8-byte blocks");
    }
    cbc_decrypt(&keyed.ctx, &DecryptBlocks, DES_BLOCK_SIZE, keyed.iv, data.size(), data.data(), data.data());
    // PKCS#7: the last byte n (1 to 8) says how many bytes of value n end the text.
    std::uint8_t n = data.back();
    bool padded = n >= 1 && n <= DES_BLOCK_SIZE;
    // An ending of 3, 3, 3 passes with n = 3; 2, 3, 3 fails. The index cannot run below zero, as
    // the data holds at least 8 bytes and n is at most 8.
    for (size_t i = 0; padded && i < n; ++i) padded = data[data.size() - 1 - i] == n;
    if (!padded) throw CryptoError("the padding is wrong for the key");
    std::string text(Encoding::Text(std::span<const std::uint8_t>(data.data(), data.size() - n)));
    if (!Encoding::IsValidUtf8(text)) throw CryptoError("the decrypted bytes are not UTF-8 text");
    return text;
}

std::string DESUtil::Encrypt(std::string_view text, std::string_view keyText, std::string_view ivText) {
    if (!Encoding::IsValidUtf8(text)) throw std::invalid_argument("DESUtil::Encrypt: the text is not UTF-8");
    Keyed keyed(keyText, ivText);
    // PKCS#7 always adds 1 to 8 bytes, a whole block when the text fills its last one.
    size_t pad = DES_BLOCK_SIZE - text.size() % DES_BLOCK_SIZE;
    // The buffer starts filled with the pad value and the text is copied over its front: 5 bytes
    // give pad 3 and 8 bytes in all, 8 bytes give pad 8 and 16.
    std::vector<std::uint8_t> data(text.size() + pad, static_cast<std::uint8_t>(pad));
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!text.empty()) std::memcpy(data.data(), text.data(), text.size());
    cbc_encrypt(&keyed.ctx, &EncryptBlocks, DES_BLOCK_SIZE, keyed.iv, data.size(), data.data(), data.data());
    return Encoding::Base64Encode(data);
}

std::string DESUtil::DefaultDecrypt(std::string_view base64Text) {
    return Decrypt(base64Text, DESKey::DefaultKey(), DESKey::DefaultIV());
}

std::string DESUtil::DefaultEncrypt(std::string_view text) {
    return Encrypt(text, DESKey::DefaultKey(), DESKey::DefaultIV());
}

}  // namespace Plume::Security
