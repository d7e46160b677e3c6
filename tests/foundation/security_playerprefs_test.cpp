// The encrypted preference store over a real engine store in a temporary folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/services/PlayerPrefs.h"
#include "foundation/security/AESUtil.h"
#include "foundation/security/CryptoError.h"
#include "foundation/security/MD5Util.h"
#include "foundation/security/PlayerPrefsAES.h"

using Plume::Security::AESUtil;
using Plume::Security::CryptoError;
using Plume::Security::MD5Util;
using Prefs = Plume::Security::PlayerPrefsAES;

namespace {

// Runs the encrypted preferences over a real engine store, where an entry's name is the MD5 digest
// of its key and its value is the AES cipher text in Base64. The fixture gives each test a new
// store file in a folder of its own, and closes the store before the folder is deleted. Restart
// saves and reopens the file, so that values are read back from disk. Raw and SetRaw go beneath
// the encryption to inspect a stored entry or plant a damaged one.
class EncryptedPrefs : public testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        // The process id separates test processes and the counter separates tests within one, so
        // no test finds entries left by another.
        dir_ = std::filesystem::temp_directory_path() /
               ("prefs_aes_test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        std::filesystem::create_directories(dir_);
        engine::PlayerPrefs::Open(File());
    }
    void TearDown() override {
        // The store has to let go of its file before the folder is removed.
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path File() const { return dir_ / "prefs.sqlite"; }
    // Saves, closes and opens the store again, as the next run of the game does.
    void Restart() {
        // A failed ASSERT leaves only this helper, not the test that called it, so after a failed
        // save the test goes on with the store still open.
        ASSERT_TRUE(engine::PlayerPrefs::Save());
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::Open(File());
    }
    // Hashes the key the way the encrypted layer does, but returns the stored text without
    // decrypting it.
    static std::string Raw(std::string_view key) { return engine::PlayerPrefs::GetString(MD5Util::GetMD5(key)); }
    static void SetRaw(std::string_view key, std::string_view value) {
        engine::PlayerPrefs::SetString(MD5Util::GetMD5(key), value);
    }

    std::filesystem::path dir_;
};

TEST_F(EncryptedPrefs, StoresUnderTheDigestAndReadsBackAcrossRuns) {
    Prefs::SetString("powerValue", "100");
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("31b084c91c0e440c4525e4261d3f4356"));
    // With the shipped key and vector, "100" always encrypts to this text, so a change of key or
    // padding would make existing entries unreadable and shows up here.
    EXPECT_EQ(engine::PlayerPrefs::GetString("31b084c91c0e440c4525e4261d3f4356"), "BlAzsdYlpzWfLmoHjQwvNA==");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("powerValue"));

    // The lengths sit on and around the 16-byte block size. The zero inside "inner\0zero" must
    // survive, since only zeros at the end are mistaken for padding; its length of 10 is given
    // because a C string would stop at that zero.
    const std::string texts[] = {
        "",
        "exactly 16 bytes",
        "fifteen bytes!!",
        "seventeen bytes!!",
        "\xE5\x85\xAC\xE5\x9B\xAD\xE7\x9A\x84\xE5\x8A\xA8\xE7\x89\xA9 \xF0\x9F\x90\xBC",
        std::string("inner\0zero", 10),
        std::string(10000, 'x') + "{\"Coin\":\"123456789012345678901234567890\"}",
    };
    for (size_t i = 0; i < std::size(texts); ++i) Prefs::SetString("text" + std::to_string(i), texts[i]);
    Restart();
    EXPECT_EQ(Prefs::GetString("powerValue"), "100");
    for (size_t i = 0; i < std::size(texts); ++i) {
        std::string key = "text" + std::to_string(i);
        EXPECT_TRUE(Prefs::hasKey(key));
        // An empty text is stored as an empty entry. The key then exists, yet reading it gives the
        // caller's fallback.
        if (texts[i].empty()) {
            EXPECT_EQ(Prefs::GetString(key, "x"), "x");
        } else {
            EXPECT_EQ(Prefs::GetString(key, "x"), texts[i]) << key;
        }
    }
    // Zero padding: a whole number of blocks gets no extra block.
    EXPECT_EQ(Raw("text1").size(), 24u);
    EXPECT_EQ(Raw("text2").size(), 24u);
    // 17 bytes pad to 32, which take 4 * 11 = 44 Base64 characters; 15 and 16 bytes both fill one
    // block, which takes 4 * 6 = 24.
    EXPECT_EQ(Raw("text3").size(), 44u);
    EXPECT_EQ(Raw("text0"), "");
}

TEST_F(EncryptedPrefs, TrailingZeroBytesAreNotKept) {
    // Zero padding carries no length, so zeros that end the value look the same as padding and are
    // dropped on reading.
    Prefs::SetString("k", std::string("abc\0\0", 5));
    EXPECT_EQ(Prefs::GetString("k"), "abc");
    Prefs::SetString("k", std::string("\0", 1));
    // One zero byte still encrypts to a full block, so the entry is not empty. It decrypts to an
    // empty text, which is returned as it is and not replaced by the fallback, unlike a stored
    // empty text.
    EXPECT_EQ(Prefs::GetString("k", "x"), "");
}

TEST_F(EncryptedPrefs, MissingKeysGiveTheFallbackAndKeysAreCaseSensitive) {
    EXPECT_FALSE(Prefs::hasKey("lang"));
    EXPECT_EQ(Prefs::GetString("lang", "en"), "en");
    EXPECT_EQ(Prefs::GetInt("lang", 3), 3);
    Prefs::SetString("lang", "zh");
    EXPECT_TRUE(Prefs::hasKey("lang"));
    // The two spellings hash to different entry names, so neither can see the other's value.
    EXPECT_FALSE(Prefs::hasKey("Lang"));
    EXPECT_EQ(Prefs::GetString("Lang", "en"), "en");
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("7572559ca86e781ba8fe8073a0b725c6"));
}

TEST_F(EncryptedPrefs, TypedSettersWriteTheInvariantTextForms) {
    Prefs::SetInt("int", -42);
    Prefs::SetLong("long", std::numeric_limits<int64_t>::min());
    Prefs::SetFloat("small", 0.1f);
    Prefs::SetFloat("large", 12345678.0f);
    Prefs::SetFloat("tiny", 0.00001f);
    Prefs::SetDouble("third", 1.0 / 3.0);
    Prefs::SetDouble("big", 1e15);
    Prefs::SetBool("yes", true);
    Prefs::SetBool("no", false);
    // Floats are written with 7 significant digits and doubles with 15, switching to an exponent
    // for very large or small values: 12345678 becomes 1.234568E+07. Booleans are written with a
    // capital letter.
    const std::pair<const char*, const char*> forms[] = {
        {"int", "-42"},  {"long", "-9223372036854775808"}, {"small", "0.1"},
        {"large", "1.234568E+07"}, {"tiny", "1E-05"}, {"third", "0.333333333333333"},
        {"big", "1E+15"}, {"yes", "True"}, {"no", "False"},
    };
    for (const auto& [key, text] : forms) EXPECT_EQ(Prefs::GetString(key), text) << key;

    Restart();
    EXPECT_EQ(Prefs::GetInt("int"), -42);
    // The magnitude of this value is one more than the largest int64_t, so a parser that reads the
    // digits as positive first and then negates would fail.
    EXPECT_EQ(Prefs::GetLong("long"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(Prefs::GetFloat("small"), 0.1f);
    // The rounding to 7 digits is permanent: 12345678 was written and 12345680 comes back.
    EXPECT_EQ(Prefs::GetFloat("large"), 12345680.0f);
    EXPECT_EQ(Prefs::GetDouble("third"), 0.333333333333333);
    EXPECT_TRUE(Prefs::GetBool("yes"));
    // The fallback is true, so the false can only come from the stored entry.
    EXPECT_FALSE(Prefs::GetBool("no", true));
}

TEST_F(EncryptedPrefs, TypedGettersParseOrFallBack) {
    struct Case {
        const char* text;
        int32_t asInt;
        int64_t asLong;
        double asDouble;
        int asBool;  // 1 true, 0 false, -1 fallback
    };
    // No case parses to 7 or 7.5, so these results always mean that the fallback was used.
    constexpr int32_t kI = 7;
    constexpr int64_t kL = 7;
    constexpr double kD = 7.5;
    // 2147483648 is one past int32_t and 9223372036854775808 one past int64_t, so the narrower
    // getters fall back and do not wrap. Fractions are not truncated to integers, grouping commas
    // are accepted only for floating point, and "1" is not a boolean.
    const Case cases[] = {
        {" 12 ", 12, 12, 12, -1},
        {"+5", 5, 5, 5, -1},
        {"-0", 0, 0, 0, -1},
        {"2147483648", kI, 2147483648LL, 2147483648.0, -1},
        {"9223372036854775808", kI, kL, 9223372036854775808.0, -1},
        {"1.5", kI, kL, 1.5, -1},
        {"1,234.5", kI, kL, 1234.5, -1},
        {"-1.5E+03", kI, kL, -1500, -1},
        {"abc", kI, kL, kD, -1},
        {"", kI, kL, kD, -1},
        {"TRUE", kI, kL, kD, 1},
        {" true\t", kI, kL, kD, 1},
        {"fAlSe", kI, kL, kD, 0},
        {"1", 1, 1, 1, -1},
        {"yes", kI, kL, kD, -1},
    };
    for (const auto& c : cases) {
        Prefs::SetString("k", c.text);
        EXPECT_EQ(Prefs::GetInt("k", kI), c.asInt) << c.text;
        EXPECT_EQ(Prefs::GetLong("k", kL), c.asLong) << c.text;
        EXPECT_EQ(Prefs::GetDouble("k", kD), c.asDouble) << c.text;
        EXPECT_EQ(Prefs::GetFloat("k", 7.5f), static_cast<float>(c.asDouble)) << c.text;
        // Asks twice with opposite fallbacks to tell a stored false from an unreadable value.
        // "fAlSe" gives false both times and maps to 0; "yes" gives false, then true, so both were
        // fallbacks and it maps to -1.
        int asBool = Prefs::GetBool("k", false) ? 1 : (Prefs::GetBool("k", true) ? -1 : 0);
        EXPECT_EQ(asBool, c.asBool) << c.text;
    }
    Prefs::SetBool("flag", true);
    EXPECT_EQ(Prefs::GetInt("flag", 5), 5);
    Prefs::SetInt("n", 123456);
    // An entry keeps only its text and no type, so a value written as one type can be read as
    // another wherever that text parses and fits; 3000000000 below does not fit an int32_t.
    EXPECT_EQ(Prefs::GetLong("n", 0), 123456);
    Prefs::SetLong("n", 3000000000LL);
    EXPECT_EQ(Prefs::GetInt("n", -1), -1);
    Prefs::SetFloat("f", 1.5f);
    EXPECT_EQ(Prefs::GetInt("f", -1), -1);
}

TEST_F(EncryptedPrefs, DamagedEntriesRaiseAndStayAsTheyAre) {
    std::vector<std::uint8_t> notText{0xff, 0xfe, 0x41};
    auto garbage = AESUtil::Encrypt(notText, "qMDDkQlgYqqzMgNcCBLsULg8NykLDwfn", "6hE8IAyUQXqL569Q");
    // Each entry breaks at a later stage: the first is not Base64, the second decodes to 3 bytes
    // and not a whole block, and the third decrypts properly but is not UTF-8.
    const std::string damaged[] = {"not base64!", "QUJD", std::string(garbage.begin(), garbage.end())};
    for (const auto& raw : damaged) {
        SetRaw("k", raw);
        // hasKey looks only for the entry and does not decrypt it.
        EXPECT_TRUE(Prefs::hasKey("k"));
        // Damage raises although a fallback was given, so a caller can tell a broken entry from a
        // missing one.
        EXPECT_THROW(Prefs::GetString("k", "x"), CryptoError) << raw;
        EXPECT_THROW(Prefs::GetInt("k", 1), CryptoError) << raw;
        EXPECT_THROW(Prefs::GetBool("k", true), CryptoError) << raw;
        // A failed read neither deletes nor rewrites the entry.
        EXPECT_EQ(Raw("k"), raw);
    }
    // Writing does not need to read the old value, so a set replaces a damaged entry.
    Prefs::SetInt("k", 9);
    EXPECT_EQ(Prefs::GetInt("k"), 9);
}

TEST_F(EncryptedPrefs, RefusesValuesThatAreNotText) {
    Prefs::SetString("k", "kept");
    EXPECT_THROW(Prefs::SetString("k", "\xff\xfe"), std::invalid_argument);
    // The text is checked before anything is written, so the earlier value is still there.
    EXPECT_EQ(Prefs::GetString("k"), "kept");
}

}  // namespace
