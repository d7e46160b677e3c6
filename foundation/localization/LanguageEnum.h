#pragma once
// The languages the game knows, by their fixed codes. Texts, pictures and templates of a language sit
// in its resource folder ("zh/", "en/", ...). The game itself offers zh, zht and en.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Plume::Localization {

enum class LanguageEnum : int32_t {
    unkonwn = 0,
    zh = 1000,
    zht = 1001,
    en = 2000,
    fr = 3000,
    vi = 4000,
    jp = 5000,
    kr = 6000,
    de = 7000,
    ru = 8000,
    pt = 9000,
    es = 10000,
    it = 20000,
    nl = 30000,
    th = 40000,
};

// Every defined language, in code order.
std::span<const LanguageEnum> AllLanguages();
// Whether value is one of the defined codes.
bool IsDefined(LanguageEnum value);
// The enum name ("zht"); the number as text for a value that names no language.
std::string ToString(LanguageEnum value);
// A language from its name or its number, white space around it ignored ("zh", " 1001 "). Only
// defined languages are returned, so a text from a file or the store can never name a folder of its
// own. nullopt for anything else.
std::optional<LanguageEnum> ParseLanguage(std::string_view text, bool ignoreCase = false);

}  // namespace Plume::Localization
