// The object pool over templates in a scratch resource folder, and the linked list.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "data/TempResources.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "foundation/nu/pool/ObjectPool.h"
#include "foundation/nu/struct/LinkedList.h"

using namespace Game::NuUtil::NuPool::Pool;
using NuUtil::NuStruct::LinkedList;
using NuUtil::NuStruct::Node;

namespace {

class Pools : public park_test::TempResources {
protected:
    void SetUp() override {
        // The base part runs first because the lines below write under root.
        TempResources::SetUp();
        // Coin lies in the Pools subfolder and Gem at the top of res, so a lookup in the wrong
        // folder fails. The position is not zero, so a spawn that lost its placement under the
        // pool would show.
        WriteFile(root / "res" / "Pools" / "Coin.template.json", R"({"name": "Coin", "transform": {"position": [1, 2, 3]}})");
        WriteFile(root / "res" / "Gem.template.json", R"({"name": "Gem"})");
    }
};

TEST_F(Pools, SpawnReusesAnUnspawnedInstanceAndMakesNewOnesOtherwise) {
    ObjectPoolManager manager;
    // The first argument names the pool's object, with "_Pool" added; the second is the folder its
    // templates load from.
    ObjectPool* pool = manager.CreatePool("Coins", "Pools");
    EXPECT_EQ(pool->gameObject()->name(), "Coins_Pool");
    EXPECT_EQ(pool->ResourceDir, "Pools");

    engine::GameObject* a = pool->Spawn("Coin");
    engine::GameObject* b = pool->Spawn("Coin");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b) << "two spawns without an unspawn make two instances";
    EXPECT_EQ(a->transform()->parent(), pool->transform());
    EXPECT_EQ(a->transform()->position(), engine::Vector3(1, 2, 3)) << "keeps its world placement";
    // Unspawning deactivates the object and keeps it for reuse. With b still active, a is the one
    // instance the next Spawn can return.
    pool->UnSpawn(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pool->Spawn("Coin"), a) << "the unspawned one comes back";
    EXPECT_TRUE(a->activeSelf());

    pool->UnSpawnAll();
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(pool->Spawn("Coin"), a) << "the first inactive one in creation order";

    engine::GameObject* stranger = engine::GameObject::Create("stranger");
    pool->UnSpawn(stranger);
    EXPECT_TRUE(stranger->activeSelf()) << "an instance no sub-pool made is left alone";
}

TEST_F(Pools, AnInstanceDestroyedElsewhereIsNeverHandedOut) {
    // The manager is a temporary that is gone after this statement, so the pool has to stay usable
    // without it.
    ObjectPool* pool = ObjectPoolManager().CreatePool("Coins", "Pools");
    engine::GameObject* a = pool->Spawn("Coin");
    pool->UnSpawn(a);
    // The instance is unspawned first, which makes it the one a Spawn would normally pick. Pointer
    // a dangles after the frame, so the checks look at the new object and do not compare
    // addresses.
    engine::Object::Destroy(a);
    engine::Application::Frame(1.0 / 60);
    engine::GameObject* next = pool->Spawn("Coin");
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->activeSelf());
    // A count of 1 means the destroyed instance's entry was dropped and not kept beside the new
    // one.
    EXPECT_EQ(pool->Find("Coin")->Count(), 1u);
}

TEST_F(Pools, BlankResourceDirLoadsByTheBareNameAndAMissingTemplateIsLoggedAndGivesNull) {
    struct Case {
        const char* dir;
        const char* name;
        bool spawns;
    };
    // An empty or all-space folder is left out of the path, so Gem is found at the top. Asking for
    // Gem inside Pools fails, which shows there is no fallback to the bare name.
    for (const Case& c : {Case{"   ", "Gem", true}, Case{"", "Gem", true}, Case{"Pools", "Coin", true},
                          Case{"Pools", "Gem", false}, Case{" ", "Nothing", false}}) {
        ObjectPool* pool = ObjectPoolManager().CreatePool("p", c.dir);
        // A new capture for each case, opened after the pool is made, so it counts errors from
        // this Spawn alone.
        engine::LogCapture log;
        engine::GameObject* made = pool->Spawn(c.name);
        EXPECT_EQ(made != nullptr, c.spawns) << "dir \"" << c.dir << "\" name " << c.name;
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "cannot be spawned"), c.spawns ? 0u : 1u) << c.name;
    }
}

TEST(List, OperationsByPosition) {
    LinkedList<int> list;
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_FALSE(list.IsFull());
    list.Append(10);
    list.Append(30);
    // The list grows from 10, 30 to 10, 20, 30 and then 5, 10, 20, 30. Position 4 equals the
    // length at that point, which Insert accepts as an append.
    list.Insert(20, 1);
    list.Insert(5, 0);
    list.Insert(40, 4);  // at the end
    auto all = [&] {
        std::vector<int> out;
        for (int i = 0; i < list.GetLenght(); ++i) out.push_back(list.GetElem(i));
        return out;
    };
    EXPECT_EQ(all(), (std::vector<int>{5, 10, 20, 30, 40}));
    EXPECT_EQ(list.Locate(30), 3);
    EXPECT_EQ(list.Locate(99), -1);
    // Positions shift after each removal: 5 goes and leaves 10, 20, 30, 40, where position 3 is
    // 40; then in 10, 20, 30 position 1 is 20.
    EXPECT_EQ(list.Delete(0), 5);
    EXPECT_EQ(list.Delete(3), 40);
    EXPECT_EQ(list.Delete(1), 20);
    EXPECT_EQ(all(), (std::vector<int>{10, 30}));
    // Head has to move on when the first node is deleted.
    EXPECT_EQ(list.Head->Data, 10);

    struct Bad {
        const char* what;
        std::function<void()> call;
    };
    // With two elements left, Insert takes positions 0 to 2, while Delete and GetElem take 0 and
    // 1. The cases step just outside those ranges.
    for (const Bad& bad : {Bad{"insert past the end", [&] { list.Insert(1, 3); }},
                           Bad{"insert before 0", [&] { list.Insert(1, -1); }},
                           Bad{"delete at the length", [&] { list.Delete(2); }},
                           Bad{"get at the length", [&] { list.GetElem(2); }},
                           Bad{"get before 0", [&] { list.GetElem(-1); }}}) {
        EXPECT_THROW(bad.call(), std::out_of_range) << bad.what;
    }
    EXPECT_EQ(all(), (std::vector<int>{10, 30})) << "a refused call changes nothing";
    list.Clear();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetLenght(), 0);
    EXPECT_THROW(list.Delete(0), std::out_of_range);

    Node<std::string> tail("b");
    // Built from a successor alone, a node takes ownership of it and keeps default data, here an
    // empty string.
    Node<std::string> successorOnly(std::make_unique<Node<std::string>>("a"));
    EXPECT_EQ(successorOnly.Data, "");
    EXPECT_EQ(successorOnly.Next->Data, "a");
}

TEST(List, AMillionNodesAreFreedWithoutRecursion) {
    {
        LinkedList<int> list;
        // Inserting at the front puts the newest value at position 0, hence 999999 there.
        for (int i = 0; i < 1000000; ++i) list.Insert(i, 0);
        EXPECT_EQ(list.GetLenght(), 1000000);
        EXPECT_EQ(list.GetElem(0), 999999);
        list.Clear();
        EXPECT_TRUE(list.IsEmpty());
        // Filled again because Clear left nothing for the destructor to free at the end of the
        // scope.
        for (int i = 0; i < 1000000; ++i) list.Insert(i, 0);
    }  // and by destruction
    // A bare chain with no list around it, so Node itself has to unlink its successors. Plain
    // nested unique_ptr destruction would go one call deeper per node and could exhaust the stack
    // at this length.
    auto chain = std::make_unique<Node<int>>(0);
    for (int i = 1; i < 1000000; ++i) chain = std::make_unique<Node<int>>(i, std::move(chain));
    chain.reset();
    SUCCEED();
}

}  // namespace
