/*
 * Converts language codes to names and back by linear search over one table, kNames. The list of
 * all languages is derived from it at compile time, and parsed numbers are checked against it, so
 * a new enum value stays undefined here until it has a row.
 */
#include "foundation/localization/LanguageEnum.h"

#include <array>
#include <charconv>

namespace Plume::Localization {

namespace {

struct Named {
    LanguageEnum value;
    std::string_view name;
};

// The count 15 is repeated in kValues and must change with the rows. A count above the number of
// rows would leave an extra unkonwn entry with an empty name.
constexpr std::array<Named, 15> kNames{{
    {LanguageEnum::unkonwn, "unkonwn"},
    {LanguageEnum::zh, "zh"},
    {LanguageEnum::zht, "zht"},
    {LanguageEnum::en, "en"},
    {LanguageEnum::fr, "fr"},
    {LanguageEnum::vi, "vi"},
    {LanguageEnum::jp, "jp"},
    {LanguageEnum::kr, "kr"},
    {LanguageEnum::de, "de"},
    {LanguageEnum::ru, "ru"},
    {LanguageEnum::pt, "pt"},
    {LanguageEnum::es, "es"},
    {LanguageEnum::it, "it"},
    {LanguageEnum::nl, "nl"},
    {LanguageEnum::th, "th"},
}};

constexpr std::array<LanguageEnum, 15> kValues = [] {
    std::array<LanguageEnum, 15> values{};
    for (size_t i = 0; i < kNames.size(); ++i) values[i] = kNames[i].value;
    return values;
}();

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// Folds ASCII letters only, without using the locale; the names hold nothing else.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b, bool ignoreCase) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (ignoreCase ? Lower(a[i]) != Lower(b[i]) : a[i] != b[i]) return false;
    }
    return true;
}

}  // namespace

std::span<const LanguageEnum> AllLanguages() { return kValues; }

bool IsDefined(LanguageEnum value) {
    for (const Named& n : kNames) {
        if (n.value == value) return true;
    }
    return false;
}

std::string ToString(LanguageEnum value) {
    for (const Named& n : kNames) {
        if (n.value == value) return std::string(n.name);
    }
    return std::to_string(static_cast<int32_t>(value));
}

// A leading digit or sign selects the number branch, otherwise the names are compared: "1001" and
// "zht" both give zht, while "1002" gives nullopt. "0" and "unkonwn" are valid input and give
// unkonwn, which callers must tell apart from nullopt.
std::optional<LanguageEnum> ParseLanguage(std::string_view text, bool ignoreCase) {
    while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    char first = text.front();
    if ((first >= '0' && first <= '9') || first == '-' || first == '+') {
        // std::from_chars takes a minus sign but no plus sign, so the plus is cut off first.
        if (first == '+') text.remove_prefix(1);
        int32_t number = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
        // The number must fill the whole text: "1001x" stops at the x and is refused, as is a
        // value outside int32_t.
        if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
        auto value = static_cast<LanguageEnum>(number);
        if (!IsDefined(value)) return std::nullopt;
        return value;
    }
    for (const Named& n : kNames) {
        if (SameName(n.name, text, ignoreCase)) return n.value;
    }
    return std::nullopt;
}

}  // namespace Plume::Localization
