#pragma once
// What the game asks of the device: its language and a stable identifier.
#include <string>
#include <string_view>

namespace engine {

// The device languages the game distinguishes.
enum class SystemLanguage {
    Unknown,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    English,
    French,
    Vietnamese,
    Japanese,
    Korean,
    German,
    Russian,
    Portuguese,
    Spanish,
    Italian,
    Dutch,
    Thai,
};

class Device {
public:
    // The device language as a code such as "zh-CN" or "en-US": the setting "language" when set,
    // else the first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG that names one. "C", "POSIX" or
    // nothing at all read as "en-US".
    static std::string Language();
    // The kind of language a code names: "zh-TW" and "zh-Hant" are ChineseTraditional, "zh-CN" and
    // "zh-Hans" ChineseSimplified, a bare "zh" Chinese; anything unlisted is Unknown.
    static SystemLanguage SystemLanguageOf(std::string_view code);
    static SystemLanguage CurrentSystemLanguage() { return SystemLanguageOf(Language()); }
    // Normalises a locale name: "zh_CN.UTF-8" -> "zh-CN", "en" -> "en"; "" when it names none.
    static std::string LanguageCode(std::string_view locale);

    // A stable identifier of this installation: 32 lower-case hexadecimal digits, generated once
    // and kept in the file "device-id" of the writable data folder (a damaged file is replaced).
    static std::string Id();
};

}  // namespace engine
