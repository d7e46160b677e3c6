// The backend client against a fake backend on the loopback address, on the simulated clock. The
// fake backend is a small socket server of its own: it must take raw-deflate bodies sent as
// "Content-Encoding: deflate", which a stock HTTP server library refuses before any handler runs.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "client/backend/TarnikCenter.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/net/Http.h"
#include "engine/services/Log.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/services/Settings.h"
#include "json/JToken.h"
#include "support/FakeBackend.h"

using namespace engine;
using namespace std::chrono_literals;
using Plume::Data::Json::JArray;
using Plume::Data::Json::JArrayPtr;
using Plume::Data::Json::JObject;
using Plume::Data::Json::JObjectPtr;
using Plume::Data::Json::JToken;
using Plume::Data::Json::JTokenPtr;
using Center = Plume::TarnikCenter::TarnikCenter;
namespace fs = std::filesystem;

namespace {

// In whole seconds, the unit of the event times and of the event file names. As long as a test
// runs no simulated time, whatever the client stamps equals T0 exactly.
constexpr int64_t T0 = Clock::kDefaultStartUnixMilliseconds / 1000;  // the simulated clock's start

using testing_support::FakeBackend;

using Kind = FakeBackend::Kind;

// The values are plain fields, so a test can change one through the fixture's shared pointer
// before it calls Init. DeviceInfo builds a new object per call, so no two callers share a token.
struct FakeConfig : Plume::TarnikCenter::TarnikConfig {
    std::string appId = "park-app", udid = "dev-1", pkgType = "store", pkgVersion = "12.-1";
    std::string AppID() const override { return appId; }
    std::string UDID() const override { return udid; }
    std::string PkgType() const override { return pkgType; }
    std::string PkgVersion() const override { return pkgVersion; }
    JObjectPtr DeviceInfo() const override {
        JObjectPtr info = JObject::New();
        info->Add("model", "test-phone");
        return info;
    }
};

// What one RequestAPI call reported.
struct Outcome {
    int calls = 0;
    std::optional<std::string> netErr, err;
    std::string ret;  // the payload's JSON text; "<none>" for a None token
    // The callback keeps a pointer to this Outcome, which therefore has to outlive the request. A
    // second report overwrites the values of the first but raises calls, and that is how the tests
    // notice a duplicate.
    Plume::TarnikCenter::ApiCallback Callback() {
        return [this](const std::optional<std::string>& n, const std::optional<std::string>& e, const JTokenPtr& r) {
            ++calls;
            netErr = n;
            err = e;
            if (r) ret = r->IsNone() ? "<none>" : r->ToString();
            EXPECT_EQ(int(n.has_value()) + int(e.has_value()) + int(bool(r)), 1) << "exactly one result";
        };
    }
};

// Two clocks meet here. The client lives on the simulated clock, which moves when a test runs
// frames, while the sockets and the peer's thread need real time. Run advances the first in
// half-second steps, and Settle gives the second time to catch up after each step, so a test can
// state to the half second when something must happen. SetUp and TearDown reset the client's
// static state and give each test its own data directory.
struct Backend : ::testing::Test {
    FakeBackend peer;
    fs::path dir;
    std::shared_ptr<FakeConfig> config = std::make_shared<FakeConfig>();

    void SetUp() override {
        Application::Reset();
        Center::Reset();
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a string literal.
        char pattern[] = "/tmp/park-backend-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        Settings::SetRaw(Settings::Layer::Override, "data-dir", dir.string());
        PlayerPrefs::Open(dir / "prefs.sqlite");
        Center::BaseUrlSetting().Override(peer.BaseUrl());
    }
    void TearDown() override {
        // Transfers end first, because their callbacks may point at locals of a test that has
        // already returned.
        Http::AbortAll();
        Application::Reset();
        Center::Reset();
        PlayerPrefs::Close();
        Settings::ClearLayer(Settings::Layer::Override);
        // With an error code a failed removal does not throw out of TearDown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Frames with no simulated time until every transfer is answered (or held by the peer).
    void Settle() {
        // At least one frame runs, which lets a request that was just queued start. Held transfers
        // are subtracted because they would never finish: with one silent request, 1 in flight
        // against 1 held ends the loop. The limit is in real time and keeps a stuck transfer from
        // hanging the run.
        const auto limit = std::chrono::steady_clock::now() + 5s;
        do {
            Application::Frame(0);
            std::this_thread::sleep_for(1ms);
        } while (Http::InFlight() > size_t(peer.Held()) && std::chrono::steady_clock::now() < limit);
    }
    // Runs no frames, so it suits conditions that the peer's own thread brings about. It returns
    // quietly at the limit and leaves the verdict to the caller's next check.
    static void WaitUntil(const std::function<bool()>& done) {
        const auto limit = std::chrono::steady_clock::now() + 5s;
        while (!done() && std::chrono::steady_clock::now() < limit) std::this_thread::sleep_for(1ms);
    }
    // Lets the held request answer and runs frames until the answer is in.
    void ReleaseAndSettle(FakeBackend::Answer answer) {
        // The wait has to come before Settle: while the peer still counts the request as held,
        // Settle would take it for one that stays silent and stop before the answer is in.
        peer.Release(std::move(answer));
        WaitUntil([&] { return peer.Held() == 0; });
        Settle();
    }
    // Simulated time in half-second frames; the network is instant beside it.
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest frame count instead of cutting off: 19.5 s makes 39
        // frames and 0.5 s makes 1.
        for (int i = 0; i < int(seconds * 2 + 0.5); ++i) {
            Application::Frame(0.5);
            // Settling after each step delivers an answer at the simulated moment its request went
            // out, so timings do not depend on the speed of the machine.
            Settle();
        }
    }
    // The switch lives in the override layer, which TearDown clears, so a test may end offline
    // without affecting the next.
    static void Offline() { Settings::SetRaw(Settings::Layer::Override, "network.reachable", "false"); }
    static void Online() { Settings::SetRaw(Settings::Layer::Override, "network.reachable", "true"); }

    fs::path EventPath(int64_t id) const { return dir / "tarnik/event" / std::to_string(id); }
    // Counts files with purely numeric names, which leaves out "pending" and files set aside as
    // ".bad". The directory must exist, since the iterator throws otherwise. Sorting makes up for
    // the unspecified order of a directory listing.
    std::vector<int64_t> EventIds() const {
        std::vector<int64_t> ids;
        for (const auto& entry : fs::directory_iterator(dir / "tarnik/event")) {
            const std::string name = entry.path().filename().string();
            if (name.find_first_not_of("0123456789") == std::string::npos) ids.push_back(std::stoll(name));
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // A file that cannot be opened gives nullopt, an empty one an empty string. Binary mode keeps
    // the bytes as they are for exact comparisons.
    std::optional<std::string> ReadFile(const fs::path& path) const {
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void WriteFile(const std::string& relative, const std::string& text) const {
        fs::create_directories((dir / relative).parent_path());
        std::ofstream(dir / relative, std::ios::binary) << text;
    }
    // count events {"type":"tap","n":first + i}.
    void WriteTaps(int64_t id, int count, int first = 0) const {
        // The running number shows later which part of a file went into which batch.
        JArrayPtr events = JArray::New();
        for (int i = 0; i < count; ++i) {
            JObjectPtr e = JObject::New();
            e->Add("type", "tap");
            e->Add("n", first + i);
            events->Add(e);
        }
        WriteFile("tarnik/event/" + std::to_string(id), events->ToString());
    }
    // A missing file gives a null array, which Types turns into "<missing>", so a test can expect
    // the absence of a file like any other result.
    JArrayPtr Events(const fs::path& path) const {
        std::optional<std::string> text = ReadFile(path);
        return text ? JArray::Parse(*text) : JArrayPtr();
    }
    JArrayPtr Events(int64_t id) const { return Events(EventPath(id)); }
    // "open,login,..." for a list of events; "<missing>" for no file.
    static std::string Types(const JArrayPtr& events) {
        if (!events) return "<missing>";
        std::string out;
        for (JToken& e : *events) out += (out.empty() ? "" : ",") + e["type"]->OptString();
        return out;
    }
    // The body as received is already inflated, so it can be parsed directly. A request without a
    // readable body gives null.
    static JObjectPtr Envelope(const FakeBackend::Received& r) {
        return r.body ? JObject::Parse(*r.body) : JObjectPtr();
    }
};

// --- the request envelope --------------------------------------------------------------------------

TEST_F(Backend, RequestApiPostsTheDeflatedEnvelopeAndReadsTheAnswer) {
    struct Case {
        const char* name;
        const char* operation;
        const char* path;
        FakeBackend::Answer answer;
        std::optional<std::string> netErr, err;
        std::string ret;
    };
    // Errors come on two channels. An error the backend itself states goes to err; a failed
    // transfer or an answer in the wrong format goes to netErr. An empty object is a valid answer
    // without a payload and yields a None token, whereas "[1]" is valid JSON but no object and
    // counts as a format error.
    const Case cases[] = {
        {"payload", "Report.Upload", "/api/report/upload", {Kind::P, "1"}, {}, {}, "1"},
        {"object payload", "Client.UseRedeemCode", "/api/client/useredeemcode", {Kind::P, R"({"a":[1,2]})"}, {}, {},
         R"({"a":[1,2]})"},
        {"no payload", "Order.GetList", "/api/order/getlist", {Kind::Text, "{}"}, {}, {}, "<none>"},
        {"backend error", "Order.GetList", "/api/order/getlist", {Kind::E, "x"}, {}, "x", ""},
        {"plain text", "Order.GetList", "/api/order/getlist", {Kind::Text, "token=abc123 not json"},
         "Response format error!", {}, ""},
        {"JSON but no object", "Order.GetList", "/api/order/getlist", {Kind::Text, "[1]"}, "Response format error!",
         {}, ""},
        {"status 500", "Order.GetList", "/api/order/getlist", {Kind::Status500, ""}, "HTTP 500", {}, ""},
    };
    LogCapture logs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        peer.Script(c.path, {c.answer});
        // The peer keeps its requests across the cases, so each case counts from here.
        const size_t before = peer.Requests().size();
        JObjectPtr params = JObject::New();
        params->Add("k", "v 中");
        Outcome out;
        Center::RequestAPI(c.operation, params, out.Callback());
        EXPECT_EQ(out.calls, 0);  // never inside the call
        Settle();
        // 30 s go past the default time-out of 20 s, so a time-out that was still armed after the
        // answer would show up as a second call.
        Run(30);
        EXPECT_EQ(out.calls, 1);
        EXPECT_EQ(out.netErr, c.netErr);
        EXPECT_EQ(out.err, c.err);
        EXPECT_EQ(out.ret, c.ret);
        EXPECT_EQ(params->Name(), "");  // the caller's token is left as it was

        const auto requests = peer.Requests();
        ASSERT_EQ(requests.size(), before + 1);
        const auto& r = requests.back();
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.target, c.path);
        EXPECT_EQ(r.headers.at("content-type"), "application/json");
        EXPECT_EQ(r.headers.at("content-encoding"), "deflate");
        // The length has to be known up front: the compressed body goes out in one piece with its
        // size, not in chunks.
        EXPECT_EQ(r.headers.count("transfer-encoding"), 0u);
        EXPECT_EQ(r.headers.count("content-length"), 1u);
        // The character is U+4E2D and arrives as an escape, so the JSON text on the wire is pure
        // ASCII.
        EXPECT_EQ(r.body, R"({"P":{"k":"v \u4E2D"}})");
    }
    // The unreadable answer contained a token, and an answer's text must not reach the log,
    // whichever line reports the failure.
    for (const auto& line : logs.Lines()) {
        EXPECT_EQ(line.text.find("abc123"), std::string::npos) << line.text;
        if (line.text.find("format") != std::string::npos) {
            // A match at position 0 means that the line begins with the tag.
            EXPECT_EQ(line.text.rfind("[TarnikCenter] ", 0), 0u);
        }
    }
}

TEST_F(Backend, AServiceThatAnswersGarbageIsLoggedOnceThenCountedUntilItReadsAgain) {
    LogCapture logs;
    // Each question takes 5 simulated seconds, so 20 of them cover the 100 s that the counts below
    // rely on. The Outcome is a local, which works because the answer is in before the lambda
    // returns.
    const auto ask = [this](FakeBackend::Answer answer) {
        peer.Script("/api/order/getlist", {answer});
        Outcome out;
        Center::RequestAPI("Order.GetList", JObject::New(), out.Callback());
        Settle();
        Run(5);
        EXPECT_EQ(out.calls, 1);
    };
    // 20 answers within 100 s: the first is logged, the rest counted once a minute.
    for (int i = 0; i < 20; ++i) ask({Kind::Text, i % 2 ? "garbage" : "more garbage"});
    // Two lines for 20 failures: the first one in full, and one with the count after a minute. The
    // second minute is not over at 100 s.
    EXPECT_EQ(logs.Count(LogLevel::Error, "[TarnikCenter] Response format error!"), 2u)
        << "answers that differ only in their length are one report";
    EXPECT_EQ(logs.Count(LogLevel::Error, "more times"), 1u);
    ask({Kind::P, "1"});
    // The number covers all failed answers of the run, not the lines that were logged.
    EXPECT_EQ(logs.Count(LogLevel::Info, "[TarnikCenter] Answers read again (after 20 failures)"), 1u);
    ask({Kind::Text, "garbage"});
    // From 2 to 4: one line tells the repeats that had not been counted yet, the other reports the
    // new failure.
    EXPECT_EQ(logs.Count(LogLevel::Error, "[TarnikCenter] Response format error!"), 4u)
        << "a new run of failures is logged at once (after the count of the last one)";
}

// A silent backend: the request fails as a network error once its time is up, exactly once; an
// answer that is in by the frame that reaches the limit wins.
TEST_F(Backend, RequestApiTimesOutAsANetworkError) {
    struct Case {
        const char* name;
        double timeout;   // the setting; 0: its default of 20 s
        bool answerLast;  // the answer arrives just before the last frame
        bool timedOut;
    };
    const Case cases[] = {
        {"silent for 20 s", 0, false, true},
        {"answer in the frame that reaches 20 s", 0, true, false},
        {"time-out set to 5 s", 5, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The setting is left alone for the rows with 0, so those test the built-in default.
        if (c.timeout > 0) Center::TimeoutSetting().Override(c.timeout);
        const double limit = c.timeout > 0 ? c.timeout : 20;
        peer.Script("/api/order/getlist", {{Kind::Silence, ""}});
        Outcome out;
        Center::RequestAPI("Order.GetList", JObject::New(), out.Callback());
        Settle();
        ASSERT_EQ(peer.Held(), 1);
        // Stops one frame short of the limit: for 20 s that is 39 frames, up to 19.5 s, and
        // nothing may have been reported yet.
        Run(limit - 0.5);
        EXPECT_EQ(out.calls, 0);
        if (c.answerLast) {
            // The counter is read before the release, so the wait below cannot miss an answer that
            // goes out at once.
            const int answered = peer.Answered();
            peer.Release({Kind::P, "7"});
            WaitUntil([&] { return peer.Answered() > answered; });
            std::this_thread::sleep_for(20ms);  // the answer waits in the socket for the next frame
        }
        // A single frame instead of Run, because Run would add more frames while settling. The
        // result must be there after exactly the frame that reaches the limit.
        Application::Frame(0.5);
        EXPECT_EQ(out.calls, 1);
        if (c.timedOut) {
            EXPECT_EQ(out.netErr, std::string(HttpRequest::kTimedOut));
        } else {
            EXPECT_EQ(out.ret, "7");
        }
        WaitUntil([&] { return peer.Held() == 0; });  // the timed-out request was ended
        Run(30);
        EXPECT_EQ(out.calls, 1);
        // The override and the clock would otherwise carry over into the next row.
        Center::TimeoutSetting().ClearOverride();
        Application::Reset();
    }
}

TEST_F(Backend, WithoutABaseAddressEveryRequestFailsAndTheEventsStay) {
    // Takes away the address that SetUp had set, which is the state of a game without a backend.
    Center::BaseUrlSetting().ClearOverride();
    LogCapture logs;
    Center::Init(config);
    Center::SetAccount("dev-1", "none");
    Outcome out;
    Center::RequestAPI("Order.GetList", JObject::New(), out.Callback());
    // Even a failure that is known at once is reported in the next frame and not inside the call,
    // so callers see the same order as with a real request.
    EXPECT_EQ(out.calls, 0);
    Application::Frame(0);
    EXPECT_EQ(out.calls, 1);
    EXPECT_EQ(out.netErr, "No backend address");
    // A minute leaves room for many upload attempts. None may reach the peer, and the two events
    // must still be in their file afterwards.
    Run(60);
    EXPECT_TRUE(peer.Requests().empty());
    EXPECT_EQ(Types(Events(Center::curLogFile())), "open,login");
    EXPECT_EQ(Center::FeedBackURL(), "");
    EXPECT_EQ(Center::CheckUpdateURL(), "");
    // One notice for the whole minute, although the request above and the uploads all lack an
    // address.
    EXPECT_EQ(logs.Count(LogLevel::Info, "[TarnikCenter] No backend address is set (backend.url): the game plays offline"),
              1u);
    EXPECT_EQ(logs.Count(LogLevel::Warning), 0u) << "offline is a normal way to play";
    EXPECT_EQ(logs.Count(LogLevel::Error), 0u);
}

TEST_F(Backend, AddressesCarryTheirValuesPercentEncoded) {
    // The trailing slash must not lead to a double slash in the addresses built from it.
    Center::BaseUrlSetting().Override(peer.BaseUrl() + "/");
    const std::string base = peer.BaseUrl();
    EXPECT_EQ(Center::CheckUpdateURL(), base + "/api/update/check");
    // Before Init and SetAccount there are no values to carry, and the address still has to be
    // well formed, with an empty uid.
    EXPECT_EQ(Center::FeedBackURL(), base + "/feedback?uid=");
    config->appId = "app 1&x";
    // These are the two UTF-8 bytes of one letter. Each byte is encoded on its own, giving %C3%BC,
    // and the slash becomes %2F so that it cannot be taken for a part of the path.
    config->udid = "dev/\xC3\xBC";
    Offline();
    Center::Init(config);
    Center::SetAccount("u=1#", "Ann");
    EXPECT_EQ(Center::FeedBackURL(), base + "/feedback?appId=app%201%26x&udid=dev%2F%C3%BC&uid=u%3D1%23");
}

TEST_F(Backend, FeedbackRedPointIsTrueOnlyForATruePayload) {
    struct Case {
        FakeBackend::Answer answer;
        bool expected;
    };
    // The payload must be the JSON value true: a 1 does not count, and a failed request reports
    // false instead of staying silent.
    const Case cases[] = {{{Kind::P, "true"}, true}, {{Kind::P, "1"}, false}, {{Kind::Status500, ""}, false}};
    Offline();
    Center::Init(config);
    Center::SetAccount("u1", "Ann");
    Online();
    for (const Case& c : cases) {
        peer.Script("/api/feedback/redpoint", {c.answer});
        // An optional keeps a callback that never came apart from one that reported false.
        std::optional<bool> result;
        Center::CheckFeedbackRedPoint(nullptr, [&](bool news) { result = news; });
        Settle();
        EXPECT_EQ(result, c.expected);
    }
    const auto requests = peer.Requests("/api/feedback/redpoint");
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].body, R"({"P":{"appId":"park-app","udid":"dev-1","uid":"u1"}})");
}

// --- sessions --------------------------------------------------------------------------------------

TEST_F(Backend, StoredSessionGoesOnOnlyWithinThirtySecondsOfItsLastSign) {
    struct Case {
        const char* name;
        std::string file;
        bool sameSession;
        std::string types;  // the events Init records
    };
    const std::string start = std::to_string(T0 - 100);
    // The start is fixed at T0 - 100 and the last sign varies, so a row can put the sign before
    // the start or into the future.
    auto session = [&](int64_t last) {
        return R"({"se":"old","start":)" + start + R"(,"last":)" + std::to_string(last) + "}";
    };
    // A gap of exactly 30 s still continues the session and 31 s ends it. A last sign in the
    // future, one before the start, a broken file or a missing id makes the stored session
    // unusable. It is then replaced without a "close", because there is no believable end time to
    // give it.
    const Case cases[] = {
        {"30 s ago", session(T0 - 30), true, "<missing>"},
        {"31 s ago", session(T0 - 31), false, "close,open"},
        {"clock set back before the last sign", session(T0 + 50), false, "open"},
        {"last before the start", session(T0 - 101), false, "open"},
        {"unreadable file", "{\"se\":", false, "open"},
        {"no session id", R"({"start":1,"last":)" + std::to_string(T0) + "}", false, "open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Center::Reset();
        // Reset clears the client's memory but not the disk, so the files of the previous row have
        // to go too.
        fs::remove_all(dir / "tarnik");
        WriteFile("tarnik/session", c.file);
        Center::Init(config);
        EXPECT_EQ(Center::sessionID() == "old", c.sameSession);
        // 3 is the length of "old"; a newly made id has 32 characters.
        EXPECT_EQ(Center::sessionID().size(), c.sameSession ? 3u : 32u);
        const JArrayPtr events = Events(Center::curLogFile());
        EXPECT_EQ(Types(events), c.types);
        if (c.types == "close,open") {
            // The old session closes at its last sign, T0 - 31, and not at the time of the
            // restart, so the time in which the game was not running does not count as played.
            EXPECT_EQ((*events)[0]->ToString(), R"({"type":"close","sid":"old","time":)" + std::to_string(T0 - 31) + "}");
            EXPECT_EQ((*events)[1]->ToString(), R"({"type":"open","sid":")" + Center::sessionID() +
                                                    R"(","time":)" + std::to_string(T0) + "}");
        }
        if (!c.sameSession) {
            EXPECT_EQ(ReadFile(dir / "tarnik/session"), R"({"se":")" + Center::sessionID() + R"(","start":)" +
                                                           std::to_string(T0) + R"(,"last":)" + std::to_string(T0) + "}");
        }
    }
}

TEST_F(Backend, APauseOfThirtySecondsKeepsTheSessionAndThirtyOneEndsIt) {
    for (int gap : {30, 31}) {
        SCOPED_TRACE(gap);
        Center::Reset();
        // Both resets are needed for the second round to start at T0 again, after the first has
        // moved the clock by 30 s.
        Application::Reset();
        fs::remove_all(dir / "tarnik");
        Offline();
        Center::Init(config);
        Center::SetAccount("u1", "Ann");
        Application::Frame(0);  // the first frame writes the session's last sign
        const std::string sid = Center::sessionID();
        Application::Pause(true);
        // The pause stores the time of the last sign right away, since the app may be ended while
        // it is in the background.
        EXPECT_EQ(PlayerPrefs::GetString("TK_ALIVE"), std::to_string(T0));
        // The clock moves without frames, as for an app that is suspended.
        Clock::Advance(gap);
        Application::Pause(false);
        const JArrayPtr events = Events(Center::curLogFile());
        if (gap == 30) {
            EXPECT_EQ(Center::sessionID(), sid);
            EXPECT_EQ(Types(events), "open,login");
        } else {
            EXPECT_NE(Center::sessionID(), sid);
            ASSERT_EQ(Types(events), "open,login,close,open");
            // The close carries the time of the pause, although it is written 31 s later, on
            // resume.
            EXPECT_EQ((*events)[2]->Get("time")->AsLong(), T0);
            EXPECT_EQ((*events)[3]->Get("uid")->AsString(), "u1");  // the new session still knows the account
        }
    }
}

TEST_F(Backend, AnAccountChangeClosesTheSessionAndOpensANewOne) {
    // Offline, no upload takes events out of the file, so it keeps the whole history for the
    // checks below.
    Offline();
    Center::Init(config);
    Center::SetAccount("dev-1", "none");
    Center::SetAccount("dev-1", "none");  // the same account: nothing
    const std::string first = Center::sessionID();
    Center::SetAccount("u2", "Bo");
    const JArrayPtr events = Events(Center::curLogFile());
    ASSERT_EQ(Types(events), "open,login,close,open,login");
    EXPECT_EQ((*events)[1]->ToString(), R"({"type":"login","time":)" + std::to_string(T0) + R"(,"sid":")" + first +
                                            R"(","uid":"dev-1","name":"none"})");
    EXPECT_EQ((*events)[2]->Get("sid")->AsString(), first);
    // The new session opens before the account is switched, so its "open" still carries the old
    // uid. The login after it is the first event that belongs to u2.
    EXPECT_EQ((*events)[3]->Get("uid")->AsString(), "dev-1");
    EXPECT_EQ((*events)[4]->Get("sid")->AsString(), Center::sessionID());
    EXPECT_EQ(Center::CurUid(), "u2");
}

// --- event files -----------------------------------------------------------------------------------

TEST_F(Backend, TheFiftiethEventFillsTheFileAndTheFiftyFirstStartsTheNext) {
    struct Case {
        int64_t existing;  // the file that holds 49 events
        int64_t next;      // where the 51st goes
    };
    // A new file takes the current second as its name. In the first row T0 is already in use, so
    // the next number, T0 + 1, is taken; in the second row T0 is free.
    const Case cases[] = {{T0, T0 + 1}, {T0 - 100, T0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.existing);
        Center::Reset();
        fs::remove_all(dir / "tarnik");
        WriteTaps(c.existing, 49);
        Center::Init(config);  // no stored session: "open" is the 50th
        // A file with fewer than 50 events is continued after a restart, even if it is older.
        EXPECT_EQ(Center::curLogFile(), EventPath(c.existing));
        Center::SetAccount("u1", "Ann");
        const JArrayPtr full = Events(c.existing);
        ASSERT_EQ(full->Count(), 50);
        EXPECT_EQ((*full)[49]->Get("type")->AsString(), "open");
        EXPECT_EQ(Center::curLogFile(), EventPath(c.next));
        EXPECT_EQ(Types(Events(c.next)), "login");
    }
}

TEST_F(Backend, OldEventFilesAreDroppedWhenTheLogRollsOver) {
    struct Case {
        int64_t maxAge;  // 0: the default of 14 days
        bool youngerKept;
    };
    // 1209600 s are 14 days. With the default, a file of exactly that age goes and one that is a
    // second younger stays. With the limit lowered by one second both go, so a file that reaches
    // the limit counts as too old.
    for (const Case& c : {Case{0, true}, Case{1209599, false}}) {
        SCOPED_TRACE(c.maxAge);
        Center::Reset();
        fs::remove_all(dir / "tarnik");
        if (c.maxAge) Center::EventMaxAgeSetting().Override(c.maxAge);
        WriteTaps(T0 - 1209600, 1);
        WriteTaps(T0 - 1209599, 1);
        // With 49 events here, "open" fills the file and the login forces the roll-over, which is
        // when old files are looked at.
        WriteTaps(T0 - 10, 49);
        Center::Init(config);
        EXPECT_TRUE(fs::exists(EventPath(T0 - 1209600)));  // nothing is dropped before the roll-over
        Center::SetAccount("u1", "Ann");
        EXPECT_FALSE(fs::exists(EventPath(T0 - 1209600)));
        EXPECT_EQ(fs::exists(EventPath(T0 - 1209599)), c.youngerKept);
        EXPECT_EQ(Events(T0 - 10)->Count(), 50);
        EXPECT_EQ(Types(Events(T0)), "login");
        Center::EventMaxAgeSetting().ClearOverride();
    }
}

// --- uploads ---------------------------------------------------------------------------------------

TEST_F(Backend, AFileOfOneHundredTwentyGoesOutFiftyAtATimeSixSecondsApart) {
    WriteTaps(T0 - 1000, 120);
    Center::Init(config);  // the full file is not reused: "open" starts a new one
    EXPECT_EQ(Center::curLogFile(), EventPath(T0));
    Run(0.5);
    auto uploads = peer.Requests("/api/report/upload");
    ASSERT_EQ(uploads.size(), 1u);
    // After the first batch the file on disk is already shorter: 120 - 50 leaves 70, starting at
    // number 50, so a restart now would not send the first 50 again.
    const JArrayPtr rest = Events(T0 - 1000);
    ASSERT_EQ(rest->Count(), 70);
    EXPECT_EQ((*rest)[0]->Get("n")->AsInt(), 50);

    Run(30);
    uploads = peer.Requests("/api/report/upload");
    ASSERT_EQ(uploads.size(), 4u);
    int64_t lastTime = 0;
    // The old file goes out in three parts, 50 + 50 + 20 = 120, before the newer file with its
    // single "open".
    const int sizes[] = {50, 50, 20, 1};
    for (size_t i = 0; i < uploads.size(); ++i) {
        JObjectPtr p = (*Envelope(uploads[i]))["P"]->AsObject();
        const JArrayPtr logs = p->Get("logs")->AsArray();
        EXPECT_EQ(logs->Count(), sizes[i]);
        if (i < 3) {
            // The batches start at 0, 50 and 100, so nothing is skipped or sent twice.
            EXPECT_EQ((*logs)[0]->Get("n")->AsInt(), int(i) * 50);
        }
        const int64_t time = p->Get("time")->AsLong();
        if (i > 0) {
            EXPECT_GE(time - lastTime, 6);
        }
        lastTime = time;
        if (i < 3) {  // no "open": no app data
            // The two entries are logs and time.
            EXPECT_EQ(p->Count(), 2);
        }
    }
    // The batch with the session's "open" carries the app's data.
    EXPECT_EQ((*Envelope(uploads[3]))["P"]->ToString(),
              R"({"logs":[{"type":"open","sid":")" + Center::sessionID() + R"(","time":)" + std::to_string(T0) +
                  R"(}],"time":)" + std::to_string(lastTime) +
                  R"(,"appId":"park-app","pkgType":"store","pkgVersion":"12.-1","udid":"dev-1","info":{"model":"test-phone"}})");
    // Files disappear once they are sent in full, so none is left.
    EXPECT_TRUE(EventIds().empty());
}

TEST_F(Backend, AnOpenEventWithoutAnAppIdIsNotSent) {
    config->appId = "";
    LogCapture logs;
    Center::Init(config);
    Run(10);
    EXPECT_TRUE(peer.Requests().empty());
    // A lower bound, since later attempts within the 10 s may report it again.
    EXPECT_GE(logs.Count(LogLevel::Error, "[TarnikCenter] Report failed: AppID is null"), 1u);
    EXPECT_EQ(Types(Events(Center::curLogFile())), "open");
    // A refused batch must not leave the client marked as sending, because uploads wait while that
    // mark is set.
    EXPECT_FALSE(Center::isSendingLog());
}

// A backend that is down: the upload fails every few seconds, but the log says so once, then a count
// at most once a game minute, and once more when reports go through again.
TEST_F(Backend, ADownBackendIsLoggedOnceThenCountedAndItsRecoveryOnce) {
    Center::BaseUrlSetting().Override("http://127.0.0.1:1");  // nobody listens there
    LogCapture logs;
    Center::Init(config);
    Run(600);
    const size_t failures = logs.Count(LogLevel::Error, "[TarnikCenter] Report failed");
    EXPECT_GE(failures, 2u);
    // One line for the first failure and at most one count for each of the 10 minutes gives 11.
    EXPECT_LE(failures, 11u);
    EXPECT_GE(logs.Count(LogLevel::Error, "more times)"), 1u);
    EXPECT_EQ(logs.Count(LogLevel::Info, "Reports are sent again"), 0u);
    Center::BaseUrlSetting().Override(peer.BaseUrl());
    Run(20);
    // The single "open" event has waited on disk through the outage and now goes out once.
    EXPECT_EQ(peer.Requests("/api/report/upload").size(), 1u);
    EXPECT_EQ(logs.Count(LogLevel::Info, "[TarnikCenter] Reports are sent again (after "), 1u);
    // At most the count of the last repeats, told with the recovery.
    EXPECT_LE(logs.Count(LogLevel::Error, "[TarnikCenter] Report failed"), failures + 1);
}

// Only a backend that read the batch and answered in its format takes it off the disk.
TEST_F(Backend, ABatchStaysOnDiskUntilTheBackendTookIt) {
    struct Case {
        const char* name;
        FakeBackend::Answer answer;
        bool kept;
        const char* log;
    };
    // A stated error is still an answer in the backend's format, so the batch is dropped and not
    // offered forever. With the other three it is unknown whether the batch was taken, so it stays
    // for another try.
    const Case cases[] = {
        {"backend error", {Kind::E, "bad batch"}, false, "[TarnikCenter] Report error: bad batch"},
        {"plain text", {Kind::Text, "token=abc123"}, true, "[TarnikCenter] Report failed: Response format error!"},
        {"status 500", {Kind::Status500, ""}, true, "[TarnikCenter] Report failed: HTTP 500"},
        {"silence", {Kind::Silence, ""}, true, "[TarnikCenter] Report failed: Request timed out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Center::Reset();
        Application::Reset();
        fs::remove_all(dir / "tarnik");
        // One scripted answer covers the first attempt; the attempt after it is answered normally.
        peer.Script("/api/report/upload", {c.answer});
        LogCapture logs;
        const size_t before = peer.Requests("/api/report/upload").size();
        Center::Init(config);
        const fs::path file = Center::curLogFile();
        Run(0.5);
        // The upload leaves in the frame at 0.5 s. The next 19.5 s bring the clock to 20.0 s,
        // where it is still pending, and one more frame reaches 20.5 s, which is 20 s after it
        // left.
        if (c.answer.kind == Kind::Silence) {
            EXPECT_TRUE(Center::isSendingLog());
            Run(19.5);  // uploads wait for the hung one ...
            EXPECT_EQ(peer.Requests("/api/report/upload").size(), before + 1);
            Run(0.5);  // ... until it times out, and the next try goes out in the same frame
        } else {
            EXPECT_FALSE(Center::isSendingLog());
            EXPECT_EQ(fs::exists(file), c.kept);
        }
        EXPECT_EQ(logs.Count(LogLevel::Error, c.log), 1u);
        for (const auto& line : logs.Lines()) EXPECT_EQ(line.text.find("abc123"), std::string::npos) << line.text;

        Run(10);  // the next try takes it
        const auto uploads = peer.Requests("/api/report/upload");
        ASSERT_EQ(uploads.size(), before + (c.kept ? 2 : 1));
        if (c.kept) {  // the same batch again
            EXPECT_TRUE(uploads.back().answeredOk);
            // Just the logs are compared, as the time in the envelope may differ between two
            // attempts.
            EXPECT_EQ(Envelope(uploads.back())->Get("P.logs")->ToString(),
                      Envelope(uploads[before])->Get("P.logs")->ToString());
        }
        EXPECT_FALSE(fs::exists(file));
        EXPECT_FALSE(Center::isSendingLog());
    }
}

// A damaged event file is set aside whole, logged, and does not hold back the files after it.
TEST_F(Backend, ADamagedEventFileIsSetAsideAndTheOthersGoOut) {
    // Cut off in the middle of an object, as by an interrupted write.
    WriteFile("tarnik/event/" + std::to_string(T0 - 50), "[{\"type\":");
    WriteTaps(T0 - 40, 50);
    LogCapture logs;
    Center::Init(config);
    Run(20);
    // The content survives byte for byte under a new name. That name is not purely numeric, so
    // EventIds below no longer counts it.
    EXPECT_EQ(ReadFile(dir / ("tarnik/event/" + std::to_string(T0 - 50) + ".bad")), "[{\"type\":");
    EXPECT_GE(logs.Count(LogLevel::Error, "[TarnikCenter] Unreadable file"), 1u);
    const auto uploads = peer.Requests("/api/report/upload");
    ASSERT_EQ(uploads.size(), 2u);
    // The full file after the damaged one goes first, then the new file with "open": one bad file
    // costs no other events.
    EXPECT_EQ(Envelope(uploads[0])->Get("P.logs")->Count(), 50);
    EXPECT_EQ(Types(Envelope(uploads[1])->Get("P.logs")->AsArray()), "open");
    EXPECT_TRUE(EventIds().empty());
}

// Events recorded while an upload is out wait in the pending file and join the log afterwards,
// whatever became of the upload.
TEST_F(Backend, EventsDuringAnUploadWaitInThePendingFile) {
    enum class End { Success, Failure, Restart };
    for (End end : {End::Success, End::Failure, End::Restart}) {
        SCOPED_TRACE(int(end));
        Center::Reset();
        Application::Reset();
        fs::remove_all(dir / "tarnik");
        const size_t before = peer.Requests("/api/report/upload").size();
        // The silent answer keeps the first upload open, so the login below falls into the time
        // while a batch is out.
        peer.Script("/api/report/upload", {{Kind::Silence, ""}});
        Center::Init(config);
        const fs::path file = Center::curLogFile();
        Run(0.5);
        ASSERT_TRUE(Center::isSendingLog());
        Center::SetAccount("u1", "Ann");
        EXPECT_EQ(Types(Events(file)), "open");  // the file out for sending is not touched
        EXPECT_EQ(Types(Events(dir / "tarnik/event/pending")), "login");

        switch (end) {
            case End::Success:
                ReleaseAndSettle({Kind::P, R"({"hbTime":0})"});
                // The sent "open" is gone, and the waiting login has moved on into a log file of
                // its own.
                EXPECT_EQ(Types(Events(Center::curLogFile())), "login");
                break;
            case End::Failure:
                ReleaseAndSettle({Kind::Status500, ""});
                EXPECT_EQ(Center::curLogFile(), file);
                // The failed batch goes back to being the current log and the login is appended to
                // it, so the events keep their order.
                EXPECT_EQ(Types(Events(file)), "open,login");
                break;
            case End::Restart:
                Application::Reset();
                Center::Reset();  // the upload is ended unanswered
                WaitUntil([&] { return peer.Held() == 0; });
                // Nobody finished the upload in this run, so it is Init that has to find the
                // pending file and join it to the log.
                Center::Init(config);
                EXPECT_EQ(Types(Events(file)), "open,login");
                break;
        }
        EXPECT_FALSE(Center::isSendingLog());
        EXPECT_FALSE(fs::exists(dir / "tarnik/event/pending"));

        Run(20);
        EXPECT_TRUE(EventIds().empty());
        std::string delivered;
        const auto uploads = peer.Requests("/api/report/upload");
        for (size_t i = before; i < uploads.size(); ++i) {
            // Attempts that failed or were cut off do not count as delivered. What remains must be
            // each event once and in order, whether it came in one batch or in two.
            if (uploads[i].answeredOk) {
                delivered += (delivered.empty() ? "" : ",") + Types(Envelope(uploads[i])->Get("P.logs")->AsArray());
            }
        }
        EXPECT_EQ(delivered, "open,login");
    }
}

TEST_F(Backend, AnUploadAnswerSetsTheHeartbeatAndTheRemoteConfiguration) {
    std::vector<std::string> raised;
    // The subscription has to come before Init, because Init already raises the event with the
    // stored configuration, which is empty here.
    Center::OnConfigInited.Add([&](const JObjectPtr& c) { raised.push_back(c->ToString()); });
    peer.Script("/api/report/upload", {{Kind::P, R"({"hbTime":3,"config":{"k":"v"}})"}});
    Center::Init(config);
    EXPECT_EQ(raised, std::vector<std::string>{"{}"});
    Run(0.5);
    EXPECT_EQ(raised, (std::vector<std::string>{"{}", R"({"k":"v"})"}));
    EXPECT_EQ(Center::hbInterval(), 3);
    // The answer calls the value hbTime; it is stored as hbInterval, next to the configuration in
    // a file of its own.
    EXPECT_EQ(ReadFile(dir / "tarnik/param"), R"({"hbInterval":3})");
    EXPECT_EQ(ReadFile(dir / "tarnik/config"), R"({"k":"v"})");

    Run(3);
    const auto alive = peer.Requests("/api/report/alive");
    // With an interval of 3 s, three seconds hold exactly one heartbeat.
    ASSERT_EQ(alive.size(), 1u);
    EXPECT_EQ(alive[0].body, R"({"P":{"sessionId":")" + Center::sessionID() + "\"}}");

    // A restart drops the subscribers; the next run reads the stored values.
    Application::Reset();
    EXPECT_FALSE(Center::OnConfigInited.HasSubscribers());
    Center::Reset();
    // Offline, no new answer can bring these values, so they must come from the files.
    Offline();
    Center::Init(config);
    EXPECT_EQ(Center::hbInterval(), 3);
    EXPECT_EQ(Center::Config()->ToString(), R"({"k":"v"})");
}

// --- migration -------------------------------------------------------------------------------------

TEST_F(Backend, OldPreferenceEntriesMoveIntoTheFilesOnce) {
    struct Case {
        const char* name;
        std::string sessionNow, alive;
        bool sessionKept;
    };
    const std::string alive = std::to_string(T0 - 10);
    // The old entry holds the id and the start, joined by a comma, while the last sign has its own
    // key. In the second row the start, T0 - 5, lies after the last sign, T0 - 10. That
    // contradiction, a missing start or a sign that is no number costs the session, but not the
    // other entries.
    const Case cases[] = {
        {"whole session", "sid123," + std::to_string(T0 - 100), alive, true},
        {"start after the last sign", "sid123," + std::to_string(T0 - 5), alive, false},
        {"no start", "sid123", alive, false},
        {"last sign not a number", "sid123," + std::to_string(T0 - 100), "soon", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Center::Reset();
        fs::remove_all(dir / "tarnik");
        PlayerPrefs::SetInt("TK_HB_INTERVAL", 7);
        PlayerPrefs::SetString("TK_CONFIG", R"({"a":1})");
        PlayerPrefs::SetString("TK_ALIVE", c.alive);
        PlayerPrefs::SetString("TK_SESSION_NOW", c.sessionNow);
        PlayerPrefs::SetString("TK_SESSION_LOG", R"([{"type":"x"}])");
        Offline();
        Center::Init(config);
        EXPECT_EQ(Center::hbInterval(), 7);
        EXPECT_EQ(Center::Config()->ToString(), R"({"a":1})");
        EXPECT_EQ(Center::sessionID() == "sid123", c.sessionKept);
        // The old log is written to the event file first, so a new session's "open" comes after
        // it. No "close" is recorded for the sessions that could not be read.
        EXPECT_EQ(Types(Events(T0)), c.sessionKept ? "x" : "x,open");
        for (const char* key : {"TK_HB_INTERVAL", "TK_CONFIG", "TK_ALIVE", "TK_SESSION_NOW", "TK_SESSION_LOG"}) {
            // The keys go even when their values were unusable; otherwise the next start would
            // move them again.
            EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
        }
    }
}

}  // namespace
