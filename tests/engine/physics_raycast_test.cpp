// Ray casts against spheres, boxes and capsules: the nearest hit, distances, layers and masks,
// triggers, rays from inside, moved, turned and scaled objects, disabled and destroyed colliders.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"

namespace {

using engine::GameObject;
using engine::LayerMask;
using engine::Physics;
using engine::Ray;
using engine::RaycastHit;
using engine::Vector3;

// Places colliders in an empty world, casts rays through the static physics query, and checks
// which collider answers and at what distance. Make puts an object with one collider into the
// world, and Cast turns the query's result into one number, so a miss can be compared like a
// distance. The world is shared by the whole process, which is why it is reset around each test.
// The expected distances rest on default shapes: a sphere of radius 0.5, a unit box, and a capsule
// 2 high with radius 0.5.
class Raycasts : public ::testing::Test {
protected:
    void SetUp() override { engine::Application::Reset(); }
    void TearDown() override { engine::Application::Reset(); }

    template <class C>
    C* Make(const char* name, const Vector3& at, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->SetLayer(layer);
        return go->AddComponent<C>();
    }
    // The distance of the hit along the ray from (0, 0, -10) towards +z, or -1 for none.
    static float Cast(const Ray& ray = Ray({0, 0, -10}, {0, 0, 1}), float max = 1000, int32_t mask = -1,
                      std::string* name = nullptr) {
        // A mask of -1 has all bits set, so no layer is left out. On a miss the function returns
        // before name is written, so a string used for an earlier cast keeps its old value.
        RaycastHit hit;
        if (!Physics::Raycast(ray, max, mask, hit)) return -1;
        if (name) *name = hit.collider->gameObject()->name();
        return hit.distance;
    }
};

// From z = -10 the default sphere's front at -0.5 gives 9.5; scaled by 4 its radius is 2, giving
// 8. The capsule at y 0.9 has its lower cap's centre 0.4 above the ray, so the half chord is
// sqrt(0.25 - 0.16) = 0.3 and the distance 9.7. At y 1.1 its lowest point is 0.1 above the ray.
TEST_F(Raycasts, EachShapeIsHitWhereTheRayEntersIt) {
    struct Case {
        const char* shape;
        Vector3 at, scale;
        float expected;
    } cases[] = {
        {"sphere", {0, 0, 0}, {1, 1, 1}, 9.5f},
        {"sphere", {0, 0, 0}, {1, 4, 2}, 8.0f},     // the largest axis scales the radius
        {"sphere", {0, 0.45f, 0}, {1, 1, 1}, 10 - std::sqrt(0.25f - 0.45f * 0.45f)},
        {"sphere", {0, 0.6f, 0}, {1, 1, 1}, -1},    // passes beside
        {"box", {0, 0, 0}, {1, 1, 1}, 9.5f},
        {"box", {0, 0, 0}, {1, 1, 6}, 7.0f},
        {"box", {0, 0.55f, 0}, {1, 1, 1}, -1},
        {"capsule", {0, 0, 0}, {1, 1, 1}, 9.5f},    // upright: the side
        {"capsule", {0, 0.9f, 0}, {1, 1, 1}, 10 - std::sqrt(0.25f - 0.4f * 0.4f)},  // the lower cap
        {"capsule", {0, 1.1f, 0}, {1, 1, 1}, -1},
        {"capsule", {0, 0, 0}, {3, 1, 1}, 8.5f},    // radius by the larger other axis
        {"sphere", {0, 0, -20}, {1, 1, 1}, -1},     // behind the origin
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shape) + " at y " + std::to_string(c.at.y));
        engine::Collider* collider = nullptr;
        if (std::string(c.shape) == "sphere") collider = Make<engine::SphereCollider>("S", c.at);
        else if (std::string(c.shape) == "box") collider = Make<engine::BoxCollider>("B", c.at);
        else collider = Make<engine::CapsuleCollider>("C", c.at);
        // The scale is set after the collider was added, so the cast has to work from the
        // transform as it is now.
        collider->transform()->SetLocalScale(c.scale);
        EXPECT_NEAR(Cast(), c.expected, 1e-4f);
        // Without this the first sphere would stay at 9.5 and be hit in the cases that expect a
        // miss.
        engine::Application::Reset();
    }
}

TEST_F(Raycasts, TheNearestHitWinsOnTheMasksLayersWithinTheDistance) {
    const int animal = LayerMask::NameToLayer("Animal");
    ASSERT_EQ(animal, 8);
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Nothing"), -1);
    EXPECT_EQ(LayerMask::LayerToName(8), "Animal");
    // The unknown name adds no bit, although its layer number is -1: the mask is 1 + 256 = 257.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Animal", "Nothing"}), (1 << 0) | (1 << 8));

    Make<engine::BoxCollider>("Near", {0, 0, -5});
    Make<engine::SphereCollider>("Far", {0, 0, 5}, animal);
    // On the same layer as Far and in front of it: were triggers hit, the masked cast below would
    // return 9.5 instead of 14.5.
    auto* trigger = Make<engine::SphereCollider>("Trigger", {0, 0, 0}, animal);
    trigger->isTrigger = true;
    std::string name;
    EXPECT_NEAR(Cast(Ray({0, 0, -10}, {0, 0, 1}), 1000, -1, &name), 4.5f, 1e-4f);
    EXPECT_EQ(name, "Near");
    EXPECT_NEAR(Cast(Ray({0, 0, -10}, {0, 0, 1}), 1000, LayerMask::GetMask({"Animal"}), &name), 14.5f, 1e-4f);
    EXPECT_EQ(name, "Far");
    // Far's front is at 14.5, just past the limit of 14.
    EXPECT_EQ(Cast(Ray({0, 0, -10}, {0, 0, 1}), 14, LayerMask::GetMask({"Animal"})), -1);
    EXPECT_EQ(Cast(Ray({0, 0, -10}, {0, 0, 1}), 1000, LayerMask::GetMask({"Water"})), -1);
}

// The three shapes stand 3 apart on the ray's line, and each cast starts at the centre of one.
// From 0 the box's front at 2.5 is next, from 3 the capsule's at 5.5, both 2.5 away; from 6
// nothing lies ahead.
TEST_F(Raycasts, ARayFromInsideMissesThatCollider) {
    Make<engine::SphereCollider>("S", {0, 0, 0});
    Make<engine::BoxCollider>("B", {0, 0, 3});
    Make<engine::CapsuleCollider>("C", {0, 0, 6});
    for (float z : {0.0f, 3.0f, 6.0f}) {
        std::string name;
        const float d = Cast(Ray({0, 0, z}, {0, 0, 1}), 1000, -1, &name);
        if (z < 5) EXPECT_NEAR(d, 2.5f, 1e-4f) << z;
        else EXPECT_EQ(d, -1) << z;
    }
}

TEST_F(Raycasts, TurnedObjectsAndTheHitsNormal) {
    auto* box = Make<engine::BoxCollider>("B", {0, 0, 0});
    box->size = {4, 1, 1};
    // The 4 units now span z -2 to 2, so the hit comes at 8; unturned, the box would be hit at
    // 9.5.
    box->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));  // its long side along z
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, -10}, {0, 0, 1}), 100, -1, hit));
    EXPECT_NEAR(hit.distance, 8.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    EXPECT_NEAR(hit.point.z, -2.0f, 1e-4f);
    EXPECT_EQ(hit.transform(), box->transform());

    auto* capsule = Make<engine::CapsuleCollider>("C", {10, 0, 0});
    // The cap's centre moves to x 10.5, 0.4 from the ray at 10.9, which gives 9.7. Upright, the
    // capsule would reach only to x 10.5 and the ray would miss.
    capsule->direction = 0;  // lying along x
    ASSERT_TRUE(Physics::Raycast(Ray({10.9f, 10, 0}, {0, -1, 0}), 100, -1, hit));
    EXPECT_NEAR(hit.distance, 10 - std::sqrt(0.25f - 0.4f * 0.4f), 1e-4f);
}

TEST_F(Raycasts, OnlyEnabledCollidersOnActiveObjectsTakePart) {
    auto* sphere = Make<engine::SphereCollider>("S", {0, 0, 0});
    EXPECT_GT(Cast(), 0);
    sphere->SetEnabled(false);
    EXPECT_EQ(Cast(), -1);
    sphere->SetEnabled(true);
    // The collider is enabled again first, so the miss that follows can come only from the
    // inactive object.
    sphere->gameObject()->SetActive(false);
    EXPECT_EQ(Cast(), -1);
    sphere->gameObject()->SetActive(true);
    EXPECT_GT(Cast(), 0);
    // The sphere pointer must not be used after this. The empty list then shows that the collider
    // was really removed, not just skipped by the cast.
    engine::Object::DestroyImmediate(sphere->gameObject());
    EXPECT_EQ(Cast(), -1);
    EXPECT_TRUE(Physics::Colliders().empty());
}

}  // namespace

#include "engine/particles/ParticleSystem.h"
#include "engine/resources/Json.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"

namespace {

TEST_F(Raycasts, TemplatesCarryCollidersAndEffects) {
    const auto doc = engine::ParseJson(R"({"name": "Animal", "layer": 8, "components": [
        {"type": "CapsuleCollider", "fields": {"radius": 1.5, "height": 4, "direction": 2, "center": [0, 1, 0]}},
        {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 2, 2]}},
        {"type": "ParticleSystem", "fields": {"duration": 2, "loop": false, "stopAction": 2}}]})");
    // Asserted, since the next line dereferences the result.
    ASSERT_TRUE(doc);
    const auto tpl = engine::Template::FromValue(*doc, "Animals/Test", {});
    GameObject* go = engine::Instantiate(tpl);
    ASSERT_NE(go, nullptr);
    auto* capsule = go->GetComponent<engine::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(capsule->radius, 1.5f);
    EXPECT_EQ(capsule->direction, 2);
    EXPECT_TRUE(go->GetComponent<engine::BoxCollider>()->isTrigger);
    auto* effect = go->GetComponent<engine::ParticleSystem>();
    EXPECT_EQ(effect->stopAction, engine::ParticleSystemStopAction::Destroy);
    EXPECT_FALSE(effect->loop);
    // Only the capsule is hit (the box is a trigger), on the "Animal" layer, at its centre's height.
    RaycastHit hit;
    // Lying along z with height 4, the capsule begins at -2, hence 8; upright, its radius of 1.5
    // would give 8.5. The ray runs at y 1 to match the centre's offset.
    ASSERT_TRUE(Physics::Raycast(Ray({0, 1, -10}, {0, 0, 1}), 100, LayerMask::GetMask({"Animal"}), hit));
    EXPECT_EQ(hit.collider, capsule);
    EXPECT_NEAR(hit.distance, 8.0f, 1e-4f);
}

}  // namespace
