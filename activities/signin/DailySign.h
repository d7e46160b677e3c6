#pragma once
// The daily sign-in: so far the daily watched-an-ad flag that the video wrapper sets.
#include <string_view>

namespace UI {

class DailySign {
public:
    static constexpr std::string_view kWatchedAdKey = "IsWatchedAD";

    // Read from the store, false when unset or unreadable.
    static bool IsWatchedAD();
    // Stores the flag at once.
    static void ChangeWatchAD(bool tmp);
};

}  // namespace UI
