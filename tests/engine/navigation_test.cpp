// Navigation agents on the walkable area: surfaces laid out in a template, destinations accepted
// and refused, walking, stopping and switching off.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/resources/Json.h"
#include "engine/resources/Resources.h"
#include "engine/services/Log.h"

namespace {

using namespace engine;

// Two lands: a 20 x 10 one at height 0 round the origin, a 10 x 10 one at height 2 east of it, with
// water between (x 10..20).
constexpr const char* kLands = R"({
  "name": "Lands",
  "children": [
    { "name": "West", "components": [ { "type": "NavMeshSurface", "fields": { "size": [20, 10] } } ] },
    { "name": "East", "transform": { "position": [25, 2, 0] },
      "components": [ { "type": "NavMeshSurface", "fields": { "size": [10, 10] } } ] }
  ]
})";

class Navigation : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        NavMesh::Reset();
        auto doc = ParseJson(kLands);
        ASSERT_TRUE(doc);
        lands = Instantiate(Template::FromValue(*doc, "Lands", "lands"));
        ASSERT_NE(lands, nullptr);
        animal = GameObject::Create("Animal");
        agent = animal->AddComponent<NavMeshAgent>();
        agent->speed = 2;
    }
    void TearDown() override {
        Application::Reset();
        NavMesh::Reset();
    }
    GameObject* lands = nullptr;
    GameObject* animal = nullptr;
    NavMeshAgent* agent = nullptr;
};

TEST_F(Navigation, DestinationsOnTheSurfacesAreTakenAndOthersRefused) {
    ASSERT_EQ(NavMesh::surfaces().size(), 2u);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Vector3 target;
        bool accepted;
        Vector3 destination;  // dropped onto its surface
    } cases[] = {
        {{0, 0, 0}, true, {0, 0, 0}},
        {{-10, 7, 5}, true, {-10, 0, 5}},      // a corner, from above
        {{25, 0, -4}, true, {25, 2, -4}},      // the higher land
        {{15, 0, 0}, false, {}},               // the water between
        {{0, 0, 5.01f}, false, {}},            // just off the edge
        {{nan, 0, 0}, false, {}},
        {{0, 0, std::numeric_limits<float>::infinity()}, false, {}},
    };
    for (const Case& c : cases) {
        agent->ResetPath();
        EXPECT_EQ(agent->SetDestination(c.target), c.accepted) << c.target.x << "," << c.target.z;
        EXPECT_EQ(agent->hasPath(), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(agent->destination(), c.destination);
        }
    }
    // A refused destination leaves the path there was.
    ASSERT_TRUE(agent->SetDestination({4, 0, 0}));
    EXPECT_FALSE(agent->SetDestination({15, 0, 0}));
    EXPECT_EQ(agent->destination(), Vector3(4, 0, 0));
    // Without surfaces the plane set in code holds again.
    lands->SetActive(false);
    EXPECT_TRUE(NavMesh::surfaces().empty());
    EXPECT_TRUE(agent->SetDestination({15, 0, 0}));
}

TEST_F(Navigation, AnAgentWalksEachFrameUntilStoppedOrSwitchedOff) {
    ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
    Application::RunSeconds(1, 10);
    EXPECT_NEAR(animal->transform()->position().x, 2, 1e-4);
    EXPECT_NEAR(agent->remainingDistance(), 6, 1e-4);

    agent->SetStopped(true);
    Application::RunSeconds(1, 10);
    EXPECT_NEAR(agent->remainingDistance(), 6, 1e-4) << "stopped";
    agent->SetStopped(false);

    agent->SetEnabled(false);
    Application::RunSeconds(1, 10);
    EXPECT_NEAR(agent->remainingDistance(), 6, 1e-4) << "switched off";
    {
        LogCapture log;
        EXPECT_FALSE(agent->SetDestination({0, 0, 0})) << "an agent that is off takes no destination";
        EXPECT_EQ(log.Count(LogLevel::Warning, "its agent is off; refused"), 1u);
    }
    EXPECT_EQ(agent->destination(), Vector3(8, 0, 0));
    agent->SetEnabled(true);
    agent->speed = 4;  // the speed can change on the way
    Application::RunSeconds(1, 10);
    EXPECT_NEAR(agent->remainingDistance(), 2, 1e-4);
    Application::RunSeconds(1, 10);
    EXPECT_NEAR(agent->remainingDistance(), 0, 1e-4);
    EXPECT_EQ(agent->velocity(), Vector3::zero);

    animal->SetActive(false);
    EXPECT_FALSE(agent->SetDestination({0, 0, 0})) << "nor one on an inactive object";
}

TEST_F(Navigation, AnAgentTakesTheHeightOfTheSurfaceItWalksOn) {
    animal->transform()->SetPosition({22, 0, 0});
    ASSERT_TRUE(agent->SetDestination({28, 0, 0}));
    Application::RunSeconds(0.5f, 10);
    EXPECT_NEAR(animal->transform()->position().y, 2, 1e-5);
    EXPECT_NEAR(animal->transform()->position().x, 23, 1e-4);
}

}  // namespace
