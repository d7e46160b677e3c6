/*
 * Keeps the date of the previous start across runs. Load reads the stored text through Parse,
 * falling back to kNoDate, and only then overwrites the store with today's date, so LastSignIn
 * still answers for the earlier start.
 */
#include "foundation/nu/modctrl/ModSign.h"

#include <charconv>
#include <exception>

#include "engine/core/Clock.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/services/Log.h"
#include "foundation/security/PlayerPrefsAES.h"

namespace NuUtil::ModCtrl {

ENGINE_REGISTER_COMPONENT(ModSign, "ModSign");

using Plume::Security::PlayerPrefsAES;

std::string ModSign::Format(std::chrono::year_month_day date) {
    return std::to_string(int(date.year())) + "-" + std::to_string(unsigned(date.month())) + "-" +
           std::to_string(unsigned(date.day()));
}

// Writes out only on success. "2024-2-29" passes, while "2023-2-29" fails the calendar check and
// "2024-1-5x" fails on the leftover text.
bool ModSign::Parse(const std::string& text, std::chrono::year_month_day& out) {
    int parts[3] = {0, 0, 0};
    const char* p = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            if (p == end || *p != '-') return false;
            ++p;
        }
        const char* start = p;
        auto [next, ec] = std::from_chars(p, end, parts[i]);
        // The year may take up to four characters, month and day up to two. from_chars accepts
        // leading zeros, so "2024-02-05" parses as well.
        if (ec != std::errc() || next == start || next - start > (i == 0 ? 4 : 2)) return false;
        p = next;
    }
    if (p != end) return false;
    std::chrono::year_month_day date{std::chrono::year(parts[0]), std::chrono::month(unsigned(parts[1])),
                                     std::chrono::day(unsigned(parts[2]))};
    if (parts[0] < 1 || !date.ok()) return false;
    out = date;
    return true;
}

void ModSign::Load() {
    lastSignIn_ = kNoDate;
    try {
        const std::string stored = PlayerPrefsAES::GetString(kKey);
        if (!stored.empty() && !Parse(stored, lastSignIn_)) {
            engine::Log::Error(std::string("ModSign: the stored \"") + kKey + "\" is not a date; read as " +
                               Format(kNoDate));
            lastSignIn_ = kNoDate;
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("ModSign: the stored \"") + kKey + "\" cannot be read (" + e.what() +
                           "); read as " + Format(kNoDate));
    }
    // Adding the offset before flooring to days makes the date change at local midnight: 23:30 UTC
    // with an offset of 3600 becomes 00:30 of the next day.
    const int64_t local = engine::Clock::UnixSeconds() + engine::Clock::UtcOffsetSeconds();
    const std::chrono::sys_days day{std::chrono::floor<std::chrono::days>(std::chrono::seconds(local))};
    PlayerPrefsAES::SetString(kKey, Format(std::chrono::year_month_day(day)));
}

}  // namespace NuUtil::ModCtrl
