// Decrypts any bytes with the shipped keys, as a cipher text read from a file or a store would be:
// the bytes as they are (mostly not Base64) and the bytes' own Base64 form (so every input reaches
// the block cipher, the padding check and the UTF-8 check). CryptoError is the only error these may
// raise. The encrypted preference store's getters then read entries holding the same bytes, stored
// as they are and as the AES encryption of the bytes, so the typed getters parse arbitrary
// decrypted text. When the bytes are UTF-8 text, encrypting and decrypting gives the text back
// (AES without its trailing NUL characters: zero padding cannot tell them from the padding).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Log.h"
#include "engine/services/PlayerPrefs.h"
#include "foundation/security/AESKey.h"
#include "foundation/security/AESUtil.h"
#include "foundation/security/CryptoError.h"
#include "foundation/security/DESKey.h"
#include "foundation/security/DESUtil.h"
#include "foundation/security/Encoding.h"
#include "foundation/security/MD5Util.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "fuzz/TempFolder.h"

using namespace Plume::Security;

namespace {

// Logical keys of the store entries the getters read.
constexpr std::string_view kRawEntry = "fuzz.raw";
constexpr std::string_view kSealedEntry = "fuzz.sealed";
constexpr std::string_view kTextEntry = "fuzz.text";
constexpr std::string_view kNumberEntry = "fuzz.number";

[[noreturn]] void Fail(const char* what, std::string_view expected, std::string_view got) {
    std::fprintf(stderr, "%s\nexpected (%zu bytes): %.*s\ngot (%zu bytes): %.*s\n", what, expected.size(),
                 static_cast<int>(expected.size()), expected.data(), got.size(), static_cast<int>(got.size()),
                 got.data());
    std::abort();
}

// The store's file lives in a folder of its own for the life of the process; it is closed at exit
// before the folder goes.
void OpenStore() {
    engine::PlayerPrefs::Open(fuzz::TempFolder("crypto_decrypt_fuzz") / "prefs.sqlite");
    std::atexit([] { engine::PlayerPrefs::Close(); });
}

std::string_view WithoutTrailingNuls(std::string_view text) {
    while (!text.empty() && text.back() == '\0') text.remove_suffix(1);
    return text;
}

template <typename Fn>
void AllowCryptoError(Fn&& fn) {
    try {
        fn();
    } catch (const CryptoError&) {
    }
}

void DecryptAnything(std::string_view text, std::span<const std::uint8_t> bytes) {
    const std::string aesKey = AESKey::DefaultKey(), aesIV = AESKey::DefaultIV();
    const std::string desKey = DESKey::DefaultKey(), desIV = DESKey::DefaultIV();
    const std::string base64 = Encoding::Base64Encode(bytes);
    for (std::string_view cipher : {text, std::string_view(base64)}) {
        AllowCryptoError([&] { AESUtil::Decrypt(cipher, aesKey, aesIV); });
        AllowCryptoError([&] { AESUtil::Decrypt(Encoding::Bytes(cipher), aesKey, aesIV); });
        AllowCryptoError([&] { DESUtil::Decrypt(cipher, desKey, desIV); });
    }
    AllowCryptoError([&] { AESUtil::DefaultDecrypt(text); });
    AllowCryptoError([&] { DESUtil::DefaultDecrypt(base64); });
}

void ReadEntry(std::string_view key) {
    AllowCryptoError([&] { PlayerPrefsAES::GetString(key, "fallback"); });
    AllowCryptoError([&] { PlayerPrefsAES::GetInt(key, -1); });
    AllowCryptoError([&] { PlayerPrefsAES::GetLong(key, -1); });
    AllowCryptoError([&] { PlayerPrefsAES::GetFloat(key, -1.0f); });
    AllowCryptoError([&] { PlayerPrefsAES::GetDouble(key, -1.0); });
    AllowCryptoError([&] { PlayerPrefsAES::GetBool(key, true); });
}

void ReadStore(std::string_view text, std::span<const std::uint8_t> bytes) {
    // Entries as a damaged or edited store file could hold them.
    engine::PlayerPrefs::SetString(MD5Util::GetMD5(kRawEntry), text);
    ReadEntry(kRawEntry);
    std::vector<std::uint8_t> sealed = AESUtil::Encrypt(bytes, AESKey::DefaultKey(), AESKey::DefaultIV());
    engine::PlayerPrefs::SetString(MD5Util::GetMD5(kSealedEntry), Encoding::Text(sealed));
    ReadEntry(kSealedEntry);
}

void RoundTrip(std::string_view text) {
    if (!Encoding::IsValidUtf8(text)) return;
    const std::string_view kept = WithoutTrailingNuls(text);
    std::string aes = AESUtil::DefaultDecrypt(AESUtil::DefaultEncrypt(text));
    if (aes != kept) Fail("AES: decrypting the encrypted text does not give it back", kept, aes);
    std::string des = DESUtil::DefaultDecrypt(DESUtil::DefaultEncrypt(text));
    if (des != text) Fail("DES: decrypting the encrypted text does not give it back", text, des);
    PlayerPrefsAES::SetString(kTextEntry, text);
    std::string stored = PlayerPrefsAES::GetString(kTextEntry, "fallback");
    // An empty text is stored as an empty entry, which reads as the fallback; NULs alone read as "".
    std::string_view expected = text.empty() ? std::string_view("fallback") : kept;
    if (stored != expected) Fail("store: GetString does not give back what SetString stored", expected, stored);
}

// Integers and flags read back exactly as the typed setters wrote them.
void TypedRoundTrip(std::span<const std::uint8_t> bytes) {
    std::int64_t value = 0;
    if (!bytes.empty()) std::memcpy(&value, bytes.data(), std::min(bytes.size(), sizeof value));
    PlayerPrefsAES::SetLong(kNumberEntry, value);
    if (PlayerPrefsAES::GetLong(kNumberEntry) != value) Fail("store: long", std::to_string(value), "other");
    const auto small = static_cast<std::int32_t>(value);
    PlayerPrefsAES::SetInt(kNumberEntry, small);
    if (PlayerPrefsAES::GetInt(kNumberEntry) != small) Fail("store: int", std::to_string(small), "other");
    const bool flag = (value & 1) != 0;
    PlayerPrefsAES::SetBool(kNumberEntry, flag);
    if (PlayerPrefsAES::GetBool(kNumberEntry, !flag) != flag) Fail("store: bool", flag ? "True" : "False", "other");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetLevel(engine::LogLevel::None);
    OpenStore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::span<const std::uint8_t> bytes(data, size);
    DecryptAnything(text, bytes);
    ReadStore(text, bytes);
    RoundTrip(text);
    TypedRoundTrip(bytes);
    return 0;
}
