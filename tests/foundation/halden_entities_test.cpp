// The entity module: groups by kind, the hook order of the first and later ticks, shutdown, and
// entities added or destroyed while a walk runs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "foundation/halden/Entity.h"
#include "foundation/halden/EntityModule.h"

using namespace Halden;
using Torvo::Scripts::Entity::Entity;

namespace {

// Drives an EntityModule by hand and checks the exact order in which its entities' hooks run. Two
// sorts of entity feed it: a component on an engine object and a plain shared object, both
// appending a line to the journal from each hook. A test adds entities, calls OnUpdate or
// Shutdown, then compares the whole journal, clearing it midway where only later passes matter.
// Groups and the id counter are reached through statics of the module, so tests count ids from the
// current value and the last test shows one module affecting another.
std::vector<std::string> journal;

class Probe : public Entity {
public:
    // Set by MakeProbe after the component exists, and before the entity is added to a module, so
    // that journal lines carry it.
    std::string tag;
    // Empty by default. It runs after the journal line is written, so an update that throws is
    // still recorded.
    std::function<void()> onUpdate;
    void OnInit() override { journal.push_back(tag + ".init"); }
    void OnShow() override { journal.push_back(tag + ".show"); }
    void OnHide() override { journal.push_back(tag + ".hide"); }
    void OnUpdate(float elapse, float real) override {
        // Times are journaled as whole tenths, cut off rather than rounded: OnUpdate(0.5, 1.0)
        // gives "(5,10)". Tests should pass multiples of 0.1 or the digits beyond are lost.
        journal.push_back(tag + ".update(" + std::to_string(int(elapse * 10)) + "," + std::to_string(int(real * 10)) + ")");
        if (onUpdate) onUpdate();
    }
};

// An entity with no engine object behind it, handed to the module as a shared_ptr. Its update line
// carries no times, unlike a Probe's.
class Plain : public IEntity {
public:
    explicit Plain(std::string t) : tag(std::move(t)) {}
    std::string tag;
    void OnInit() override { journal.push_back(tag + ".init"); }
    void OnShow() override { journal.push_back(tag + ".show"); }
    void OnHide() override { journal.push_back(tag + ".hide"); }
    void OnUpdate(float, float) override { journal.push_back(tag + ".update"); }
};

// The component belongs to the new game object, so the raw pointer must not be used once that
// object is destroyed.
Probe* MakeProbe(const std::string& tag) {
    auto* p = engine::GameObject::Create(tag)->AddComponent<Probe>();
    p->tag = tag;
    return p;
}

class Entities : public testing::Test {
protected:
    void SetUp() override {
        // Group objects outlive a module's Shutdown, so the engine is reset on both sides of a
        // test to keep lookups by name from meeting leftovers.
        engine::Application::Reset();
        journal.clear();
    }
    void TearDown() override { engine::Application::Reset(); }
};

TEST_F(Entities, GroupsAreObjectsNamedAfterTheirKindAndIdsCountAcrossGroups) {
    EntityModule module;
    // The counter is shared and earlier tests may have moved it, so ids are expected relative to
    // this value: a gets first, b first + 1, c first + 2.
    const int first = EntityModule::entityIndex();
    Probe* a = MakeProbe("a");
    Probe* b = MakeProbe("b");
    Probe* c = MakeProbe("c");
    module.AddEntity(EntityGroupType::Monster, a);
    module.AddEntity(EntityGroupType::Player, b);
    module.AddEntity(EntityGroupType::Monster, c);

    EntityGroup* monsters = module.GetEntityGroup(EntityGroupType::Monster);
    EntityGroup* players = module.GetEntityGroup(EntityGroupType::Player);
    ASSERT_NE(monsters, nullptr);
    ASSERT_NE(players, nullptr);
    EXPECT_EQ(monsters->gameObject()->name(), "Monster");
    EXPECT_EQ(players->gameObject()->name(), "Player");
    EXPECT_EQ(monsters->groupName, "Monster");
    EXPECT_EQ(monsters->groupId, EntityGroupType::Monster);
    EXPECT_EQ(a->transform()->parent(), monsters->transform()) << "a component entity joins its group's object";
    EXPECT_EQ(c->transform()->parent(), monsters->transform());
    EXPECT_EQ(EntityModule::entityIndex(), first + 3);

    // Ids are not consecutive inside a group: b took first + 1 in the Player group, leaving
    // Monster with first and first + 2.
    ASSERT_EQ(monsters->DicEntity().size(), 2u);
    EXPECT_EQ(monsters->DicEntity()[0], (EntityGroup::Entry{first, a}));
    EXPECT_EQ(monsters->DicEntity()[1], (EntityGroup::Entry{first + 2, c}));
    EXPECT_EQ(module.GetEntity(first + 1), b);
    EXPECT_EQ(module.GetEntity(first + 2), c);

    struct Missing {
        const char* what;
        bool none;
    };
    // After three additions first + 3 is the id the next entity would get, so nothing holds it
    // yet.
    for (const Missing& m : {Missing{"kind never added", module.GetEntityGroup(EntityGroupType::Box) == nullptr},
                             Missing{"id no group holds", module.GetEntity(first + 3) == nullptr},
                             Missing{"id 0", module.GetEntity(0) == nullptr}}) {
        EXPECT_TRUE(m.none) << m.what;
    }
}

TEST_F(Entities, FirstTickInitsThenShowsThenUpdatesLaterTicksOnlyUpdate) {
    EntityModule module;
    Probe* a = MakeProbe("a");
    module.AddEntity(EntityGroupType::Monster, a);
    // Added between the two Monster entities on purpose: the walk goes group by group, so p comes
    // after b although it was added before it.
    module.AddEntity(EntityGroupType::Player, std::make_shared<Plain>("p"));
    module.AddEntity(EntityGroupType::Monster, MakeProbe("b"));

    EXPECT_FALSE(module.initEntites());
    module.OnUpdate(0.5f, 1.0f);
    EXPECT_TRUE(module.initEntites());
    // Groups in the order they were made, entities in the order they were added.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.init", "b.init", "p.init", "a.show", "b.show", "p.show",
                                                 "a.update(5,10)", "b.update(5,10)", "p.update"}));

    journal.clear();
    // Box is a new group made after the other two, so its entity is updated last.
    module.AddEntity(EntityGroupType::Box, MakeProbe("late"));
    module.OnUpdate(0.1f, 0.2f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.update(1,2)", "b.update(1,2)", "p.update", "late.update(1,2)"}))
        << "an entity added after the first tick gets neither init nor show";
}

TEST_F(Entities, WhatAHookAddsJoinsTheNextPassAndDestroyedEntitiesDropOut) {
    EntityModule module;
    Probe* a = MakeProbe("a");
    Probe* b = MakeProbe("b");
    module.AddEntity(EntityGroupType::Monster, a);
    module.AddEntity(EntityGroupType::Monster, b);
    // Gets init and show out of the way, leaving only updates in the journals compared below.
    module.OnUpdate(0, 0);
    journal.clear();

    Probe* spawned = nullptr;
    a->onUpdate = [&] {
        // Without this guard each later update of a would add one more entity.
        if (!spawned) {
            spawned = MakeProbe("spawned");
            module.AddEntity(EntityGroupType::Monster, spawned);
        }
    };
    // The new entity lands in the very group being walked, behind b, and still must not be updated
    // in this pass.
    module.OnUpdate(0, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.update(0,0)", "b.update(0,0)"}));
    journal.clear();
    module.OnUpdate(0, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.update(0,0)", "b.update(0,0)", "spawned.update(0,0)"}));

    engine::Object::Destroy(b->gameObject());
    // A frame runs between Destroy and the next pass, so the pass is checked with b's object
    // already gone.
    engine::Application::Frame(1.0 / 60);
    journal.clear();
    module.OnUpdate(0, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.update(0,0)", "spawned.update(0,0)"}));
    // The two left are a and spawned: b's entry is no longer counted, not merely passed over.
    EXPECT_EQ(module.GetEntityGroup(EntityGroupType::Monster)->DicEntity().size(), 2u);
}

TEST_F(Entities, AThrowingHookEndsTheWalkAndReachesTheCaller) {
    EntityModule module;
    Probe* a = MakeProbe("a");
    module.AddEntity(EntityGroupType::Monster, a);
    module.AddEntity(EntityGroupType::Monster, MakeProbe("b"));
    module.OnUpdate(0, 0);
    journal.clear();
    a->onUpdate = [] { throw std::runtime_error("broken"); };
    EXPECT_THROW(module.OnUpdate(0, 0), std::runtime_error);
    // a wrote its line before throwing, and b's line is absent because the walk stopped there.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.update(0,0)"}));
}

TEST_F(Entities, ShutdownHidesDestroysEntitiesKeepsGroupObjectsAndASecondModuleStartsEmpty) {
    EntityModule module;
    Probe* a = MakeProbe("a");
    module.AddEntity(EntityGroupType::Monster, a);
    module.AddEntity(EntityGroupType::Player, std::make_shared<Plain>("p"));
    // Ref can be tested after its object is destroyed, which a raw pointer cannot, so both objects
    // are held this way across the shutdown.
    engine::Ref<EntityGroup> monsters = module.GetEntityGroup(EntityGroupType::Monster);
    engine::Ref<Probe> aRef = a;

    module.Shutdown();
    // No tick has run, so OnHide is called even on entities that were never shown.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.hide", "p.hide"}));
    engine::Application::Frame(1.0 / 60);
    EXPECT_FALSE(aRef) << "entity objects are destroyed";
    EXPECT_TRUE(monsters) << "group objects stay";
    // The module forgets its groups although their objects live on, so a lookup gives null while
    // the Ref above still holds.
    EXPECT_EQ(module.GetEntityGroup(EntityGroupType::Monster), nullptr);

    module.AddEntity(EntityGroupType::Monster, MakeProbe("again"));
    EXPECT_NE(module.GetEntityGroup(EntityGroupType::Monster), monsters.get()) << "a new group object";
    EXPECT_EQ(engine::GameObject::Find("Monster") != nullptr, true);

    // Constructing a module is enough to replace the map, so the group just added through the
    // first module can no longer be found through it.
    EntityModule second;
    EXPECT_EQ(module.GetEntityGroup(EntityGroupType::Monster), nullptr) << "the shared map was replaced";
    EXPECT_TRUE(EntityModule::dicAllEntity()->empty());
    EXPECT_EQ(EntityModule::instance(), nullptr);
}

}  // namespace
