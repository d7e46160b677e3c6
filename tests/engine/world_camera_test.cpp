// The perspective camera's projection and the screen's render size.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/services/Settings.h"
#include "engine/world/Camera.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::Screen;
using engine::Vector3;

class WorldCamera : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::Reset();
        engine::Settings::SetRaw(engine::Settings::Layer::Override, "screen.width", "1000");
        engine::Settings::SetRaw(engine::Settings::Layer::Override, "screen.height", "500");
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag(Camera::kMainCameraTag);
        camera = go->AddComponent<Camera>();
        camera->SetFieldOfView(90);
    }
    void TearDown() override {
        engine::Application::Reset();
        engine::Settings::ClearLayer(engine::Settings::Layer::Override);
    }
    Camera* camera = nullptr;
};

TEST_F(WorldCamera, ProjectsWorldPointsOntoTheRenderSize) {
    // 90 degrees vertically: at depth 10 the screen spans y from -10 to 10, x from -20 to 20.
    struct Case {
        Vector3 world;
        Vector3 screen;
    } cases[] = {
        {{0, 0, 10}, {500, 250, 10}},
        {{0, 10, 10}, {500, 500, 10}},
        {{-20, -10, 10}, {0, 0, 10}},
        {{10, 5, 20}, {625, 312.5f, 20}},
    };
    for (const Case& c : cases) {
        const Vector3 s = camera->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3) << c.world.x << "," << c.world.y << "," << c.world.z;
        EXPECT_NEAR(s.y, c.screen.y, 1e-3);
        EXPECT_NEAR(s.z, c.screen.z, 1e-3);
        const Vector3 back = camera->ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, c.world.x, 1e-3);
        EXPECT_NEAR(back.y, c.world.y, 1e-3);
        EXPECT_NEAR(back.z, c.world.z, 1e-3);
    }
    // Behind the camera the depth is negative.
    EXPECT_LT(camera->WorldToScreenPoint({0, 0, -5}).z, 0);
}

TEST_F(WorldCamera, FollowsItsTransformAndTheRenderSize) {
    camera->transform()->SetLocalPosition({0, 10, 0});
    camera->transform()->SetLocalEulerAngles({90, 0, 0});  // looking straight down
    Vector3 s = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(s.x, 500, 1e-3);
    EXPECT_NEAR(s.y, 250, 1e-3);
    EXPECT_NEAR(s.z, 10, 1e-3);

    EXPECT_EQ(Screen::width(), 1000);
    Screen::SetResolution(600, 300, true);
    EXPECT_EQ(Screen::width(), 600);
    EXPECT_EQ(Screen::height(), 300);
    EXPECT_EQ(Screen::deviceWidth(), 1000) << "the device keeps its size";
    s = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(s.x, 300, 1e-3);
    EXPECT_NEAR(s.y, 150, 1e-3);
    Screen::SetResolution(0, -4, false);
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::height(), 1);
    EXPECT_FALSE(Screen::fullScreen());
}

TEST_F(WorldCamera, MainIsTheFirstEnabledTaggedCameraAndTheFieldOfViewStaysInRange) {
    EXPECT_EQ(Camera::main(), camera);
    GameObject::Create("Other")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    camera->SetEnabled(true);
    EXPECT_EQ(Camera::main(), camera);
    camera->SetFieldOfView(500);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 179);
    camera->SetFieldOfView(0);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 1);
}

}  // namespace
