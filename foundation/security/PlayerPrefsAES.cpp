/*
 * Stores typed values as encrypted text. Each setter turns its value into text and ends in
 * SetString, which encrypts it and files it under the MD5 of the key; the getters go through Read,
 * which hashes the key the same way, fetches and decrypts, and the typed ones then parse the text.
 * When parsing fails, ReportNotAValue logs it and has KeepDamaged copy the raw entry aside, and
 * the caller gets opt. Nothing here catches an error from decryption, so it reaches the caller.
 */
#include "foundation/security/PlayerPrefsAES.h"

#include <optional>
#include <set>
#include <string>

#include "engine/services/PlayerPrefs.h"
#include "json/NumberText.h"
#include "foundation/security/AESKey.h"
#include "foundation/security/AESUtil.h"
#include "engine/core/Clock.h"
#include "engine/services/Log.h"
#include "foundation/security/MD5Util.h"

namespace Plume::Security {
namespace {

namespace Json = Plume::Data::Json;

// The decrypted text, or nothing when there is no entry or its stored text is empty.
std::optional<std::string> Read(std::string_view key) {
    std::string stored = engine::PlayerPrefs::GetString(MD5Util::GetMD5(key));
    if (stored.empty()) return std::nullopt;
    return AESUtil::Decrypt(stored, AESKey::DefaultKey(), AESKey::DefaultIV());
}

// For " True " first is 1 and the last kept position 4, so 4 characters remain; a text of white
// space alone gives an empty view.
std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\n\v\f\r";
    size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// Group separators may stand between the digits of the integer part ("1,234.5"); they carry no value.
std::string DropGroupSeparators(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool integerPart = true;
    for (char c : text) {
        if (c == '.' || c == 'e' || c == 'E') integerPart = false;
        // "1,234.5" becomes "1234.5"; in "1.2,3" the comma stays, for the parser to judge.
        if (c == ',' && integerPart) continue;
        out += c;
    }
    return out;
}

// A stored text that is no value of the asked type reads as the default, as the platform store's
// does; it is reported once per key and kept under its backup key before anything replaces it.
void ReportNotAValue(std::string_view key, const char* type) {
    // Lives as long as the process, so a getter called every frame logs and backs up a bad key
    // once.
    static std::set<std::string, std::less<>> reported;
    if (reported.find(key) != reported.end()) return;
    reported.emplace(key);
    engine::Log::Error("[Prefs] saved value \"" + std::string(key) + "\" is not " + type + "; its default is used");
    PlayerPrefsAES::KeepDamaged(key);
}

// Parse is a template argument, so one body serves both integer widths; value is returned only
// when Parse accepts the text.
template <typename T, bool (*Parse)(std::string_view, T&)>
T ReadNumber(std::string_view key, T opt) {
    std::optional<std::string> text = Read(key);
    if (!text) return opt;
    T value{};
    if (Parse(*text, value)) return value;
    ReportNotAValue(key, "a whole number in range");
    return opt;
}

template <typename T, bool (*Parse)(std::string_view, T&)>
T ReadFloating(std::string_view key, T opt) {
    std::optional<std::string> text = Read(key);
    if (!text) return opt;
    T value{};
    if (Parse(*text, value)) return value;
    // The text is tried as stored first; separators are dropped only after that fails and a comma
    // is present.
    if (text->find(',') != std::string::npos && Parse(DropGroupSeparators(*text), value)) return value;
    ReportNotAValue(key, "a number");
    return opt;
}

bool EqualsIgnoreCase(std::string_view text, std::string_view word) {
    return MD5Util::EqualIgnoreCase(text, word);
}

}  // namespace

std::string PlayerPrefsAES::KeepDamaged(std::string_view key) {
    // Reads the stored text raw, not through Read, so an entry that cannot be decrypted can be
    // kept too.
    const std::string stored = engine::PlayerPrefs::GetString(MD5Util::GetMD5(key));
    if (stored.empty()) return {};
    std::string backup = std::string(key) + std::string(kDamagedSuffix);
    // For key "gold" the backup is "gold.damaged"; if that holds a different text, the Unix time
    // is added, as in "gold.damaged.1700000000". The same text is not stored twice.
    if (hasKey(backup)) {
        // An earlier backup is another damaged text: it stays.
        if (engine::PlayerPrefs::GetString(MD5Util::GetMD5(backup)) == stored) return backup;
        backup += "." + std::to_string(engine::Clock::UnixSeconds());
    }
    // Goes straight to the store: the text is encrypted already, and SetString would encrypt it
    // again.
    engine::PlayerPrefs::SetString(MD5Util::GetMD5(backup), stored);
    engine::Log::Info("[Prefs] the stored \"" + std::string(key) + "\" is kept under \"" + backup + "\"");
    return backup;
}

// Asks only whether an entry exists; when its stored text is empty the getters still return opt.
bool PlayerPrefsAES::hasKey(std::string_view key) { return engine::PlayerPrefs::HasKey(MD5Util::GetMD5(key)); }

void PlayerPrefsAES::SetString(std::string_view key, std::string_view value) {
    engine::PlayerPrefs::SetString(MD5Util::GetMD5(key),
                                   AESUtil::Encrypt(value, AESKey::DefaultKey(), AESKey::DefaultIV()));
}

void PlayerPrefsAES::SetInt(std::string_view key, int32_t value) { SetString(key, std::to_string(value)); }
void PlayerPrefsAES::SetLong(std::string_view key, int64_t value) { SetString(key, std::to_string(value)); }
void PlayerPrefsAES::SetFloat(std::string_view key, float value) { SetString(key, Json::FormatFloat(value)); }
void PlayerPrefsAES::SetDouble(std::string_view key, double value) { SetString(key, Json::FormatDouble(value)); }
void PlayerPrefsAES::SetBool(std::string_view key, bool value) { SetString(key, value ? "True" : "False"); }

std::string PlayerPrefsAES::GetString(std::string_view key, std::string_view opt) {
    std::optional<std::string> text = Read(key);
    return text ? std::move(*text) : std::string(opt);
}

int32_t PlayerPrefsAES::GetInt(std::string_view key, int32_t opt) {
    return ReadNumber<int32_t, Json::ParseInt32>(key, opt);
}

int64_t PlayerPrefsAES::GetLong(std::string_view key, int64_t opt) {
    return ReadNumber<int64_t, Json::ParseInt64>(key, opt);
}

float PlayerPrefsAES::GetFloat(std::string_view key, float opt) {
    return ReadFloating<float, Json::ParseFloat>(key, opt);
}

double PlayerPrefsAES::GetDouble(std::string_view key, double opt) {
    return ReadFloating<double, Json::ParseDouble>(key, opt);
}

bool PlayerPrefsAES::GetBool(std::string_view key, bool opt) {
    std::optional<std::string> text = Read(key);
    if (!text) return opt;
    // word is a view into text, so text must stay alive and unchanged while it is compared.
    std::string_view word = Trim(*text);
    if (EqualsIgnoreCase(word, "True")) return true;
    if (EqualsIgnoreCase(word, "False")) return false;
    ReportNotAValue(key, "True or False");
    return opt;
}

}  // namespace Plume::Security
