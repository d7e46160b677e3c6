// The messenger: shapes, the queue and its pump frame by frame, immediate delivery, removal,
// cleanup, a throwing handler, listeners whose component is gone, and the untyped facade.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "foundation/nu/messenger/Lua2csMessenger.h"
#include "foundation/nu/messenger/Messenger.h"
#include "foundation/nu/messenger/MessengerHelper.h"

using namespace NuUtil::Torvo::Scripts::Plugins::Messenger;

namespace {

// Handlers append here in the order they run, so comparing the whole vector checks which ones were
// called and in what order. It outlives a single test, so SetUp has to clear it.
std::vector<std::string> heard;

// A named function gives removal something to match: RemoveListener receives a newly built
// Callback around the same pointer and has to find the one added earlier.
void Ping() { heard.push_back("ping"); }
void Pong() { heard.push_back("pong"); }

// A listener bound to a component, so that a test can destroy its target while a message is still
// queued.
class Ear : public engine::Behaviour {
public:
    void Hear(int n) { heard.push_back("ear " + std::to_string(n)); }
};

class Messages : public testing::Test {
protected:
    void SetUp() override {
        engine::Application::Reset();  // the helper goes, and with it every listener not permanent
        heard.clear();
    }
    void TearDown() override { engine::Application::Reset(); }
    // One call stands for one pump of the queue. Nothing queued is delivered between calls, which
    // lets a test look at the state before delivery.
    static void Frame() { engine::Application::Frame(1.0 / 60); }
};

TEST_F(Messages, QueuedBroadcastsArriveAtTheNextPumpInOrderEachOnce) {
    Messenger::AddListener(100, Callback<int, std::string>([](int n, std::string s) {
                               heard.push_back(std::to_string(n) + s);
                           }));
    ASSERT_NE(Messenger::Helper(), nullptr);
    EXPECT_EQ(Messenger::Helper()->gameObject()->name(), "[MessengerHelper]");
    // The literal has to match the std::string parameter of the listener. If it counted as a shape
    // of its own, the message would be dropped and "1a" would be missing below.
    Messenger::Broadcast(100, 1, "a");
    Messenger::BroadcastAsync(100, 2, std::string("b"));
    EXPECT_TRUE(heard.empty()) << "queued, not delivered";
    EXPECT_EQ(Messenger::QueuedCount(), 2u);
    Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"1a", "2b"}));
    Frame();
    Frame();
    EXPECT_EQ(heard.size(), 2u) << "each record is delivered once";

    Messenger::BroadcastSync(100, 3, "c");
    EXPECT_EQ(heard.back(), "3c") << "delivered at once";
}

TEST_F(Messages, ABroadcastOfAnotherShapeOrWithoutListenersDoesNothing) {
    Messenger::Broadcast(101);
    Messenger::BroadcastSync(101, 5);
    EXPECT_EQ(Messenger::QueuedCount(), 0u);
    Messenger::AddListener(101, Callback<>(&Ping));
    // The shape is checked when broadcasting, not when pumping: the count is still 0 before any
    // frame runs. A mismatch here is silent, whereas adding a listener of the wrong shape throws.
    Messenger::Broadcast(101, 5);           // one parameter to no-parameter listeners
    Messenger::BroadcastSync(101, 5, 6.0);  // two
    EXPECT_EQ(Messenger::QueuedCount(), 0u);
    Frame();
    EXPECT_TRUE(heard.empty());
    Messenger::Broadcast(static_cast<uint32_t>(101));
    Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"ping"}));
}

TEST_F(Messages, ListenersOfAnotherShapeAreRefusedWithTheTableUnchanged) {
    Messenger::AddListener(102, Callback<>(&Ping));
    // Written as try and catch because the message text is checked too, which EXPECT_THROW does
    // not do.
    try {
        Messenger::AddListener(102, Callback<int>([](int) {}));
        FAIL() << "no exception";
    } catch (const Messenger::ListenerException& e) {
        const std::string text = e.what();
        // Searching backwards from position 0 can match at the start alone, so this tests a
        // prefix. The type names are then looked for as fragments, leaving whatever is printed
        // around them unchecked.
        EXPECT_EQ(text.rfind("Attempting to add listener with inconsistent signature for event type 102. Current "
                             "listeners have type ", 0), 0u) << text;
        EXPECT_NE(text.find("Callback<> and listener being added has type "), std::string::npos) << text;
        EXPECT_NE(text.find("Callback<int>"), std::string::npos) << text;
    }
    try {
        Messenger::RemoveListener(102, Callback<int>([](int) {}));
        FAIL() << "no exception";
    } catch (const Messenger::ListenerException& e) {
        EXPECT_NE(std::string(e.what()).find("Attempting to remove listener with inconsistent signature for event "
                                             "type 102. Current listeners have type "), std::string::npos);
    }
    // A single "ping" shows that the refused add put nothing in the table and the refused removal
    // took nothing out.
    Messenger::BroadcastSync(102);
    EXPECT_EQ(heard, (std::vector<std::string>{"ping"}));
    Messenger::RemoveListener(555, Callback<>(&Ping));  // no entry: nothing
    EXPECT_EQ(std::string(Messenger::CreateBroadcastSignatureException(7).what()),
              "Broadcasting message \"7\" but listeners have a different signature than the broadcaster.");
}

TEST_F(Messages, QueuedMessagesMeetTheListenersOfTheirMoment) {
    // Each case makes its change between the broadcast and the frame, the window in which a
    // message already holds its listeners but has not been delivered.
    struct Case {
        const char* what;
        std::function<void()> afterBroadcast;
        std::vector<std::string> delivered;
    };
    const std::vector<Case> cases = {
        {"a listener added after the broadcast is not called", [] { Messenger::AddListener(103, Callback<>(&Pong)); },
         {"ping"}},
        {"a listener removed after it is still called while the id keeps one",
         [] {
             // Pong goes in first so that the id is never without a listener. With the two calls
             // swapped, removing Ping would empty the id and drop the message, as in the next
             // case.
             Messenger::AddListener(103, Callback<>(&Pong));
             Messenger::RemoveListener(103, Callback<>(&Ping));
         },
         {"ping"}},
        {"removing the last listener drops the queued messages", [] { Messenger::RemoveListener(103, Callback<>(&Ping)); },
         {}},
        {"Remove drops them too", [] { Messenger::Remove(103); }, {}},
    };
    for (const Case& c : cases) {
        // The fixture resets once per test, not per case. Without this, the first case would leave
        // Ping and Pong registered, and the second would deliver ping, pong, ping.
        Messenger::Remove(103);
        heard.clear();
        Messenger::AddListener(103, Callback<>(&Ping));
        Messenger::Broadcast(103);
        c.afterBroadcast();
        Frame();
        EXPECT_EQ(heard, c.delivered) << c.what;
    }
}

TEST_F(Messages, AHandlerAddedTwiceIsCalledTwiceAndRemovalTakesOneOccurrence) {
    Messenger::AddListener(104, Callback<>(&Ping));
    Messenger::AddListener(104, Callback<>(&Ping));
    Messenger::BroadcastSync(104);
    EXPECT_EQ(heard.size(), 2u);
    // Two occurrences gave two calls. Removing one leaves one, so the next broadcast brings the
    // total to 3, not 4, and a second removal empties the id.
    Messenger::RemoveListener(104, Callback<>(&Ping));
    Messenger::BroadcastSync(104);
    EXPECT_EQ(heard.size(), 3u);
    Messenger::RemoveListener(104, Callback<>(&Ping));
    EXPECT_FALSE(Messenger::HasListeners(104));
}

TEST_F(Messages, AThrowingHandlerIsLoggedAndTheNextMessageRunsButSyncThrowsToItsCaller) {
    // One listener both fails and succeeds, depending on the number, so the second message shows
    // that the first one's exception stopped neither the pump nor later calls to the same handler.
    Messenger::AddListener(105, Callback<int>([](int n) {
                               if (n == 1) throw std::runtime_error("bad one");
                               heard.push_back("got " + std::to_string(n));
                           }));
    Messenger::Broadcast(105, 1);
    Messenger::Broadcast(105, 2);
    // The capture has to exist before the frame, since the error is logged during the pump.
    engine::LogCapture log;
    Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"got 2"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "bad one"), 1u);
    // The failed message is not put back in the queue: another frame adds nothing.
    Frame();
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_THROW(Messenger::BroadcastSync(105, 1), std::runtime_error);
}

TEST_F(Messages, MessagesBroadcastByAListenerWaitForTheNextFrameSyncOnesNest) {
    Messenger::AddListener(106, Callback<int>([](int n) {
                               heard.push_back("106:" + std::to_string(n));
                               // The condition ends the chain, because the handler broadcasts to
                               // its own id. On 1 it queues 2 and runs Pong before returning, so
                               // the first frame gives "106:1", "pong" and the second adds
                               // "106:2".
                               if (n == 1) {
                                   Messenger::Broadcast(106, 2);
                                   Messenger::BroadcastSync(107);
                               }
                           }));
    Messenger::AddListener(107, Callback<>(&Pong));
    Messenger::Broadcast(106, 1);
    Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"106:1", "pong"}));
    Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"106:1", "pong", "106:2"}));
}

TEST_F(Messages, CleanupKeepsPermanentIdsAndTheHelperComesBackAfterItsScene) {
    Messenger::MarkAsPermanent(MessageId::HintOn);
    Messenger::AddListener(MessageId::HintOn, Callback<>(&Ping));
    Messenger::AddListener(108, Callback<>(&Pong));
    Messenger::Broadcast(MessageId::HintOn);
    Messenger::Broadcast(108);
    // Cleanup is called with a message queued for both ids. The frame below yields just "ping", so
    // the permanent id keeps its queued message as well as its listener, while 108 loses both.
    Messenger::Cleanup();
    EXPECT_TRUE(Messenger::HasListeners(static_cast<uint32_t>(MessageId::HintOn)));
    EXPECT_FALSE(Messenger::HasListeners(108));
    Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"ping"}));

    // The helper's object goes (as with its scene): cleaned up; the next use makes a new one.
    engine::Ref<MessengerHelper> first = Messenger::Helper();
    // Cleanup took the earlier listener of 108, so it is added again to give the helper's
    // destruction something to remove.
    Messenger::AddListener(108, Callback<>(&Pong));
    engine::Object::Destroy(first->gameObject());
    Frame();
    EXPECT_FALSE(first);
    EXPECT_FALSE(Messenger::HasListeners(108));
    // Asking for the helper does not create one. The AddListener call that follows does.
    EXPECT_EQ(Messenger::Helper(), nullptr);
    Messenger::AddListener(108, Callback<>(&Pong));
    ASSERT_NE(Messenger::Helper(), nullptr);
    Messenger::Broadcast(108);
    Frame();
    EXPECT_EQ(heard.back(), "pong") << "the new helper pumps";
    // Calling the helper's cleanup directly clears 108 without destroying the object.
    Messenger::Helper()->CleanMessenger();
    EXPECT_FALSE(Messenger::HasListeners(108));
}

TEST_F(Messages, AQueuedMessageNeverCallsAListenerWhoseComponentIsDestroyed) {
    Ear* ear = engine::GameObject::Create("ear")->AddComponent<Ear>();
    Messenger::AddListener(109, Callback<int>(ear, &Ear::Hear));
    Messenger::BroadcastSync(109, 1);
    Messenger::Broadcast(109, 2);
    // Destroyed at once, so the component is already gone when the frame delivers message 2. This
    // differs from a removed listener, which a queued message still calls. The ear pointer must
    // not be used from here on.
    engine::Object::DestroyImmediate(ear->gameObject());
    Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"ear 1"}));
}

TEST_F(Messages, TheUntypedFacadeForwardsWithObjectParameters) {
    auto facade = Lua2csMessenger::Instance();
    EXPECT_EQ(Lua2csMessenger::Instance(), facade);
    facade->AddListener2(110, [](std::any a, std::any b) {
        // any_cast needs the exact type held. The broadcasts pass std::string because an any made
        // from a bare literal would hold const char* and make this throw.
        heard.push_back(std::any_cast<std::string>(a) + std::to_string(std::any_cast<int>(b)));
    });
    facade->AddListener2(110, nullptr);  // a wrapper that calls nothing
    facade->Broadcast(110, std::string("x"), 1);
    facade->BroadcastSync(110, std::string("y"), 2);
    // The synchronous message overtakes the one queued before it, so "y2" comes ahead of "x1".
    EXPECT_EQ(heard, (std::vector<std::string>{"y2"}));
    Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"y2", "x1"}));
    // The facade registered two std::any parameters, while this call has the shape std::string and
    // int. It is dropped and the size stays 2.
    Messenger::Broadcast(110, std::string("typed"), 3);  // the typed shape is not the object one
    Frame();
    EXPECT_EQ(heard.size(), 2u);
    facade->AddListener(111, Callback<>(&Ping));
    facade->BroadcastAsync(111);
    Frame();
    EXPECT_EQ(heard.back(), "ping");
    // Clearing the instance makes the next Instance() call return a different one.
    Lua2csMessenger::SetInstance(nullptr);
    EXPECT_NE(Lua2csMessenger::Instance(), facade);
}

}  // namespace
