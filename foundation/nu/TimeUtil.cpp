/*
 * Turns Unix seconds into calendar text using a pattern of repeated letters. A timestamp is
 * range-checked, split into date and time fields without any time zone shift, so the result is
 * UTC, and then written by walking the pattern run by run. The float overload drops the fraction
 * and goes the same way.
 */
#include "foundation/nu/TimeUtil.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Clock.h"

namespace NuUtil::Util {

namespace {

// These bounds keep the year within 1 to 9999, so four digits are enough for it.
constexpr int64_t kMinSeconds = -62135596800;  // 0001-01-01 00:00:00
constexpr int64_t kMaxSeconds = 253402300799;  // 9999-12-31 23:59:59

const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

struct Civil {
    int64_t year;
    int month, day, hour, minute, second, weekday;
};

Civil ToCivil(int64_t t) {
    int64_t days = t / 86400;
    int64_t rest = t % 86400;
    // Division rounds toward zero, so times before 1970 need a borrow: t = -1 gives day 0 and rest
    // -1, corrected to day -1 and 86399, or 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    Civil c{};
    c.hour = static_cast<int>(rest / 3600);
    c.minute = static_cast<int>(rest / 60 % 60);
    c.second = static_cast<int>(rest % 60);
    // Adding 11 keeps the sum positive for negative days and places Thursday at 4: day 0 gives 4,
    // day -1 gives 3.
    c.weekday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    // Days to civil date (proleptic Gregorian).
    const int64_t z = days + 719468;
    // Years are counted from 1 March, which puts the leap day last, and grouped into 400-year eras
    // of 146097 days. Day 0 has z = 719468, so era = 4 and doe = 135080.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // The corrections take out leap days before dividing by 365; day 0 gives yoe = 369 and, below,
    // doy = 306.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months are numbered from March = 0, and 153 is the length of each five-month cycle from
    // March. For day 0, mp = 10, which maps to day 1 of January.
    const int64_t mp = (5 * doy + 2) / 153;
    c.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    c.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the March-based year before, hence the added 1: 369 + 1600 +
    // 1 = 1970.
    c.year = yoe + era * 400 + (c.month <= 2 ? 1 : 0);
    return c;
}

std::string Padded(int64_t value, size_t width) {
    std::string digits = std::to_string(value);
    // Pads only; a longer number is never cut.
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

}  // namespace

int64_t TimeUtil::Timestamp() { return engine::Clock::UnixSeconds(); }

std::string TimeUtil::FormatTime(int64_t timestamp, std::string_view format) {
    if (timestamp < kMinSeconds || timestamp > kMaxSeconds) {
        throw std::out_of_range("[TimeUtil] timestamp " + std::to_string(timestamp) + " is outside the calendar");
    }
    if (format.empty()) format = kDefaultFormat;
    const Civil c = ToCivil(timestamp);
    std::string out;
    size_t i = 0;
    while (i < format.size()) {
        const char ch = format[i];
        size_t run = 1;
        while (i + run < format.size() && format[i + run] == ch) ++run;
        switch (ch) {
            case 'y':
                // One or two letters show the year within its century: 2005 gives 5 for "y" and 05
                // for "yy".
                if (run <= 2) {
                    out += Padded(c.year % 100, run);
                } else {
                    out += Padded(c.year, run);
                }
                break;
            case 'M':
                if (run >= 4) {
                    out += kMonths[c.month - 1];
                } else if (run == 3) {
                    out += std::string(kMonths[c.month - 1]).substr(0, 3);
                } else {
                    out += Padded(c.month, run);
                }
                break;
            case 'd':
                if (run >= 4) {
                    out += kDays[c.weekday];
                } else if (run == 3) {
                    out += std::string(kDays[c.weekday]).substr(0, 3);
                } else {
                    out += Padded(c.day, run);
                }
                break;
            case 'H': out += Padded(c.hour, std::min<size_t>(run, 2)); break;
            // Hours 0 and 12 both show as 12 on the 12-hour clock.
            case 'h': out += Padded(c.hour % 12 == 0 ? 12 : c.hour % 12, std::min<size_t>(run, 2)); break;
            case 'm': out += Padded(c.minute, std::min<size_t>(run, 2)); break;
            case 's': out += Padded(c.second, std::min<size_t>(run, 2)); break;
            case 'f': out += std::string(run, '0'); break;  // whole seconds: the fraction is zero
            case 'F': break;                                // zero fractions are left out
            case 't': out += (c.hour < 12 ? std::string("AM") : std::string("PM")).substr(0, run >= 2 ? 2 : 1); break;
            case '\'':
            case '"': {
                // Quoted text is copied literally. The search starts right after the opening quote
                // and ignores run, so two adjacent quotes form an empty literal.
                size_t end = format.find(ch, i + 1);
                if (end == std::string_view::npos) throw std::invalid_argument("[TimeUtil] unterminated quote in format");
                out.append(format.substr(i + 1, end - i - 1));
                i = end + 1;
                // Skips the shared i += run, as i already stands past the closing quote.
                continue;
            }
            case '\\':
                // The next character is taken literally; a backslash at the very end writes
                // nothing.
                if (i + 1 < format.size()) out += format[i + 1];
                i += 2;
                continue;
            default: out.append(run, ch); break;
        }
        i += run;
    }
    return out;
}

std::string TimeUtil::FormatTime(float timeSeconds, std::string_view format) {
    // Converting a float outside the int64_t range is undefined, so NaN, infinities and values
    // near 2^63 are refused before the cast. The calendar limits are checked by the other
    // overload.
    if (!std::isfinite(timeSeconds) || std::fabs(timeSeconds) > 9.2e18f) {
        throw std::out_of_range("[TimeUtil] time is outside the calendar");
    }
    return FormatTime(static_cast<int64_t>(std::trunc(timeSeconds)), format);
}

}  // namespace NuUtil::Util
