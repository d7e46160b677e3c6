/*
 * Answers which language the device uses and which id it has. Language tries the configured
 * setting, then the locale variables of the environment, passing each candidate through
 * LanguageCode, where an empty result means "try the next". SystemLanguageOf maps such a code to
 * the enum by its primary language, with extra care for Chinese. Id reads a stored id from the
 * data directory, or makes a random one and stores it for later calls.
 */
#include "engine/services/Device.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <random>
#include <system_error>
#include <unistd.h>

#include "engine/services/Log.h"
#include "engine/services/Paths.h"
#include "engine/services/Settings.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

const Setting<std::string> kLanguage{"language", "", "Device language code such as zh-CN or en-US (empty: from the locale)"};

constexpr const char* kIdFile = "device-id";

// Accepts exactly the form NewId produces, 32 lower-case hex digits, so a truncated or edited file
// is rejected.
bool IsValidId(std::string_view id) {
    if (id.size() != 32) return false;
    for (char c : id)
        if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string NewId() {
    std::random_device device;
    static const char* digits = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 4; ++i) {  // 128 random bits
        uint32_t word = device();
        // Bytes are written from the lowest up, each with its high digit first: 0x12345678 becomes
        // "78563412". Four words of eight digits make the 32 that IsValidId requires.
        for (int j = 0; j < 4; ++j) {
            id += digits[(word >> (j * 8 + 4)) & 0xF];
            id += digits[(word >> (j * 8)) & 0xF];
        }
    }
    return id;
}

}  // namespace

// Brings a locale name into language-REGION form: "zh_CN.UTF-8" gives "zh-CN". The result is empty
// when the text names no language.
std::string Device::LanguageCode(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    size_t cut = locale.find_first_of(".@");
    if (cut != std::string_view::npos) locale = locale.substr(0, cut);
    // Checked after the cut, so "C.UTF-8" is also recognised as the neutral locale.
    if (locale.empty() || locale == "C" || locale == "POSIX") return {};
    std::string out;
    size_t part = 0;
    for (size_t i = 0; i <= locale.size(); ++i) {
        if (i == locale.size() || locale[i] == '_' || locale[i] == '-') {
            ++part;
            if (i < locale.size()) out += '-';
            continue;
        }
        unsigned char c = static_cast<unsigned char>(locale[i]);
        // One unexpected character rejects the whole name rather than giving a partly converted
        // code.
        if (!std::isalnum(c)) return {};
        // Language lower case, a two-letter region upper case, a four-letter script title case.
        out += static_cast<char>(part == 0 ? std::tolower(c) : std::toupper(c));
    }
    // Script subtags ("Hant") read better in title case.
    for (size_t start = out.find('-'); start != std::string::npos; start = out.find('-', start + 1)) {
        size_t end = out.find('-', start + 1);
        size_t length = (end == std::string::npos ? out.size() : end) - start - 1;
        // The loop above made every later part upper case. In "zh-HANT-TW" the dash is at 2 and
        // the part is four long, so positions 4 to 6 are lowered, giving "zh-Hant-TW".
        if (length == 4)
            for (size_t k = start + 2; k < start + 5; ++k) out[k] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[k])));
    }
    return out;
}

std::string Device::Language() {
    std::string configured = kLanguage.Get();
    if (!configured.empty()) {
        // The setting is normalised like a locale, so "zh_cn" also works and returns "zh-CN".
        std::string code = LanguageCode(configured);
        if (!code.empty()) return code;
        Log::Warning("[Device] the language setting \"" + configured + "\" names no language; using the locale");
    }
    // The order is the precedence. A variable that is unset, empty or names no language passes the
    // turn on: LC_ALL=C with LANG=fr_FR gives "fr-FR".
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        std::string_view text = value;
        // LANGUAGE is a colon-separated list of preferences: the first that names a language wins.
        while (!text.empty()) {
            size_t colon = text.find(':');
            std::string code = LanguageCode(text.substr(0, colon));
            if (!code.empty()) return code;
            if (colon == std::string_view::npos) break;
            text.remove_prefix(colon + 1);
        }
    }
    return "en-US";
}

// Ignores case but expects dashes between the parts, as LanguageCode returns them; "en_US" would
// match no entry.
SystemLanguage Device::SystemLanguageOf(std::string_view code) {
    std::string lower;
    for (char c : code) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string_view primary = std::string_view(lower).substr(0, lower.find('-'));
    if (primary == "zh") {
        // A primary part of "zh" means that any third character is the dash, so the rest starts at
        // index 3. For "zh" alone there is no such index, hence the size check.
        std::string_view rest = lower.size() > 2 ? std::string_view(lower).substr(3) : std::string_view();
        if (rest.empty()) return SystemLanguage::Chinese;
        // The region must be the whole rest, while "hant" may stand anywhere in it: "zh-HK" is
        // traditional, but "zh-Hans-HK" is simplified.
        if (rest.find("hant") != std::string_view::npos || rest == "tw" || rest == "hk" || rest == "mo")
            return SystemLanguage::ChineseTraditional;
        return SystemLanguage::ChineseSimplified;
    }
    struct Entry {
        const char* code;
        SystemLanguage language;
    };
    static const Entry table[] = {
        {"en", SystemLanguage::English},    {"fr", SystemLanguage::French},     {"vi", SystemLanguage::Vietnamese},
        {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},     {"de", SystemLanguage::German},
        {"ru", SystemLanguage::Russian},    {"pt", SystemLanguage::Portuguese}, {"es", SystemLanguage::Spanish},
        {"it", SystemLanguage::Italian},    {"nl", SystemLanguage::Dutch},      {"th", SystemLanguage::Thai},
    };
    for (const auto& entry : table)
        if (primary == entry.code) return entry.language;
    return SystemLanguage::Unknown;
}

// Nothing is cached, so each call reads the file again; the id stays the same only as long as the
// file can be kept.
std::string Device::Id() {
    fs::path file = Paths::DataDir() / kIdFile;
    {
        std::ifstream in(file);
        std::string id;
        if (in && std::getline(in, id)) {
            if (IsValidId(id)) return id;
            Log::Warning("[Device] " + file.string() + " holds no valid device id; making a new one");
        }
    }
    std::string id = NewId();
    // Written beside and renamed over, so a crash never leaves half an id behind.
    fs::path temp = file;
    // The temporary file sits in the same directory, so the rename stays within one file system
    // and can replace the old file in one step.
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << id << '\n';
        // Flushed before the check so that a failed write, such as on a full disk, shows up here
        // and not unseen in the destructor. The scope then closes the file before it is renamed.
        out.flush();
        if (!out) {
            Log::Error("[Device] cannot write " + temp.string() + "; the device id will not persist");
            return id;
        }
    }
    std::error_code ec;
    fs::rename(temp, file, ec);
    // The new id is still returned, but a later call that finds no valid file will make a
    // different one.
    if (ec) Log::Error("[Device] cannot keep the device id in " + file.string() + ": " + ec.message());
    return id;
}

}  // namespace engine
