// Bodies on the fixed physics step: impulses and forces, gravity, kinematic bodies, time scale 0;
// trigger volumes telling both sides once when a collider comes in and once when it leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::Application;
using engine::ForceMode;
using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;

class Bodies : public ::testing::Test {
protected:
    void SetUp() override { Application::Reset(); }
    void TearDown() override { Application::Reset(); }

    // Makes an object with a body at the given place. Mass is left at its default, which the sums
    // below take as 1, and gravity is on unless switched off.
    static Rigidbody* Body(const Vector3& at, bool gravity = true) {
        GameObject* go = GameObject::Create("Body");
        go->transform()->SetPosition(at);
        auto* body = go->AddComponent<Rigidbody>();
        body->useGravity = gravity;
        return body;
    }
};

TEST_F(Bodies, ImpulsesForcesAndGravityMoveTheBodyEachFixedStep) {
    Rigidbody* thrown = Body({0, 0, 0}, false);
    thrown->mass = 2;
    // An impulse divides by the mass once: 4 / 2 gives 2 units/s, without waiting for a step.
    thrown->AddForce({0, 0, 4}, ForceMode::Impulse);
    EXPECT_NEAR(thrown->velocity.z, 2.0f, 1e-6f);  // at once
    Rigidbody* pushed = Body({0, 0, 0}, false);
    pushed->AddForce({0, 50, 0});  // one step's worth: 50 × 0.02 / 1
    Rigidbody* falling = Body({0, 10, 0});

    // Fifty frames of 0.02 s, one fixed step each, so the expected values can be worked out step
    // by step.
    Application::RunSeconds(1.0, 50);
    EXPECT_NEAR(thrown->transform()->position().z, 2.0f, 1e-3f);
    // If the force stayed on, the velocity would be 50 after the fifty steps.
    EXPECT_NEAR(pushed->velocity.y, 1.0f, 1e-5f);  // a force lasts one step only
    // Each step changes the velocity first and then moves the body by the new velocity. The drop
    // is therefore 5.003 and not the 4.905 of the continuous formula, a gap far wider than the
    // tolerance below.
    EXPECT_NEAR(falling->velocity.y, -9.81f, 1e-3f);
    // Semi-implicit steps: 10 - 9.81 × 0.02² × (1 + ... + 50).
    EXPECT_NEAR(falling->transform()->position().y, 10 - 9.81f * 0.0004f * 1275, 1e-3f);
}

TEST_F(Bodies, KinematicDisabledOrFrozenBodiesStayPut) {
    Rigidbody* kinematic = Body({1, 0, 0});
    kinematic->isKinematic = true;
    // Gravity is on for this body as well, so neither it nor the impulse may change a kinematic
    // body.
    kinematic->AddForce({0, 5, 0}, ForceMode::Impulse);
    Rigidbody* disabled = Body({2, 0, 0});
    disabled->SetEnabled(false);
    Rigidbody* massless = Body({3, 0, 0}, false);
    // A mass of 0 would mean dividing by zero. The impulse is ignored instead, and the velocity
    // stays zero and finite.
    massless->mass = 0;
    massless->AddForce({0, 5, 0}, ForceMode::Impulse);
    Application::RunSeconds(0.5, 60);
    EXPECT_EQ(kinematic->transform()->position(), Vector3(1, 0, 0));
    EXPECT_EQ(kinematic->velocity, Vector3::zero);
    EXPECT_EQ(disabled->transform()->position(), Vector3(2, 0, 0));
    EXPECT_EQ(massless->velocity, Vector3::zero);

    Rigidbody* body = Body({0, 0, 0});
    body->AddForce({0, 0, 3}, ForceMode::Impulse);
    // At scale 0 no fixed step runs, so gravity does not act either, while the velocity already
    // given is kept.
    engine::Time::SetTimeScale(0);
    Application::RunSeconds(2.0, 60);
    EXPECT_EQ(body->transform()->position(), Vector3::zero);
    EXPECT_NEAR(body->velocity.z, 3.0f, 1e-6f);
    engine::Time::SetTimeScale(1);
    Application::RunSeconds(0.1, 60);
    // At 3 units/s each step covers 0.06. Five steps fit into 0.1 s, and the bound still holds
    // with four (0.24).
    EXPECT_GT(body->transform()->position().z, 0.2f);
}

TEST_F(Bodies, StepsFollowScaledTimeWhateverTheFrameRate) {
    struct Case {
        double fps;
        float scale;
        float expected;  // z after one second at 1 unit/s
    } cases[] = {{60, 1, 1}, {30, 1, 1}, {144, 1, 1}, {60, 0.5f, 0.5f}, {60, 2, 2}};
    // The frame rate must not change the distance: at 144 fps some frames run no step, at 30 fps
    // some run two. Scale 2 fits 100 steps into one second, hence 2 units.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fps) + " fps, scale " + std::to_string(c.scale));
        Rigidbody* body = Body({0, 0, 0}, false);
        body->velocity = {0, 0, 1};
        engine::Time::SetTimeScale(c.scale);
        Application::Frame(0);  // the scale takes effect from the next frame
        Application::RunSeconds(1.0, c.fps);
        // The last frame may end between two steps, so the result can be off by one step, 0.02 at
        // this speed.
        EXPECT_NEAR(body->transform()->position().z, c.expected, 0.021f);
        // Clears this case's body away before the next one begins.
        Application::Reset();
    }
}

// Counts what a trigger's behaviours hear.
class Listener : public engine::Behaviour, public engine::TriggerListener {
public:
    // Calls in the order they came, each with the other side's name, so one comparison checks
    // order, partner and the absence of repeats.
    std::vector<std::string> heard;
    void OnTriggerEnter(engine::Collider* other) override { heard.push_back("enter " + other->gameObject()->name()); }
    void OnTriggerExit(engine::Collider* other) override { heard.push_back("exit " + other->gameObject()->name()); }
};

TEST_F(Bodies, ATriggerAndAColliderEachHearEnterAndExitOnce) {
    GameObject* volume = GameObject::Create("Volume");
    auto* box = volume->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    // The faces lie at z -1 and 1. With a radius of 0.5 the ball touches while its centre is
    // between -1.5 and 1.5.
    box->size = {2, 2, 2};
    auto* volumeEars = volume->AddComponent<Listener>();

    Rigidbody* ball = Body({0, 0, -3}, false);
    ball->gameObject()->SetName("Ball");
    ball->gameObject()->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    auto* ballEars = ball->gameObject()->AddComponent<Listener>();
    ball->velocity = {0, 0, 2};

    Application::RunSeconds(1.0, 60);  // the ball's front reaches the volume at z -1.5 + 2 = 0.5 in
    EXPECT_EQ(volumeEars->heard, std::vector<std::string>{"enter Ball"});
    EXPECT_EQ(ballEars->heard, std::vector<std::string>{"enter Volume"});
    // The centre goes from -1 to 3. The many steps spent inside add no further enter.
    Application::RunSeconds(2.0, 60);  // out past z 1.5
    EXPECT_EQ(volumeEars->heard, (std::vector<std::string>{"enter Ball", "exit Ball"}));
    EXPECT_EQ(ballEars->heard, (std::vector<std::string>{"enter Volume", "exit Volume"}));

    // Switched off inside: it leaves; a plain collider touching a plain collider tells nobody.
    ball->velocity = Vector3::zero;
    ball->transform()->SetPosition({0, 0, 0});
    // These frames let the volume notice the ball again. Without an enter there would be nothing
    // to leave.
    Application::RunSeconds(0.1, 60);
    box->SetEnabled(false);
    // The exit is told by a later step, so frames must run after the switch.
    Application::RunSeconds(0.1, 60);
    EXPECT_EQ(ballEars->heard.back(), "exit Volume");
    // The wall stands at the origin, where the ball still is, so the two do overlap.
    GameObject* wall = GameObject::Create("Wall");
    wall->AddComponent<engine::BoxCollider>();
    const size_t before = ballEars->heard.size();
    Application::RunSeconds(0.1, 60);
    EXPECT_EQ(ballEars->heard.size(), before);
}

TEST_F(Bodies, OverlapsBySphereAndBox) {
    GameObject* a = GameObject::Create("A");
    auto* sa = a->AddComponent<engine::SphereCollider>();
    GameObject* b = GameObject::Create("B");
    auto* sb = b->AddComponent<engine::SphereCollider>();
    GameObject* c = GameObject::Create("C");
    auto* box = c->AddComponent<engine::BoxCollider>();
    struct Case {
        Vector3 b, c;
        bool ab, ac;
    } cases[] = {
        {{0.9f, 0, 0}, {0.9f, 0, 0}, true, true},
        {{0.8f, 0.8f, 0}, {0.9f, 0.9f, 0}, false, true},  // beyond the radii; the corner boxes touch
        {{1.1f, 0, 0}, {1.1f, 0, 0}, false, false},
    };
    for (const Case& k : cases) {
        b->transform()->SetPosition(k.b);
        c->transform()->SetPosition(k.c);
        // Two spheres compare distance with the sum of their radii: 0.8 and 0.8 give 1.13, beyond
        // 1. No frame runs after the moves, so the current positions are used.
        EXPECT_EQ(engine::Physics::Overlap(*sa, *sb), k.ab);
        // Against a box, the sphere counts as its bounding box. With radius 0.5 and edge 1, a box
        // at (0.9, 0.9) starts at 0.4 on both axes and overlaps, although its corner is 0.57 from
        // the sphere's centre.
        EXPECT_EQ(engine::Physics::Overlap(*sa, *box), k.ac);
    }
}

}  // namespace
