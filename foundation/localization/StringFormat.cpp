/*
 * Builds display text from a composite format string and its arguments. Format scans the string
 * once, copies literal text, and hands the argument and format part of each place to FormatValue,
 * which settles null, flags and text itself and sends numbers to FormatNumber. There a number
 * becomes a Decimal, so scaling by 100, rounding and layout work on decimal digits instead of
 * binary floating point. Fixed and Scientific print the digits they are given without rounding, so
 * their callers must scale first, then round, then print. Errors leave through Fail as
 * FormatException, and nothing is kept between calls.
 */
#include "foundation/localization/StringFormat.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Plume::Localization {

namespace {

// The parsers test these limits after each digit they add, which keeps their int accumulators from
// overflowing: an index is at most 999999 before the next digit, and 999999 * 10 + 9 still fits.
constexpr int kMaxIndex = 1000000;
constexpr int kMaxWidth = 1000000;
constexpr int kMaxPrecision = 1000;

[[noreturn]] void Fail(const std::string& what) { throw FormatException(what); }

// A number as decimal digits: value = 0.digits × 10^exp, digits without leading or trailing zeros
// (empty for zero).
struct Decimal {
    std::string digits;
    // Places the decimal point: 1200 is digits "12" with exp 4, and 0.05 is digits "5" with exp
    // -1.
    int exp = 0;
    // Can stay true after rounding has emptied digits, so the code that prints a sign tests IsZero
    // first.
    bool negative = false;

    bool IsZero() const { return digits.empty(); }
    void Trim() {
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        // Zero has one form only, with exp 0, so IntegerDigits yields no digits for it.
        if (digits.empty()) exp = 0;
    }
    // Keeps `keep` leading digits, rounding the half away from zero.
    void KeepDigits(int keep) {
        // A negative count means the value is under a tenth of the last kept place, so it rounds
        // to zero: 0.05 to no decimals gives keep -1. A count of 0 must go on, because 0.5 to no
        // decimals still rounds up to 1.
        if (keep < 0) {
            digits.clear();
            exp = 0;
            return;
        }
        // Nothing to cut off; this also keeps digits[keep] below within range.
        if (keep >= static_cast<int>(digits.size())) return;
        bool up = digits[keep] >= '5';
        digits.resize(keep);
        // Adding one turns trailing nines into zeros, which are not stored, so they are dropped
        // and the digit before them is raised.
        if (up) {
            while (!digits.empty() && digits.back() == '9') digits.pop_back();
            // The carry ran past the first digit, or no digit was kept. 9.96 to one decimal has
            // digits "996", exp 1 and keep 2; both nines go, leaving "1" with exp 2, which is 10.
            if (digits.empty()) {
                digits.assign(1, '1');
                ++exp;
            } else {
                ++digits.back();
            }
        }
        // Rounding down can expose zeros at the end: "1004" cut to three digits is "100", stored
        // as "1".
        Trim();
    }
    void RoundToFraction(int fraction) { KeepDigits(exp + fraction); }
    void RoundToSignificant(int significant) { KeepDigits(significant); }

    char DigitAt(int pos) const {  // pos 0 is the first digit after the decimal point of 0.digits
        // Positions outside the stored digits read as zero on both sides. For 0.05 with exp -1,
        // FractionDigits(2) asks for positions -1 and 0 and gets "05".
        return pos >= 0 && pos < static_cast<int>(digits.size()) ? digits[pos] : '0';
    }
    std::string IntegerDigits() const {  // "" for a value below 1
        std::string out;
        for (int i = 0; i < exp; ++i) out += DigitAt(i);
        return out;
    }
    std::string FractionDigits(int count) const {
        std::string out;
        for (int i = 0; i < count; ++i) out += DigitAt(exp + i);
        return out;
    }
};

Decimal FromUnsigned(uint64_t value, bool negative) {
    Decimal d;
    d.digits = std::to_string(value);
    if (value == 0) d.digits.clear();
    // The digit count is the exponent only before Trim: 1200 must get exp 4 while it still has its
    // zeros.
    d.exp = static_cast<int>(d.digits.size());
    d.negative = negative;
    d.Trim();
    if (d.IsZero()) d.negative = false;
    return d;
}

Decimal FromDouble(double value, int significant) {
    Decimal d;
    d.negative = std::signbit(value);
    value = std::fabs(value);
    // Negative zero ends here too and loses its sign.
    if (value == 0) {
        d.negative = false;
        return d;
    }
    char buf[64];
    // The precision counts digits after the point, hence one less than the significant digits.
    // With the 7 or 15 that ToDecimal passes, the text fits the buffer easily, so the error code
    // is not examined.
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, significant - 1);
    std::string_view text(buf, static_cast<size_t>(res.ptr - buf));
    size_t e = text.find('e');
    for (size_t i = 0; i < e; ++i) {
        if (text[i] != '.') d.digits += text[i];
    }
    int exponent = 0;
    std::string_view expText = text.substr(e + 1);
    // std::from_chars does not accept a leading plus and would leave exponent at 0.
    if (!expText.empty() && expText[0] == '+') expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);
    // Scientific text has one digit before the point and 0.digits has none, so the exponent is one
    // higher.
    d.exp = exponent + 1;
    d.Trim();
    return d;
}

bool IsInteger(const FormatArg::Variant& v) {
    return std::holds_alternative<int64_t>(v) || std::holds_alternative<uint64_t>(v);
}

Decimal ToDecimal(const FormatArg::Variant& v) {
    if (auto* i = std::get_if<int64_t>(&v)) {
        // Negating in unsigned arithmetic is defined for the lowest int64_t as well, whose
        // magnitude does not fit the signed type.
        uint64_t magnitude = *i < 0 ? 0 - static_cast<uint64_t>(*i) : static_cast<uint64_t>(*i);
        return FromUnsigned(magnitude, *i < 0);
    }
    if (auto* u = std::get_if<uint64_t>(&v)) return FromUnsigned(*u, false);
    // Widening 0.1f to double shows digits beyond a float's precision (0.10000000149...); seven
    // digits bring back 0.1.
    if (auto* f = std::get_if<float>(&v)) return FromDouble(static_cast<double>(*f), 7);
    // std::get throws for a variant that holds no number, so null, flags and text must be handled
    // before this call.
    return FromDouble(std::get<double>(v), 15);
}

// For an integer the result is its full length, 4 for 1200 although only "12" is stored, so
// General always prints it in fixed form. Zero has exp 0 and needs the minimum of 1.
int DefaultSignificant(const FormatArg::Variant& v, const Decimal& d) {
    if (std::holds_alternative<float>(v)) return 7;
    if (std::holds_alternative<double>(v)) return 15;
    return std::max(1, d.exp);  // every digit of an integer
}

std::string Group(const std::string& integer, const CultureInfo& c) {
    std::string out;
    size_t n = integer.size();
    for (size_t i = 0; i < n; ++i) {
        out += integer[i];
        // Digits still to come; a separator goes in when they form whole groups of three. In
        // 1234567 that is after the 1 (six left) and after the 4 (three left).
        size_t left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out += c.NumberGroupSeparator;
    }
    return out;
}

std::string Fixed(const Decimal& d, int fraction, bool grouped, const CultureInfo& c) {
    std::string integer = d.IntegerDigits();
    if (integer.empty()) integer.assign(1, '0');  // assign, not = "0": GCC 12 -O3 warns falsely (-Wrestrict)
    // A value rounded to zero prints no sign: -0.4 to no decimals is "0".
    std::string out = d.IsZero() || !d.negative ? "" : c.NegativeSign;
    out += grouped ? Group(integer, c) : integer;
    if (fraction > 0) out += c.NumberDecimalSeparator + d.FractionDigits(fraction);
    return out;
}

// Pads with zeros to minDigits and always writes a sign: 3 with three digits is "+003". The signs
// are plain characters, not the culture's.
std::string Exponent(int e, int minDigits) {
    std::string digits = std::to_string(e < 0 ? -e : e);
    while (static_cast<int>(digits.size()) < minDigits) digits.insert(digits.begin(), '0');
    return std::string(e < 0 ? "-" : "+") + digits;
}

std::string Scientific(const Decimal& d, int fraction, bool trimFraction, char letter, int expDigits,
                       const CultureInfo& c) {
    std::string out = d.IsZero() || !d.negative ? "" : c.NegativeSign;
    out += d.IsZero() ? '0' : d.digits[0];
    std::string rest;
    // Starts at 1 because digit 0 already stands before the point; missing digits come out as
    // zeros.
    for (int i = 1; i <= fraction; ++i) rest += d.DigitAt(i);
    if (trimFraction) {
        while (!rest.empty() && rest.back() == '0') rest.pop_back();
    }
    if (!rest.empty()) out += c.NumberDecimalSeparator + rest;
    out += letter;
    out += Exponent(d.IsZero() ? 0 : d.exp - 1, expDigits);
    return out;
}

std::string General(Decimal d, int significant, char letter, const CultureInfo& c) {
    d.RoundToSignificant(significant);
    if (d.IsZero()) return "0";
    int e = d.exp - 1;
    // Rounding came first because it can raise the exponent. 0.0001 has e -4 and stays fixed,
    // while 0.00001 has e -5 and becomes "1E-05"; at the upper end, a value with more integer
    // digits than significant ones turns scientific.
    if (e > -5 && e < significant) {
        // Just enough decimals to show every stored digit: 12.5 has three digits and exp 2, so one
        // decimal. 1200 would give -2, which is raised to 0.
        int fraction = std::max(0, static_cast<int>(d.digits.size()) - d.exp);
        return Fixed(d, fraction, false, c);
    }
    return Scientific(d, static_cast<int>(d.digits.size()) - 1, true, letter, 2, c);
}

std::string Percent(const std::string& number, const CultureInfo& c) {
    switch (c.Percent) {
    case CultureInfo::PercentPattern::NumberSpacePercent: return number + c.PercentSpace + c.PercentSymbol;
    case CultureInfo::PercentPattern::PercentNumber: return c.PercentSymbol + number;
    case CultureInfo::PercentPattern::NumberPercent: break;
    }
    return number + c.PercentSymbol;
}

std::string Hex(const FormatArg::Variant& v, int digits, bool upper) {
    // A negative integer shows its 64-bit two's complement, so -1 gives sixteen F digits whatever
    // the width of the caller's type, since FormatArg widens to int64_t. Anything but an integer
    // makes std::get throw, so callers check first.
    uint64_t bits = std::holds_alternative<int64_t>(v) ? static_cast<uint64_t>(std::get<int64_t>(v))
                                                         : std::get<uint64_t>(v);
    std::string out;
    const char* alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    // The body runs once even for zero, which gives "0".
    do {
        out.insert(out.begin(), alphabet[bits & 15]);
        bits >>= 4;
    } while (bits);
    while (static_cast<int>(out.size()) < digits) out.insert(out.begin(), '0');
    return out;
}

std::string NonFinite(double v) {
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-Infinity" : "Infinity";
}

// A custom pattern such as "#,##0.00", "00" or "0.#%", with literal text before and after.
std::string Custom(Decimal d, std::string_view pattern, const CultureInfo& c) {
    // One pass over the pattern collects literal text and counts digit places; the number is
    // scaled, rounded and assembled afterwards. "#,##0.00" gives four integer places with the
    // first zero at index 3, so at least one integer digit, and exactly two decimals: 0.5 becomes
    // "0.50".
    std::string prefix, suffix;
    int stage = 0;  // 0 before the digits, 1 in them, 2 after them
    int intCount = 0, firstZero = -1, maxFraction = 0, minFraction = 0;
    bool point = false, grouped = false, percent = false;
    auto literal = [&](std::string_view text) {
        // Literal text after a digit place closes the number, and a further digit place then
        // throws.
        if (stage == 1) stage = 2;
        (stage == 0 ? prefix : suffix) += text;
    };
    for (size_t i = 0; i < pattern.size(); ++i) {
        char ch = pattern[i];
        // A comma counts as grouping only inside the digits; elsewhere it is literal text.
        bool numberChar = ch == '0' || ch == '#' || ch == '.' || (ch == ',' && stage == 1);
        if (numberChar) {
            if (stage == 2) Fail("format part \"" + std::string(pattern) + "\" has text between its digits");
            stage = 1;
            if (ch == '.') {
                point = true;
            } else if (ch == ',') {
                if (!point) grouped = true;
            } else if (!point) {
                // Integer places from the first '0' onward are all mandatory, so "0#" asks for two
                // digits just as "00" does.
                if (ch == '0' && firstZero < 0) firstZero = intCount;
                ++intCount;
            } else {
                ++maxFraction;
                // Decimals up to the last '0' are mandatory, so "0.#0" always shows two.
                if (ch == '0') minFraction = maxFraction;
            }
        } else if (ch == '%') {
            percent = true;
            literal(c.PercentSymbol);
        } else if (ch == '\'' || ch == '"') {
            size_t end = pattern.find(ch, i + 1);
            if (end == std::string_view::npos) Fail("format part \"" + std::string(pattern) + "\" has an open quote");
            literal(pattern.substr(i + 1, end - i - 1));
            i = end;
        } else if (ch == '\\') {
            if (i + 1 >= pattern.size()) Fail("format part \"" + std::string(pattern) + "\" ends in a backslash");
            literal(pattern.substr(++i, 1));
        } else {
            literal(pattern.substr(i, 1));
        }
    }
    // With no digit place the pattern is pure text, and the number does not appear, not even its
    // sign.
    if (stage == 0) return prefix;
    // Moving the exponent by two multiplies by 100 exactly and must precede rounding. 0.1234 under
    // "0.#%" becomes 12.34 and then "12.3%". Zero keeps exp 0.
    if (percent && !d.IsZero()) d.exp += 2;
    d.RoundToFraction(maxFraction);
    int minInt = firstZero < 0 ? 0 : intCount - firstZero;
    std::string integer = d.IntegerDigits();
    while (static_cast<int>(integer.size()) < minInt) integer.insert(integer.begin(), '0');
    std::string fraction = d.FractionDigits(maxFraction);
    while (static_cast<int>(fraction.size()) > minFraction && fraction.back() == '0') fraction.pop_back();
    // The sign goes before the literal prefix, not next to the digits.
    std::string out = d.IsZero() || !d.negative ? "" : c.NegativeSign;
    out += prefix;
    out += grouped ? Group(integer, c) : integer;
    if (!fraction.empty()) out += c.NumberDecimalSeparator + fraction;
    out += suffix;
    return out;
}

// Accepts one ASCII letter, optionally followed by digits only; precision is -1 when no digits
// follow. Any other pattern returns false and is read as a custom one, so "D2" is standard and
// "D2x" is not.
bool IsStandard(std::string_view pattern, char& letter, int& precision) {
    if (pattern.empty() || !((pattern[0] >= 'A' && pattern[0] <= 'Z') || (pattern[0] >= 'a' && pattern[0] <= 'z'))) return false;
    precision = -1;
    if (pattern.size() == 1) {
        letter = pattern[0];
        return true;
    }
    int value = 0;
    for (size_t i = 1; i < pattern.size(); ++i) {
        if (pattern[i] < '0' || pattern[i] > '9') return false;
        value = value * 10 + (pattern[i] - '0');
        if (value > kMaxPrecision) Fail("format part \"" + std::string(pattern) + "\" asks for too many digits");
    }
    letter = pattern[0];
    precision = value;
    return true;
}

std::string FormatNumber(const FormatArg::Variant& v, std::string_view pattern, const CultureInfo& c) {
    // Infinity and NaN have no decimal digits, so they must leave before ToDecimal; the format
    // part is not looked at.
    if (auto* f = std::get_if<float>(&v); f && !std::isfinite(*f)) return NonFinite(*f);
    if (auto* f = std::get_if<double>(&v); f && !std::isfinite(*f)) return NonFinite(*f);
    Decimal d = ToDecimal(v);
    if (pattern.empty()) return General(d, DefaultSignificant(v, d), 'E', c);
    char letter = 0;
    int precision = -1;
    if (!IsStandard(pattern, letter, precision)) return Custom(d, pattern, c);
    char upper = static_cast<char>(letter >= 'a' ? letter - 'a' + 'A' : letter);
    switch (upper) {
    case 'D': {
        if (!IsInteger(v)) Fail("format part \"" + std::string(pattern) + "\" needs an integer");
        // Rebuilds the trailing zeros that Trim removed, so 1200 does not print as "12".
        std::string digits = d.IntegerDigits();
        if (digits.empty()) digits.assign(1, '0');
        while (static_cast<int>(digits.size()) < precision) digits.insert(digits.begin(), '0');
        return (d.negative ? c.NegativeSign : "") + digits;
    }
    case 'X':
        if (!IsInteger(v)) Fail("format part \"" + std::string(pattern) + "\" needs an integer");
        return Hex(v, precision, letter == 'X');
    case 'N':
    case 'F': {
        int fraction = precision < 0 ? c.NumberDecimalDigits : precision;
        d.RoundToFraction(fraction);
        return Fixed(d, fraction, upper == 'N', c);
    }
    case 'P': {
        int fraction = precision < 0 ? c.PercentDecimalDigits : precision;
        // Scaling comes before rounding: 0.125 becomes 12.5, and no decimals then give 13.
        if (!d.IsZero()) d.exp += 2;
        d.RoundToFraction(fraction);
        return Percent(Fixed(d, fraction, true, c), c);
    }
    case 'E': {
        int fraction = precision < 0 ? 6 : precision;
        // One digit more than the decimals, for the digit before the point: 1234 with E2 keeps
        // "123" and prints "1.23E+003".
        d.RoundToSignificant(fraction + 1);
        return Scientific(d, fraction, false, letter, 3, c);
    }
    case 'G':
    case 'R': {
        // G0 acts like a plain G, and R ignores any number after it.
        int significant = precision > 0 && upper == 'G' ? precision : DefaultSignificant(v, d);
        return General(d, significant, letter == 'g' ? 'e' : 'E', c);
    }
    default: Fail("unknown format part \"" + std::string(pattern) + "\"");
    }
}

size_t CharCount(std::string_view text) {
    size_t count = 0;
    for (unsigned char ch : text) {
        // UTF-8 continuation bytes have the top bits 10 and are skipped, so "é" counts as one
        // character although it takes two bytes.
        if ((ch & 0xC0) != 0x80) ++count;
    }
    return count;
}

bool IsSpace(char ch) { return ch == ' '; }

}  // namespace

std::string StringFormat::FormatValue(const CultureInfo& culture, const FormatArg& value, std::string_view pattern) {
    const FormatArg::Variant& v = value.Value();
    // Null gives an empty text, which Format still pads to the requested width.
    if (std::holds_alternative<std::monostate>(v)) return {};
    if (auto* b = std::get_if<bool>(&v)) return *b ? "True" : "False";
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return FormatNumber(v, pattern, culture);
}

std::string StringFormat::Format(std::string_view format, std::span<const FormatArg> args) {
    return Format(CultureInfo::Current(), format, args);
}

std::string StringFormat::Format(const CultureInfo& culture, std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16);
    const size_t n = format.size();
    size_t i = 0;
    // Positions in messages are byte offsets counted from 0.
    auto where = [&](size_t at) { return " at position " + std::to_string(at) + " of \"" + std::string(format) + "\""; };
    while (i < n) {
        char ch = format[i];
        if (ch == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            Fail("a lone '}'" + where(i));
        }
        if (ch != '{') {
            out += ch;
            ++i;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // Remembers where the place began, so errors found further on can point at its opening
        // brace.
        const size_t open = i++;
        // index
        if (i >= n || format[i] < '0' || format[i] > '9') Fail("an argument place without an index" + where(open));
        int index = 0;
        while (i < n && format[i] >= '0' && format[i] <= '9') {
            index = index * 10 + (format[i++] - '0');
            if (index >= kMaxIndex) Fail("an argument index too large" + where(open));
        }
        while (i < n && IsSpace(format[i])) ++i;
        // alignment
        int width = 0;
        bool left = false;
        if (i < n && format[i] == ',') {
            ++i;
            while (i < n && IsSpace(format[i])) ++i;
            if (i < n && format[i] == '-') {
                left = true;
                ++i;
            }
            if (i >= n || format[i] < '0' || format[i] > '9') Fail("an alignment without digits" + where(open));
            while (i < n && format[i] >= '0' && format[i] <= '9') {
                width = width * 10 + (format[i++] - '0');
                if (width >= kMaxWidth) Fail("an alignment too wide" + where(open));
            }
            while (i < n && IsSpace(format[i])) ++i;
        }
        // format part
        std::string pattern;
        if (i < n && format[i] == ':') {
            ++i;
            while (true) {
                if (i >= n) Fail("an argument place without its '}'" + where(open));
                char c = format[i];
                if (c == '}') {
                    // A pair of closing braces inside a format part is taken as a literal brace
                    // before the end is looked for, so "{0:0}}}" has the pattern "0}" and prints 5
                    // as "5}".
                    if (i + 1 < n && format[i + 1] == '}') {
                        pattern += '}';
                        i += 2;
                        continue;
                    }
                    break;
                }
                if (c == '{') {
                    if (i + 1 < n && format[i + 1] == '{') {
                        pattern += '{';
                        i += 2;
                        continue;
                    }
                    Fail("a '{' inside a format part" + where(i));
                }
                pattern += c;
                ++i;
            }
        }
        if (i >= n || format[i] != '}') Fail("an argument place without its '}'" + where(open));
        ++i;
        // Checked only after the whole place has parsed, so a syntax error in it is reported ahead
        // of a missing argument.
        if (static_cast<size_t>(index) >= args.size()) {
            Fail("argument {" + std::to_string(index) + "} of \"" + std::string(format) + "\" given " +
                 std::to_string(args.size()) + " argument(s)");
        }
        // The result is appended without being scanned again, so braces inside an argument's text
        // appear as they are.
        std::string text = FormatValue(culture, args[static_cast<size_t>(index)], pattern);
        size_t count = CharCount(text);
        // Width is a minimum: longer text is never cut, and the default of 0 adds nothing.
        if (count < static_cast<size_t>(width)) {
            std::string pad(static_cast<size_t>(width) - count, ' ');
            text = left ? text + pad : pad + text;
        }
        out += text;
    }
    return out;
}

}  // namespace Plume::Localization
