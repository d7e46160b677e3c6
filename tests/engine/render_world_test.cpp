// The world drawn through the main camera: the ground, shapes lying on it, markers standing on it in
// painter's order, and what lies behind the camera.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldDrawer.h"
#include "engine/render/WorldShapes.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Camera.h"
#include "support/RenderSupport.h"

using namespace engine;
using render::Renderer;
using render::WorldDrawer;
namespace test = testing_support;

namespace {

struct RenderWorld : ::testing::Test {
    void SetUp() override {
        Application::Reset();
        Canvas::SetScreenSize({1080, 1920});
        renderer = Renderer::Offscreen(540, 960);
        // Looking down on the origin from the south, as the park's camera does.
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag(Camera::kMainCameraTag);
        cameraObject->transform()->SetPosition({0, 60, -50});
        cameraObject->transform()->SetEulerAngles({45, 0, 0});
        camera = cameraObject->AddComponent<Camera>();
    }
    void TearDown() override {
        renderer.reset();
        Application::Reset();
    }
    WorldShape* Shape(const char* name, Vector3 at, Vector2 size, const Color& color, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* shape = go->AddComponent<WorldShape>();
        shape->size = size;
        shape->color = color;
        shape->layer = layer;
        return shape;
    }
    WorldMarker* Marker(const char* name, Vector3 at, const Color& color) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* marker = go->AddComponent<WorldMarker>();
        marker->color = color;
        marker->size = 4;
        return marker;
    }
    // The pixel where the camera sees a world point (540 x 960 pixels for 1080 x 1920 screen units).
    SDL_Point PixelOf(Vector3 world) {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return SDL_Point{static_cast<int>(s.x * 0.5f), static_cast<int>(960 - s.y * 0.5f)};
    }
    render::FramePixels Draw() {
        renderer->DrawFrame();
        return renderer->Capture();
    }

    std::unique_ptr<Renderer> renderer;
    Camera* camera = nullptr;
};

TEST_F(RenderWorld, ShapesLieOnTheGroundWhereTheCameraSeesThem) {
    Shape("Land", {0, 0, 0}, {20, 20}, Color::red);
    Shape("Path", {0, 0, 0}, {4, 40}, Color::blue, 1);  // a higher layer lies over the land
    auto* pond = Shape("Pond", {25, 0, 10}, {10, 6}, Color::cyan);
    pond->kind = WorldShape::Kind::Ellipse;
    const auto frame = Draw();
    const SDL_Point land = PixelOf({6, 0, 0}), path = PixelOf({0, 0, 0}), pond_ = PixelOf({25, 0, 10});
    EXPECT_EQ(frame.At(land.x, land.y), 0xFF0000FFu);
    EXPECT_EQ(frame.At(path.x, path.y), 0x0000FFFFu);
    EXPECT_EQ(frame.At(pond_.x, pond_.y), 0x00FFFFFFu);
    const SDL_Point ground = PixelOf({-20, 0, 30});
    EXPECT_EQ(frame.At(ground.x, ground.y), test::Rgba(WorldDrawer::kGround));
    // Beyond the land's corner (and the pond's outline) lies the ground.
    const SDL_Point outside = PixelOf({12, 0, -12});
    EXPECT_EQ(frame.At(outside.x, outside.y), test::Rgba(WorldDrawer::kGround));
    EXPECT_EQ(renderer->world().drawnCount(), 3u);
}

TEST_F(RenderWorld, MarkersStandFarToNearAndMoveWithTheirObjects) {
    // Made near first: the order of drawing is the depth's, not the order of making.
    Marker("Near", {0, 0, 7}, Color::blue);
    WorldMarker* far = Marker("Far", {0, 0, 10}, Color::red);
    auto frame = Draw();
    // A 4-unit marker stands on its foot facing the camera: its disc around 2 units up; the nearer
    // one covers the farther one where they overlap.
    const Vector3 up = camera->transform()->up();
    const SDL_Point nearMiddle = PixelOf(Vector3(0, 0, 7) + up * 2.0f);
    EXPECT_EQ(frame.At(nearMiddle.x, nearMiddle.y), 0x0000FFFFu);
    const SDL_Point farTop = PixelOf(Vector3(0, 0, 10) + up * 3.4f);
    EXPECT_EQ(frame.At(farTop.x, farTop.y), 0xFF0000FFu);
    const SDL_Point overlap = PixelOf(Vector3(0, 0, 7) + up * 3.4f);
    EXPECT_EQ(frame.At(overlap.x, overlap.y), 0x0000FFFFu);

    far->transform()->SetPosition({20, 0, 10});
    frame = Draw();
    const SDL_Point moved = PixelOf(Vector3(20, 0, 10) + up * 2.0f);
    EXPECT_EQ(frame.At(moved.x, moved.y), 0xFF0000FFu);
    EXPECT_EQ(frame.At(farTop.x, farTop.y), test::Rgba(WorldDrawer::kGround));
}

TEST_F(RenderWorld, WhatLiesBehindTheCameraIsCutOffAndWithoutACameraOnlyTheUiShows) {
    // A marker behind the camera does not show mirrored; a shape reaching behind it shows its part
    // in front, down to the bottom of the screen.
    Marker("Behind", {0, 0, -80}, Color::red);
    Shape("Road", {0, 0, -60}, {6, 140}, Color::blue);
    auto frame = Draw();
    EXPECT_EQ(test::CountColor(frame, {0, 0, 540, 960}, 0xFF0000FFu, 0), 0);
    EXPECT_EQ(frame.At(270, 955), 0x0000FFFFu);
    EXPECT_EQ(frame.At(20, 955), test::Rgba(WorldDrawer::kGround));

    camera->SetEnabled(false);
    frame = Draw();
    EXPECT_EQ(frame.At(270, 955), test::Rgba(Renderer::kBackground));
}

}  // namespace
