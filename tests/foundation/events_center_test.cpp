// The typed event centre: one listener type per key, the exact misuse messages, call order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/events/EventCenter.h"

namespace {

// Exercises the static event table by adding, broadcasting and removing listeners, then comparing
// what they recorded. The free functions append to this one shared list, which is compared whole,
// so order and number of calls are both checked. Misuse is checked through the exact text of the
// thrown error. Both the table and this list outlive a single test, so the fixture empties them
// before each one.
std::vector<std::string> calls;
void OnRefresh() { calls.push_back("refresh"); }
void OnMaskA(bool on) { calls.push_back(std::string("A") + (on ? "1" : "0")); }
void OnMaskB(bool on) { calls.push_back(std::string("B") + (on ? "1" : "0")); }
void OnDelete(int id) { calls.push_back("delete" + std::to_string(id)); }

// Every view on the key gets every broadcast, and a view reacts only when the id is its own.
struct AnimalView {
    int uid = 0;
    bool removed = false;
    void OnDeleteSelf(int id) {
        if (id == uid) removed = true;
    }
};

class EventCentre : public testing::Test {
protected:
    void SetUp() override {
        EventCenter::Clear();
        calls.clear();
    }
    // Some listeners capture locals of a test by reference and are still registered when it ends,
    // so they must not stay in the table.
    void TearDown() override { EventCenter::Clear(); }

    // Turns a missing throw into a text that matches no expected message. Exceptions of other
    // types pass through and fail the test.
    template <class F>
    static std::string ErrorOf(F&& f) {
        try {
            f();
        } catch (const EventCenterError& e) {
            return e.what();
        }
        return "(no error)";
    }
};

TEST_F(EventCentre, ListenersRunInAddOrderAndTwiceWhenAddedTwice) {
    EventCenter::AddListener(EventDefine::EnableInteractiveMask, CallBack<bool>(OnMaskA));
    EventCenter::AddListener(EventDefine::EnableInteractiveMask, CallBack<bool>(OnMaskB));
    EventCenter::AddListener(EventDefine::EnableInteractiveMask, CallBack<bool>(OnMaskA));
    EventCenter::AddListener(EventDefine::RefreshAllItem, CallBack<>(OnRefresh));
    EventCenter::Broadcast(EventDefine::EnableInteractiveMask, true);
    EventCenter::Broadcast(EventDefine::RefreshAllItem);
    // A key without an entry is no error for Broadcast, unlike for RemoveListener.
    EventCenter::Broadcast(EventDefine::AnimalDeleteSelf, 3);  // nobody listens
    EXPECT_EQ(calls, (std::vector<std::string>{"A1", "B1", "A1", "refresh"}));

    // Removing takes the last occurrence.
    calls.clear();
    // A new CallBack around the same function matches the stored one. Dropping the last A from A,
    // B, A leaves A, B; dropping the first would have left B, A.
    EventCenter::RemoveListener(EventDefine::EnableInteractiveMask, CallBack<bool>(OnMaskA));
    EventCenter::Broadcast(EventDefine::EnableInteractiveMask, false);
    EXPECT_EQ(calls, (std::vector<std::string>{"A0", "B0"}));
}

TEST_F(EventCentre, MemberAndLambdaListenersAreRemovedByIdentity) {
    AnimalView a{7}, b{8};
    EventCenter::AddListener(EventDefine::AnimalDeleteSelf, CallBack<int>(&a, &AnimalView::OnDeleteSelf));
    EventCenter::AddListener(EventDefine::AnimalDeleteSelf, CallBack<int>(&b, &AnimalView::OnDeleteSelf));
    int seen = 0;
    // Kept in a variable because a lambda listener can be removed only with the same callback or a
    // copy of it; an equal-looking lambda does not match.
    const CallBack<int> counter([&seen](int) { ++seen; });
    EventCenter::AddListener(EventDefine::AnimalDeleteSelf, counter);

    EventCenter::RemoveListener(EventDefine::AnimalDeleteSelf, CallBack<int>(&b, &AnimalView::OnDeleteSelf));
    // The key exists and the listener type fits, so finding no match is silently ignored and the
    // counter stays.
    EventCenter::RemoveListener(EventDefine::AnimalDeleteSelf, CallBack<int>([](int) {}));  // never added
    // The id is b's own, so b would be marked here had its removal failed or hit a instead.
    EventCenter::Broadcast(EventDefine::AnimalDeleteSelf, 8);
    EventCenter::Broadcast(EventDefine::AnimalDeleteSelf, 7);
    EXPECT_TRUE(a.removed);
    EXPECT_FALSE(b.removed);
    EXPECT_EQ(seen, 2);

    EventCenter::RemoveListener(EventDefine::AnimalDeleteSelf, counter);
    EventCenter::RemoveListener(EventDefine::AnimalDeleteSelf, CallBack<int>(&a, &AnimalView::OnDeleteSelf));
    EXPECT_FALSE(EventCenter::HasListeners(EventDefine::AnimalDeleteSelf));
}

TEST_F(EventCentre, MisuseRaisesTheMessagesAndLeavesTheTableAsItWas) {
    // The other tests use this key with bool. The listener type is fixed by the first listener
    // added, not by the key, so int is accepted here and bool becomes the misuse.
    EventCenter::AddListener(EventDefine::EnableInteractiveMask, CallBack<int>(OnDelete));
    EventCenter::AddListener(EventDefine::AnimalDeleteSelf, CallBack<int>(OnDelete));

    struct Case {
        const char* what;
        std::function<void()> misuse;
        std::string message;
    };
    const Case cases[] = {
        {"add of another type",
         [] { EventCenter::AddListener(EventDefine::EnableInteractiveMask, CallBack<bool>(OnMaskA)); },
         "尝试为事件EnableInteractiveMask添加不同类型的委托，当前事件所对应的委托是CallBack<int>，要添加的委托类型为"
         "CallBack<bool>"},
        {"broadcast of another type", [] { EventCenter::Broadcast(EventDefine::AnimalDeleteSelf, true); },
         "广播事件错误：事件AnimalDeleteSelf对应委托具有不同的类型"},
        {"broadcast without arguments", [] { EventCenter::Broadcast(EventDefine::AnimalDeleteSelf); },
         "广播事件错误：事件AnimalDeleteSelf对应委托具有不同的类型"},
        {"remove of another type",
         [] { EventCenter::RemoveListener(EventDefine::AnimalDeleteSelf, CallBack<>(OnRefresh)); },
         "移除监听错误：尝试为事件AnimalDeleteSelf移除不同类型的委托，当前委托类型为CallBack<int>，要移除的委托类型为"
         "CallBack"},
        {"remove of an unknown key",
         [] { EventCenter::RemoveListener(EventDefine::BackFromReplace, CallBack<bool, int, int>()); },
         "移除监听错误：没有事件码BackFromReplace"},
    };
    // All cases run against the same table, so a change left by one would show in a later case or
    // in the broadcasts below.
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.misuse), c.message) << c.what;

    EventCenter::Broadcast(EventDefine::AnimalDeleteSelf, 5);
    EventCenter::Broadcast(EventDefine::EnableInteractiveMask, 6);
    EXPECT_EQ(calls, (std::vector<std::string>{"delete5", "delete6"}));
}

TEST_F(EventCentre, RemovingTheOnlyListenerDeletesTheEntry) {
    EventCenter::AddListener(EventDefine::RefreshAllItem, CallBack<>(OnRefresh));
    EventCenter::RemoveListener(EventDefine::RefreshAllItem, CallBack<>(OnRefresh));
    EventCenter::Broadcast(EventDefine::RefreshAllItem);
    EXPECT_TRUE(calls.empty());
    // A second removal reports an unknown key and not a type mismatch, which proves the entry
    // itself is gone.
    EXPECT_EQ(ErrorOf([] { EventCenter::RemoveListener(EventDefine::RefreshAllItem, CallBack<>(OnRefresh)); }),
              "移除监听错误：没有事件码RefreshAllItem");
    // The key is free again for another listener type.
    EventCenter::AddListener(EventDefine::RefreshAllItem, CallBack<int>(OnDelete));
    EventCenter::Broadcast(EventDefine::RefreshAllItem, 1);
    EXPECT_EQ(calls, std::vector<std::string>{"delete1"});
}

TEST_F(EventCentre, FiveArgumentsAndAListenerThatRemovesItselfDuringABroadcast) {
    struct Record {
        int id;
    };
    std::string got;
    // Declared before it is assigned because the lambda refers to it by reference to remove
    // itself. It must be assigned before the broadcast runs.
    CallBack<bool, Record, Record> back;
    back = CallBack<bool, Record, Record>([&](bool inInteraction, Record oldOne, Record newOne) {
        got = std::to_string(inInteraction) + ":" + std::to_string(oldOne.id) + ">" + std::to_string(newOne.id);
        EventCenter::RemoveListener(EventDefine::BackFromReplace, back);
    });
    EventCenter::AddListener(EventDefine::BackFromReplace, back);
    EventCenter::Broadcast(EventDefine::BackFromReplace, true, Record{1}, Record{2});
    // The bool is promoted to int by to_string, hence the leading 1. The listener also finishes
    // normally although it left the table during its own call.
    EXPECT_EQ(got, "1:1>2");
    EXPECT_FALSE(EventCenter::HasListeners(EventDefine::BackFromReplace));

    int sum = 0;
    // None works as an ordinary key, and the five arguments arrive as 1 + 2 + 3 + 4 + 5 = 15.
    EventCenter::AddListener(EventDefine::None,
                             CallBack<int, int, int, int, int>([&](int a, int b, int c, int d, int e) { sum = a + b + c + d + e; }));
    EventCenter::Broadcast(EventDefine::None, 1, 2, 3, 4, 5);
    EXPECT_EQ(sum, 15);
}

}  // namespace
