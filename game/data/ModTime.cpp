/*
 * Keeps the game clock, which is the device clock plus an offset taken from a web server's date
 * header, and runs the daily steps on it. Load schedules the fetches, and each usable answer
 * replaces offset_, which the time getters add. Start runs the ClockStart listeners and launches
 * two delayed routines, one for the day check and one for the festival step. The day check
 * compares the stored day with the current one once per Start, after waiting for a running fetch.
 * Listeners live in a process-wide list, not in the module, so owners must remove their own.
 */
#include "game/data/ModTime.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <ctime>

#include "engine/core/Clock.h"
#include "engine/net/Http.h"
#include "engine/services/Log.h"
#include "engine/services/Settings.h"
#include "foundation/security/CryptoError.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "game/data/EventManage.h"
#include "game/data/DataStorage.h"

namespace UI {
namespace {

const engine::Setting<std::string> kTimeSource{
    "clock.time-source", "",
    "Base address of the web page whose \"Date\" header sets the game clock (empty: the device clock)"};

// Rounds down where C++ division rounds toward zero: -1 / 86400 is 0, but the day before 1970 must
// be -1.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Reads exactly `count` digits.
bool Digits(std::string_view& s, size_t count, int& out) {
    // On failure `s` is left unmoved, though `out` may already be changed.
    if (s.size() < count) return false;
    out = 0;
    for (size_t i = 0; i < count; ++i) {
        // The cast matters: std::isdigit is undefined for a negative char, which header bytes
        // above 127 can be.
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
        out = out * 10 + (s[i] - '0');
    }
    s.remove_prefix(count);
    return true;
}

bool Literal(std::string_view& s, std::string_view lit) {
    // substr shortens itself at the end of the text, so an input shorter than the literal compares
    // unequal instead of reading past the end.
    if (s.substr(0, lit.size()) != lit) return false;
    s.remove_prefix(lit.size());
    return true;
}

bool g_lastDayErrorLogged = false;

struct DayListener {
    DayStep step;
    const void* owner;
    std::string name;
    std::function<void()> call;
};

std::vector<DayListener>& DayListenerList() {
    // Created on first use, so code running during static initialization can already register
    // listeners.
    static std::vector<DayListener> list;
    return list;
}

}  // namespace

void ModTime::AddDayListener(DayStep step, const void* owner, std::string name, std::function<void()> call) {
    DayListenerList().push_back(DayListener{step, owner, std::move(name), std::move(call)});
}

void ModTime::RemoveDayListeners(const void* owner) {
    std::erase_if(DayListenerList(), [owner](const DayListener& l) { return l.owner == owner; });
}

std::vector<std::string> ModTime::DayListeners(DayStep step) {
    std::vector<std::string> names;
    for (const DayListener& l : DayListenerList())
        if (l.step == step) names.push_back(l.name);
    return names;
}

void ModTime::RunDayStep(DayStep step) {
    // A listener may add or remove listeners: the step runs the ones it found, while they are there.
    std::vector<std::pair<const void*, std::function<void()>>> due;
    // The calls are copied because a listener that removes itself would otherwise destroy the
    // function while it runs. Listeners added during the step wait for its next run.
    for (const DayListener& l : DayListenerList())
        if (l.step == step) due.emplace_back(l.owner, l.call);
    for (auto& [owner, call] : due) {
        const auto& list = DayListenerList();
        // Checked again before each call, since an earlier listener may have removed this owner,
        // whose captured objects may be gone by now.
        const bool present = std::any_of(list.begin(), list.end(), [owner = owner, step](const DayListener& l) {
            return l.owner == owner && l.step == step;
        });
        if (present && call) call();
    }
}

int64_t ModTime::TimeStamp() const { return engine::Clock::UnixSeconds() + offset_; }

// Works without a ModTime instance too, then giving the plain device time. The offset is in whole
// seconds, so the milliseconds come from the device clock alone.
double ModTime::PreciseNow() {
    const ModTime* time = Ins();
    return double(engine::Clock::UnixMilliseconds()) / 1000.0 + (time ? double(time->offset_) : 0.0);
}

GameDate ModTime::Today() const { return ToDate(TimeStamp(), kCalendarZoneSeconds); }

// Counts days since 1970 in UTC, without the zone shift Today applies: second 86399 is day 0 and
// 86400 is day 1.
int64_t ModTime::CurDay() const { return FloorDiv(TimeStamp(), 86400); }

// An unreadable value counts as 0, which is before today, so the next day check treats today as
// new.
int64_t ModTime::LastDay() {
    try {
        return Plume::Security::PlayerPrefsAES::GetLong(kLastDayKey, 0);
    } catch (const Plume::Security::CryptoError& e) {
        if (!g_lastDayErrorLogged) {
            g_lastDayErrorLogged = true;
            engine::Log::Error(std::string("[ModTime] saved value \"LastDay\" is unreadable (") + e.what() +
                               "); taken as 0 until it is set");
        }
        return 0;
    }
}

void ModTime::SetLastDay(int64_t day) {
    Plume::Security::PlayerPrefsAES::SetLong(kLastDayKey, day);
    g_lastDayErrorLogged = false;
}

void ModTime::Load() {
    InvokeRepeating("GetNetDateTime", kFirstFetch, kFetchPeriod, [this] { GetNetDateTime(); });
}

void ModTime::Start() {
    BaseMod<ModTime>::Start();
    RunDayStep(DayStep::ClockStart);
    StartRoutine(NewDayRoutine(), "newday");
    StartRoutine(FestivalRoutine(), "festival");
}

void ModTime::OnDestroy() {
    // The completion callback captures `this`, so a request left running could call into a
    // destroyed module.
    if (fetch_ && !fetch_->isDone()) fetch_->Abort();
    fetch_.reset();
    BaseMod<ModTime>::OnDestroy();
}

bool ModTime::FetchInFlight() const { return fetch_ && !fetch_->isDone(); }

void ModTime::GetNetDateTime() {
    const std::string base = kTimeSource.Get();
    // One request at a time: replacing fetch_ during a request would lose the handle that
    // OnDestroy aborts and the day check waits on.
    if (base.empty() || FetchInFlight()) return;
    std::string url = base;
    while (!url.empty() && url.back() == '/') url.pop_back();
    url += kTimePath;
    engine::HttpRequestSpec timeRequest;
    timeRequest.url = std::move(url);
    timeRequest.timeout = kFetchTimeout;
    fetch_ = engine::Http::Send(std::move(timeRequest), [this](engine::HttpRequest& request) { OnFetchDone(request); });
}

void ModTime::OnFetchDone(engine::HttpRequest& request) {
    if (!request.succeeded()) {
        engine::Log::Warning("have no net connection");
        return;
    }
    // The header named exactly "Date"; a later one replaces an earlier one.
    std::optional<std::string> date;
    for (const engine::HttpHeader& header : request.responseHeaders())
        if (header.name == "Date") date = header.value;
    if (!date) return;
    const std::optional<int64_t> server = ParseHttpDate(*date);
    // Like the other early returns here, this leaves offset_ alone, so a correction from an
    // earlier fetch stays in force.
    if (!server) return;
    if (*server < kEarliestSourceTime || *server >= kLatestSourceTime) {
        // A source that is wrong by years would stop or rush every daily reset.
        if (!sourceRangeLogged_) {
            sourceRangeLogged_ = true;
            engine::Log::Error("[ModTime] the time source's date \"" + *date +
                               "\" lies outside 2020-2199; the device clock is used");
        }
        return;
    }
    // Server time 1,000,100 against device time 1,000,000 gives 100 less kFetchLeadSeconds. The
    // device clock is read without the old offset, so repeated fetches do not add up.
    offset_ = *server - engine::Clock::UnixSeconds() - kFetchLeadSeconds;
}

engine::Routine ModTime::NewDayRoutine() {
    co_await engine::Wait(kNewDayDelay);
    // A fetch under way decides the day; it ends within its time-out.
    if (FetchInFlight()) {
        engine::WaitUntil fetched([this] { return !FetchInFlight(); });
        co_await fetched;
    }
    DataStorage* storage = DataStorage::Ins();
    // A stored day ahead by no more than kMaxDaysAhead is left alone; no day is new until the
    // clock has passed it.
    if (LastDay() > CurDay() + kMaxDaysAhead) {
        // Stored by a start whose clock was years ahead: with it no day would ever be new again.
        engine::Log::Error("[ModTime] the stored day " + std::to_string(LastDay()) + " lies more than " +
                           std::to_string(kMaxDaysAhead) + " days after today (" + std::to_string(CurDay()) +
                           "), a wrong clock; today is taken as the stored day");
        SetLastDay(CurDay());
    }
    if (LastDay() < CurDay()) {
        // Listeners still see the old LastDay.
        EventManage::NewDay.Trigger();
        RunDayStep(DayStep::NewDay);
        // Stored only after the NewDay listeners have run, so if the process ends among them the
        // next start runs the new day again. DayStored listeners then read the new LastDay.
        SetLastDay(CurDay());
        RunDayStep(DayStep::DayStored);
    } else if (storage) {
        if (storage->firstKeepAc) EventManage::NewDayAC.Trigger();
        // Cleared so that later starts on the same day do not trigger NewDayAC again unless the
        // flag is set anew.
        storage->firstKeepAc = false;
    }
    // Reached on both paths, whether or not the day was new.
    RunDayStep(DayStep::DayChecked);
}

engine::Routine ModTime::FestivalRoutine() {
    co_await engine::Wait(kFestivalDelay);
    RunDayStep(DayStep::Festival);
}

// Accepts one fixed layout and answers nullopt for other text: "Thu, 02 Jan 2020 00:00:00 GMT"
// gives 1577923200. The week day may be missing and is not compared with the date.
std::optional<int64_t> ModTime::ParseHttpDate(std::string_view s) {
    static constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static constexpr std::array<std::string_view, 7> kDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    // Optional week day.
    for (std::string_view d : kDays) {
        if (s.substr(0, 3) == d) {
            s.remove_prefix(3);
            if (!Literal(s, ", ")) return std::nullopt;
            break;
        }
    }
    int day = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (!Digits(s, 2, day) || !Literal(s, " ")) return std::nullopt;
    int month = 0;
    for (size_t i = 0; i < kMonths.size(); ++i)
        if (s.substr(0, 3) == kMonths[i]) month = static_cast<int>(i) + 1;
    if (month == 0) return std::nullopt;
    s.remove_prefix(3);
    if (!Literal(s, " ") || !Digits(s, 4, year) || !Literal(s, " ")) return std::nullopt;
    if (!Digits(s, 2, hour) || !Literal(s, ":") || !Digits(s, 2, minute) || !Literal(s, ":") || !Digits(s, 2, second))
        return std::nullopt;
    // The three zone spellings all mean UTC, so no shift is needed; text left after the zone
    // refuses the date.
    if (!(Literal(s, " GMT") || Literal(s, " UTC") || Literal(s, " +0000")) || !s.empty()) return std::nullopt;
    static constexpr int kMonthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2000 is a leap year and 2100 is not. The table above allows 29 days in February, so the
    // check below refuses the 29th in other years.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (day < 1 || day > kMonthDays[month - 1] || (month == 2 && day == 29 && !leap)) return std::nullopt;
    // Second 60 is let through for leap seconds; timegm carries it into the next minute.
    if (hour > 23 || minute > 59 || second > 60) return std::nullopt;
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // timegm reads the fields as UTC, where mktime would apply the device's time zone.
    return static_cast<int64_t>(timegm(&tm));
}

// The zone is added before the UTC conversion, so the fields come out in that zone's local time:
// second 0 with a zone of 28800 gives 08:00 on 1 January 1970. dayOfWeek counts from Sunday as 0,
// so that Thursday is 4.
GameDate ModTime::ToDate(int64_t unixSeconds, int32_t zoneSeconds) {
    const time_t t = static_cast<time_t>(unixSeconds + zoneSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    GameDate d;
    d.year = static_cast<int64_t>(tm.tm_year) + 1900;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    d.second = tm.tm_sec;
    d.dayOfWeek = tm.tm_wday;
    return d;
}

}  // namespace UI
