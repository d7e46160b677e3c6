#include "game/data/TimeUtil.h"

#include <stdexcept>

#include "engine/core/Clock.h"
#include "engine/services/Log.h"
#include "foundation/nu/TimeUtil.h"
#include "game/data/ModTime.h"

namespace UI {

int64_t TimeUtil::Timestamp() {
    ModTime* clock = ModTime::Ins();
    return clock ? clock->TimeStamp() : engine::Clock::UnixSeconds();
}

int64_t TimeUtil::TodayStamp() {
    const int64_t now = Timestamp();
    return now - now % 86400;
}

std::string TimeUtil::FormatTime(int64_t timestamp, std::string_view format) {
    // A count-down that ran past its end (or a clock set back) shows 0, not the day before 1970.
    if (timestamp < 0) timestamp = 0;
    try {
        return NuUtil::Util::TimeUtil::FormatTime(timestamp, format.empty() ? "yyyy-MM-dd HH:mm:ss" : format);
    } catch (const std::out_of_range&) {
        engine::Log::Error("[TimeUtil] time " + std::to_string(timestamp) + " is beyond the calendar");
        return {};
    }
}

}  // namespace UI
