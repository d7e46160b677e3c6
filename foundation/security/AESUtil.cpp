/*
 * Runs AES-CBC through nettle for texts and for raw bytes. The public calls end in EncryptToBase64
 * or DecryptFromBase64, which take the expanded key from Schedule, copy the IV and cipher their
 * own buffer in place. The text forms add UTF-8 checks that the byte forms leave out. The one
 * state kept between calls is a Schedule per thread, so threads share no key data and need no
 * lock.
 */
#include "foundation/security/AESUtil.h"

#include <nettle/aes.h>
#include <nettle/cbc.h>

#include <cstring>
#include <stdexcept>

#include "foundation/security/AESKey.h"
#include "foundation/security/CryptoError.h"
#include "foundation/security/Encoding.h"

namespace Plume::Security {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Expanded keys for one key text, kept between calls: the store encrypts with the same key every
// time, and the key schedule is a good part of the cost of a short value.
class Schedule {
public:
    // The reference is to this thread's single entry: a later call with another key rewrites it,
    // so finish with it first. Alternating two keys expands the key on every call.
    static const Schedule& For(std::string_view keyText) {
        thread_local Schedule cached;
        if (!cached.valid_ || cached.keyText_ != keyText) cached.Expand(keyText);
        return cached;
    }

    // The length must be a whole number of blocks. nettle writes the last cipher block back into
    // iv, so the caller passes a copy it can lose.
    void Encrypt(std::uint8_t* iv, size_t length, std::uint8_t* data) const {
        cbc_encrypt(&enc_, encryptFn_, AES_BLOCK_SIZE, iv, length, data, data);
    }
    void Decrypt(std::uint8_t* iv, size_t length, std::uint8_t* data) const {
        cbc_decrypt(&dec_, decryptFn_, AES_BLOCK_SIZE, iv, length, data, data);
    }

private:
    // nettle calls the block function through its generic pointer type; these have exactly that type.
    template <typename Ctx, void (*F)(const Ctx*, size_t, std::uint8_t*, const std::uint8_t*)>
    static void Block(const void* ctx, size_t length, std::uint8_t* dst, const std::uint8_t* src) {
        F(static_cast<const Ctx*>(ctx), length, dst, src);
    }

    template <typename C, void (*SetKey)(C*, const std::uint8_t*), void (*Invert)(C*, const C*),
              void (*Enc)(const C*, size_t, std::uint8_t*, const std::uint8_t*),
              void (*Dec)(const C*, size_t, std::uint8_t*, const std::uint8_t*)>
    void Use(C& enc, C& dec, const std::uint8_t* key) {
        SetKey(&enc, key);
        // The decryption schedule is derived from the encryption one, so SetKey has to come first.
        Invert(&dec, &enc);
        encryptFn_ = &Block<C, Enc>;
        decryptFn_ = &Block<C, Dec>;
    }

    void Expand(std::string_view keyText) {
        // Cleared until the end, so that an exception on the way, such as a failed allocation in
        // assign after the contexts have changed, makes the next For expand again instead of
        // pairing the old text with new keys.
        valid_ = false;
        const auto* key = reinterpret_cast<const std::uint8_t*>(keyText.data());
        switch (keyText.size()) {
            case AES128_KEY_SIZE:
                Use<aes128_ctx, aes128_set_encrypt_key, aes128_invert_key, aes128_encrypt, aes128_decrypt>(
                    enc_.a128, dec_.a128, key);
                break;
            case AES192_KEY_SIZE:
                Use<aes192_ctx, aes192_set_encrypt_key, aes192_invert_key, aes192_encrypt, aes192_decrypt>(
                    enc_.a192, dec_.a192, key);
                break;
            case AES256_KEY_SIZE:
                Use<aes256_ctx, aes256_set_encrypt_key, aes256_invert_key, aes256_encrypt, aes256_decrypt>(
                    enc_.a256, dec_.a256, key);
                break;
            default:
                throw CryptoError("the AES key must be 16, 24 or 32 bytes long, not " +
                                  std::to_string(keyText.size()));
        }
        keyText_.assign(keyText);
        valid_ = true;
    }

    // Holds one key size at a time. The two function pointers below are made for the same context
    // type, so contexts and pointers must change together.
    union Ctx {
        aes128_ctx a128;
        aes192_ctx a192;
        aes256_ctx a256;
    };
    Ctx enc_{};
    Ctx dec_{};
    nettle_cipher_func* encryptFn_ = nullptr;
    nettle_cipher_func* decryptFn_ = nullptr;
    std::string keyText_;
    bool valid_ = false;
};

void LoadIV(std::string_view ivText, std::uint8_t (&iv)[AES_BLOCK_SIZE]) {
    if (ivText.size() != AES_BLOCK_SIZE) {
        throw CryptoError("the AES IV must be 16 bytes long, not " + std::to_string(ivText.size()));
    }
    std::memcpy(iv, ivText.data(), AES_BLOCK_SIZE);
}

std::string EncryptToBase64(std::span<const std::uint8_t> plain, std::string_view keyText, std::string_view ivText) {
    // Key and IV are checked before the empty case, so a wrong size throws even when there is
    // nothing to encrypt.
    const Schedule& schedule = Schedule::For(keyText);
    std::uint8_t iv[AES_BLOCK_SIZE];
    LoadIV(ivText, iv);
    // Zero padding: round up to whole blocks; a whole number of blocks gets no extra one.
    Bytes data((plain.size() + AES_BLOCK_SIZE - 1) / AES_BLOCK_SIZE * AES_BLOCK_SIZE, 0);
    // With the rounding above, 17 bytes give (17 + 15) / 16 * 16 = 32, 16 stay 16, and 0 give 0
    // and leave here with an empty text.
    if (data.empty()) return {};
    std::memcpy(data.data(), plain.data(), plain.size());
    schedule.Encrypt(iv, data.size(), data.data());
    return Encoding::Base64Encode(data);
}

Bytes DecryptFromBase64(std::string_view base64, std::string_view keyText, std::string_view ivText) {
    const Schedule& schedule = Schedule::For(keyText);
    std::uint8_t iv[AES_BLOCK_SIZE];
    LoadIV(ivText, iv);
    Bytes data = Encoding::Base64Decode(base64);
    // CBC works on whole blocks only: 32 decoded bytes pass, 24 throw. Zero bytes pass too and
    // return empty below.
    if (data.size() % AES_BLOCK_SIZE != 0) {
        throw CryptoError("the cipher text is " + std::to_string(data.size()) +
                          " bytes long, not a whole number of 16-byte blocks");
    }
    if (data.empty()) return data;
    schedule.Decrypt(iv, data.size(), data.data());
    // Zero padding cannot be told from the text's own trailing zero bytes: both go.
    size_t kept = data.size();
    while (kept > 0 && data[kept - 1] == 0) --kept;
    // A block of one letter and 15 zero bytes shrinks to 1 byte; a block of zeros shrinks to
    // nothing.
    data.resize(kept);
    return data;
}

}  // namespace

std::string AESUtil::Encrypt(std::string_view text, std::string_view keyText, std::string_view ivText) {
    // Tested up front because Decrypt refuses a result that is not UTF-8, so such a text could not
    // be read back.
    if (!Encoding::IsValidUtf8(text)) throw std::invalid_argument("AESUtil::Encrypt: the text is not UTF-8");
    return EncryptToBase64(Encoding::Bytes(text), keyText, ivText);
}

std::string AESUtil::Decrypt(std::string_view base64Text, std::string_view keyText, std::string_view ivText) {
    Bytes plain = DecryptFromBase64(base64Text, keyText, ivText);
    std::string text(Encoding::Text(plain));
    // A wrong key of the right size usually shows up here, as zero padding has no form to check.
    if (!Encoding::IsValidUtf8(text)) throw CryptoError("the decrypted bytes are not UTF-8 text");
    return text;
}

std::vector<std::uint8_t> AESUtil::Encrypt(std::span<const std::uint8_t> bytes, std::string_view keyText,
                                           std::string_view ivText) {
    std::string base64 = EncryptToBase64(bytes, keyText, ivText);
    return Bytes(base64.begin(), base64.end());
}

std::vector<std::uint8_t> AESUtil::Decrypt(std::span<const std::uint8_t> base64Bytes, std::string_view keyText,
                                           std::string_view ivText) {
    return DecryptFromBase64(Encoding::Text(base64Bytes), keyText, ivText);
}

std::string AESUtil::DefaultEncrypt(std::string_view text) {
    return Encrypt(text, AESKey::DefaultKey(), AESKey::DefaultIV());
}

std::string AESUtil::DefaultDecrypt(std::string_view base64Text) {
    return Decrypt(base64Text, AESKey::DefaultKey(), AESKey::DefaultIV());
}

}  // namespace Plume::Security
