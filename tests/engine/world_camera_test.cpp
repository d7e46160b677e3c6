// The camera's projection in both modes, rays through screen points, the pointer's units and the
// screen's render size; the pointer axes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Canvas.h"
#include "engine/services/Settings.h"
#include "engine/world/Camera.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::Screen;
using engine::Vector3;

// Checks the camera's conversions between world, screen and pointer positions, and then the
// pointer axes. The first fixture gives the camera a 1000 x 500 screen and a vertical field of
// view of 90 degrees, so that at depth d the view is 2d high and 4d wide and results can be worked
// out in the head. The camera tests change the transform, mode or render size and convert at once,
// with no frame in between. The axis tests use a second fixture and must run a frame between
// injecting input and reading it.
class WorldCamera : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::Reset();
        // The size goes into the override layer as text. It serves as both the device size and the
        // render size until a test calls SetResolution.
        engine::Settings::SetRaw(engine::Settings::Layer::Override, "screen.width", "1000");
        engine::Settings::SetRaw(engine::Settings::Layer::Override, "screen.height", "500");
        GameObject* go = GameObject::Create("Main Camera");
        // Camera::main() looks for this tag; a camera without it is passed over, as a later test
        // shows.
        go->SetTag(Camera::kMainCameraTag);
        camera = go->AddComponent<Camera>();
        // Half of 90 degrees has a tangent of 1, so the visible half height equals the depth, and
        // the 2 to 1 screen makes the half width twice that.
        camera->SetFieldOfView(90);
    }
    // The canvas size and the override settings are shared by the whole process, so both are dealt
    // with here or the 1000 x 500 screen would carry over into tests that run later.
    void TearDown() override {
        engine::Application::Reset();
        engine::Canvas::SetScreenSize({1080, 1920});
        engine::Settings::ClearLayer(engine::Settings::Layer::Override);
    }
    Camera* camera = nullptr;
};

// The z of a screen point is the distance along the view in world units, not a normalised depth.
// For (10, 5, 20) the half view is 40 x 20, so x = 500 + 10/40 * 500 = 625 and y = 250 + 5/20 *
// 250 = 312.5.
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
        // Feeding the result back works because its z carries the depth; x and y alone would only
        // name a line through the camera.
        const Vector3 back = camera->ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, c.world.x, 1e-3);
        EXPECT_NEAR(back.y, c.world.y, 1e-3);
        EXPECT_NEAR(back.z, c.world.z, 1e-3);
    }
    // Behind the camera the depth is negative.
    EXPECT_LT(camera->WorldToScreenPoint({0, 0, -5}).z, 0);
}

TEST_F(WorldCamera, FollowsItsTransformAndTheRenderSize) {
    // From 10 up and looking down, the world origin lies straight ahead at depth 10, so it lands
    // on the centre of the screen.
    camera->transform()->SetLocalPosition({0, 10, 0});
    camera->transform()->SetLocalEulerAngles({90, 0, 0});  // looking straight down
    Vector3 s = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(s.x, 500, 1e-3);
    EXPECT_NEAR(s.y, 250, 1e-3);
    EXPECT_NEAR(s.z, 10, 1e-3);

    EXPECT_EQ(Screen::width(), 1000);
    // The camera is not told about the change. The same point must move to the new centre, (300,
    // 150), at the next call.
    Screen::SetResolution(600, 300, true);
    EXPECT_EQ(Screen::width(), 600);
    EXPECT_EQ(Screen::height(), 300);
    EXPECT_EQ(Screen::deviceWidth(), 1000) << "the device keeps its size";
    s = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(s.x, 300, 1e-3);
    EXPECT_NEAR(s.y, 150, 1e-3);
    // Zero and negative sizes are raised to 1, which keeps the width and height usable as
    // divisors.
    Screen::SetResolution(0, -4, false);
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::height(), 1);
    EXPECT_FALSE(Screen::fullScreen());
}

TEST_F(WorldCamera, MainIsTheFirstEnabledTaggedCameraAndTheFieldOfViewStaysInRange) {
    EXPECT_EQ(Camera::main(), camera);
    // This camera is enabled but has no tag. When the tagged one is switched off the answer is
    // therefore null and not this one.
    GameObject::Create("Other")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    camera->SetEnabled(true);
    EXPECT_EQ(Camera::main(), camera);
    // The angle is held between 1 and 179. At 180 the tangent of the half angle has no finite
    // value, and at 0 the view would have no height.
    camera->SetFieldOfView(500);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 179);
    camera->SetFieldOfView(0);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 1);
}

TEST_F(WorldCamera, ScreenPointsGoThereAndBackInBothModesAtAnyDepth) {
    // Turned and moved, so the round trip goes through the whole transform.
    camera->transform()->SetLocalPosition({3, 20, -7});
    camera->transform()->SetLocalEulerAngles({35, -130, 0});
    // The perspective rows carry a size of 0 because that mode does not use it.
    struct Case {
        bool orthographic;
        float size;
        Vector3 screen;
    } cases[] = {
        {false, 0, {500, 250, 10}},
        {false, 0, {0, 0, 0.3f}},
        {false, 0, {1000, 500, 250}},
        {false, 0, {120, 400, -1}},  // one unit behind the camera, as a pan reads the finger
        {false, 0, {-300, 900, -1}},  // off screen
        {true, 5, {500, 250, 10}},
        {true, 5, {0, 500, -1}},
        {true, 40, {777, 13, 3}},
    };
    for (const Case& c : cases) {
        camera->orthographic = c.orthographic;
        camera->orthographicSize = c.size;
        // With a negative depth both directions must keep the sign. The picture is mirrored going
        // out and mirrored again coming back, so the same screen point returns.
        const Vector3 world = camera->ScreenToWorldPoint(c.screen);
        const Vector3 back = camera->WorldToScreenPoint(world);
        // The pixel tolerance is wider than the depth's, because small float errors in world space
        // are multiplied by the pixels per unit on the way back.
        EXPECT_NEAR(back.x, c.screen.x, 2e-2) << c.orthographic << " " << c.screen.x << "," << c.screen.y << "," << c.screen.z;
        EXPECT_NEAR(back.y, c.screen.y, 2e-2) << c.orthographic << " " << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(back.z, c.screen.z, 1e-3);
    }
}

TEST_F(WorldCamera, OrthographicSizeIsHalfTheHeightSeenWhateverTheDepth) {
    camera->orthographic = true;
    camera->orthographicSize = 10;  // 20 high, 40 wide on a 1000 x 500 screen
    // The scale is 500 / 20 = 25 pixels per unit at either depth, so x = 5 lands on 500 + 125 =
    // 625. In perspective the two depths would give different points.
    for (float depth : {1.0f, 50.0f}) {
        EXPECT_NEAR(camera->WorldToScreenPoint({0, 10, depth}).y, 500, 1e-3);
        EXPECT_NEAR(camera->WorldToScreenPoint({-20, 0, depth}).x, 0, 1e-3);
        EXPECT_NEAR(camera->WorldToScreenPoint({5, -5, depth}).x, 625, 1e-3);
    }
    // A size that is not positive still projects to finite points.
    camera->orthographicSize = 0;
    // Used as it stands, a size of 0 would lead to a division by zero in the scale.
    EXPECT_TRUE(std::isfinite(camera->WorldToScreenPoint({1, 1, 1}).x));
}

TEST_F(WorldCamera, PanningAtDepthMinusOneMovesTheWorldPointAgainstTheFinger) {
    // Looking straight down from 10 high: one unit behind the camera the picture is mirrored, so a
    // finger moving right gives a world delta to the left, and the camera moved by it makes the
    // ground follow the finger.
    camera->transform()->SetLocalPosition({0, 10, 0});
    camera->transform()->SetLocalEulerAngles({90, 0, 0});
    // The two points stand for one finger moving 100 pixels to the right. At a distance of 1 the
    // half width is 2, so the step is 100/500 * 2 = 0.4 units, to the left because the depth is
    // negative.
    const Vector3 a = camera->ScreenToWorldPoint({500, 250, -1});
    const Vector3 b = camera->ScreenToWorldPoint({600, 250, -1});
    EXPECT_NEAR(a.y, 11, 1e-4) << "one unit behind, above the camera";
    EXPECT_LT(b.x - a.x, 0);
    // Both points lie in a plane at right angles to the view, so looking straight down the pan
    // never changes the height.
    EXPECT_NEAR(b.y - a.y, 0, 1e-5);
    const Vector3 ahead = camera->ScreenToWorldPoint({600, 250, 1});
    // One unit ahead the step has the same length and the opposite sign.
    EXPECT_NEAR(ahead.x - camera->ScreenToWorldPoint({500, 250, 1}).x, a.x - b.x, 1e-4);
}

TEST_F(WorldCamera, RaysStartOnTheNearPlaneAndPassThroughTheScreenPoint) {
    camera->transform()->SetLocalPosition({0, 10, 0});
    camera->transform()->SetLocalEulerAngles({90, 0, 0});  // looking down
    // The near plane is 0.3 away, so origins are at 10 - 0.3 = 9.7. In perspective the upper right
    // corner starts at half width 0.6 and half height 0.3, and spreads to (20, 10) on the ground.
    // In orthographic mode, with size 5, rays run parallel, so origin and hit share x and z. The
    // third row has a z of 99 to show that the depth passed in is ignored.
    struct Case {
        bool orthographic;
        Vector3 screen;
        Vector3 origin;
        Vector3 groundHit;  // where the ray meets y = 0
    } cases[] = {
        {false, {500, 250, 0}, {0, 9.7f, 0}, {0, 0, 0}},
        // 90 degrees: at the ground (depth 10) the screen spans x -20..20 and z -10..10.
        {false, {1000, 500, 0}, {0.6f, 9.7f, 0.3f}, {20, 0, 10}},
        {false, {250, 125, 99}, {-0.3f, 9.7f, -0.15f}, {-10, 0, -5}},
        {true, {500, 250, 0}, {0, 9.7f, 0}, {0, 0, 0}},
        {true, {1000, 0, 0}, {10, 9.7f, -5}, {10, 0, -5}},
    };
    for (const Case& c : cases) {
        camera->orthographic = c.orthographic;
        camera->orthographicSize = 5;
        const engine::Ray ray = camera->ScreenPointToRay(c.screen);
        EXPECT_NEAR((ray.origin - c.origin).Magnitude(), 0, 1e-4) << c.orthographic << " " << c.screen.x;
        EXPECT_NEAR(ray.direction.Magnitude(), 1, 1e-5);
        // The next line divides by this component, and a ray that does not point down would never
        // meet the ground, so the test stops here.
        ASSERT_LT(ray.direction.y, 0);
        // The direction has length 1, so this quotient is the distance along the ray at which y
        // reaches 0.
        const Vector3 ground = ray.GetPoint(-ray.origin.y / ray.direction.y);
        EXPECT_NEAR((ground - c.groundHit).Magnitude(), 0, 1e-3) << c.orthographic << " " << c.screen.x;
    }
    // The ray through the screen's centre is the camera's forward axis.
    camera->orthographic = false;
    camera->transform()->SetLocalEulerAngles({20, 45, 0});
    const engine::Ray centre = camera->ScreenPointToRay({500, 250, 0});
    // Turning the unit forward vector by the camera's rotation gives the expected direction
    // without going through the projection.
    const Vector3 forward = camera->transform()->rotation() * Vector3::forward;
    EXPECT_NEAR((centre.direction - forward).Magnitude(), 0, 1e-5);
}

TEST_F(WorldCamera, PointerUnitsBecomeRenderPixelsWhenTheGameRendersSmaller) {
    // Pointer positions are measured in canvas units. Making the canvas as large as the render
    // size gives a factor of 1 to start from.
    engine::Canvas::SetScreenSize({1000, 500});
    const engine::Vector2 same = Camera::PointerToScreen({250, 100});
    EXPECT_FLOAT_EQ(same.x, 250);
    EXPECT_FLOAT_EQ(same.y, 100);
    Screen::SetResolution(600, 300, true);  // 60 percent
    // The factor is render size over canvas size, 600 / 1000, so 250 becomes 150 and 100 becomes
    // 60. ScreenToPointer has to undo exactly this.
    const engine::Vector2 pixels = Camera::PointerToScreen({250, 100});
    EXPECT_FLOAT_EQ(pixels.x, 150);
    EXPECT_FLOAT_EQ(pixels.y, 60);
    const engine::Vector2 back = Camera::ScreenToPointer(pixels);
    EXPECT_FLOAT_EQ(back.x, 250);
    EXPECT_FLOAT_EQ(back.y, 100);
    // The same pointer position gives the same ray at any render size.
    Screen::SetResolution(1000, 500, true);
    // The point keeps its relative place, a quarter across and a fifth up, and both sizes have the
    // same shape, so the directions agree.
    const engine::Ray full = camera->ScreenPointToRay(Camera::PointerToScreen({250, 100}));
    Screen::SetResolution(600, 300, true);
    const engine::Ray reduced = camera->ScreenPointToRay(Camera::PointerToScreen({250, 100}));
    EXPECT_NEAR((full.direction - reduced.direction).Magnitude(), 0, 1e-5);
}

// The pointer axes read what the frame's input step applied.
class PointerAxes : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::Reset();
        engine::Input::Reset();
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::Application::Reset();
    }
    // Axis values belong to a single frame: a further call with nothing injected brings them back
    // to 0.
    static void Frame() { engine::Application::Frame(1.0 / 60); }
};

TEST_F(PointerAxes, FollowTouchZeroOrElseTheMouseAndTheWheelInTenthsOfAUnit) {
    using engine::Input;
    using engine::TouchPhase;
    using engine::Vector2;
    // The steps depend on their order, since each movement is measured from where the step before
    // left the pointer. Ten units count as 1: from (100, 100) to (130, 80) gives 3 and -2. Adding
    // or moving a step changes what the following ones expect.
    struct Step {
        const char* what;
        std::function<void()> inject;
        float x, y, wheel;
    } steps[] = {
        {"first mouse position: no movement", [] { Input::InjectMouseMove({100, 100}); }, 0, 0, 0},
        {"mouse moves", [] { Input::InjectMouseMove({130, 80}); }, 3, -2, 0},
        {"two moves in a frame add up", [] { Input::InjectMouseMove({140, 80}); Input::InjectMouseMove({150, 90}); }, 2, 1, 0},
        {"nothing this frame", [] {}, 0, 0, 0},
        {"a button press at a new place moves it", [] { Input::InjectMouseButton(0, true, {160, 90}); }, 1, 0, 0},
        {"wheel", [] { Input::InjectMouseWheel({0, 3}); }, 0, 0, 0.3f},
        {"wheel down, twice", [] { Input::InjectMouseWheel({0, -1}); Input::InjectMouseWheel({0, -1}); }, 0, 0, -0.2f},
        {"a finger lands: no movement yet", [] { Input::InjectTouch(0, TouchPhase::Began, {500, 500}); }, 0, 0, 0},
        {"the finger moves; the mouse is not read while it is down",
         [] {
             // Measured from the landing point (500, 500), the finger gives -20 and 40, so -2 and
             // 4. The mouse jump in the same frame must leave no trace.
             Input::InjectTouch(0, TouchPhase::Moved, {480, 540});
             Input::InjectMouseMove({900, 900});
         },
         -2, 4, 0},
        {"a second finger does not count", [] { Input::InjectTouch(1, TouchPhase::Began, {10, 10}); Input::InjectTouch(1, TouchPhase::Moved, {90, 10}); }, 0, 0, 0},
        {"lifted with a last move", [] { Input::InjectTouch(0, TouchPhase::Ended, {490, 540}); }, 1, 0, 0},
    };
    for (const Step& step : steps) {
        // The injection has to come before the frame, which is what applies it to the axes.
        step.inject();
        Frame();
        EXPECT_NEAR(Input::GetAxis("Mouse X"), step.x, 1e-5) << step.what;
        EXPECT_NEAR(Input::GetAxis("Mouse Y"), step.y, 1e-5) << step.what;
        EXPECT_NEAR(Input::GetAxis("Mouse ScrollWheel"), step.wheel, 1e-5) << step.what;
    }
}

TEST_F(PointerAxes, ThePointerIsWhereTheFirstFingerIs) {
    using engine::Input;
    using engine::TouchPhase;
    // The mouse and two fingers arrive in one frame, and the position has to come from finger 0.
    Input::InjectMouseMove({10, 10});
    Input::InjectTouch(0, TouchPhase::Began, {300, 200});
    Input::InjectTouch(1, TouchPhase::Began, {700, 100});
    Frame();
    EXPECT_EQ(Input::mousePosition(), engine::Vector2(300, 200));
    EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "no button goes with it";
    Input::InjectTouch(1, TouchPhase::Moved, {650, 100});
    // The place where the finger lifts still counts for this frame, even though the other finger
    // moved in the same one.
    Input::InjectTouch(0, TouchPhase::Ended, {320, 200});
    Frame();
    EXPECT_EQ(Input::mousePosition(), engine::Vector2(320, 200)) << "the second finger does not move it";
    // An empty frame passes with finger 0 already up, so the next move of finger 1 is read with no
    // other finger down.
    Frame();
    Input::InjectTouch(1, TouchPhase::Moved, {600, 120});  // now the first finger down
    Frame();
    EXPECT_EQ(Input::mousePosition(), engine::Vector2(600, 120));
}

TEST_F(PointerAxes, AnUnknownAxisReadsZero) {
    // Two moves are needed, because the first only sets the starting place. The second gives 49 /
    // 10 = 4.9, so there was movement to report and the zeros come from the names alone.
    engine::Input::InjectMouseMove({1, 1});
    engine::Input::InjectMouseMove({50, 1});
    Frame();
    EXPECT_EQ(engine::Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(engine::Input::GetAxis("mouse x"), 0.0f) << "names are exact";
    EXPECT_NEAR(engine::Input::GetAxis("Mouse X"), 4.9f, 1e-5);
}

}  // namespace
