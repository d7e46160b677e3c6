#pragma once
// Number cultures: how numbers read as text for a language (decimal point, digit groups, percent
// sign placement). Localization sets the current one with the language; texts formatted for the
// player and numbers written as text into saved values use it. Shipped tables are read with the
// invariant culture whatever the language.
#include <string>
#include <string_view>

namespace Plume::Localization {

class CultureInfo {
public:
    // Where the percent sign goes: "n %", "n%" or "%n" (n stands for the number).
    enum class PercentPattern { NumberSpacePercent = 0, NumberPercent = 1, PercentNumber = 2 };

    std::string Name;                    // "en-US"; "" for the invariant culture
    std::string NumberDecimalSeparator;  // "."
    std::string NumberGroupSeparator;    // ","
    std::string NegativeSign = "-";
    std::string PercentSymbol = "%";
    std::string PercentSpace;  // the space of NumberSpacePercent (a no-break space in most cultures)
    PercentPattern Percent = PercentPattern::NumberPercent;
    int NumberDecimalDigits = 2;   // default precision of N and F
    int PercentDecimalDigits = 2;  // default precision of P

    // The culture of a name such as "en-US"; nullptr for a name this game has no table for.
    static const CultureInfo* Find(std::string_view name);
    static const CultureInfo& Invariant();
    // The culture texts are formatted with; en-US until Localization chooses a language.
    static const CultureInfo& Current();
    static void SetCurrent(const CultureInfo& culture);
};

}  // namespace Plume::Localization
