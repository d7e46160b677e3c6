#pragma once
// Unix-time helpers on the device clock.
#include <cstdint>
#include <string>
#include <string_view>

namespace NuUtil::Util {

class TimeUtil {
public:
    static constexpr const char* kDefaultFormat = "yyyy-MM-dd HH:mm:ss";

    // The current Unix time in whole seconds.
    static int64_t Timestamp();
    // 1970-01-01 00:00:00 UTC plus timestamp seconds, written at UTC with a date pattern: yyyy yy y,
    // MMMM MMM MM M, dddd ddd dd d, HH H hh h, mm m, ss s, f… and F… (fractions), tt t, "'" and '"'
    // quoted literals, '\' escapes; other characters stand for themselves. An empty format is the
    // default one. Throws std::out_of_range outside the years 1 to 9999.
    static std::string FormatTime(int64_t timestamp, std::string_view format = kDefaultFormat);
    static std::string FormatTime(int32_t timestamp, std::string_view format = kDefaultFormat) {
        return FormatTime(static_cast<int64_t>(timestamp), format);
    }
    // Truncates toward zero first; for values below one day a duration formatter ("HH:mm:ss").
    static std::string FormatTime(float timeSeconds, std::string_view format = kDefaultFormat);
    static std::string FormatTime(double timeSeconds, std::string_view format = kDefaultFormat) {
        return FormatTime(static_cast<float>(timeSeconds), format);
    }
};

}  // namespace NuUtil::Util
