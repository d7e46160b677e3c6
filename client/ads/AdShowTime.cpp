/*
 * Turns the configured day and hour ranges into a list of hidden week days and two hour bounds,
 * then tests a moment against them. The constructor parses once; IsShow works out the local week
 * day and hour and leaves the decision to IsShowAt. A rejected value leaves the day list empty,
 * which hides nothing.
 */
#include "client/ads/AdShowTime.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/services/Log.h"

namespace GameClient {

namespace Json = Plume::Data::Json;

namespace {

bool IntPair(const Json::JTokenPtr& token, int32_t& a, int32_t& b) {
    if (!token || !token->IsArray() || token->Count() != 2) return false;
    const Json::JTokenPtr x = (*token)[0], y = (*token)[1];
    if (x->Kind() != Json::JKind::Int || y->Kind() != Json::JKind::Int) return false;
    a = x->AsInt();
    b = y->AsInt();
    return true;
}

}  // namespace

AdShowTime::AdShowTime(const Json::JTokenPtr& hideTime) {
    int32_t sd = 0, ed = 0, sh = 0, eh = 0;
    const bool ok = hideTime && hideTime->IsArray() && hideTime->Count() == 2 && IntPair((*hideTime)[0], sd, ed) &&
                    IntPair((*hideTime)[1], sh, eh) && sd >= 0 && sd <= 6 && ed >= 0 && ed <= 6;
    if (!ok) {
        if (hideTime && hideTime->IsValid()) engine::Log::Error("[AdModule] AdHideTime is not two pairs of days and hours");
        return;
    }
    StartDay = sd;
    EndDay = ed;
    StartHour = sh;
    EndHour = eh;
    // Positions are taken in allWeekDays, which runs Monday to Sunday, so that Sunday's 0 comes
    // last: days 5 to 0 are positions 4 to 6 and give 5, 6, 0.
    const auto pos = [&](int day) {
        return static_cast<size_t>(std::find(allWeekDays.begin(), allWeekDays.end(), day) - allWeekDays.begin());
    };
    const size_t s = pos(StartDay), e = pos(EndDay);
    if (e >= s) {
        weekDays.assign(allWeekDays.begin() + static_cast<std::ptrdiff_t>(s), allWeekDays.begin() + static_cast<std::ptrdiff_t>(e) + 1);
    } else {
        // The range wraps past Sunday.
        weekDays.assign(allWeekDays.begin(), allWeekDays.begin() + static_cast<std::ptrdiff_t>(e) + 1);
        // Saturday 6 to Monday 1 is positions 5 and 0: the list becomes 1, then 6, 0. The order
        // does not matter to the search in IsShowAt.
        weekDays.insert(weekDays.end(), allWeekDays.begin() + static_cast<std::ptrdiff_t>(s), allWeekDays.end());
    }
}

bool AdShowTime::IsShowAt(int weekDay, int hour) const {
    const bool day = std::find(weekDays.begin(), weekDays.end(), weekDay) != weekDays.end();
    return !(day && StartHour <= hour && hour < EndHour);
}

bool AdShowTime::IsShow() const {
    const int64_t local = engine::Clock::UnixSeconds() + engine::Clock::UtcOffsetSeconds();
    int64_t days = local / 86400;
    int64_t rest = local % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Day 0 gives 11 % 7 = 4, Thursday. Adding 11 rather than 4 keeps the sum positive for days
    // before 1970, whose remainder goes down to -6.
    const int weekDay = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    return IsShowAt(weekDay, static_cast<int>(rest / 3600));
}

}  // namespace GameClient
