#pragma once
// The weekly window in which house ads stay hidden: a range of week days and of hours of the local
// day, from the client configuration's "AdHideTime" ([[startDay, endDay], [startHour, endHour]],
// Sunday 0 … Saturday 6, end hour excluded).
#include <cstdint>
#include <vector>

#include "json/JToken.h"

namespace GameClient {

class AdShowTime {
public:
    // A value that is not two pairs of integers, or a day outside 0..6, hides nothing.
    explicit AdShowTime(const Plume::Data::Json::JTokenPtr& hideTime);

    // False while the engine clock's local time lies in the window.
    bool IsShow() const;
    // The same for a local week day and hour.
    bool IsShowAt(int weekDay, int hour) const;

    int32_t StartDay = 0, EndDay = 0, StartHour = 0, EndHour = 0;
    std::vector<int32_t> weekDays;
    std::vector<int32_t> allWeekDays{1, 2, 3, 4, 5, 6, 0};
};

}  // namespace GameClient
