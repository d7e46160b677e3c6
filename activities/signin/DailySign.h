#pragma once
// The daily sign-in: so far the daily watched-an-ad flag that the video wrapper sets.
#include <string_view>

namespace UI {

enum class DailyStatus { None = 0, CanGet = 1, AlreadyGet = 2, Break = 3 };

class DailySign {
public:
    // Today's sign-in state. The calendar comes with the sign-in activity; until then there is
    // nothing to sign, as if today were signed.
    static DailyStatus Status() { return DailyStatus::AlreadyGet; }
    static constexpr std::string_view kWatchedAdKey = "IsWatchedAD";

    // Read from the store, false when unset or unreadable.
    static bool IsWatchedAD();
    // Stores the flag at once.
    static void ChangeWatchAD(bool tmp);
};

}  // namespace UI
