// The simulated phone as the game meets it: through the engine's native seam, with its policies.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/native/NativeInterop.h"
#include "engine/services/Settings.h"
#include "host/PhoneHost.h"

namespace {

using engine::NativeArgs;
using engine::NativeValue;

// One message from the host. An answer to a request fills id and leaves name empty; a named event
// does the reverse and keeps id at -1, so the two kinds can be told apart.
struct Received {
    std::string method;
    int id = -1;
    std::string name;
    std::string content;
    int64_t frame = 0;
};

class RecordingProxy final : public engine::NativeProxy {
public:
    explicit RecordingProxy(std::string iface) : engine::NativeProxy(std::move(iface)) {}
    // onCallback carries a number and a text, other methods two texts. The at() calls throw when
    // an argument is missing, so a short message fails the test. The frame number is taken on
    // arrival to show when an answer came.
    void Invoke(std::string_view method, const NativeArgs& args) override {
        Received r;
        r.method = std::string(method);
        r.frame = engine::Time::frameCount();
        if (method == "onCallback") {
            r.id = static_cast<int>(engine::NativeInteger(args.at(0)));
            r.content = engine::NativeString(args.at(1));
        } else {
            r.name = engine::NativeString(args.at(0));
            r.content = engine::NativeString(args.at(1));
        }
        got.push_back(r);
    }
    std::vector<Received> got;
};

class PhoneHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::Reset();
        // The process id and test name keep runs in parallel out of each other's files. A folder
        // left by an earlier process with the same id is removed before use.
        dir_ = std::filesystem::temp_directory_path() /
               ("park-host-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        engine::Settings::SetRaw(engine::Settings::Layer::Override, "data-dir", dir_.string());
    }
    void TearDown() override {
        // The host goes first, while its settings and data folder still exist. Clearing the layer
        // also drops the host.* values that single tests set, and the folder is deleted last.
        host::PhoneHost::Uninstall();
        engine::Settings::ClearLayer(engine::Settings::Layer::Override);
        engine::Application::Reset();
        std::filesystem::remove_all(dir_);
    }

    // Binds as the game does: activity, bridge class, instance; then hands over a proxy.
    void Bind() {
        host_ = host::PhoneHost::Install();
        const std::string app = engine::NativeInterop::ApplicationIdentifier();
        auto activity = engine::NativeInterop::FindClass(app + ".AppActivity");
        activity->CallStatic("loadAll", {});
        // The names are asked for step by step: the activity gives the bridge class, and the
        // bridge class gives the callback interface. Func() needs bridgeClass_, so it cannot be
        // used before this line.
        bridgeClass_ = engine::NativeInterop::FindClass(engine::NativeString(activity->CallStatic("getV", {2})));
        const std::string iface = engine::NativeString(bridgeClass_->CallStatic("getV", {3}));
        bridge_ = std::get<std::shared_ptr<engine::NativeObject>>(bridgeClass_->CallStatic(Func(0), {}));
        proxy_ = std::make_shared<RecordingProxy>(iface);
        // Operation 1 registers the proxy; until then the host has nobody to answer. The cast
        // makes the argument hold the engine's proxy type instead of the test's own class.
        Op(1, {std::static_pointer_cast<engine::NativeProxy>(proxy_)});
    }
    // Methods are addressed by number, and the bridge class translates a number into the method
    // name. A number without an operation gives an empty name.
    std::string Func(int number) { return engine::NativeString(bridgeClass_->CallStatic("getFunc", {number})); }
    NativeValue Op(int number, const NativeArgs& args) { return bridge_->Call(Func(number), args); }
    static void Frame() { engine::Application::Frame(1.0 / 60); }

    std::filesystem::path dir_;
    std::shared_ptr<host::PhoneHost> host_;
    std::shared_ptr<engine::NativeClass> bridgeClass_;
    std::shared_ptr<engine::NativeObject> bridge_;
    std::shared_ptr<RecordingProxy> proxy_;
};

TEST_F(PhoneHostTest, InitIsAnsweredOnceInTheNextFrameWithItsConfigAndLogin) {
    // Both values are set before Bind, so they are in place when the host is installed. The spaces
    // in them are gone from the answer below, which shows that the JSON is parsed and written
    // anew.
    engine::Settings::SetRaw(engine::Settings::Layer::Override, "host.config", R"({"LuckyGameCD": 60})");
    engine::Settings::SetRaw(engine::Settings::Layer::Override, "host.login-data", R"({"UserID": "u1"})");
    Bind();
    EXPECT_EQ(proxy_->interfaceName(), engine::NativeInterop::ApplicationIdentifier() + ".platform.GameCallback");
    // The 7 is the caller's request id, which comes back with the answer so that it can be
    // matched.
    Op(10, {int32_t(7)});
    EXPECT_TRUE(proxy_->got.empty()) << "never inside the call";
    const int64_t called = engine::Time::frameCount();
    Frame();
    ASSERT_EQ(proxy_->got.size(), 1u);
    EXPECT_EQ(proxy_->got[0].method, "onCallback");
    EXPECT_EQ(proxy_->got[0].id, 7);
    EXPECT_EQ(proxy_->got[0].frame, called + 1);
    EXPECT_EQ(proxy_->got[0].content, R"({"Config":{"LuckyGameCD":60},"LoginData":{"UserID":"u1"}})");
    // Further frames must bring nothing, since a repeated answer would initialise the game twice.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(proxy_->got.size(), 1u);
}

TEST_F(PhoneHostTest, NumbersWithoutAnOperationAreNotNamedAndUnknownMethodsThrow) {
    Bind();
    EXPECT_EQ(Func(7), "");
    EXPECT_EQ(Func(49), "");
    // Calls and class lookups that the host does not know raise NativeError instead of returning
    // an empty value, so a wrong name shows up at once.
    EXPECT_THROW(bridge_->Call("format", {}), engine::NativeError);
    EXPECT_THROW(engine::NativeInterop::FindClass("com.other.AppActivity"), engine::NativeError);
}

TEST_F(PhoneHostTest, VideoPoliciesDecideReadinessCompletionAndLength) {
    struct Case {
        const char* ready;
        const char* complete;
        bool startAnswered;
        const char* finish;
    } cases[] = {
        {"true", "true", true, R"({"Status":true})"},
        {"true", "false", true, R"({"Status":false})"},
        {"false", "true", false, R"({"Status":false})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ready) + "/" + c.complete);
        // Each row gets a new application, and a new host and proxy from Bind, so messages of one
        // row cannot count in the next.
        engine::Application::Reset();
        engine::Settings::SetRaw(engine::Settings::Layer::Override, "host.video-ready", c.ready);
        engine::Settings::SetRaw(engine::Settings::Layer::Override, "host.video-complete", c.complete);
        Bind();
        EXPECT_EQ(engine::NativeBool(Op(21, {std::string("reward")})), std::string(c.ready) == "true");
        // Two request ids are passed: 1 is answered when the video starts, 2 when it is over.
        Op(22, {std::string("reward"), int32_t(1), int32_t(2)});
        Frame();
        // The expected value is false in the three rows, so the first frame must bring something:
        // the start answer when a video is ready, or straight away the failed finish when none is.
        ASSERT_EQ(proxy_->got.empty(), !c.startAnswered && std::string(c.ready) == "true");
        if (c.startAnswered) {
            ASSERT_EQ(proxy_->got.size(), 1u);
            EXPECT_EQ(proxy_->got[0].id, 1);
            // One frame and 2.9 s make about 2.92 s, just short of the video's length. The next
            // 0.2 s carry it past 3 s, and the finish answer arrives.
            engine::Application::RunSeconds(2.9);
            EXPECT_EQ(proxy_->got.size(), 1u) << "the video lasts 3 s";
            engine::Application::RunSeconds(0.2);
        }
        ASSERT_FALSE(proxy_->got.empty());
        EXPECT_EQ(proxy_->got.back().id, 2);
        EXPECT_EQ(proxy_->got.back().content, c.finish);
        host::PhoneHost::Uninstall();
    }
}

TEST_F(PhoneHostTest, NamedEventsArriveInsideTheRaisingCallAndOnSchedule) {
    engine::Settings::SetRaw(engine::Settings::Layer::Override, "host.events",
                             R"([{"at": 1, "event": "Config.Update", "content": {"LuckyGameCD": 60}}])");
    Bind();
    // Unlike answers to requests, a raised event is delivered before the call returns, so no frame
    // is needed before the check.
    EXPECT_TRUE(host_->RaiseEvent("IAP.Result", "{}"));
    ASSERT_EQ(proxy_->got.size(), 1u);
    EXPECT_EQ(proxy_->got[0].name, "IAP.Result");
    // The scheduled event is due at 1 s: nothing new has come by 0.9 s, and it is there by 1.1 s.
    engine::Application::RunSeconds(0.9);
    EXPECT_EQ(proxy_->got.size(), 1u);
    engine::Application::RunSeconds(0.2);
    ASSERT_EQ(proxy_->got.size(), 2u);
    EXPECT_EQ(proxy_->got[1].name, "Config.Update");
    EXPECT_EQ(proxy_->got[1].content, R"({"LuckyGameCD":60})");
}

TEST_F(PhoneHostTest, AnalyticsEventsAreAppendedOneJsonLineEach) {
    Bind();
    Op(2, {std::string("FanPaiGameIn"), engine::NativeStringMap{{"FanPaiGameIn", std::string("Times")}}});
    Op(2, {std::string("Diamond"), engine::NativeStringMap{{"钻石总数获得", 5.0}}});
    // The log is read without running a frame, so a line has to be in the file by the time its
    // call returns.
    std::ifstream in(host::PhoneHost::AnalyticsLog());
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(),
              "{\"event\":\"FanPaiGameIn\",\"params\":{\"FanPaiGameIn\":\"Times\"}}\n"
              "{\"event\":\"Diamond\",\"params\":{\"\\u94BB\\u77F3\\u603B\\u6570\\u83B7\\u5F97\":5.0}}\n");
    ASSERT_EQ(host_->CallsOf("reportEvent").size(), 2u);
    EXPECT_EQ(host_->CallsOf("reportEvent")[0].arguments, R"(["FanPaiGameIn",{"FanPaiGameIn":"Times"}])");
}

TEST_F(PhoneHostTest, DailyNotificationsInThePastMoveToTheirNextDayWithoutShowing) {
    Bind();
    const int64_t now = engine::Clock::UnixMilliseconds();
    const int64_t hour = 3600 * 1000;
    // This time lies 73 hours back. Adding whole days until it is in the future takes four of
    // them: 96 - 73 = 23 hours from now. The last argument makes the entry repeat daily.
    Op(36, {std::string("t"), std::string("daily"), int64_t(now - 3 * 24 * hour - hour), true});
    Op(36, {std::string("t"), std::string("once"), int64_t(now + hour), false});
    auto schedule = host_->Schedule();
    ASSERT_EQ(schedule.size(), 2u);
    EXPECT_EQ(schedule[0].timeMillis, now + 23 * hour);
    Frame();
    EXPECT_TRUE(host_->Shown().empty());
    // After 23.5 hours both entries are due, the one-off since hour 1 and the daily one since hour
    // 23. They are shown in the order they were scheduled, so "daily" comes first.
    engine::Clock::Advance(23.5 * 3600);
    Frame();
    ASSERT_EQ(host_->Shown().size(), 2u);
    EXPECT_EQ(host_->Shown()[0].message, "daily");
    schedule = host_->Schedule();
    ASSERT_EQ(schedule.size(), 1u) << "the one-off is gone, the daily one waits for tomorrow";
    // The daily entry moves on from its own due time, 23 + 24 = 47 hours, and not from the moment
    // it was shown, so it does not drift.
    EXPECT_EQ(schedule[0].timeMillis, now + 47 * hour);
    Op(37, {});
    EXPECT_TRUE(host_->Schedule().empty());
}

TEST_F(PhoneHostTest, PhotosAreWrittenInsideThePhotoFolderOrRefused) {
    Bind();
    const engine::NativeBytes png{0x89, 'P', 'N', 'G'};
    // Only the last part of the name is used, so a path that climbs upwards still ends in the
    // photo folder as "escape.png".
    Op(44, {int32_t(1), std::string("../../escape.png"), png});
    Frame();
    ASSERT_EQ(proxy_->got.size(), 1u);
    EXPECT_NE(proxy_->got[0].content.find("Path"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(host::PhoneHost::PhotoDir() / "escape.png"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "escape.png"));
    // The policy is changed after Bind and still applies to the next save, so the host looks it up
    // per request.
    engine::Settings::SetRaw(engine::Settings::Layer::Override, "host.photo-save", "false");
    Op(44, {int32_t(2), std::string("b.png"), png});
    Frame();
    ASSERT_EQ(proxy_->got.size(), 2u);
    EXPECT_EQ(proxy_->got[1].content, "") << "a failed save answers nothing readable";
}

TEST_F(PhoneHostTest, PhotosOfOneNameAreAllKept) {
    Bind();
    // The three saves happen before any frame runs. The loop value serves as request id and as the
    // picture's single byte, which makes an overwritten file easy to spot.
    for (uint8_t i = 1; i <= 3; ++i) Op(44, {int32_t(i), std::string("1700000000.png"), engine::NativeBytes{i}});
    Frame();
    ASSERT_EQ(proxy_->got.size(), 3u);
    const auto dir = host::PhoneHost::PhotoDir();
    // A name already taken gets a number before its extension, counting from 2, and the first file
    // keeps its plain name.
    const char* names[] = {"1700000000.png", "1700000000 (2).png", "1700000000 (3).png"};
    for (uint8_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        std::ifstream in(dir / names[i], std::ios::binary);
        EXPECT_EQ(in.get(), i + 1) << "each picture keeps its own bytes";
        // The answer has to give the name really used, as the caller cannot know that a number was
        // added.
        EXPECT_NE(proxy_->got[i].content.find(names[i]), std::string::npos) << proxy_->got[i].content;
    }
}

TEST_F(PhoneHostTest, QuitTellsTheApplicationToQuit) {
    Bind();
    // The request takes effect inside the call: both the host's own flag and the engine's quitting
    // state are set with no frame in between.
    Op(16, {});
    EXPECT_TRUE(host_->QuitRequested());
    EXPECT_TRUE(engine::Application::isQuitting());
}

}  // namespace
