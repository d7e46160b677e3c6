#pragma once
// The game clock's small static face for the game's count-downs and dates.
#include <cstdint>
#include <string>
#include <string_view>

namespace UI {

class TimeUtil {
public:
    // The game clock (the device clock while no game clock exists).
    static int64_t Timestamp();
    // The start of the current UTC day.
    static int64_t TodayStamp();
    // The instant at `timestamp` Unix seconds in UTC, written with `format` ("yyyy-MM-dd HH:mm:ss"
    // when empty). Count-downs pass small counts and so format a duration; a negative count is 0.
    static std::string FormatTime(int64_t timestamp, std::string_view format = {});
};

}  // namespace UI
