// Animator parameters by name and by id.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

namespace {

using engine::Animator;

// Sets Animator parameters by name and by id and reads each back both ways, after checking that
// the ids themselves are stable and distinct. Every test gets a new Animator on its own object
// between two Application resets, so no parameter value leaks from one test to the next.
class AnimatorParameters : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::Reset();
        animator = engine::GameObject::Create("Model")->AddComponent<Animator>();
    }
    void TearDown() override { engine::Application::Reset(); }
    Animator* animator = nullptr;
};

TEST_F(AnimatorParameters, AnIdIsTheNamesInEveryAnimatorAndEveryRun) {
    // Fixed values: an id looked up once must keep meaning the same parameter.
    EXPECT_EQ(Animator::StringToHash("Speed_f"), Animator::StringToHash(std::string("Speed_") + "f"));
    // The list holds a pair differing only in case and the empty name; 42 ordered pairs of
    // different names are compared.
    const char* names[] = {"Speed_f", "Eat_b", "isWalking", "isEating", "isDead", "speed_f", ""};
    for (const char* a : names) {
        for (const char* b : names) {
            // The string_view makes this compare characters; two const char pointers would compare
            // addresses.
            if (std::string_view(a) == b) continue;
            EXPECT_NE(Animator::StringToHash(a), Animator::StringToHash(b)) << a << " " << b;
        }
    }
    // The value is above INT_MAX, so the cast wraps it to -2128831035, the number 4294967296
    // lower.
    EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(2166136261u));
}

TEST_F(AnimatorParameters, ByNameAndByIdReachTheSameParameter) {
    const int speed = Animator::StringToHash("Speed_f");
    const int eat = Animator::StringToHash("Eat_b");
    struct Case {
        const char* what;
        std::function<void()> set;
        float speed;
        bool eat;
    } cases[] = {
        {"unset", [] {}, 0, false},
        {"float by id", [&] { animator->SetFloat(speed, 0.6f); }, 0.6f, false},
        {"float by name", [&] { animator->SetFloat("Speed_f", 1); }, 1, false},
        {"bool by id", [&] { animator->SetBool(eat, true); }, 1, true},
        {"bool by name", [&] { animator->SetBool("Eat_b", false); }, 1, false},
    };
    // The cases share one animator and must run in order: speed is still expected to be 1 in the
    // bool cases because "float by name" left it there.
    for (const Case& c : cases) {
        c.set();
        EXPECT_FLOAT_EQ(animator->GetFloat(speed), c.speed) << c.what;
        EXPECT_FLOAT_EQ(animator->GetFloat("Speed_f"), c.speed) << c.what;
        EXPECT_EQ(animator->GetBool(eat), c.eat) << c.what;
        EXPECT_EQ(animator->GetBool("Eat_b"), c.eat) << c.what;
    }
    // Each type keeps its own parameters under one id.
    animator->SetInteger(speed, 7);
    EXPECT_EQ(animator->GetInteger("Speed_f"), 7);
    // Still the 1 set by name above, untouched by the integer 7.
    EXPECT_FLOAT_EQ(animator->GetFloat(speed), 1);
    EXPECT_FALSE(animator->GetBool(speed));
    // A trigger set by id is consumed by the next state.
    animator->SetTrigger(eat);
    EXPECT_TRUE(animator->IsTriggerSet("Eat_b"));
    animator->Play("Eat");
    EXPECT_FALSE(animator->IsTriggerSet(eat));
}

}  // namespace
