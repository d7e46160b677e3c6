// Ciphers, digests and Base64 against vectors computed with openssl and python's hashlib/base64.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "engine/services/Settings.h"
#include "foundation/security/AESKey.h"
#include "foundation/security/AESUtil.h"
#include "foundation/security/CryptoError.h"
#include "foundation/security/DESKey.h"
#include "foundation/security/DESUtil.h"
#include "foundation/security/Encoding.h"
#include "foundation/security/MD5Util.h"

using namespace Plume::Security;

namespace {

// Checks the Base64, UTF-8, MD5, AES and DES helpers against fixed vectors, in both directions
// where an inverse exists, and feeds them input they must refuse. BytesOf turns a text into the
// byte form, so one vector can serve both the text and the byte overloads. The later tests move
// from explicit keys to the default ones, which live in engine settings shared by the whole
// process. A test that overrides those settings therefore has to clear them again before the
// default ciphers are used elsewhere.
std::vector<std::uint8_t> BytesOf(std::string_view text) { return {text.begin(), text.end()}; }

TEST(SecurityBase64, EncodesAndDecodesTheStandardVectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},          {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe?", "//4/"},
    };
    // One leftover byte gives two padding signs and two leftover bytes give one. The last case
    // covers the top of the alphabet: FF FE 3F splits into the 6-bit values 63, 63, 56, 63, which
    // are "//4/".
    for (const auto& [plain, base64] : cases) {
        EXPECT_EQ(Encoding::Base64Encode(Encoding::Bytes(plain)), base64) << plain;
        EXPECT_EQ(Encoding::Base64Decode(base64), BytesOf(plain)) << base64;
    }
    // A line break between groups is skipped, so wrapped Base64 decodes like the unwrapped text.
    EXPECT_EQ(Encoding::Base64Decode("Zm9v\r\nYmFy"), BytesOf("foobar"));
}

TEST(SecurityBase64, RejectsWhatIsNotBase64) {
    // In order: padding missing, padding one sign short, a stray character, data after the
    // padding, a single digit that holds only 6 bits, padding without data, and the URL-safe
    // digits, which the standard alphabet lacks.
    for (const char* text : {"Zg", "Zg=", "Zm9v!", "Zg==Zg==", "Z===", "====", "Zm9v-_"}) {
        EXPECT_THROW(Encoding::Base64Decode(text), CryptoError) << text;
    }
}

TEST(SecurityUtf8, TellsWellFormedTextFromBytes) {
    EXPECT_TRUE(Encoding::IsValidUtf8(""));
    EXPECT_TRUE(Encoding::IsValidUtf8("park \xE5\x85\xAC\xE5\x9B\xAD \xF0\x9F\x90\xBC"));
    // The length is passed because a plain C string would end at the zero byte; a zero byte inside
    // a text is valid UTF-8.
    EXPECT_TRUE(Encoding::IsValidUtf8(std::string("a\0b", 3)));
    // The cases are a byte that UTF-8 never uses, overlong two- and three-byte forms of "/", the
    // surrogate U+D800, U+110000 just past the last code point, a cut three-byte sequence, a lone
    // continuation byte and a cut four-byte sequence.
    for (const char* bad : {"\xff", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE5\x85",
                            "\x80", "\xF0\x9F\x90"}) {
        // PrintToString escapes the bytes, so a failure message stays readable although the input
        // is not valid text.
        EXPECT_FALSE(Encoding::IsValidUtf8(bad)) << testing::PrintToString(std::string(bad));
    }
}

TEST(SecurityMD5, DigestsTextsBytesAndFiles) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"lang", "7572559ca86e781ba8fe8073a0b725c6"},
        {"Lang", "263ab2eac2168d940fe76675ef8b3081"},
        {"powerValue", "31b084c91c0e440c4525e4261d3f4356"},
        {"\xE5\x85\xAC\xE5\x9B\xAD", "249bdde95549c193b179edf8ddf73787"},
    };
    // "lang" and "Lang" have unrelated digests, so anything that uses the digest as a name is
    // case-sensitive.
    for (const auto& [text, digest] : cases) EXPECT_EQ(MD5Util::GetMD5(text), digest) << text;

    std::vector<std::uint8_t> all(256);
    // Every byte value occurs once, zero included, so the byte overload has to go by the length
    // and not stop at a terminator. The counter is an int because an 8-bit one would wrap before
    // reaching 256.
    for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(MD5Util::GetMD5(all), "e2c865db4162bed963bfaa9ef6ac18f0");

    // The process id keeps test processes that run at the same time from sharing the file.
    auto path = std::filesystem::temp_directory_path() / ("md5_test_" + std::to_string(::getpid()) + ".bin");
    {
        // The inner scope closes the stream, which flushes the last bytes to disk before the
        // digest is taken.
        std::ofstream out(path, std::ios::binary);
        for (int round = 0; round < 1000; ++round) out.write(reinterpret_cast<const char*>(all.data()), 256);
    }
    // 256000 bytes: more than one read buffer. Vector from python: md5(bytes(range(256)) * 1000).
    EXPECT_EQ(MD5Util::GetMD5ForFile(path), "1da708a75e25110b1341d16814feb52d");
    std::filesystem::remove(path);
    // The file is gone by now: a file that cannot be read must raise and not yield the digest of
    // empty input.
    EXPECT_THROW(MD5Util::GetMD5ForFile(path), std::runtime_error);
}

TEST(SecurityMD5, ComparesDigestsIgnoringCase) {
    EXPECT_TRUE(MD5Util::EqualIgnoreCase("d41d8cd98f00b204", "D43B25F7259E1B04"));
    // Two absent digests count as equal, but an absent one never matches a present one.
    EXPECT_TRUE(MD5Util::EqualIgnoreCase(std::nullopt, std::nullopt));
    EXPECT_FALSE(MD5Util::EqualIgnoreCase("abc", std::nullopt));
    EXPECT_FALSE(MD5Util::EqualIgnoreCase(std::nullopt, "abc"));
    EXPECT_FALSE(MD5Util::EqualIgnoreCase("abc", "abd"));
    // A common prefix is not enough; the lengths must agree as well.
    EXPECT_FALSE(MD5Util::EqualIgnoreCase("abc", "abcd"));
}

// One cipher case: the key, the initialisation vector, the plain text and the Base64 form of the
// cipher text. The DES test uses it too. As the fields are C strings, no case can hold a zero
// byte.
struct AesVector {
    const char* key;
    const char* iv;
    const char* plain;
    const char* base64;
};

// openssl enc -aes-N-cbc -nopad over the text padded with zero bytes to whole blocks.
const AesVector kAesVectors[] = {
    {"0123456789abcdef", "fedcba9876543210", "hello", "HtsO5gRwNQBua8vlXwDMMQ=="},
    {"0123456789abcdef", "fedcba9876543210", "exactly 16 bytes", "hjqFD1yw96tQhBT7srvC0g=="},
    {"0123456789abcdef01234567", "fedcba9876543210", "seventeen bytes!!",
     "BxQmH2IiPe3yEzkOCbZ4aXhFd1uhh09HJIJ8gdwflqI="},
    {"qMEDfLagOfqaQvUeLXAvGCa1OocIXpny", "6hE8IAyUQXqL569Q",
     "\xE5\x85\xAC\xE5\x9B\xAD\xE7\x9A\x84\xE5\x8A\xA8\xE7\x89\xA9", "fBbZDzVBUXNAU1bBuYoqhQ=="},
    {"qMEDfLagOfqaQvUeLXAvGCa1OocIXpny", "6hE8IAyUQXqL569Q", "100", "BlAzsdYlpzWfLmoHjQwvNA=="},
    {"0123456789abcdef", "fedcba9876543210", "", ""},
};

// Keys of 16, 24 and 32 bytes select AES-128, AES-192 and AES-256. Padding fills up to a multiple
// of 16 and adds nothing to a full block, so 5 and 16 bytes both give one block, 17 bytes give
// two, and an empty text gives an empty result.
TEST(SecurityAES, MatchesFixedVectorsForEveryKeySize) {
    for (const auto& v : kAesVectors) {
        EXPECT_EQ(AESUtil::Encrypt(v.plain, v.key, v.iv), v.base64) << v.plain;
        EXPECT_EQ(AESUtil::Decrypt(v.base64, v.key, v.iv), v.plain) << v.base64;
        // The byte overloads also carry Base64, as bytes, and not the raw cipher blocks.
        EXPECT_EQ(AESUtil::Encrypt(BytesOf(v.plain), v.key, v.iv), BytesOf(v.base64));
        EXPECT_EQ(AESUtil::Decrypt(BytesOf(v.base64), v.key, v.iv), BytesOf(v.plain));
    }
}

TEST(SecurityAES, DefaultCipherUsesTheShippedKeyObject) {
    EXPECT_EQ(AESKey::DefaultKey(), "qMEDfLagOfqaQvUeLXAvGCa1OocIXpny");
    // Keys are looked up by object name: "AESKey" leads to the defaults, and an unknown name
    // raises instead of falling back to them.
    EXPECT_EQ(AESKey::Key("AESKey"), AESKey::DefaultKey());
    EXPECT_EQ(AESKey::IV("AESKey"), AESKey::DefaultIV());
    EXPECT_THROW(AESKey::Key("OtherKey"), CryptoError);
    EXPECT_EQ(AESUtil::DefaultEncrypt("100"), "BlAzsdYlpzWfLmoHjQwvNA==");
    EXPECT_EQ(AESUtil::DefaultDecrypt("BlAzsdYlpzWfLmoHjQwvNA=="), "100");
}

TEST(SecurityAES, RejectsBadKeysTextsAndCipherTexts) {
    const char* key = "0123456789abcdef";
    const char* iv = "fedcba9876543210";
    EXPECT_THROW(AESUtil::Encrypt("x", "short", iv), CryptoError);
    EXPECT_THROW(AESUtil::Encrypt("x", key, "short"), CryptoError);
    // The text overload takes only valid UTF-8 and reports anything else as std::invalid_argument.
    EXPECT_THROW(AESUtil::Encrypt("\xff", key, iv), std::invalid_argument);
    EXPECT_THROW(AESUtil::Decrypt("not base64!", key, iv), CryptoError);
    EXPECT_THROW(AESUtil::Decrypt("QUJD", key, iv), CryptoError);  // 3 bytes: not a whole block
    // Bytes that are not UTF-8 once decrypted: a wrong key, or a damaged entry.
    std::vector<std::uint8_t> garbage{0xff, 0xfe, 0x41};
    // The byte overload does not ask for UTF-8, so it can build a well-formed cipher text whose
    // content is not text. The last byte is not zero, so removing the zero padding leaves all
    // three bytes in place.
    auto cipher = AESUtil::Encrypt(garbage, key, iv);
    EXPECT_EQ(AESUtil::Decrypt(cipher, key, iv), garbage);
    // The same cipher text fails through the text overload, because only there is the decrypted
    // result checked as UTF-8.
    EXPECT_THROW(AESUtil::Decrypt(std::string(cipher.begin(), cipher.end()), key, iv), CryptoError);
    // Switching key texts between calls must not reuse the previous key.
    EXPECT_EQ(AESUtil::Encrypt("hello", key, iv), "HtsO5gRwNQBua8vlXwDMMQ==");
    EXPECT_EQ(AESUtil::Encrypt("100", "qMEDfLagOfqaQvUeLXAvGCa1OocIXpny", "6hE8IAyUQXqL569Q"),
              "BlAzsdYlpzWfLmoHjQwvNA==");
    EXPECT_EQ(AESUtil::Encrypt("hello", key, iv), "HtsO5gRwNQBua8vlXwDMMQ==");
}

// openssl enc -des-cbc (PKCS#7 padding).
TEST(SecurityDES, MatchesFixedVectors) {
    const AesVector cases[] = {
        {"66Hyzdvu", "FCky4RyC", "park config", "DcdgaI5P+4/QX1KKRxfGiA=="},
        {"66Hyzdvu", "FCky4RyC", "12345678", "Klv+qVMr22Qvxkp7tFJVcg=="},  // a whole extra padding block
        {"abcdefgh", "12345678", "{\"Version\":\"1.0.0\"}", "8IQkQCLJIQI9+4z+BWFLkzqfC4Fo/z52"},
    };
    // PKCS#7 always adds 1 to 8 bytes: 11 bytes become 16, 8 also become 16, and 19 become 24,
    // which is 32 Base64 characters with no padding sign.
    for (const auto& v : cases) {
        EXPECT_EQ(DESUtil::Encrypt(v.plain, v.key, v.iv), v.base64) << v.plain;
        EXPECT_EQ(DESUtil::Decrypt(v.base64, v.key, v.iv), v.plain) << v.base64;
    }
    EXPECT_EQ(DESKey::Key("DESKey"), "66Hyzdvu");
    EXPECT_EQ(DESUtil::DefaultDecrypt("DcdgaI5P+4/QX1KKRxfGiA=="), "park config");
    // Unlike the zero-padded AES form, an empty text encrypts here to one whole block of padding
    // and comes back as an empty text.
    EXPECT_EQ(DESUtil::DefaultDecrypt(DESUtil::DefaultEncrypt("")), "");
}

TEST(SecurityDES, RejectsBadInput) {
    EXPECT_THROW(DESUtil::Decrypt("not base64!", "66Hyzdvu", "FCky4RyC"), CryptoError);
    EXPECT_THROW(DESUtil::Decrypt("QUJD", "66Hyzdvu", "FCky4RyC"), CryptoError);
    // Even an empty text has a padding block, so an empty cipher text cannot come from Encrypt and
    // is refused.
    EXPECT_THROW(DESUtil::Decrypt("", "66Hyzdvu", "FCky4RyC"), CryptoError);
    // Right length, wrong key: the padding does not check out.
    EXPECT_THROW(DESUtil::Decrypt("DcdgaI5P+4/QX1KKRxfGiA==", "abcdefgh", "FCky4RyC"), CryptoError);
    EXPECT_THROW(DESUtil::Encrypt("x", "short", "FCky4RyC"), CryptoError);
    EXPECT_THROW(DESUtil::Encrypt("x", "66Hyzdvu", "short"), CryptoError);
    // This key has the right length, so the length check cannot be what refuses it.
    EXPECT_THROW(DESUtil::Encrypt("x", "\x01\x01\x01\x01\x01\x01\x01\x01", "FCky4RyC"), CryptoError);  // weak key
}

TEST(SecurityKeys, AreSecretSettingsWithTheShippedDefaults) {
    // The order matters: the resource check below takes the AES pair from entries 0 and 1 and the
    // DES pair from entries 2 and 3.
    const std::pair<const engine::Setting<std::string>*, const char*> settings[] = {
        {&AESKey::KeySetting(), "qMEDfLagOfqaQvUeLXAvGCa1OocIXpny"},
        {&AESKey::IVSetting(), "6hE8IAyUQXqL569Q"},
        {&DESKey::KeySetting(), "66Hyzdvu"},
        {&DESKey::IVSetting(), "FCky4RyC"},
    };
    std::string help = engine::Settings::Help();
    for (const auto& [setting, shipped] : settings) {
        EXPECT_EQ(setting->Default(), shipped);
        // The help text must not show the default value of a secret setting.
        EXPECT_EQ(help.find(shipped), std::string::npos) << setting->Name();
        // This stays false when the name is not found, so an undeclared setting fails just like
        // one not marked secret.
        bool declaredSecret = false;
        for (const auto& info : engine::Settings::Declared()) {
            if (info.name == setting->Name()) declaredSecret = info.secret;
        }
        EXPECT_TRUE(declaredSecret) << setting->Name();
    }
    // The resource objects that ship with the game hold the same texts.
    for (const auto& [file, key, iv] : {std::tuple{"AESKey.json", settings[0].second, settings[1].second},
                                        std::tuple{"DESKey.json", settings[2].second, settings[3].second}}) {
        std::ifstream in(std::filesystem::path(PARK_SOURCE_DIR) / "resources" / file);
        // A file that does not open gives an empty text, and the searches below then fail. They
        // match the exact spacing of the JSON, with one blank after the colon, so reformatting the
        // resource breaks them too.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find(std::string("\"key\": \"") + key + "\""), std::string::npos) << file;
        EXPECT_NE(text.find(std::string("\"iv\": \"") + iv + "\""), std::string::npos) << file;
    }
}

TEST(SecurityKeys, AnOverriddenKeyTakesEffectAndIsChecked) {
    AESKey::KeySetting().Override("0123456789abcdef");
    AESKey::IVSetting().Override("fedcba9876543210");
    // The default cipher follows the overrides at once, which shows that it does not hold on to a
    // key read earlier.
    EXPECT_EQ(AESUtil::DefaultEncrypt("hello"), "HtsO5gRwNQBua8vlXwDMMQ==");
    // The text is 15 bytes long. Override accepts it, and the length is only checked when the
    // cipher uses the key.
    AESKey::KeySetting().Override("fifteen bytes!!");
    EXPECT_THROW(AESUtil::DefaultEncrypt("hello"), CryptoError);
    // Overrides outlive the test, so both are cleared; the last line confirms that the shipped key
    // and vector are back in force.
    AESKey::KeySetting().ClearOverride();
    AESKey::IVSetting().ClearOverride();
    EXPECT_EQ(AESUtil::DefaultEncrypt("100"), "BlAzsdYlpzWfLmoHjQwvNA==");
}

}  // namespace
