#pragma once
// The encrypted preference store, over the engine's preference store: every entry lies under the
// lower-case hex MD5 of its logical key, and its value is the Base64 text of the AES-CBC encryption
// (zero padding, key object "AESKey") of the value's text form.
//
// Text forms: integers in decimal with a leading "-"; float and double in the general form with 7
// and 15 significant digits ("." as decimal point, "E+07"-style exponents); bools "True"/"False".
// Numbers are always written in this invariant form, whatever the language. Typed getters accept
// what the setters write (and white space around it, a leading sign, "," group separators in a
// float's integer part, bools in any letter case); anything else reads as the fallback.
//
// No setter flushes: engine::PlayerPrefs::Save does. GetString raises CryptoError for an entry that
// is not Base64, not whole blocks or not text after decryption, and leaves the entry as it is; the
// typed getters raise the same error (only a missing or unparsable text gives their fallback).
#include <cstdint>
#include <string>
#include <string_view>

namespace Plume::Security {

class PlayerPrefsAES {
public:
    static bool hasKey(std::string_view key);

    // Throws std::invalid_argument when the value is not UTF-8 text.
    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, int32_t value);
    static void SetLong(std::string_view key, int64_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetDouble(std::string_view key, double value);
    static void SetBool(std::string_view key, bool value);

    // opt when there is no entry or its stored text is empty; otherwise the decrypted text.
    static std::string GetString(std::string_view key, std::string_view opt = {});
    static int32_t GetInt(std::string_view key, int32_t opt = 0);
    static int64_t GetLong(std::string_view key, int64_t opt = 0);
    static float GetFloat(std::string_view key, float opt = 0.0f);
    static double GetDouble(std::string_view key, double opt = 0.0);
    static bool GetBool(std::string_view key, bool opt = false);

    // Keeps the stored entry of key, byte for byte, under the key with ".damaged" appended (with
    // the time appended too when that backup is taken), before anything overwrites the entry, and
    // says so naming both keys (the caller has logged the error). Returns the backup's key; empty
    // when nothing is stored.
    static std::string KeepDamaged(std::string_view key);
    static constexpr std::string_view kDamagedSuffix = ".damaged";
};

}  // namespace Plume::Security
