// World placement composed through parents.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

using namespace engine;

namespace {

struct CoreTransform : ::testing::Test {
    void SetUp() override { Application::Reset(); }
    void TearDown() override { Application::Reset(); }
};

// Compares each component with an absolute tolerance, since composed scales and rotations carry
// float rounding. The label tells which step failed.
void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// Uses a chain of three with an offset and scale on the root and a turn in the middle, so a wrong
// order of scaling, turning and moving gives a different position.
TEST_F(CoreTransform, WorldValuesComposeThroughParents) {
    Transform* root = GameObject::Create("root")->transform();
    Transform* mid = GameObject::Create("mid", root)->transform();
    Transform* leaf = GameObject::Create("leaf", mid)->transform();
    const Quaternion turn = Quaternion::Euler(0, 90, 0);
    root->SetLocalPosition({10, 0, 0});
    root->SetLocalScale({2, 2, 2});
    mid->SetLocalPosition({1, 2, 3});
    mid->SetLocalRotation(turn);
    leaf->SetLocalPosition({1, 0, 0});

    // The root's scale applies to the child's offset before the root's position is added: 10 + 2 *
    // 1 = 12, 2 * 2 = 4 and 2 * 3 = 6.
    ExpectNear(mid->position(), {12, 4, 6}, "scale then move");
    // The leaf's offset of 1 is doubled by the root, and the turn takes +x to -z, which gives (12,
    // 4, 4).
    ExpectNear(leaf->position(), Vector3{12, 4, 6} + turn * Vector3{2, 0, 0}, "rotate, scale, move");
    EXPECT_EQ(leaf->rotation(), turn);
    ExpectNear(leaf->lossyScale(), {2, 2, 2}, "scale");
    ExpectNear(leaf->InverseTransformPoint(leaf->TransformPoint({3, -1, 5})), {3, -1, 5}, "round trip");
    ExpectNear(leaf->forward(), turn * Vector3::forward, "forward");

    // Setting a world value changes the local one underneath.
    leaf->SetPosition({0, 0, 0});
    ExpectNear(leaf->position(), {0, 0, 0}, "world set");
    leaf->SetRotation(Quaternion::identity);
    EXPECT_EQ(leaf->rotation(), Quaternion::identity);
    // The local rotation has to cancel the parent's turn for the world rotation to be identity.
    EXPECT_EQ(leaf->localRotation(), Quaternion::Inverse(turn));

    // Reparenting keeps the world placement unless told otherwise.
    leaf->SetLocalPosition({1, 0, 0});
    leaf->SetLocalRotation(Quaternion::identity);  // world rotation: the middle's turn
    const Vector3 before = leaf->position();
    // With no parent left, world and local values are the same, so the local scale and rotation
    // take over what the parents supplied: scale 2 and the turn.
    leaf->SetParent(nullptr);
    ExpectNear(leaf->position(), before, "kept on unparent");
    ExpectNear(leaf->localScale(), {2, 2, 2}, "scale kept");
    EXPECT_EQ(leaf->localRotation(), turn);
    // With false the local values stay and the world placement moves instead: (12, 4, 4) under the
    // root becomes 2 * 12 + 10 = 34 on x, and 8 on y and z.
    leaf->SetParent(root, false);
    ExpectNear(leaf->localPosition(), before, "local kept");
    ExpectNear(leaf->position(), root->TransformPoint(before), "moved with the parent");
}

TEST_F(CoreTransform, TranslateAndRotateInSelfOrWorldSpace) {
    Transform* t = GameObject::Create("t")->transform();
    t->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    // After the 90 degree turn its own forward is +x, so this moves it to (1, 0, 0).
    t->Translate({0, 0, 1});
    ExpectNear(t->position(), t->forward(), "along own forward");
    // The flag selects world axes, so the same vector now adds 1 on z.
    t->Translate({0, 0, 1}, true);
    ExpectNear(t->position(), t->forward() + Vector3::forward, "along world forward");
    t->Rotate({0, -90, 0});
    EXPECT_EQ(t->rotation(), Quaternion::identity);
    // LookAt takes a point, not a direction, so the object goes back to the origin to make the
    // expected forward exactly +x.
    t->SetPosition({0, 0, 0});
    t->LookAt({5, 0, 0});
    ExpectNear(t->forward(), Vector3::right, "look at");
}

}  // namespace
