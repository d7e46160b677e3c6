// The game clock, the video and interstitial wrappers, the ad cool-downs and the ads module, in the
// game booted against the simulated phone.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <ctime>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "activities/signin/DailySign.h"
#include "activities/signin/MonthSignMod.h"
#include "client/ads/AdShowTime.h"
#include "client/ads/AdsModule.h"
#include "client/core/Client.h"
#include "client/core/ClientConfig.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/localization/LocalizedUtil.h"
#include "engine/services/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "foundation/ui/CommonTip.h"
#include "game/data/EventManage.h"
#include "game/boot/DataRoot.h"
#include "game/data/DataStorage.h"
#include "game/data/GameData.h"
#include "game/data/ModTime.h"
#include "game/data/TimeUtil.h"
#include "game/data/Utils.h"
#include "minigames/lucky/LuckyGameMod.h"
#include "support/GameTest.h"

namespace {

using GameClient::ClientEvent;
using GameClient::EventArgs;
using UI::DataStorage;
using UI::GameData;
using UI::ItemType;
using UI::ModTime;
using Prefs = Plume::Security::PlayerPrefsAES;

constexpr int64_t kJan1 = 1767225600;  // 2026-01-01 00:00:00 UTC, day 20454

// Fixture for the clock and ads tests: a test stores its starting state, calls BootAt, then drives
// simulated time with Frames or Seconds and compares the journal, the stores and the calls the
// phone host received. State written before BootAt is what the boot loads.
class GameClockAds : public testing_support::GameTest {
protected:
    // The video state and IsGuideDone are static, so they outlive the objects of one test. They
    // are cleared before the base teardown so that the next test starts with no pending video and
    // the tutorial not done.
    void TearDown() override {
        UI::Utils::ResetVideoState();
        GameData::IsGuideDone = false;
        GameTest::TearDown();
    }
    // Boots with the wall clock at `unix` seconds (UTC offset `zone`), after the process reset.
    void BootAt(int64_t unix, int32_t zone = 0) {
        // The simulated clock counts milliseconds, hence the factor 1000. It must be set before
        // Boot, because the modules created there would otherwise start on another time.
        engine::Clock::UseSimulated(unix * 1000, zone);
        Boot();
        Frames(2);  // the phone's init answer
        ASSERT_TRUE(GameClient::Client::IsInited());
    }
    // Records each raising of a client event.
    void Listen(const ClientEvent& event, const std::string& name) {
        // The entry holds LastDay as it is at the moment of the raise, which shows whether the
        // event came before or after the new day was stored. Tests that call ResetProcess midway
        // register again for the next run.
        event.Register([this, name](const ClientEvent&, const std::optional<EventArgs>&) {
            journal.push_back(name + " " + std::to_string(ModTime::LastDay()));
        });
    }
    // Gives an empty string while there is no tip or no content yet, so a missing toast fails a
    // comparison and does not crash the test.
    static std::string Toast() {
        UI::CommonTip* tip = UI::CommonTip::Ins();
        return tip && tip->content ? tip->content->text() : std::string();
    }
    // Belongs to the fixture and not to the game, so ResetProcess leaves it filled; tests with
    // several runs clear it by hand.
    std::vector<std::string> journal;
};

TEST_F(GameClockAds, ANewDayIsToldBeforeItIsStoredAndOnlyOnce) {
    // Four days behind the clock: BootAt starts on day 20454 at 01:00 UTC. One NewDay is expected
    // for the whole gap, not one for each missed day.
    Prefs::SetLong("LastDay", 20450);
    BootAt(kJan1 + 3600);
    // A partly used daily allowance; the new day has to bring it back to 5.
    DataStorage::Ins()->shopAdFishingTimes = 1;
    Listen(UI::EventManage::NewDay, "NewDay");
    Listen(UI::EventManage::NewDayAC, "NewDayAC");
    // 4.9 s stays short of the 5 s wait and the next 0.2 s passes it, so the two steps pin the
    // check between them.
    Seconds(4.9);
    EXPECT_TRUE(journal.empty()) << "the check waits 5 s";
    Seconds(0.2);
    // NewDayAC is listened to as well, so its absence from the journal shows that a changed day
    // raises NewDay alone.
    EXPECT_EQ(journal, (std::vector<std::string>{"NewDay 20450"})) << "listeners see the old day";
    EXPECT_EQ(ModTime::LastDay(), 20454);
    EXPECT_EQ(DataStorage::Ins()->shopAdFishingTimes, 5);
    EXPECT_TRUE(UI::LuckyGameMod::Ins()->CanPlay);
    EXPECT_TRUE(UI::MonthSignMod::Ins()->CanMonthSign);
    // Two more minutes on the same day must add nothing, since the stored day now equals the
    // current one.
    Seconds(120);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(GameClockAds, TheModulesThatKeepDailyStateHearTheClockInTheirOrder) {
    Prefs::SetLong("LastDay", 20450);
    BootAt(kJan1 + 3600);
    using UI::DayStep;
    using Names = std::vector<std::string>;
    // Each module adds its steps as it is created, in the boot root's order.
    struct Case {
        // The listener names are compared as ordered lists. A module created earlier or later in
        // the boot root changes the order within a step and fails here, as for LuckyGameMod before
        // MonthSignMod.
        DayStep step;
        Names listeners;
    } cases[] = {
        {DayStep::ClockStart, {"MonthSignMod"}},
        {DayStep::NewDay, {"LuckyGameMod", "MonthSignMod"}},
        {DayStep::DayStored, {"ModAnimals"}},
        {DayStep::DayChecked, {"FishMod"}},
        {DayStep::Festival, {"ModNewYear"}},
    };
    for (const Case& c : cases) EXPECT_EQ(ModTime::DayListeners(c.step), c.listeners) << static_cast<int>(c.step);

    // The steps around the stored day: the new day's listeners still see the old one.
    int owner = 0;
    // The address of owner only serves as the key under which the three steps are added and later
    // removed; its value is not read. The number written to the journal is the step's enum value,
    // 1 for NewDay up to 3 for DayChecked.
    for (DayStep step : {DayStep::NewDay, DayStep::DayStored, DayStep::DayChecked})
        ModTime::AddDayListener(step, &owner, "test", [this, step] {
            journal.push_back(std::to_string(static_cast<int>(step)) + " " + std::to_string(ModTime::LastDay()));
        });
    // Registered after the step listeners, yet expected first in the journal: the clock raises the
    // client event before it runs the NewDay step, whatever the order of registration.
    Listen(UI::EventManage::NewDay, "NewDay");
    Seconds(5.1);
    // Has to happen before owner leaves its scope, and before the last check below, which would
    // otherwise find "test" among the NewDay listeners.
    ModTime::RemoveDayListeners(&owner);
    EXPECT_EQ(journal, (Names{"NewDay 20450", "1 20450", "2 20454", "3 20454"}));
    EXPECT_TRUE(UI::LuckyGameMod::Ins()->CanPlay);
    EXPECT_TRUE(UI::MonthSignMod::Ins()->CanMonthSign);

    // A module that goes takes its steps with it.
    engine::Object::DestroyImmediate(UI::LuckyGameMod::Ins());
    // DestroyImmediate is used above because no frame runs before this check; the module's step
    // must be gone as soon as the object is.
    EXPECT_EQ(ModTime::DayListeners(DayStep::NewDay), Names{"MonthSignMod"});
}

// The stored day equals today, so the check takes its other path: no NewDay, but one NewDayAC
// while firstKeepAc is still true, as it is in an empty store.
TEST_F(GameClockAds, OnTheSameDayTheRetentionDayIsToldOnceAndNeverAgain) {
    Prefs::SetLong("LastDay", 20454);
    BootAt(kJan1 + 3600);
    Listen(UI::EventManage::NewDay, "NewDay");
    Listen(UI::EventManage::NewDayAC, "NewDayAC");
    Seconds(6);
    EXPECT_EQ(journal, (std::vector<std::string>{"NewDayAC 20454"}));
    // The flag drops once the event was told. It is saved with the stores, and the second run
    // below, an hour later on the same day, therefore stays silent.
    EXPECT_FALSE(DataStorage::Ins()->firstKeepAc);

    ResetProcess();  // the stores are saved as the objects go
    journal.clear();
    BootAt(kJan1 + 7200);
    Listen(UI::EventManage::NewDay, "NewDay");
    Listen(UI::EventManage::NewDayAC, "NewDayAC");
    Seconds(6);
    EXPECT_TRUE(journal.empty());
}

// The day is compared at the check after the start, not continuously. The first case starts at
// 23:59:50 and is checked at about 23:59:55, still day 20454; midnight passes 10 s after the start
// and raises nothing. In the second case the stored day 20456 lies two days ahead of the clock.
TEST_F(GameClockAds, NoNewDayDuringARunOverMidnightOrWithTheClockSetBack) {
    struct Case {
        const char* what;
        int64_t lastDay;
        int64_t start;
    } cases[] = {
        {"run over midnight", 20454, kJan1 + 86400 - 10},
        {"clock set back", 20456, kJan1 + 3600},
    };
    for (const Case& c : cases) {
        ResetProcess();
        journal.clear();
        Prefs::SetLong("LastDay", c.lastDay);
        BootAt(c.start);
        Listen(UI::EventManage::NewDay, "NewDay");
        Seconds(70);
        EXPECT_TRUE(journal.empty()) << c.what;
        // The stored day must stay as it was in both cases. For the clock set back this means
        // 20456 is not lowered to 20454, so the days already counted cannot be earned again.
        EXPECT_EQ(ModTime::LastDay(), c.lastDay) << c.what;
    }
}

TEST_F(GameClockAds, TheDayIndexIsUtcAndTheCalendarDateUtcPlusEight) {
    // The device zone is left at 0, so the eight hours in the expected date come from ModTime
    // itself. 23:30 on 1 January becomes 07:30 on 2 January, while the day index remains 20454.
    BootAt(kJan1 + 23 * 3600 + 1800);  // 23:30 UTC
    const ModTime& clock = *ModTime::Ins();
    EXPECT_EQ(clock.CurDay(), 20454);
    const UI::GameDate today = clock.Today();
    EXPECT_EQ(today.day, 2);
    EXPECT_EQ(today.hour, 7);
    EXPECT_EQ(today.minute, 30);
    // TodayStamp is the UTC midnight that began the current day index, not midnight of the UTC+8
    // date that Today returns.
    EXPECT_EQ(UI::TimeUtil::TodayStamp(), kJan1);
    EXPECT_EQ(UI::TimeUtil::FormatTime(90, "mm:ss"), "01:30");
    // Negative spans are shown as zero. The next line formats the time left until UTC midnight:
    // 86400 - 84600 = 1800 s, which is 00:30:00.
    EXPECT_EQ(UI::TimeUtil::FormatTime(-5, "HH:mm:ss"), "00:00:00");
    EXPECT_EQ(UI::TimeUtil::FormatTime(86400 - 23 * 3600 - 1800, "HH:mm:ss"), "00:30:00");
}

// RFC 1123 text of a Unix time.
std::string HttpDate(int64_t unix) {
    const time_t t = static_cast<time_t>(unix);
    std::tm tm{};
    // gmtime_r converts in UTC whatever the zone, and strftime writes English day and month names
    // in the C locale, as HTTP dates require.
    gmtime_r(&t, &tm);
    char buffer[64];
    std::strftime(buffer, sizeof buffer, "%a, %d %b %Y %H:%M:%S GMT", &tm);
    return buffer;
}

// Frames with a little real time each, until the clock's fetch is over.
bool FetchDone() {
    // At most 1000 frames with 2 ms of sleep each, so a fetch that hangs ends in false after a few
    // real seconds and fails the caller's assertion.
    for (int i = 0; i < 1000; ++i) {
        engine::Application::Frame(1.0 / 60);
        // FetchInFlight is also false before the fetch has begun, so the first 0.6 s of engine
        // time do not count as finished.
        if (engine::Time::time() > 0.6 && !ModTime::Ins()->FetchInFlight()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// A web page on the loopback address that answers every request with a "Date" header of its own
// (the library peer's headers clash with the game's namespace, so this one speaks plain sockets).
class DatePeer {
public:
    // The port is left at 0, so the system picks a free one and getsockname reads it back for Url.
    // The socket already listens when the constructor returns, so a request made at once waits in
    // the queue until Serve accepts it.
    DatePeer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        ::listen(fd_, 8);
        thread_ = std::thread([this] { Serve(); });
    }
    // The order matters: stop_ is set first, shutdown then wakes the thread blocked in accept,
    // which returns an error and ends Serve, and join comes last. Destroying a thread that was not
    // joined would terminate the process.
    ~DatePeer() {
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    // Serve reads date_ on its own thread, so it is written under the lock. Tests set it before
    // BootAt, since the boot starts the fetch.
    void SetDate(std::string date) {
        std::lock_guard lock(mutex_);
        date_ = std::move(date);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string lastPath() {
        std::lock_guard lock(mutex_);
        return path_;
    }

private:
    // Takes one connection at a time and answers one request on it. A single recv is enough for
    // the short GET the clock sends over loopback; a failed read counts as an empty request and is
    // still answered.
    void Serve() {
        while (!stop_) {
            const int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0) return;
            char buffer[2048];
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            std::string request(buffer, n > 0 ? static_cast<size_t>(n) : 0);
            std::string answer;
            {
                std::lock_guard lock(mutex_);
                // Keeps the method, path and query and drops the protocol: "GET /x?a=1 HTTP/1.1"
                // becomes "GET /x?a=1".
                path_ = request.substr(0, request.find(" HTTP/"));
                // Content-Length has to match the two bytes of the body "ok".
                answer = "HTTP/1.1 200 OK\r\nDate: " + date_ + "\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
            }
            ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }
    int fd_ = -1;
    int port_ = 0;
    // Atomic because the destructor sets it on the test's thread while Serve polls it on the
    // other.
    std::atomic<bool> stop_{false};
    // Guards date_ and path_, which both threads touch. port_ needs no lock, as it is fixed before
    // the thread starts.
    std::mutex mutex_;
    std::string date_, path_;
    std::thread thread_;
};

TEST_F(GameClockAds, TheTimeSourceGivesTheSameOffsetInEveryZoneAndABadDateChangesNothing) {
    DatePeer peer;
    Set("clock.time-source", peer.Url());
    // One zone ahead of UTC and one behind it: an offset computed from local time would differ
    // between the two runs.
    for (int32_t zone : {8 * 3600, -5 * 3600}) {
        ResetProcess();
        peer.SetDate(HttpDate(kJan1 + 3600));  // the server is an hour ahead of the device
        BootAt(kJan1, zone);
        ASSERT_TRUE(FetchDone());
        EXPECT_EQ(peer.lastPath(), "GET /cgi-bin/gts/time5a.pr?a=1");
        // The game takes 15 s off the server's lead, so an hour ahead gives 3600 - 15 = 3585.
        // TimeStamp is compared with a tolerance of 2 s because simulated time runs on while the
        // fetch is awaited.
        EXPECT_EQ(ModTime::Ins()->offset(), 3600 - 15) << "zone " << zone;
        EXPECT_NEAR(static_cast<double>(ModTime::Ins()->TimeStamp()), static_cast<double>(kJan1 + 3600 - 15), 2);
    }
    // A bad "Date" changes nothing and says nothing; no peer at all is logged.
    ResetProcess();
    peer.SetDate("Tomorrow, about noon");
    // One capture spans the next two runs. The count of 0 after the bad date is what makes the 1
    // after the refused connection belong to the second run.
    engine::LogCapture log;
    BootAt(kJan1);
    ASSERT_TRUE(FetchDone());
    EXPECT_EQ(ModTime::Ins()->offset(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "have no net connection"), 0u);
    ResetProcess();
    // The test relies on no program listening on loopback port 1, so that the connection is
    // refused.
    Set("clock.time-source", "http://127.0.0.1:1");
    BootAt(kJan1);
    ASSERT_TRUE(FetchDone());
    EXPECT_EQ(ModTime::Ins()->offset(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "have no net connection"), 1u);
}

TEST_F(GameClockAds, ATimeSourceYearsOffOrADayStoredYearsAheadLeaveTheDailyResetsGoing) {
    DatePeer peer;
    Set("clock.time-source", peer.Url());
    // The dates sit on both sides of the accepted range: midnight on 1 January 2200 is refused,
    // and one day earlier is taken. An accepted source gives source - kJan1 - 15, even when that
    // is more than 170 years.
    struct Case {
        const char* what;
        int64_t source;
        int64_t offset;
    } cases[] = {
        {"1900", -2208988800, 0},
        {"2200", 7258118400, 0},
        {"2199, the last year taken", 7258118400 - 86400, 7258118400 - 86400 - kJan1 - 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetProcess();
        peer.SetDate(HttpDate(c.source));
        engine::LogCapture log;
        BootAt(kJan1);
        ASSERT_TRUE(FetchDone());
        EXPECT_EQ(ModTime::Ins()->offset(), c.offset);
        // An expected offset of 0 doubles as the mark of a refused date, which must log the error
        // exactly once; the accepted year must not log it.
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "lies outside 2020-2199"), c.offset == 0 ? 1u : 0u);
    }

    // A start whose clock ran years ahead stored its day: today is taken instead, and the next day
    // is new again.
    ResetProcess();
    Set("clock.time-source", "");
    // Day 24454, almost eleven years ahead. Unlike the two days ahead in the test of a clock set
    // back, a gap this large is treated as a wrong stored day and replaced by today.
    Prefs::SetLong("LastDay", 20454 + 4000);
    engine::LogCapture log;
    BootAt(kJan1 + 3600);
    Listen(UI::EventManage::NewDay, "NewDay");
    Seconds(5.1);
    EXPECT_EQ(ModTime::LastDay(), 20454);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "a wrong clock"), 1u);
    EXPECT_TRUE(journal.empty()) << "today is not a new day";
    ResetProcess();
    BootAt(kJan1 + 86400 + 3600);
    Listen(UI::EventManage::NewDay, "NewDay");
    Seconds(5.1);
    // The next day's run still sees 20454 in its listener, the day the run before put in place of
    // the wrong one; without that repair no new day would come until day 24454.
    EXPECT_EQ(journal, (std::vector<std::string>{"NewDay 20454"}));
    EXPECT_EQ(ModTime::LastDay(), 20455);
}

// Parsing needs no booted game. The weekday may be left out but must be a three-letter name when
// present; the day takes two digits, the zone must read GMT, and the date must exist, so 29
// February passes in 2032 and not in 2030.
TEST(GameClockDates, HttpDatesParseInTheirOneFormOnly) {
    struct Case {
        const char* text;
        int64_t unix;  // -1: refused
    } cases[] = {
        {"Thu, 01 Jan 2026 00:00:00 GMT", kJan1}, {"01 Jan 2026 01:00:00 GMT", kJan1 + 3600},
        {"Sun, 29 Feb 2032 12:00:00 GMT", 1961668800}, {"Fri, 29 Feb 2030 12:00:00 GMT", -1},
        {"Thu, 01 Jan 2026 00:00:00 +0100", -1}, {"Donnerstag, 01 Jan 2026 00:00:00 GMT", -1},
        {"Thu, 1 Jan 2026 00:00:00 GMT", -1}, {"", -1}, {"Thu, 01 Foo 2026 00:00:00 GMT", -1},
    };
    for (const Case& c : cases) {
        const auto parsed = ModTime::ParseHttpDate(c.text);
        // A refused text yields an empty optional, turned into -1 here; none of the accepted dates
        // has that value.
        EXPECT_EQ(parsed.value_or(-1), c.unix) << c.text;
    }
}

TEST_F(GameClockAds, AVideoPaysOnceADoubleTapOnceAndAHeldTicketReplacesIt) {
    BootAt(kJan1);
    auto host = host::PhoneHost::Current();
    engine::GameObject* asker = engine::GameObject::Create("asker");
    int paid = 0;
    auto pay = [&] { ++paid; };

    // A held ticket: no video, the reward at the end of the frame, one ticket taken.
    DataStorage::Ins()->SetADTicket(2);
    // Two tickets are held so that a second tap could be paid for. Only one may go, 2 to 1,
    // because the second call comes while the first is still pending.
    UI::Utils::ShowVideo(asker, pay);
    UI::Utils::ShowVideo(asker, pay);  // a double tap
    EXPECT_EQ(paid, 0);
    Frames(1);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(DataStorage::Ins()->ADTicket(), 1);
    EXPECT_TRUE(host->CallsOf("showVideoAds").empty());

    // A video watched to the end, tapped twice.
    DataStorage::Ins()->SetADTicket(0);
    paid = 0;
    // Without a ticket the request goes to the phone. The second call falls into the pending
    // video, so the host sees one showVideoAds and the reward is paid once.
    UI::Utils::ShowVideo(asker, pay);
    UI::Utils::ShowVideo(asker, pay);
    Seconds(4);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(host->CallsOf("showVideoAds").size(), 1u);
    EXPECT_TRUE(UI::DailySign::IsWatchedAD());
    Seconds(1);
    EXPECT_EQ(paid, 1);

    // Abandoned: no reward, a toast.
    Set("host.video-complete", "false");
    UI::Utils::ShowVideo(asker, pay);
    Seconds(4);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(Toast(), Plume::Localization::LocalizedUtil::T("Watch_Ad_Not_Complete"));

    // The asker is gone before the answer: nobody is paid.
    Set("host.video-complete", "true");
    engine::GameObject* brief = engine::GameObject::Create("brief");
    UI::Utils::ShowVideo(brief, pay);
    Frames(1);
    // The object goes while its video is still running. The answer pays nobody but still ends the
    // pending state, so the next video is not blocked.
    engine::Object::Destroy(brief);
    Seconds(4);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(UI::Utils::VideoPending());

    // An answer that never comes holds the next video back for 300 s of real time only.
    Set("host.video-seconds", "400");
    UI::Utils::ShowVideo(asker, pay);
    // The phone answers after 400 s. At 299 s the video still counts as pending, at 301 s it no
    // longer does, and at 401 s the late answer has arrived and paid, taking paid from 1 to 2.
    Seconds(299);
    EXPECT_TRUE(UI::Utils::VideoPending());
    Seconds(2);
    EXPECT_FALSE(UI::Utils::VideoPending());
    Seconds(100);
    EXPECT_EQ(paid, 2) << "the late answer pays its own video once";
    Set("host.video-seconds", "3");

    // None ready: a toast and no call.
    Set("host.video-ready", "false");
    // Earlier parts of the test already made calls, so the count is compared with this baseline
    // and not with zero.
    const size_t calls = host->CallsOf("showVideoAds").size();
    UI::Utils::ShowVideo(asker, pay);
    Seconds(4);
    EXPECT_EQ(paid, 2);
    EXPECT_EQ(host->CallsOf("showVideoAds").size(), calls);
    EXPECT_EQ(Toast(), Plume::Localization::LocalizedUtil::T("WatchAd_NoVideo"));
}

// The times to follow, in seconds: Coin ends at 180. Love would end at 450 but is added again at
// 100 and then ends at 550. Diamond has length 0. At 500 only Diamond and Coin have been told; at
// 560 Love joins them.
TEST_F(GameClockAds, CoolDownsLastTheirTypesTimeAndOnlyTheLastEndIsTold) {
    BootAt(kJan1);
    GameData& data = *GameData::Ins();
    std::vector<std::string> ends;
    // The event carries the item type and a ready flag; any_cast throws if either comes with
    // another type.
    UI::EventManage::AdCdChange.Register([&](const ClientEvent&, const std::optional<EventArgs>& args) {
        ends.push_back(std::string(UI::ItemTypeName(std::any_cast<ItemType>(args->at(0)))) +
                       (std::any_cast<bool>(args->at(1)) ? " ready" : " not ready"));
    });
    DataStorage::Ins()->TreasureBoxCD = 2;
    data.AddAdCd(ItemType::Coin);
    EXPECT_EQ(data.GetAdCd(ItemType::Coin), 180);
    // TreasureBoxCD counts when a cool-down is added. Lowering it now shapes the Love time of 450
    // s but leaves Coin at the 180 s it got before.
    DataStorage::Ins()->TreasureBoxCD = 0.5f;
    data.AddAdCd(ItemType::Love);
    EXPECT_EQ(data.GetAdCd(ItemType::Love), 450);
    GameClient::Client::Ins()->Config->UpdateThirdConfig(
        Plume::Data::Json::JToken::Parse(R"({"DiamondAdCd": -40})")->AsObject());
    data.AddAdCd(ItemType::Diamond);
    EXPECT_EQ(data.GetAdCd(ItemType::Diamond), 0) << "a cool-down is never negative";
    EXPECT_FALSE(data.AdInCd(ItemType::Diamond));
    Seconds(100);
    data.AddAdCd(ItemType::Love);  // replaced: the first end is not told
    Seconds(400);
    EXPECT_EQ(ends, (std::vector<std::string>{"Diamond ready", "Coin ready"}));
    Seconds(60);
    EXPECT_EQ(ends, (std::vector<std::string>{"Diamond ready", "Coin ready", "Love ready"}));
    // The length is never negative, but GetAdCd keeps falling after the end: 180 - 560 = -380.
    // Callers that want to know whether a rest is running use AdInCd. A type with no cool-down
    // reads 0.
    EXPECT_EQ(data.GetAdCd(ItemType::Coin), 180 - 560);
    EXPECT_FALSE(data.AdInCd(ItemType::Coin));
    EXPECT_EQ(data.GetAdCd(ItemType::GoldenKey), 0);
}

TEST_F(GameClockAds, ACoolDownLeftLongerThanItsTypeIsCutAndOneThatEndedWhileClosedIsOver) {
    // Saved cool-downs hold the absolute end as a Unix time: type 1 is Love, ending about 28 hours
    // ahead, and type 0 is Coin, over for 10 s. They must be in the store before the boot reads
    // it.
    UI::BaseModJson::SaveJson(GameData::kSaveKey,
                              *Plume::Data::Json::JToken::Parse(
                                  "{\"AdCd\": [{\"AdType\": 1, \"Cd\": " + std::to_string(kJan1 + 100000) +
                                  "}, {\"AdType\": 0, \"Cd\": " + std::to_string(kJan1 - 10) + "}]}"));
    BootAt(kJan1);
    std::vector<int> ends;
    UI::EventManage::AdCdChange.Register(
        [&](const ClientEvent&, const std::optional<EventArgs>& args) { ends.push_back(int(std::any_cast<ItemType>(args->at(0)))); });
    EXPECT_FALSE(GameData::Ins()->AdInCd(ItemType::Coin));
    EXPECT_LE(GameData::Ins()->GetAdCd(ItemType::Love), 300) << "a clock set back is not a day-long rest";
    Seconds(310);
    // 310 s outlast the shortened Love time. Coin had ended before the start, so no end of it is
    // heard here.
    EXPECT_EQ(ends, (std::vector<int>{1}));
}

TEST_F(GameClockAds, InterstitialsShowOnEveryNthRequestEvenWithAConfigurationCompleteBeforeLoading) {
    // The configuration is complete before the game data loads.
    GameClient::Client* client = GameClient::Client::Create();
    // The client and its configuration are made by hand and without BootAt, so the configuration
    // is in place before DataRoot::Create makes the game data. The entry "Bad" has no number and
    // must not disturb the others.
    client->Config->UpdateThirdConfig(
        Plume::Data::Json::JToken::Parse(R"({"InterAd": {"FishBack": 3, "One": 1, "Zero": 0, "Bad": "x"}})")->AsObject());
    UI::DataRoot::Create();
    Frames(1);
    GameData& data = *GameData::Ins();
    // The four names are asked in turn, yet each pattern is regular, so requests are counted by
    // name. FishBack with target 3 shows on requests 3, 6 and 9, a name without a target on the
    // tenth, and targets 1 and 0 on each request.
    std::string fish, other, one, zero;
    for (int i = 0; i < 10; ++i) {
        fish += data.CanShowInter("FishBack") ? '1' : '0';
        other += data.CanShowInter("Other") ? '1' : '0';
        one += data.CanShowInter("One") ? '1' : '0';
        zero += data.CanShowInter("Zero") ? '1' : '0';
    }
    EXPECT_EQ(fish, "0010010010");
    EXPECT_EQ(other, "0000000001");
    EXPECT_EQ(one, "1111111111");
    EXPECT_EQ(zero, "1111111111");
    EXPECT_TRUE(data.CanShowInter(""));
    // FishBack has had ten requests, so with its target of 3 the eleventh would be refused. A
    // number in place of the table removes the targets, and the request shows.
    client->Config->UpdateThirdConfig(Plume::Data::Json::JToken::Parse(R"({"InterAd": 5})")->AsObject());
    EXPECT_TRUE(data.CanShowInter("FishBack")) << "without targets every request shows";
}

TEST_F(GameClockAds, TheBannerWaitsForTheTutorialAndAdsKnowTheirRectangle) {
    BootAt(kJan1);
    auto host = host::PhoneHost::Current();
    GameClient::AdsModule& ads = *GameClient::Client::Ins()->Ads;
    EXPECT_EQ(host->CallsOf("initAds").size(), 1u);
    // While the tutorial runs, neither showing nor hiding the banner may reach the phone; after
    // IsGuideDone is set the same ShowBanner call goes through.
    ads.ShowBanner("");
    ads.HideBanner();
    EXPECT_TRUE(host->CallsOf("showBannerAds").empty());
    EXPECT_TRUE(host->CallsOf("hideBannerAds").empty());
    GameData::IsGuideDone = true;
    ads.ShowBanner("");
    EXPECT_EQ(host->CallsOf("showBannerAds").size(), 1u);

    engine::Canvas::SetScreenSize({1080, 1920});
    engine::GameObject* canvas = engine::GameObject::Create<engine::RectTransform>("AdCanvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* half = engine::GameObject::Create<engine::RectTransform>("Half", canvas->transform());
    auto* rect = half->GetComponent<engine::RectTransform>();
    // The anchors span the left half of the screen at full height and the size delta is zero, so
    // the rectangle equals its anchors: 540 of 1080 pixels wide gives the 0.5 in the corner text,
    // which holds fractions and not pixels.
    rect->SetAnchors({0, 0}, {0.5f, 1});
    rect->SetSizeDelta({0, 0});
    Frames(1);
    EXPECT_EQ(GameClient::AdsModule::GetCornerInfo(*rect), "0|0|0.5|1");
    engine::LogCapture log;
    // Without a rectangle there is no place for the ad, so the call logs an error and returns; the
    // ShowBox call below has one and reaches the phone.
    ads.ShowNative(nullptr, nullptr, "");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "[AdModule]:ShowNative Rect is NULL"), 1u);
    ads.ShowBox(rect, nullptr, "box");
    ASSERT_EQ(host->CallsOf("showBoxAds").size(), 1u);
}

TEST_F(GameClockAds, CurrencyReportsNameGainsAndSpendsAndTicketsAlwaysTellTheirChange) {
    BootAt(kJan1);
    GameData& data = *GameData::Ins();
    // A change of 0 is reported under the key for spending (消耗); only amounts above zero use the
    // key for gains (获得).
    data.ChangePower(0);
    data.ChangePower(4);
    data.ChangeDiamond(-2);
    std::ifstream file(host::PhoneHost::AnalyticsLog());
    std::vector<std::string> reports;
    // The log holds one JSON object per line, and each key of "params" becomes one report, so the
    // order of the changes is checked too.
    for (std::string line; std::getline(file, line);) {
        auto entry = Plume::Data::Json::JToken::Parse(line);
        for (std::string_view key : (*entry)["params"]->AsObject()->Keys())
            reports.push_back((*entry)["event"]->AsString() + " " + std::string(key) + " " + (*(*entry)["params"])[key]->ToString());
    }
    EXPECT_EQ(reports, (std::vector<std::string>{"Power 能量总数消耗 0", "Power 能量总数获得 4", "Diamond 钻石总数消耗 -2"}));

    int told = 0;
    UI::EventManage::AdTicketCountChange.Register([&](const ClientEvent&, const std::optional<EventArgs>&) { ++told; });
    DataStorage::Ins()->SetADTicket(0);
    DataStorage::Ins()->SetADTicket(0);
    EXPECT_EQ(told, 2) << "the same value is still told";
}

// Each window is a pair of weekdays and a pair of hours. Days count from 0 to 6, include both ends
// and may wrap: [6,1] covers 6, 0 and 1. The end hour is excluded, so [9,18] hides at 17 and shows
// at 18. A malformed window, such as day 7, a missing hour pair or a fraction, hides nothing.
TEST(AdHideWindow, DaysAndHoursOfTheWeekHideHouseAds) {
    using Plume::Data::Json::JToken;
    struct Case {
        const char* hide;
        int weekDay, hour;
        bool shown;
    } cases[] = {
        {"[[6,1],[0,24]]", 6, 10, false}, {"[[6,1],[0,24]]", 0, 0, false}, {"[[6,1],[0,24]]", 1, 23, false},
        {"[[6,1],[0,24]]", 2, 12, true},  {"[[6,1],[0,24]]", 5, 12, true}, {"[[0,0],[9,18]]", 0, 9, false},
        {"[[0,0],[9,18]]", 0, 17, false}, {"[[0,0],[9,18]]", 0, 18, true}, {"[[0,0],[9,18]]", 1, 10, true},
        {"[[1,5],[12,14]]", 3, 13, false}, {"[[1,5],[12,14]]", 3, 14, true}, {"[[1,5],[12,14]]", 6, 13, true},
        {"[[1,7],[0,24]]", 1, 1, true},   {"[[1,5]]", 1, 1, true},          {"[[1,5],[1.5,3]]", 1, 1, true},
    };
    for (const Case& c : cases) {
        GameClient::AdShowTime window(JToken::Parse(c.hide));
        EXPECT_EQ(window.IsShowAt(c.weekDay, c.hour), c.shown) << c.hide << " day " << c.weekDay << " hour " << c.hour;
    }
}

}  // namespace
