// The client event bus and the game's named events on it.
#include <gtest/gtest.h>

#include <stdexcept>

#include "client/backend/TarnikCenter.h"
#include "client/core/Client.h"
#include "client/core/EventModule.h"
#include "engine/core/Application.h"
#include "engine/services/Log.h"
#include "game/data/EventManage.h"

namespace {

using namespace GameClient;

// Gives its tests a fresh client with its event module added, since listeners registered without a
// client are not kept. The recorders append their names to order_, so a test compares a whole
// dispatch as one list.
class EventBus : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::Reset();
        client_ = Client::Create();
        client_->AddModule(client_->Event);
    }
    void TearDown() override {
        engine::Application::Reset();
        Plume::TarnikCenter::TarnikCenter::OnConfigInited.Clear();
    }
    // Each call builds a separate listener, so removing a new Recorder matches none registered
    // before, even under the same name.
    EventListener Recorder(std::string name) {
        return [this, name](const ClientEvent&, const std::optional<EventArgs>&) { order_.push_back(name); };
    }
    Client* client_ = nullptr;
    std::vector<std::string> order_;
};

TEST(ClientEventIds, NamedEventsTakeTheFirstIdsAndNewEventsCountOn) {
    EXPECT_EQ(UI::EventManage::EarningChange.ID, 1);
    EXPECT_EQ(UI::EventManage::PlayFinish.ID, 45);
    const auto& all = UI::EventManage::All();
    ASSERT_EQ(all.size(), 45u);
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i]->ID, int(i) + 1);
    // Only differences are compared, because the counter's start depends on the events already
    // built in this process.
    ClientEvent a, b, c;
    EXPECT_EQ(b.ID, a.ID + 1);
    EXPECT_EQ(c.ID, b.ID + 1);
    EXPECT_EQ(ClientEvent::EvtID, c.ID);
}

TEST_F(EventBus, ListenersRunInOrderAndAThrowingOneEndsTheDispatch) {
    ClientEvent evt;
    evt.Register(Recorder("L1"));
    // The argument is a string, so the cast to int throws after "L2" is recorded. That leaves L1,
    // L2 in the list and L3 not reached.
    evt.Register([this](const ClientEvent&, const std::optional<EventArgs>& args) {
        order_.push_back("L2");
        (void)std::any_cast<int>(args->at(0));  // the raiser passed a text
    });
    evt.Register(Recorder("L3"));
    engine::LogCapture log;
    // The exception stops at the bus: the raiser sees nothing and the log gets one error.
    EXPECT_NO_THROW(evt.Trigger(EventArgs{std::string("text")}));
    EXPECT_EQ(order_, (std::vector<std::string>{"L1", "L2"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(EventBus, RemovalDuringADispatchTakesEffectInTheNextOne) {
    ClientEvent evt;
    EventListener l2 = Recorder("L2");
    evt.Register([&](const ClientEvent& e, const std::optional<EventArgs>&) {
        order_.push_back("L1");
        e.Remove(l2);
        e.Register(Recorder("late"));
    });
    evt.Register(l2);
    evt.Register(Recorder("L3"));
    evt.Trigger();
    EXPECT_EQ(order_, (std::vector<std::string>{"L1", "L2", "L3"}));
    order_.clear();
    // L1 runs again and registers a second "late", which again waits for the next dispatch, so
    // just one shows here.
    evt.Trigger();
    EXPECT_EQ(order_, (std::vector<std::string>{"L1", "L3", "late"}));
}

TEST_F(EventBus, TwiceRegisteredRunsTwiceAndRemoveTakesOneOccurrence) {
    ClientEvent evt;
    EventListener l = Recorder("L");
    evt.Register(l);
    evt.Register(Recorder("M"));
    evt.Register(l);
    // The list is L, M, L. The expected L, M shows that the last occurrence goes; taking the first
    // would leave M, L.
    evt.Remove(l);
    evt.Remove(Recorder("never registered"));
    evt.Trigger();
    EXPECT_EQ(order_, (std::vector<std::string>{"L", "M"}));
    evt.RemoveAll();
    order_.clear();
    evt.Trigger();
    EXPECT_TRUE(order_.empty());
    evt.Register(Recorder("fresh"));
    evt.Trigger();
    EXPECT_EQ(order_, (std::vector<std::string>{"fresh"}));
}

TEST_F(EventBus, ArgumentsArePassedAsGivenAndNoneStaysNone) {
    ClientEvent evt;
    std::vector<std::optional<size_t>> seen;
    evt.Register([&](const ClientEvent& e, const std::optional<EventArgs>& args) {
        EXPECT_EQ(&e, &evt);
        seen.push_back(args ? std::optional<size_t>(args->size()) : std::nullopt);
    });
    // A missing argument list and an empty one differ: nullopt arrives as nullopt, while a plain
    // Trigger() arrives as a list of size 0.
    evt.Trigger(std::nullopt);
    evt.Trigger();
    evt.Trigger(EventArgs{1, true});
    EXPECT_EQ(seen, (std::vector<std::optional<size_t>>{std::nullopt, 0u, 2u}));
}

TEST(EventBusWithoutClient, NothingHappensAndNothingIsKept) {
    engine::Application::Reset();
    ASSERT_EQ(Client::Ins(), nullptr);
    int calls = 0;
    // Registered while no client exists, so it is dropped and not saved up for the client created
    // below. Had it been kept, the last Trigger would raise calls to 1.
    UI::EventManage::WatchAD.Register([&](const ClientEvent&, const std::optional<EventArgs>&) { ++calls; });
    UI::EventManage::WatchAD.Trigger();
    Client* client = Client::Create();
    client->AddModule(client->Event);
    UI::EventManage::WatchAD.Trigger();
    EXPECT_EQ(calls, 0);
    engine::Application::Reset();
    Plume::TarnikCenter::TarnikCenter::OnConfigInited.Clear();
}

}  // namespace
