// The client's start-up chain and its bridge to the phone, against a fake phone that answers only
// when the test tells it to.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "client/account/LoginModule.h"
#include "client/ads/AdsModule.h"
#include "client/analytics/AnalytcsModule.h"
#include "client/analytics/StatEvent.h"
#include "client/backend/TarnikCenter.h"
#include "client/core/Client.h"
#include "client/core/ClientConfig.h"
#include "client/core/EventModule.h"
#include "client/core/NotificationModule.h"
#include "client/core/WordFilterModule.h"
#include "client/native/NativeBackPress.h"
#include "client/native/NativeModule.h"
#include "client/purchase/IAPModule.h"
#include "engine/input/Input.h"
#include "foundation/modules/BaseMod.h"
#include "foundation/modules/ModManager.h"
#include "foundation/ui/ModMenu.h"
#include "foundation/ui/Timer.h"
#include "client/update/UpdateManager.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/native/NativeInterop.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/services/Device.h"
#include "engine/services/Log.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/services/Settings.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "game/data/EventManage.h"

namespace {

using namespace GameClient;
using engine::NativeArgs;
using engine::NativeValue;
namespace Json = Plume::Data::Json;

// The phone, the JournalMod and the tests' own listeners all write here, so one list shows the
// order of events across them. It is a global that SetUp does not empty, so a test clears it just
// before the stretch it checks.
std::vector<std::string> journal;

// Leaves a mark when it is saved, so that a test can see whether saving came before a call to the
// phone.
struct JournalMod : UI::BaseMod<JournalMod> {
    void Load() override {}
    void Save() override { journal.push_back("save"); }
};

struct HostCall {
    std::string method;
    NativeArgs args;
};

// A phone whose method names are "m<number>", which records every call and answers when told.
struct FakePhone : engine::NativeRuntime {
    // Held by the phone, its class and its bridge through one pointer, so a call made through any
    // of them lands in the same record the test reads.
    struct Shared {
        std::vector<HostCall> calls;
        // Null until the client has called m1. Answer and Event go through it unchecked, so a test
        // may use them only after Init.
        std::shared_ptr<engine::NativeProxy> proxy;
        // Read anew on each m5 call, so a test can change it between calls and see whether the
        // client asked again.
        std::string deviceId = "host-id";
        int loadAll = 0;
    };
    struct Bridge : engine::NativeObject {
        std::shared_ptr<Shared> s;
        NativeValue Call(std::string_view method, const NativeArgs& args) override {
            s->calls.push_back({std::string(method), args});
            journal.push_back(std::string(method));
            // The client hands over its receiving end as the first argument of m1. A later m1
            // replaces it, so answers then go to the client that called last.
            if (method == "m1") s->proxy = std::get<std::shared_ptr<engine::NativeProxy>>(args.at(0));
            if (method == "m4") return std::string("pkg");
            if (method == "m5") return s->deviceId;
            if (method == "m6") return std::string(R"({"Model":"x"})");
            if (method == "m21") return true;
            // Every other method returns nothing, m10 among them: its result comes later, through
            // the proxy, when the test calls Answer.
            return {};
        }
    };
    struct Klass : engine::NativeClass {
        std::shared_ptr<Shared> s;
        std::shared_ptr<Bridge> bridge;
        // One class plays both the app's activity and the bridge class. The client gets its names
        // here first, through getV and getFunc, and then the bridge object through m0, on which
        // the instance calls are made.
        NativeValue CallStatic(std::string_view method, const NativeArgs& args) override {
            if (method == "loadAll") {
                ++s->loadAll;
                return {};
            }
            // Number 2 asks for the name FindClass must later accept. Any other number gives the
            // interface name, which the start-up test finds again on the proxy.
            if (method == "getV") return engine::NativeInteger(args.at(0)) == 2 ? "fake.Bridge" : "fake.Callback";
            if (method == "getFunc") {
                const int64_t n = engine::NativeInteger(args.at(0));
                // The number becomes the method name that Bridge::Call will see: 22 gives "m22".
                return n == 47 ? std::string() : "m" + std::to_string(n);  // 47: a number this phone cannot name
            }
            // The cast turns the pointer into one to the base type, which is what a native value
            // carries.
            if (method == "m0") return std::static_pointer_cast<engine::NativeObject>(bridge);
            return {};
        }
    };
    FakePhone() : s(std::make_shared<Shared>()), klass(std::make_shared<Klass>()) {
        // Class and bridge get the phone's own record, not one of their own. Without these links
        // their calls would dereference a null pointer.
        klass->s = s;
        klass->bridge = std::make_shared<Bridge>();
        klass->bridge->s = s;
    }
    std::shared_ptr<engine::NativeClass> FindClass(std::string_view name) override {
        // The activity's name depends on the application identifier, so it is put together at each
        // call. For other names the answer is null, as for a class the phone does not have.
        if (name == engine::NativeInterop::ApplicationIdentifier() + ".AppActivity" || name == "fake.Bridge")
            return klass;
        return nullptr;
    }
    // The callback id passed as argument `index` of the last call of method.
    int IdOf(std::string_view method, size_t index = 0) const {
        // Searched from the newest call back, since a restarted client calls the same methods
        // again. The result -99 means no such call, or an argument that is no integer, and so
        // differs from -1, the id sent when there is no listener.
        for (auto it = s->calls.rbegin(); it != s->calls.rend(); ++it)
            if (it->method == method) return static_cast<int>(engine::NativeInteger(it->args.at(index), -99));
        return -99;
    }
    size_t CountOf(std::string_view method) const {
        size_t n = 0;
        // The comparison adds 1 or 0.
        for (const auto& c : s->calls) n += c.method == method;
        return n;
    }
    // Only delivers the answer. The listener runs in the next frame, so a test must call Frame
    // before it looks for the effect.
    void Answer(int id, std::string content) { s->proxy->Invoke("onCallback", {int32_t(id), std::move(content)}); }
    // The phone's other way in, with a name in place of an id. Unlike an answer, its effect is
    // there when the call returns, as the Config.Update test shows.
    void Event(std::string name, std::string content) {
        s->proxy->Invoke("onEvent", {std::move(name), std::move(content)});
    }
    std::shared_ptr<Shared> s;
    std::shared_ptr<Klass> klass;
};

// Gives each test an empty application, a data directory of its own and a new phone. The client
// itself is left to the test, which may want to set things up before Init.
class ClientBridge : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::Reset();
        Plume::TarnikCenter::TarnikCenter::Reset();
        // An array and not a pointer to the literal, because mkdtemp writes the chosen name over
        // the X characters.
        char pattern[] = "/tmp/park-client-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        // Set before the preferences are opened, so that both the data directory and the store lie
        // in the temporary directory removed at the end.
        engine::Settings::SetRaw(engine::Settings::Layer::Override, "data-dir", dir_.string());
        engine::PlayerPrefs::Open(dir_ / "prefs.sqlite");
        // The id is cached outside the client, so it outlives a test. Left in place, it would keep
        // the next client from asking m5.
        NativeModule::ClearDeviceIDCache();
        phone_ = std::make_shared<FakePhone>();
        engine::NativeInterop::Install(phone_);
    }
    void TearDown() override {
        // Taken down in reverse: the application goes while the phone and the preferences are
        // still there, and the directory is removed only after the store inside it is closed.
        engine::Application::Reset();
        Plume::TarnikCenter::TarnikCenter::Reset();
        engine::NativeInterop::Install(nullptr);
        engine::PlayerPrefs::Close();
        // Also drops the resources-dir that the dialog test sets in the same layer.
        engine::Settings::ClearLayer(engine::Settings::Layer::Override);
        std::filesystem::remove_all(dir_);
    }
    static void Frame() { engine::Application::Frame(1.0 / 60); }
    // A started client: the phone answered init and its frame passed.
    Client* Started(std::string initAnswer = R"({"Config":{}})") {
        // The id is read from the recorded m10 call and not assumed, so this works whatever the
        // client sent before. The default answer carries an empty Config, which leaves the
        // settings at their defaults as far as the native layer goes.
        Client* client = Client::Create();
        client->Init(nullptr);
        phone_->Answer(phone_->IdOf("m10"), std::move(initAnswer));
        Frame();
        return client;
    }

    std::filesystem::path dir_;
    std::shared_ptr<FakePhone> phone_;
};

TEST_F(ClientBridge, StartUpRunsNativeThenEachModuleThenReadyCallbackAndInited) {
    EXPECT_FALSE(Client::IsInited());
    Client* client = Client::Create();
    // Whatever making the client recorded is dropped, so the list starts with Init.
    journal.clear();
    // Added before Init, because the first change comes with the phone's answer and the second
    // during the same chain.
    client->Config->AddOnChange([] { journal.push_back("OnChange"); });
    engine::LogCapture log;
    // Writes a different word if the client already counts as inited, so the order of callback and
    // flag can be read from the journal.
    client->Init([] { journal.push_back(Client::IsInited() ? "cb while inited" : "cb"); });
    // Pointers are compared, so the list must hold the very objects the named fields hold, in the
    // order in which they are started.
    EXPECT_EQ(client->modList, (std::vector<std::shared_ptr<BaseModule>>{client->Native, client->Event, client->Ads,
                                                                          client->Analytcs, client->Login, client->IAP,
                                                                          client->Notification,
                                                                          client->WordFilter}));
    EXPECT_EQ(journal, (std::vector<std::string>{"m1", "m10"})) << "setCallback, init, then a wait for the answer";
    EXPECT_EQ(phone_->s->proxy->interfaceName(), "fake.Callback");
    EXPECT_EQ(phone_->IdOf("m10"), 1);

    phone_->Answer(1, R"({"Config":{"LuckyGameCD":45},"LoginData":{"UserID":"u"}})");
    EXPECT_FALSE(Client::IsInited()) << "the answer waits a frame";
    EXPECT_EQ(journal.size(), 2u);
    // One frame is enough for IsInited, as the pause test shows. The others leave room for what
    // follows the callback, such as m20.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_TRUE(Client::IsInited());
    // The native layer on the answer; analytics starting the backend, whose configuration feeds the
    // server layer, then setting the account to the device id; then the callback, before Inited.
    std::vector<std::string> order;
    // Only the entries whose order matters are kept, so another call to the phone in between does
    // not break the test. Both callback words are let through, so the wrong one would show up.
    for (const auto& entry : journal)
        if (entry == "OnChange" || entry == "m5" || entry == "m20" || entry == "cb" || entry == "cb while inited")
            order.push_back(entry);
    // The ads module lets the chain go on first: the phone is asked to start its ads (m20) only
    // once every module is ready and the callback has run.
    EXPECT_EQ(order, (std::vector<std::string>{"OnChange", "OnChange", "m5", "cb", "m20"}));
    EXPECT_EQ(client->Config->LuckyGameCD, 45);
    // The answer's two parts go separate ways: Config into the native layer of the settings,
    // LoginData to the native module, which keeps it.
    ASSERT_TRUE(client->Native->LoginData);
    EXPECT_EQ((*client->Native->LoginData)["UserID"]->OptString(), "u");
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "客户端开始初始化"), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "客户端初始化结束"), 1u);
    EXPECT_EQ(phone_->CountOf("m5"), 1u) << "the device id is asked once and cached";
    EXPECT_EQ(Plume::TarnikCenter::TarnikCenter::CurUid(), std::optional<std::string>("host-id"));
}

TEST_F(ClientBridge, AnInitAnswerThatIsNoObjectStillUpdatesTheNativeLayerAndGoesOn) {
    // Nothing at all, an array, and an object whose Config is a number: none yields settings to
    // merge, and start-up must still not hang on them.
    for (const char* answer : {"", "[1,2]", R"({"Config":5})"}) {
        SCOPED_TRACE(answer);
        // Each round needs a client that has not started, so the one before is taken away first.
        engine::Application::Reset();
        Client* client = Client::Create();
        int changes = 0;
        client->Config->AddOnChange([&] { ++changes; });
        client->Init(nullptr);
        phone_->Answer(phone_->IdOf("m10"), answer);
        Frame();
        Frame();
        EXPECT_TRUE(Client::IsInited());
        // One change for the native layer, raised though there was nothing to merge, and one for
        // the backend's configuration.
        EXPECT_EQ(changes, 2);
        EXPECT_FALSE(client->Native->LoginData);
    }
}

TEST_F(ClientBridge, CallbacksRunOnceOneFrameAfterTheAnswerAndUnknownIdsAreIgnored) {
    Client* client = Started();
    std::vector<std::pair<std::string, Json::JObjectPtr>> got;
    // The list is caught by reference but the tag by value, since the listener runs in a later
    // frame, when the parameter is gone.
    auto rec = [&](std::string tag) {
        return NativeListener([&got, tag](const Json::JObjectPtr& o) { got.emplace_back(tag, o); });
    };
    // Start-up has used ids already, so the test counts from the present one. From 1, the video's
    // two listeners get 2 and 3, the null one gets none and the last gets 4.
    const int before = client->Native->nativeDelegate()->cbID();
    client->Native->ShowVideoAds("reward", rec("start"), rec("finish"));
    const int start = phone_->IdOf("m22", 1), finish = phone_->IdOf("m22", 2);
    EXPECT_EQ(start, before + 1);
    EXPECT_EQ(finish, before + 2);
    client->Native->ShowInterAds("inter", nullptr, rec("inter"));
    EXPECT_EQ(phone_->IdOf("m23", 1), -1) << "no listener, no id";
    EXPECT_EQ(phone_->IdOf("m23", 2), before + 3);

    // The finish id is answered before start and twice over, and 999 was never given out. So two
    // entries are expected, in the order of the answers and not of the ids.
    phone_->Answer(finish, R"({"Status": true})");
    phone_->Answer(finish, R"({"Status": false})");
    phone_->Answer(start, "[1]");
    phone_->Answer(999, "{}");
    EXPECT_TRUE(got.empty());
    Frame();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].first, "finish");
    ASSERT_TRUE(got[0].second);
    // True comes from the first answer. The second one, with false, found the id used up.
    EXPECT_TRUE((*got[0].second)["Status"]->AsBool());
    EXPECT_EQ(got[1].first, "start");
    EXPECT_FALSE(got[1].second) << "an array is no object";
    // Another frame shows that a listener that has run is not kept.
    Frame();
    EXPECT_EQ(got.size(), 2u);
}

TEST_F(ClientBridge, ConfigUpdateIsMergedIntoTheThirdLayerBeforeTheEventReturns) {
    Client* client = Started(R"({"Config":{"LuckyGameCD":200}})");
    // Counted from after start-up, so the changes raised there are not included.
    int changes = 0;
    client->Config->AddOnChange([&] { ++changes; });
    phone_->Event("Config.Update", R"({"LuckyGameCD": 60})");
    // No frame has passed since the event: the value is merged and the listeners have run inside
    // the call.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(client->Config->LuckyGameCD, 60);
    // Another event name leaves the settings alone and raises no change.
    phone_->Event("Other.Event", "{}");
    EXPECT_EQ(changes, 1);
}

TEST_F(ClientBridge, OperationsTheTableLacksOrThePhoneCannotNameFail) {
    Client* client = Started();
    // Caught by hand because the text matters: it tells the two failures apart. FAIL covers the
    // case where nothing is thrown.
    try {
        NativeModule::getFunc("format");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "NativeFunc format not found in dict");
    }
    try {
        // This operation is in the table, but the phone has no name for its number, so the message
        // lacks the "in dict" of the first one.
        client->Native->DownloadCloudArchive("save", nullptr);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "NativeFunc downloadCloudArchive not found");
    }
    EXPECT_EQ(phone_->s->loadAll, 1) << "the binding is made once";
}

TEST_F(ClientBridge, DeviceIdComesFromCacheStoreHostOrTheInstallation) {
    // The stored id wins and the phone is not asked. Otherwise the host's id is used with its
    // spaces taken out, so "ab cd-1 2" becomes "abcd-12". If that leaves nothing usable, as with
    // three spaces, the installation's own id stands in.
    struct Case {
        const char* stored;
        const char* host;
        std::string expected;
        bool asksHost;
    } cases[] = {
        {"stored-id", "host-id", "stored-id", false},
        {"", "ab cd-1 2", "abcd-12", true},
        {"", "00000000-0000-0000-0000-000000000000", engine::Device::Id(), true},
        {"", "   ", engine::Device::Id(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        // Both the cache and the store must be emptied, or the id of the case before would answer
        // first.
        NativeModule::ClearDeviceIDCache();
        engine::PlayerPrefs::DeleteAll();
        if (*c.stored) Plume::Security::PlayerPrefsAES::SetString("UDID", c.stored);
        phone_->s->deviceId = c.host;
        // The phone's record grows over all cases, so only the difference belongs to this one.
        const size_t asked = phone_->CountOf("m5");
        // Made without a client or an Init: asking for the device id does not need the start-up
        // chain.
        NativeModule native;
        EXPECT_EQ(native.GetDeviceID(), c.expected);
        EXPECT_EQ(phone_->CountOf("m5") - asked, c.asksHost ? 1u : 0u);
        // Wherever the id came from, it ends up in the store, so it stays the same when the phone
        // later reports another.
        EXPECT_EQ(Plume::Security::PlayerPrefsAES::GetString("UDID"), c.expected);
        phone_->s->deviceId = "changed";
        EXPECT_EQ(native.GetDeviceID(), c.expected) << "cached";
    }
}

TEST_F(ClientBridge, PauseBeforeStartUpDoesNothingAndIsInitedFollowsTheClient) {
    Client* client = Client::Create();
    client->Init(nullptr);
    // Taken while the client waits for the init answer. Pausing and resuming in that state must
    // add no call.
    const size_t calls = phone_->s->calls.size();
    engine::Application::Pause(true);
    engine::Application::Pause(false);
    EXPECT_EQ(phone_->s->calls.size(), calls);
    EXPECT_FALSE(Client::IsInited());
    phone_->Answer(1, "{}");
    Frame();
    EXPECT_TRUE(Client::IsInited());
    // The client is looked for only after a frame has passed, in which the destruction is carried
    // out.
    client->Destroy();
    Frame();
    EXPECT_EQ(Client::Ins(), nullptr);
    EXPECT_FALSE(Client::IsInited());
}

TEST_F(ClientBridge, RestartGivesNewModulesAndAnEmptyBusWithTheSameEventIds) {
    Client* first = Started();
    // A weak pointer, so that the test itself does not keep the old bus alive and expiry proves
    // that nobody else does.
    std::weak_ptr<EventModule> oldBus = first->Event;
    int calls = 0;
    // Registered through the static event, but kept by the bus of the client running now, so it
    // must go with that bus.
    UI::EventManage::NewDay.Register([&](const ClientEvent&, const std::optional<EventArgs>&) { ++calls; });
    const int id = UI::EventManage::NewDay.ID;
    // From here on first must not be used: the frame that follows replaces the client it points
    // to.
    first->RestartGame();
    Frame();
    EXPECT_TRUE(oldBus.expired());
    // The boot scene, loaded again, has made a new client that waits for the phone as the first did.
    Client* second = Client::Ins();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(Client::IsInited());
    phone_->Answer(phone_->IdOf("m10"), R"({"Config":{}})");
    Frame();
    EXPECT_TRUE(Client::IsInited());
    EXPECT_NE(second->Event, nullptr);
    // The new boot root's modules subscribe anew; what was registered before the restart is gone.
    UI::EventManage::NewDay.Trigger();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(UI::EventManage::NewDay.ID, id);
    EXPECT_EQ(phone_->IdOf("m10"), 1) << "a new delegate counts its ids from 1";
}

TEST_F(ClientBridge, AnalyticsParametersBecomeTextsAndNumbers) {
    Started();
    // Drops the calls of start-up, so that the three triggers below are calls 0, 1 and 2.
    phone_->s->calls.clear();
    StatEvent::Diamond.Trigger(StatParams{{"a", std::string("x")},
                                          {"b", int32_t(5)},
                                          {"c", true},
                                          {"d", int64_t(1) << 40},
                                          {"e", 0.1f}});
    StatEvent::FanPaiGameIn.Trigger(StatEvent::FanPaiGameIn.Times());
    StatEvent::BuChongGameIn.Trigger();
    ASSERT_EQ(phone_->s->calls.size(), 3u);
    const auto& first = phone_->s->calls[0];
    EXPECT_EQ(first.method, "m2");
    EXPECT_EQ(engine::NativeString(first.args[0]), "Diamond");
    // The parameters keep the order they were given in, so they are checked by position. std::get
    // also checks the kind, as it throws if a number was sent as text.
    const auto& map = std::get<engine::NativeStringMap>(first.args[1]);
    ASSERT_EQ(map.size(), 5u);
    EXPECT_EQ(std::get<std::string>(map[0].second), "x");
    EXPECT_EQ(std::get<double>(map[1].second), 5.0);
    EXPECT_EQ(std::get<std::string>(map[2].second), "True");
    // 1 << 40 is a power of two, so the double holds it exactly.
    EXPECT_EQ(std::get<double>(map[3].second), 1099511627776.0);
    // Widened directly, 0.1f would be about 0.1000000015. Going through the text "0.1" gives the
    // double nearest to 0.1, so an exact comparison holds.
    EXPECT_EQ(std::get<double>(map[4].second), 0.1) << "from the float's text form";
    EXPECT_EQ(engine::NativeString(phone_->s->calls[1].args[0]), "FanPaiGameIn");
    EXPECT_EQ(std::get<std::string>(std::get<engine::NativeStringMap>(phone_->s->calls[1].args[1])[0].second),
              "Times");
    EXPECT_EQ(engine::NativeString(phone_->s->calls[2].args[0]), "BuChongGameIn");
    // An event without parameters is still sent, with an empty map and not without the argument.
    EXPECT_TRUE(std::get<engine::NativeStringMap>(phone_->s->calls[2].args[1]).empty());
}

TEST_F(ClientBridge, TheBackendSeesTheShippedAppAndThePackageVersionWithoutPatches) {
    Client* client = Started();
    const auto& app = Plume::TarnikCenter::TarnikCenter::AppConfig();
    ASSERT_TRUE(app);
    EXPECT_EQ(app->AppID(), client->Config->TarnikAppID);
    EXPECT_FALSE(app->AppID().empty());
    // The package version is the version code, a dot and the patch version, which is -1 without a
    // patch: code 12 would give "12.-1".
    EXPECT_EQ(app->PkgVersion(), std::to_string(client->Config->VersionCode) + ".-1");
    // This and the next two values come from the phone's answers to m4, m5 and m6, the last parsed
    // from its JSON text.
    EXPECT_EQ(app->PkgType(), "pkg");
    EXPECT_EQ(app->UDID(), "host-id");
    ASSERT_TRUE(app->DeviceInfo());
    EXPECT_EQ((*app->DeviceInfo())["Model"]->OptString(), "x");
}

TEST_F(ClientBridge, TheBackKeySavesEveryModuleThenAsksThePhoneToQuit) {
    Started();
    engine::GameObject::Create("Timer")->AddComponent<UI::Timer>();
    engine::GameObject* mods = engine::GameObject::Create("Mods");
    mods->AddComponent<JournalMod>();
    mods->AddComponent<UI::ModManager>();
    engine::GameObject::Create("Back")->AddComponent<NativeBackPress>();
    // Lets the new components start before the journal is cleared, so only what the key causes is
    // checked.
    Frame();
    journal.clear();
    engine::Input::InjectKey(engine::Input::kBackKey, true);
    Frame();
    EXPECT_TRUE(journal.empty()) << "on release, not on press";
    engine::Input::InjectKey(engine::Input::kBackKey, false);
    Frame();
    // Saving comes first, since after m16 the phone may end the process.
    EXPECT_EQ(journal, (std::vector<std::string>{"save", "m16"}));
}

TEST_F(ClientBridge, ABackKeyPressThatClosedADialogDoesNotQuit) {
    Started();
    // Two small templates are enough: Board has nothing that answers the back key, while Notice
    // has the MenuBackBtn that closes it.
    std::filesystem::create_directories(dir_ / "res" / "UI");
    std::ofstream(dir_ / "res" / "UI" / "Board.template.json") << R"({"name": "Board"})";
    std::ofstream(dir_ / "res" / "UI" / "Notice.template.json")
        << R"({"name": "Notice", "components": [{"type": "MenuBackBtn"}]})";
    engine::Settings::SetRaw(engine::Settings::Layer::Override, "resources-dir", (dir_ / "res").string());
    // Resources loaded before the directory was changed would otherwise still be served.
    engine::Resources::UnloadAll();
    engine::GameObject::Create("Timer")->AddComponent<UI::Timer>();
    engine::GameObject* mods = engine::GameObject::Create("Mods");
    mods->AddComponent<JournalMod>();
    mods->AddComponent<UI::ModManager>();
    engine::GameObject::Create("Back")->AddComponent<NativeBackPress>();
    engine::GameObject* canvas = engine::GameObject::Create<engine::RectTransform>("ModMenu");
    canvas->AddComponent<engine::Canvas>();
    UI::ModMenu* menu = canvas->AddComponent<UI::ModMenu>();
    // Board lies below as the page that stays, with Notice over it, so a count of 1 later means
    // that only the dialog has closed.
    menu->Cover({"UI/Board"});
    menu->Overlay({"UI/Notice"});
    Frame();
    journal.clear();

    // Pressed in one frame, released in the next: the dialog closes, the game goes on.
    engine::Input::InjectKey(engine::Input::kBackKey, true);
    Frame();
    // The dialog closes on the press, while quitting waits for the release. The release below
    // therefore comes when no dialog is open and must still not quit.
    EXPECT_EQ(menu->TopPageGroupCount(), 1);
    engine::Input::InjectKey(engine::Input::kBackKey, false);
    Frame();
    EXPECT_TRUE(journal.empty());

    // Pressed and released in one frame.
    menu->Overlay({"UI/Notice"});
    Frame();
    // Press and release fall into the same frame, so closing and quitting could both act on it.
    // The second frame shows that nothing comes late.
    engine::Input::InjectKeyPress(engine::Input::kBackKey);
    Frame();
    Frame();
    EXPECT_EQ(menu->TopPageGroupCount(), 1);
    EXPECT_TRUE(journal.empty());

    // Nothing left to close: the press saves and quits.
    engine::Input::InjectKeyPress(engine::Input::kBackKey);
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"save", "m16"}));
    // The injected key state is dropped so that it does not reach the next test.
    engine::Input::Reset();
}

TEST(StatCatalogue, EveryIdIsItsFieldNameInDeclarationOrder) {
    const auto& all = StatEvent::All();
    // A new event changes this count, and one declared before FanPaiGameIn also moves the index 26
    // below.
    ASSERT_EQ(all.size(), 42u);
    EXPECT_EQ(all.front()->id(), "Guide");
    // Addresses are compared: the list points to the static events themselves and holds no copies.
    EXPECT_EQ(&StatEvent::FanPaiGameIn, all[26]);
    EXPECT_EQ(StatEvent::FanPaiGameIn.id(), "FanPaiGameIn");
    EXPECT_EQ(all.back()->id(), "NoPowerDialogsAdTimes");
}

TEST(UpdateManagerOff, ReportsNoPatchAndSendsNoCheck) {
    engine::Application::Reset();
    auto* manager = Plume::Update::UpdateManager::Ins();
    manager->Init(12, false);
    EXPECT_FALSE(manager->isEnable());
    EXPECT_EQ(manager->PatchVersionCode(), -1);
    // Opened after Init, so only CheckUpdate could add a line. An empty log is the sign that it
    // returned without trying the address.
    engine::LogCapture log;
    manager->CheckUpdate("http://127.0.0.1:1/check", Json::JObject::New(), nullptr);
    EXPECT_TRUE(log.Lines().empty());
    engine::Application::Reset();
}

}  // namespace
