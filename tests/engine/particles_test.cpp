// Particle effects as state: a round of `duration`, looping or ending with its stop action, and
// Play, Stop and Clear on a system and its children.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"

namespace {

using engine::GameObject;
using engine::ParticleSystem;
using engine::ParticleSystemStopAction;

class Particles : public ::testing::Test {
protected:
    void SetUp() override { engine::Application::Reset(); }
    void TearDown() override { engine::Application::Reset(); }
};

TEST_F(Particles, ARoundEndsWithItsStopActionUnlessItLoops) {
    struct Case {
        bool loop;
        ParticleSystemStopAction action;
        bool playing, active, alive;
    } cases[] = {
        {true, ParticleSystemStopAction::Destroy, true, true, true},
        {false, ParticleSystemStopAction::None, false, true, true},
        {false, ParticleSystemStopAction::Disable, false, false, true},
        {false, ParticleSystemStopAction::Destroy, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action) + (c.loop ? 10 : 0));
        GameObject* go = GameObject::Create("Effect");
        engine::Ref<GameObject> handle(go);
        auto* system = go->AddComponent<ParticleSystem>();
        system->duration = 1.0f;
        system->loop = c.loop;
        system->stopAction = c.action;
        engine::Application::Frame(0);  // plays on awake
        EXPECT_TRUE(system->isPlaying());
        engine::Application::RunSeconds(0.5);
        EXPECT_TRUE(system->isPlaying());
        engine::Application::RunSeconds(1.0);
        ASSERT_EQ(bool(handle), c.alive);
        if (!c.alive) continue;
        EXPECT_EQ(system->isPlaying(), c.playing);
        EXPECT_EQ(go->activeSelf(), c.active);
        if (c.loop) { EXPECT_NEAR(system->time(), 0.5f, 0.05f); }
        engine::Application::Reset();
    }
}

TEST_F(Particles, PlayStopAndClearReachTheChildren) {
    GameObject* root = GameObject::Create("Effect");
    GameObject* child = GameObject::Create("Sparks");
    child->transform()->SetParent(root->transform());
    auto* outer = root->AddComponent<ParticleSystem>();
    auto* inner = child->AddComponent<ParticleSystem>();
    outer->playOnAwake = inner->playOnAwake = false;
    engine::Application::Frame(0);
    EXPECT_FALSE(outer->isPlaying());
    outer->Play();
    EXPECT_TRUE(inner->isPlaying());
    engine::Application::RunSeconds(0.5);
    outer->Clear(false);
    EXPECT_EQ(outer->time(), 0.0f);
    EXPECT_GT(inner->time(), 0.4f);
    inner->stopAction = ParticleSystemStopAction::Destroy;
    engine::Ref<GameObject> sparks(child);
    outer->Stop();
    EXPECT_FALSE(outer->isPlaying());
    EXPECT_TRUE(outer->isStopped());
    engine::Application::Frame(0);
    EXPECT_FALSE(sparks);
    EXPECT_TRUE(root->activeSelf());
}

TEST_F(Particles, SimulateAdvancesByItsStepAndHoldsTheEffect) {
    GameObject* root = GameObject::Create("Effect");
    GameObject* child = GameObject::Create("Sparks");
    child->transform()->SetParent(root->transform());
    auto* outer = root->AddComponent<ParticleSystem>();
    auto* inner = child->AddComponent<ParticleSystem>();
    outer->duration = inner->duration = 2.0f;
    engine::Application::Frame(0);
    engine::Application::RunSeconds(0.5);
    // Without restart it goes on from where it is, the children with it, and then stands.
    outer->Simulate(0.25f, true, false);
    EXPECT_NEAR(outer->time(), 0.75f, 0.02f);
    EXPECT_NEAR(inner->time(), 0.75f, 0.02f);
    EXPECT_TRUE(outer->isPaused());
    engine::Application::RunSeconds(0.5);
    EXPECT_NEAR(outer->time(), 0.75f, 0.02f);
    // From the beginning, on itself only; a step past a looping round wraps.
    outer->Simulate(2.5f, false, true);
    EXPECT_NEAR(outer->time(), 0.5f, 1e-4f);
    EXPECT_NEAR(inner->time(), 0.75f, 0.02f);
    // A negative step runs no time backwards; Play lets it run with the frames again.
    outer->Simulate(-3.0f, false, false);
    EXPECT_NEAR(outer->time(), 0.5f, 1e-4f);
    outer->Play(false);
    EXPECT_FALSE(outer->isPaused());
    engine::Application::RunSeconds(0.5);
    EXPECT_NEAR(outer->time(), 0.5f, 0.02f);
    // A round that does not loop ends inside the step and runs its stop action.
    inner->loop = false;
    inner->stopAction = ParticleSystemStopAction::Disable;
    inner->Simulate(5.0f, false, true);
    EXPECT_FALSE(inner->isPlaying());
    EXPECT_FALSE(child->activeSelf());
}

}  // namespace
