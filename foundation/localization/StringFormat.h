#pragma once
// The game's composite formatter for every text shown to the player (there is no std::format on our
// compilers). A format holds literal text and argument places:
//
//     {index[,alignment][:format]}
//
// "{0}" takes the first argument; ",8" pads it with spaces to 8 characters on the left, ",-8" on the
// right; "{{" and "}}" are literal braces. Format parts apply to numbers:
//   D[n]  integers: at least n digits                      {0:D2}  7 -> "07"
//   N[n]  grouped digits and n decimals (default 2)        {0:N0}  1234.5 -> "1,235"
//   F[n]  n decimals (default 2), no groups                {0:F1}  2.25 -> "2.3"
//   P[n]  the number times 100 with a percent sign         {0:P0}  0.125 -> "13%"
//   E[n]  scientific, n decimals (default 6)               {0:E2}  1234 -> "1.23E+003"
//   G[n]  general: n significant digits, fixed or scientific, whichever is shorter
//   X[n]  integers in hexadecimal (x: lower case)
//   and custom patterns of '0' (a digit), '#' (a digit when there is one), '.', ',' (groups) and
//   '%' (times 100), with literal text before and after: {0:#,##0.00}, {0:00}, {0:0.#%}.
// Strings and booleans ignore format parts. Numbers are taken to 15 significant digits (7 for a
// float) before they are rounded, and halves round away from zero, as everywhere else the game
// writes numbers; separators and the percent sign follow the culture.
// Any error (an index beyond the arguments, a brace out of place, a format part that does not apply)
// throws FormatException.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "foundation/localization/CultureInfo.h"

namespace Plume::Localization {

class FormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One boxed argument: nothing (formats as ""), a flag, an integer, a float, a double or a text.
class FormatArg {
public:
    using Variant = std::variant<std::monostate, bool, int64_t, uint64_t, float, double, std::string>;

    FormatArg() = default;
    FormatArg(std::nullptr_t) {}
    FormatArg(bool value) : value_(value) {}
    template <class I>
        requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char>)
    FormatArg(I value) {
        if constexpr (std::is_signed_v<I>) value_ = static_cast<int64_t>(value);
        else value_ = static_cast<uint64_t>(value);
    }
    FormatArg(char value) : value_(std::string(1, value)) {}
    FormatArg(float value) : value_(value) {}
    FormatArg(double value) : value_(value) {}
    FormatArg(const char* value) : value_(value ? std::string(value) : std::string()) {}
    FormatArg(std::string_view value) : value_(std::string(value)) {}
    FormatArg(std::string value) : value_(std::move(value)) {}
    template <class E>
        requires std::is_enum_v<E>
    FormatArg(E value) : FormatArg(static_cast<std::underlying_type_t<E>>(value)) {}

    const Variant& Value() const { return value_; }
    bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }

private:
    Variant value_;
};

class StringFormat {
public:
    // Formats with the current culture.
    static std::string Format(std::string_view format, std::span<const FormatArg> args);
    static std::string Format(std::string_view format, std::initializer_list<FormatArg> args) {
        return Format(format, std::span<const FormatArg>(args.begin(), args.size()));
    }
    static std::string Format(const CultureInfo& culture, std::string_view format, std::span<const FormatArg> args);
    static std::string Format(const CultureInfo& culture, std::string_view format,
                              std::initializer_list<FormatArg> args) {
        return Format(culture, format, std::span<const FormatArg>(args.begin(), args.size()));
    }

    // One value with a format part ("N2", "" for the plain form).
    static std::string FormatValue(const CultureInfo& culture, const FormatArg& value, std::string_view pattern);
};

}  // namespace Plume::Localization
