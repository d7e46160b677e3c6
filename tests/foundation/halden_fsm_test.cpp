// The Halden state machine, its manager and variables: every failure message by the call sequence
// that raises it, the hook journal of starts, changes and shutdowns, state time, keys, and machines
// destroyed by their own states mid-tick.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/halden/HaldenException.h"
#include "foundation/halden/Text.h"
#include "foundation/halden/fsm/FsmManager.h"
#include "foundation/halden/fsm/Variable.h"

using namespace Halden;
using namespace Halden::Fsm;
using NuUtil::Torvo::Scripts::Plugins::FSM::FsmManager;

namespace fsmtest {

// Checks state machines owned by a Hero, from creation through ticks, changes and events to
// destruction, along with the variables they store. The states come from one template whose hooks
// write to a shared journal, and the fixture provides the owner, a manager and the states a and b
// that Make puts into a machine. Tests drive machines through the manager's OnUpdate or directly
// through a state's Go, then compare either the journal or the text of the exception. The tests of
// mid-tick destruction depend on releasing the fixture's own handles first, so that the manager
// decides how long a machine lives.
struct Hero {};
// A second owner type for which no machine is made. It serves failed lookups, and as a type that
// is not a state at all.
struct Other {};

std::vector<std::string> journal;

template <int N>
class Step : public FsmState<Hero> {
public:
    // Optional extra behaviour for one state object, run after its update line is journaled.
    std::function<void(IFsm<Hero>*)> onUpdate;
    void OnInit(IFsm<Hero>*) override { journal.push_back("init" + std::to_string(N)); }
    void OnEnter(IFsm<Hero>*) override { journal.push_back("enter" + std::to_string(N)); }
    void OnUpdate(IFsm<Hero>* fsm, float, float) override {
        journal.push_back("update" + std::to_string(N));
        if (onUpdate) onUpdate(fsm);
    }
    void OnLeave(IFsm<Hero>*, bool isShutdown) override {
        // The suffix tells a leave caused by destroying the machine from one caused by a change of
        // state.
        journal.push_back("leave" + std::to_string(N) + (isShutdown ? "(shutdown)" : ""));
    }
    void OnDestroy(IFsm<Hero>* fsm) override {
        journal.push_back("destroy" + std::to_string(N));
        // The base is still called so that its own cleanup runs as it would for a state without
        // this override.
        FsmState<Hero>::OnDestroy(fsm);
    }
    template <class S>
    void Go(IFsm<Hero>* fsm) {
        // Go lets a test request a change from outside the hooks while still going through the
        // state's own ChangeState.
        ChangeState<S>(fsm);
    }
    void Go(IFsm<Hero>* fsm, const TypeRef& type) { ChangeState(fsm, type); }
};
using A = Step<1>;
using B = Step<2>;
using C = Step<3>;  // never added
class OtherState : public FsmState<Other> {};

}  // namespace fsmtest

using namespace fsmtest;

namespace {

// Only HaldenException is turned into text. Any other exception escapes and fails the test, and a
// call that raises nothing returns a string that matches none of the expected messages.
std::string Message(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const HaldenException& e) {
        return e.what();
    }
    return "(no error)";
}

class Machines : public testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    Hero hero;
    FsmManager manager;
    std::shared_ptr<A> a = std::make_shared<A>();
    std::shared_ptr<B> b = std::make_shared<B>();
    // Every machine made here gets the same a and b objects, so machines made in one test share
    // their states, including onUpdate and event handlers. The list order, a then b, is also the
    // order of the init and destroy lines.
    std::shared_ptr<IFsm<Hero>> Make(std::string_view name = {}) {
        return manager.CreateFsm<Hero>(name, &hero, {a, b});
    }
};

TEST_F(Machines, EveryMisuseRaisesItsMessage) {
    // This local hides the fixture's hero, which is why the cases below write this->hero when they
    // need the owner.
    const std::string hero = TypeRef::Of<Hero>().FullName();
    const std::string nameA = TypeRef::Of<A>().FullName();
    const std::string nameC = TypeRef::Of<C>().FullName();
    // The test types live in a named namespace so that their full names are predictable; the C++
    // "::" shows up as a dot.
    EXPECT_EQ(hero, "fsmtest.Hero");
    struct Case {
        const char* sequence;
        std::function<void()> call;
        std::string message;
    };
    // All cases share one manager, and a machine that was created stays in it, so each case needs
    // a name of its own. With "k" used twice the first Make succeeds and the second raises the
    // message; reusing "s" in another case would raise the same taken-key error instead of the one
    // that case is about.
    const std::vector<Case> cases = {
        {"no owner", [&] { manager.CreateFsm<Hero>(nullptr, {a}); }, "FSM owner is invalid."},
        {"no states", [&] { manager.CreateFsm<Hero>(&this->hero, {}); }, "FSM states is invalid."},
        {"a null state", [&] { manager.CreateFsm<Hero>("n", &this->hero, {a, nullptr}); }, "FSM states is invalid."},
        {"two states of one class",
         [&] { manager.CreateFsm<Hero>("twice", &this->hero, {a, std::make_shared<A>()}); },
         "FSM '" + hero + ".twice' state '" + nameA + "' is already exist."},
        {"a taken key", [&] { Make("k"); Make("k"); }, "FSM '" + hero + ".k' is already exist."},
        {"start twice", [&] { auto f = Make("s"); f->Start<A>(); f->Start<B>(); }, "FSM is running, can not start again."},
        {"start no type", [&] { Make("t")->Start(TypeRef()); }, "State type is invalid."},
        {"start a class that is no state of the owner", [&] { Make("u")->Start(TypeRef::Of<Other>()); },
         "State type '" + TypeRef::Of<Other>().FullName() + "' is invalid."},
        {"start a state of another owner", [&] { Make("v")->Start(TypeRef::Of<OtherState>()); },
         "State type '" + TypeRef::Of<OtherState>().FullName() + "' is invalid."},
        {"start a state not added", [&] { Make("w")->Start<C>(); },
         "FSM '" + hero + ".w' can not start state '" + nameC + "' which is not exist."},
        {"has-state no type", [&] { Make("x")->HasState(TypeRef()); }, "State type is invalid."},
        {"fire before start", [&] { Make("y")->FireEvent(nullptr, 1); }, "Current state is invalid."},
        {"data without a name", [&] { Make("z")->HasData(""); }, "Data name is invalid."},
        {"set data without a name", [&] { Make("z2")->SetData("", std::make_shared<Variable<int>>(1)); },
         "Data name is invalid."},
        {"change with no machine", [&] { a->Go<B>(nullptr); }, "FSM is invalid."},
        {"change to no type", [&] { a->Go(Make("c1").get(), TypeRef()); }, "State type is invalid."},
        {"change before start", [&] { a->Go<B>(Make("c2").get()); }, "Current state is invalid."},
        {"change to a state not added", [&] { auto f = Make("c3"); f->Start<A>(); a->Go<C>(f.get()); },
         "FSM '" + hero + ".c3' can not change state to '" + nameC + "' which is not exist."},
        {"subscribe no handler", [&] { a->SubscribeEvent(1, {}); }, "Event handler is invalid."},
        {"unsubscribe no handler", [&] { a->UnsubscribeEvent(1, {}); }, "Event handler is invalid."},
        {"manager with no owner type", [&] { manager.HasFsm(TypeRef()); }, "Owner type is invalid."},
        {"destroy with no owner type", [&] { manager.DestroyFsm(TypeRef(), "a"); }, "Owner type is invalid."},
        {"destroy no machine", [&] { manager.DestroyFsm(static_cast<FsmBase*>(nullptr)); }, "FSM is invalid."},
        {"full name of no type", [&] { Utility::Text::GetFullName(TypeRef(), "a"); }, "Type is invalid."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Message(c.call), c.message) << c.sequence;
    }
}

TEST_F(Machines, DuplicateStateFailsAfterTheEarlierStatesInitRan) {
    // A second object of b's class. Had its OnInit run before the refusal, the journal would show
    // "init2" twice.
    auto c = std::make_shared<B>();
    EXPECT_THROW(manager.CreateFsm<Hero>(&hero, {a, b, c}), HaldenException);
    EXPECT_EQ(journal, (std::vector<std::string>{"init1", "init2"}));
    // The machine that failed halfway was not registered, so its key stays free.
    EXPECT_EQ(manager.Count(), 0);
}

TEST_F(Machines, StartChangeSelfChangeAndShutdownRunTheirHooksInOrder) {
    auto fsm = Make();
    EXPECT_EQ(fsm->FsmStateCount(), 2);
    EXPECT_FALSE(fsm->IsRunning());
    fsm->Start<A>();
    manager.OnUpdate(0.25f, 1.0f);
    EXPECT_FLOAT_EQ(fsm->CurrentStateTime(), 0.25f) << "the scaled time only";
    // Zero scaled time with one second of real time: if real time counted, the state time would
    // move on from 0.25.
    manager.OnUpdate(0.0f, 1.0f);
    EXPECT_FLOAT_EQ(fsm->CurrentStateTime(), 0.25f);
    // A change to the current state is a full leave and enter, seen as the first "leave1",
    // "enter1" pair in the journal.
    a->Go<A>(fsm.get());
    EXPECT_FLOAT_EQ(fsm->CurrentStateTime(), 0.0f) << "changing to itself restarts the time";
    a->Go<B>(fsm.get());
    EXPECT_EQ(fsm->CurrentState(), b);
    EXPECT_EQ(manager.GetFsm<Hero>()->CurrentState(), b);
    EXPECT_TRUE(manager.DestroyFsm<Hero>());
    EXPECT_FALSE(manager.DestroyFsm<Hero>()) << "gone";
    // Only the current state, B, is left on destruction, with the shutdown flag set, but both
    // states get their destroy hook, in the order they were initialised.
    EXPECT_EQ(journal, (std::vector<std::string>{"init1", "init2", "enter1", "update1", "update1", "leave1", "enter1",
                                                 "leave1", "enter2", "leave2(shutdown)", "destroy1", "destroy2"}));
    // The test's own shared_ptr keeps the object alive, so a destroyed machine can still be asked
    // about itself and reports no states.
    EXPECT_TRUE(fsm->IsDestroyed());
    EXPECT_FALSE(fsm->IsRunning());
    EXPECT_EQ(fsm->FsmStateCount(), 0);
}

TEST_F(Machines, KeysOfTheEmptyNameAndOfANameAndTheirLookups) {
    // The key is the owner's full name, followed by a dot and the machine's name if there is one:
    // "fsmtest.Hero" and "fsmtest.Hero.A". The two therefore coexist for the same owner type.
    auto plain = Make("");
    auto named = Make("A");
    const std::string hero = TypeRef::Of<Hero>().FullName();
    EXPECT_EQ(Utility::Text::GetFullName<Hero>(""), hero);
    EXPECT_EQ(Utility::Text::GetFullName<Hero>("A"), hero + ".A");
    EXPECT_EQ(manager.Count(), 2);
    EXPECT_EQ(manager.GetFsm<Hero>(), plain);
    EXPECT_EQ(manager.GetFsm<Hero>("A"), named);
    EXPECT_TRUE(manager.HasFsm(TypeRef::Of<Hero>(), "A"));
    EXPECT_FALSE(manager.HasFsm<Other>());
    EXPECT_EQ(manager.GetFsm<Hero>("B"), nullptr);
    ASSERT_EQ(manager.GetAllFsms().size(), 2u);
    EXPECT_EQ(manager.GetAllFsms()[1]->Name(), "A");
    EXPECT_EQ(manager.GetAllFsms()[1]->OwnerType(), TypeRef::Of<Hero>());
    // Destroying by pointer removes that one machine; the unnamed one of the same owner type
    // remains.
    EXPECT_TRUE(manager.DestroyFsm(named.get()));
    EXPECT_EQ(manager.Count(), 1);
}

TEST_F(Machines, EventsReachTheCurrentStatesHandlersAndUnsubscribeRemovesTheLastOccurrence) {
    auto fsm = Make();
    std::vector<std::string> heard;
    FsmEventHandler<Hero> handler = [&](IFsm<Hero>*, const std::any& sender, const std::any& data) {
        // The sender is cast without a check, so every FireEvent in this test must pass a
        // std::string; a bare literal would be stored as const char* and throw bad_any_cast.
        heard.push_back(std::any_cast<std::string>(sender) + ":" + (data.has_value() ? std::any_cast<std::string>(data) : "none"));
    };
    a->SubscribeEvent(7, handler);
    // Subscribing the same handler again adds a second entry, so one event is heard twice.
    a->SubscribeEvent(7, handler);
    // Never heard, because A stays the current state throughout; B's handler would otherwise add
    // extra entries.
    b->SubscribeEvent(7, handler);
    fsm->Start<A>();
    fsm->FireEvent(std::string("me"), 7);
    fsm->FireEvent(std::string("me"), 8, std::string("x"));  // no handler: nothing
    a->UnsubscribeEvent(7, handler);
    fsm->FireEvent(std::string("you"), 7, std::string("d"));
    // Event 7 reaches both entries, giving "me:none" twice, and event 8 reaches none. After one
    // unsubscribe a single entry remains, giving "you:d" once.
    EXPECT_EQ(heard, (std::vector<std::string>{"me:none", "me:none", "you:d"}));
}

TEST_F(Machines, DataStoreHoldsTypedVariables) {
    auto fsm = Make();
    EXPECT_FALSE(fsm->HasData("hp"));
    fsm->SetData("hp", std::make_shared<Variable<int>>(3));
    EXPECT_EQ(fsm->GetData<Variable<int>>("hp")->Value(), 3);
    // Setting a name that is already taken replaces the variable, so 3 becomes 4.
    fsm->SetData("hp", std::make_shared<Variable<int>>(4));
    EXPECT_EQ(std::any_cast<int>(fsm->GetData("hp")->GetValue()), 4);
    EXPECT_EQ(fsm->GetData<Variable<int>>("mp"), nullptr);
    // A name that is absent gives null, as with "mp" above, but a variable of the wrong class
    // throws.
    EXPECT_THROW(fsm->GetData<Variable<float>>("hp"), HaldenException) << "a variable of another class";
    EXPECT_TRUE(fsm->RemoveData("hp"));
    EXPECT_FALSE(fsm->RemoveData("hp"));

    Variable<std::string> text;
    EXPECT_EQ(text.ToString(), "<Null>");
    text.SetValue(std::any(std::string("hi")));
    EXPECT_EQ(text.ToString(), "hi");
    // An empty any puts the string back to its null state, which prints differently from an empty
    // text.
    text.SetValue(std::any());
    EXPECT_EQ(text.ToString(), "<Null>");
    Variable<int> number(5);
    EXPECT_EQ(number.ToString(), "5");
    number.Reset();
    EXPECT_EQ(number.Value(), 0);
    // The mismatch surfaces as a HaldenException, not as the library's bad_any_cast.
    EXPECT_THROW(number.SetValue(std::any(std::string("x"))), HaldenException);
    EXPECT_EQ(number.Type(), TypeRef::Of<int>());
}

TEST_F(Machines, AStateThatDestroysItsMachineOrAnotherMidTickIsNotFreedUnderTheWalk) {
    auto first = Make("first");
    // The second machine gets states of its own, so that a is held only by the first one and can
    // be watched for release.
    auto otherA = std::make_shared<A>();
    auto otherB = std::make_shared<B>();
    auto second = manager.CreateFsm<Hero>("second", &hero, {otherA, otherB});
    first->Start<A>();
    second->Start<A>();
    std::weak_ptr<A> watch = a;
    // The walk runs last to first: "second" updates first and destroys "first", which is skipped.
    otherA->onUpdate = [&](IFsm<Hero>*) { manager.DestroyFsm<Hero>("first"); };
    // Must not run in this test: "first" is already destroyed when its turn comes. If it did, a
    // second "update1" would appear in the journal.
    a->onUpdate = [&](IFsm<Hero>* self) { manager.DestroyFsm(self); };
    // Drops every handle outside the manager, so that destroying "first" really releases its
    // states.
    a.reset();
    b.reset();
    first.reset();
    journal.clear();
    manager.OnUpdate(0.1f, 0.1f);
    // The single "update1" comes from otherA. The leave and destroy lines after it belong to
    // "first", which was running state A.
    EXPECT_EQ(journal, (std::vector<std::string>{"update1", "leave1(shutdown)", "destroy1", "destroy2"}));
    EXPECT_TRUE(watch.expired()) << "freed once nothing holds it";

    // A state destroying its own machine from its update.
    otherA->onUpdate = [&](IFsm<Hero>* self) {
        manager.DestroyFsm(self);
        // Reads the machine after its own destruction, from inside its update. The machine
        // therefore has to be kept alive until the update returns.
        journal.push_back(self->IsDestroyed() ? "still readable" : "?");
    };
    std::weak_ptr<IFsm<Hero>> secondWatch = second;
    // From here the manager alone holds the machine. The local otherA still holds the state, and
    // with it the function that is executing.
    second.reset();
    journal.clear();
    manager.OnUpdate(0.1f, 0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"update1", "leave1(shutdown)", "destroy1", "destroy2", "still readable"}));
    // Kept during the tick, the machine is released by the time OnUpdate has returned.
    EXPECT_TRUE(secondWatch.expired());
    EXPECT_EQ(manager.Count(), 0);
}

TEST_F(Machines, ManagerShutdownShutsEveryMachineDown) {
    auto one = Make("1");
    one->Start<B>();
    manager.Shutdown();
    EXPECT_EQ(manager.Count(), 0);
    // The extra handle lets the test see that the machine itself was destroyed, not just dropped
    // from the manager.
    EXPECT_TRUE(one->IsDestroyed());
    EXPECT_EQ(manager.Priority(), 60);
}

}  // namespace
