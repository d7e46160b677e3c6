// The world camera's input: the pan and its speed by zoom, the pan limits, the first zoom after the
// zero start and after an area move, a pinch that goes on as a pan with the remaining finger, the
// wheel, orbit mode, and which taps reach an animal.
#include <gtest/gtest.h>

#include <cmath>

#include "activities/festival/ModNewYear.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIScript.h"
#include "foundation/ui/ModMenu.h"
#include "foundation/ui/tweeners/TweenScale.h"
#include "park/camera_fixture.h"
#include "support/GameTest.h"
#include "support/SavedGame.h"
#include "world/camera/FocusAnimal.h"
#include "world/scene/UIHUD.h"

namespace {

using camera_test::CameraRig;
using engine::GameObject;
using engine::Input;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

// Feeds touches, mouse events and wheel steps to the camera controller and checks the resulting
// position, field of view and taps. Most tests use the bare rig, where input is injected, a frame
// is run and the camera is read back; the later fixtures add an orbit pivot, a menu for the focus
// marker or the whole booted park. Zooming works in two stages: input moves the target
// fieldChange, then the camera's field of view covers a fifth of the gap. Panning depends on the
// current pose and field of view, so tests set these before they inject anything.
class CameraInput : public CameraRig {
protected:
    // The world delta the pan reads for a finger move from `from` by `by` (points at depth -1).
    Vector3 WorldDelta(Vector2 from, Vector2 by) const {
        const Vector2 a = engine::Camera::PointerToScreen(from);
        const Vector2 b = engine::Camera::PointerToScreen(from + by);
        // At depth -1 the points lie behind the camera, which mirrors the move: a finger going
        // right gives a negative x. That is why the pan can add this delta as it is and still
        // carry the camera against the finger.
        return camera->ScreenToWorldPoint({b.x, b.y, -1}) - camera->ScreenToWorldPoint({a.x, a.y, -1});
    }
};

TEST_F(CameraInput, PanSpeedGrowsAsTheViewNarrowsAndDoublesForADeltaWithHeight) {
    // The factor is 50 divided by the field of view, but at least 1, and twice that for a delta
    // with height. At 20 degrees this gives 2.5 sideways and 5 upwards; at 80 degrees 50 / 80
    // would be 0.625, so 1 applies.
    const struct {
        float fieldOfView;
        Vector2 by;  // sideways: a level world delta; upwards: one with height
        float factor;
    } cases[] = {
        {20, {40, 0}, 2.5f}, {30, {40, 0}, 50.0f / 30.0f}, {50, {40, 0}, 1.0f}, {80, {40, 0}, 1.0f},
        {20, {0, 40}, 5.0f}, {50, {0, 40}, 2.0f},          {80, {0, 40}, 2.0f},
    };
    const Vector2 from{540, 900};
    for (const auto& c : cases) {
        camera->transform()->SetPosition(kStart);
        camera->SetFieldOfView(c.fieldOfView);
        // Taken before the drag, because the delta depends on the pose and field of view that the
        // pan will start from.
        const Vector3 d = WorldDelta(from, c.by);
        Drag(from, c.by);
        Lift(0, from + c.by);
        const Vector3 moved = CameraPos() - kStart;
        // The height stays put even when the delta has a y part; that part affects the speed but
        // not the direction.
        EXPECT_FLOAT_EQ(moved.y, 0.0f) << c.fieldOfView;
        if (c.by.x != 0) {
            EXPECT_EQ(d.y, 0.0f);
            // The pan is the delta times the camera's height times the factor, so dividing by the
            // delta and the height of 60 leaves the factor.
            EXPECT_NEAR(moved.x / (d.x * kStart.y), c.factor, 1e-3) << c.fieldOfView;
            // The park follows the finger: the camera goes the other way.
            EXPECT_LT(moved.x, 0.0f);
        } else {
            EXPECT_NE(d.y, 0.0f);
            EXPECT_NEAR(moved.z / (d.z * kStart.y), c.factor, 1e-3) << c.fieldOfView;
            EXPECT_LT(moved.z, 0.0f);
        }
    }
}

TEST_F(CameraInput, PanningNeverLeavesTheLimitsNorChangesTheHeight) {
    const Vector2 moves[] = {{600, 0}, {-600, 0}, {0, 900}, {0, -900}, {500, 800}};
    for (const Vector2& by : moves) {
        // The camera isn't put back between drags, so the later ones start near or at a limit,
        // where an overshoot would show.
        for (int i = 0; i < 6; ++i) {
            Drag({540, 960}, by, 3);
            Lift(0, Vector2{540, 960} + by);
            const Vector3 p = CameraPos();
            EXPECT_GE(p.x, -100.0f);
            EXPECT_LE(p.x, 100.0f);
            EXPECT_GE(p.z, -100.0f);
            EXPECT_LE(p.z, 100.0f);
            EXPECT_FLOAT_EQ(p.y, kStart.y);
        }
    }
    // The limit is reached and held.
    for (int i = 0; i < 12; ++i) {
        // Dragging left carries the camera right, toward x = 100. Each round lifts at 540 - 900 =
        // -360 and starts afresh.
        Drag({540, 960}, {-900, 0}, 3);
        Lift(0, {-360, 960});
    }
    EXPECT_FLOAT_EQ(CameraPos().x, 100.0f);
}

TEST_F(CameraInput, TheFirstZoomStartsFromTheLowerBound) {
    const struct {
        float fieldOfView;   // before the first zoom
        float fieldChange;   // the zoom target then (0 at start, 20 or 30 after an area move)
        float spread;
    } cases[] = {{60, 0, 30}, {60, 0, -30}, {20, 20, 30}, {30, 30, -30}};
    for (const auto& c : cases) {
        camera->SetFieldOfView(c.fieldOfView);
        controller->fieldChange = c.fieldChange;
        Pinch(c.spread);
        // A target below 50 is lifted to 50 whichever way the fingers move. From 30, closing in by
        // 30 units would add only half a degree, and 30.5 is still under the bound.
        EXPECT_FLOAT_EQ(controller->fieldChange, 50.0f) << c.fieldOfView << " " << c.spread;
        // A fifth of the gap in one frame: 60 goes to 58, while 20 goes to 26, so the view widens
        // although the fingers spread.
        EXPECT_NEAR(camera->fieldOfView(), c.fieldOfView + (50.0f - c.fieldOfView) * 0.2f, 1e-4);
        // Both fingers must be up before the next case, or its pinch wouldn't begin with a single
        // finger.
        Lift(0, {0, 0});
        Lift(1, {0, 0});
    }
}

TEST_F(CameraInput, SpreadingZoomsInWithinTheBoundsAndPinchingOut) {
    camera->SetFieldOfView(65);
    controller->fieldChange = 65;
    Pinch(300);  // 300 units in 1/60 s: 5 degrees down
    EXPECT_NEAR(controller->fieldChange, 60.0f, 1e-3);
    // The view covers a fifth of the way from 65 to 60 in this frame, which makes 64.
    EXPECT_NEAR(camera->fieldOfView(), 64.0f, 1e-3);
    Lift(1, {0, 0});
    Lift(0, {0, 0});
    // Fingers closing in zoom out, up to the upper bound.
    controller->scaleFactor = 10;
    // The fingers start 280 units apart, so closing by 270 leaves 10 and they don't cross. With
    // the factor at 10 the step is 270 * 10 / 60 = 45 degrees, and 60 + 45 is cut to 80.
    Pinch(-270);
    EXPECT_FLOAT_EQ(controller->fieldChange, 80.0f);
}

TEST_F(CameraInput, LiftingTheFirstFingerOfAPinchGoesOnAsAPanWithoutAJump) {
    camera->SetFieldOfView(50);
    controller->fieldChange = 50;
    // A zero factor keeps the pinch from changing the zoom, which would change the pan speed and
    // spoil the comparison.
    controller->scaleFactor = 0;
    // The reference: one finger moving by (30, 0).
    Drag({680, 900}, {30, 0});
    const Vector3 reference = CameraPos() - kStart;
    Lift(0, {710, 900});
    camera->transform()->SetPosition(kStart);

    Pinch(40);  // finger 1 now at (700, 900)
    // The pan has to go on from finger 1's own place at 700. Measured from finger 0's place at
    // 380, the next move would count as 350 units instead of 30.
    Lift(0, {380, 900});
    Touch(1, TouchPhase::Moved, {730, 900});
    Frame();
    const Vector3 moved = CameraPos() - kStart;
    // The reference drag began at 680 and this one at 700, but equal pointer moves at one depth
    // give equal world deltas, so the two can be compared.
    EXPECT_NEAR(moved.x, reference.x, 1e-3);
    EXPECT_NEAR(moved.z, reference.z, 1e-3);
}

TEST_F(CameraInput, SwitchedOffItIgnoresThePlayerButAMoveGoesOn) {
    int done = 0;
    controller->MoveToArea(Vector3(0, 0, 20), [&done] { ++done; }, 20);
    // Switched off before the first frame of the move, so the whole move runs without the player's
    // input being read.
    controller->SetEnabled(false);
    Frames(110);
    // The callback runs once, even though frames go on after the arrival.
    EXPECT_EQ(done, 1);
    // The vector passed to MoveToArea is an offset from where the camera stood, not a place in the
    // world.
    EXPECT_EQ(CameraPos(), kStart + Vector3(0, 0, 20));
    Drag({540, 900}, {100, 100});
    EXPECT_EQ(CameraPos(), kStart + Vector3(0, 0, 20));
}

TEST_F(CameraInput, TheWheelZoomsOnlyWithTheMouseOnAndOnlyOnAChangeOfValue) {
    camera->SetFieldOfView(70);
    controller->fieldChange = 70;
    Input::InjectMouseWheel({0, 20});  // axis 2
    Frame();
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 70.0f);

    controller->useMouse = true;
    Input::InjectMouseWheel({0, 20});
    Frame();
    // An axis of 2 takes the target from 70 to 68, and the view follows by a fifth of the gap to
    // 69.6.
    EXPECT_FLOAT_EQ(controller->fieldChange, 68.0f);
    EXPECT_NEAR(camera->fieldOfView(), 70.0f + (68.0f - 70.0f) * 0.2f, 1e-4);
    // The same value again is no new step.
    const float fov = camera->fieldOfView();
    Input::InjectMouseWheel({0, 20});
    Frame();
    EXPECT_FLOAT_EQ(controller->fieldChange, 68.0f);
    // Without a new wheel value the view doesn't even ease on toward the target of 68.
    EXPECT_FLOAT_EQ(camera->fieldOfView(), fov);
}

TEST_F(CameraInput, TheMouseDragPansOnlyWithTheMouseOn) {
    Input::InjectMouseButton(0, true, {540, 900});
    Frame();
    Input::InjectMouseMove({600, 900});
    Frame();
    EXPECT_FLOAT_EQ(CameraPos().x, kStart.x);
    // The button is released before the mouse is switched on, so the second part starts with a
    // press of its own.
    Input::InjectMouseButton(0, false, {600, 900});
    Frame();

    controller->useMouse = true;
    Input::InjectMouseButton(0, true, {540, 900});
    Frame();
    Input::InjectMouseMove({600, 900});
    Frame();
    EXPECT_LT(CameraPos().x, kStart.x);
}

class CameraOrbit : public CameraRig {
protected:
    void SetUp() override {
        // The base comes first: it resets the engine and creates the controller that gets its
        // target below.
        CameraRig::SetUp();
        hud = GameObject::Create("UIHUD");
        hud->AddComponent<UIHUD>();
        pivot = GameObject::Create("Pivot");
        controller->target = pivot;
    }
    GameObject* hud = nullptr;
    GameObject* pivot = nullptr;
};

TEST_F(CameraOrbit, OrbitModeStartsAtYaw1261AndKeepsThePitchInItsLimits) {
    controller->SetCameraMode(true);
    // 1261 is three full turns and 181 degrees, so it points the same way as 181. Later checks
    // rely on the yaw being kept as a running sum.
    EXPECT_FLOAT_EQ(controller->x, 1261.0f);
    EXPECT_FLOAT_EQ(controller->y, 20.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 80.0f);
    EXPECT_FALSE(hud->activeSelf());

    // Dragging up and down far: the pitch stays within [0, 30]; the yaw is never wrapped.
    Drag({540, 900}, {300, 2000}, 10);
    // Pointer y grows upwards, so dragging up lowers the pitch until it stops at 0, and the drag
    // down below stops it at 30.
    EXPECT_FLOAT_EQ(controller->y, 0.0f);
    EXPECT_GT(controller->x, 1261.0f);
    Lift(0, {840, 2900});
    Drag({540, 2900}, {0, -3000}, 10);
    EXPECT_FLOAT_EQ(controller->y, 30.0f);
    Lift(0, {540, -100});

    // The camera glides toward the orbit pose around the pivot.
    Frames(300);
    const engine::Quaternion r = engine::Quaternion::Euler(controller->y, controller->x, 0);
    // The goal lies straight behind the orbit rotation, at the set distance from the pivot.
    const Vector3 goal = pivot->transform()->position() + r * Vector3(0, 0, -controller->distance);
    // Gliding closes the gap bit by bit, so after five seconds the camera is near the goal but
    // needn't be exactly on it.
    EXPECT_LT((CameraPos() - goal).Magnitude(), 0.5f);
}

TEST_F(CameraOrbit, LeavingOrbitModeShowsTheOverlayAndEasesBackPastTheZoomMaximum) {
    controller->SetCameraMode(true);
    Frames(30);
    controller->SetCameraMode(false);
    EXPECT_TRUE(hud->activeSelf());
    // The lock keeps the player's input away while the camera eases back; it is released within
    // the 95 frames that follow, about 1.6 seconds.
    EXPECT_TRUE(controller->cameraLocked);
    Frames(95);
    EXPECT_FALSE(controller->cameraLocked);
    // The way back ends above 85 degrees, outside the zoom's upper bound of 80, and nothing
    // corrects that until the player zooms.
    EXPECT_GT(camera->fieldOfView(), 85.0f);
    // The next zoom input takes the target back into the zoom range.
    Pinch(10);
    EXPECT_GE(controller->fieldChange, 50.0f);
    EXPECT_LE(controller->fieldChange, 80.0f);
    // The view still starts above the range and eases down, so this only rules out that the pinch
    // widened it further.
    EXPECT_LT(camera->fieldOfView(), 85.0f + 0.1f);
}

TEST_F(CameraOrbit, ATappedAnimalBecomesThePivotItFollows) {
    GameObject* animal = MakeAnimal("Animal_1", {10, 0, 30});
    controller->SetCameraMode(true);
    // Orbit mode has its own pose for the camera. Putting it back must come before PointerAt,
    // which projects through the camera as it stands.
    camera->transform()->SetPosition(kStart);
    camera->transform()->SetLocalEulerAngles({45, 0, 0});
    Click(PointerAt(animal->transform()->position()));
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_TRUE(controller->followAnimal);
    animal->transform()->SetPosition({12, 0, 33});
    // The pivot takes over the animal's position during the frame, so the check needs one to pass.
    Frame();
    EXPECT_FLOAT_EQ(pivot->transform()->position().x, 12.0f);
    EXPECT_FLOAT_EQ(pivot->transform()->position().z, 33.0f);
    controller->SetCameraMode(false);
    animal->transform()->SetPosition({20, 0, 40});
    Frames(2);
    // Outside orbit mode the pivot stays where it last was, although the animal has walked on to x
    // = 20.
    EXPECT_FLOAT_EQ(pivot->transform()->position().x, 12.0f);
}

class CameraTaps : public CameraRig {};

TEST_F(CameraTaps, OnlyAnAnimalOnTheAnimalLayerWithinReachTakesTheTap) {
    GameObject* near = MakeAnimal("Animal_1", {0, 0, 10});
    EXPECT_EQ(engine::LayerMask::NameToLayer("Animal"), 8);
    // A finger tap and a mouse click reach the animal, once each, never asking for love.
    Touch(0, TouchPhase::Began, PointerAt(near->transform()->position()));
    Frame();
    Lift(0, PointerAt(near->transform()->position()));
    Click(PointerAt(near->transform()->position()));
    EXPECT_EQ(taps, (std::vector<std::string>{"Animal_1-", "Animal_1-"}));

    // A wall on the default layer in front of the animal does not stop the ray.
    GameObject* wall = GameObject::Create("Wall");
    // Halfway along the line of sight the wall would block a ray that took in all layers.
    wall->transform()->SetPosition(Vector3::Lerp(CameraPos(), near->transform()->position(), 0.5f));
    wall->AddComponent<engine::BoxCollider>()->size = {20, 20, 1};
    taps.clear();
    Click(PointerAt(near->transform()->position()));
    EXPECT_EQ(taps.size(), 1u);

    // The same animal on the default layer, and one beyond the ray's 1000 units, take nothing.
    GameObject* other = MakeAnimal("Animal_2", {40, 0, 10}, "Default");
    const Vector3 dir = (Vector3(-40, 0, 10) - CameraPos()).Normalized();
    // The sphere has a radius of 3, so its near side is about 1007 units away and still out of
    // reach. The direction leads away from the other animals, which could otherwise take the tap.
    GameObject* far = MakeAnimal("Animal_3", CameraPos() + dir * 1010.0f);
    taps.clear();
    Click(PointerAt(other->transform()->position()));
    Click(PointerAt(far->transform()->position()));
    EXPECT_TRUE(taps.empty());
    // An object on the layer that carries no animal behaviour takes nothing either.
    animals.clear();
    Click(PointerAt(near->transform()->position()));
    EXPECT_TRUE(taps.empty());
}

TEST_F(CameraTaps, ATapOnAnAnimalStartsNoPanButAMissDoes) {
    GameObject* animal = MakeAnimal("Animal_1", {0, 0, 10});
    const Vector2 at = PointerAt(animal->transform()->position());
    Touch(0, TouchPhase::Began, at);
    Frame();
    // The touch is remembered even when an animal takes it, so a later move would be measured from
    // here and not from an old place.
    EXPECT_EQ(controller->lastSingleTouchPosition, at);
    EXPECT_EQ(CameraPos(), kStart);
    Lift(0, at);
    // A miss pans in the same frame as usual (a begun touch sets the pan's start).
    Touch(0, TouchPhase::Began, {100, 100});
    Frame();
    EXPECT_EQ(controller->lastSingleTouchPosition, Vector2(100, 100));
    // Still the one tap from the first touch; the miss added none.
    EXPECT_EQ(taps.size(), 1u);
}

TEST_F(CameraTaps, IgnoredWhileLockedFishingOrOverTheInterface) {
    GameObject* animal = MakeAnimal("Animal_1", {0, 0, 10});
    // Computed once for all cases, which works as long as no case leaves the camera moved.
    const Vector2 at = PointerAt(animal->transform()->position());

    GameObject* fishing = GameObject::Create("FishCamera");
    fishing->transform()->SetPosition(kStart);
    fishing->transform()->SetLocalEulerAngles({45, 0, 0});
    auto* fishCamera = fishing->AddComponent<engine::Camera>();
    // Pose and field of view match the world camera, so a tap through the fishing camera would be
    // aimed at the animal as well. What stops it has to be the fishing state.
    fishCamera->SetFieldOfView(camera->fieldOfView());

    engine::GameObject* ui = engine::GameObject::Create<engine::RectTransform>("Board");
    ui->AddComponent<engine::Canvas>();
    engine::GameObject* button = engine::GameObject::Create<engine::RectTransform>("Button", ui->transform());
    auto* rect = static_cast<engine::RectTransform*>(button->transform());
    rect->SetSizeDelta({200, 200});
    // The image gives the button something the pointer can hit; an empty rectangle would let the
    // tap through.
    button->AddComponent<engine::Image>();
    ui->SetActive(false);

    const struct {
        const char* why;
        std::function<void()> on, off;
    } cases[] = {
        {"locked", [&] { controller->cameraLocked = true; }, [&] { controller->cameraLocked = false; }},
        {"switched off", [&] { controller->SetEnabled(false); }, [&] { controller->SetEnabled(true); }},
        {"fishing", [&] { controller->GotoFishState(fishCamera); }, [&] { controller->ReturnFromFishState(); }},
        {"interface",
         [&] {
             ui->SetActive(true);
             // The button is 200 units wide and high, so placed here it covers the pointer.
             rect->SetPosition({at.x, at.y, 0});
         },
         [&] { ui->SetActive(false); }},
    };
    for (const auto& c : cases) {
        c.on();
        Click(at);
        Touch(0, TouchPhase::Began, at);
        Frame();
        Lift(0, at);
        EXPECT_TRUE(taps.empty()) << c.why;
        c.off();
        // The same click works again after the undo step, which proves that the case blocked it
        // and not a bad aim.
        Click(at);
        EXPECT_EQ(taps.size(), 1u) << c.why;
        taps.clear();
    }
}

}  // namespace

namespace {

// The park's own camera behind the main board.
class CameraInThePark : public testing_support::GameTest {};

TEST_F(CameraInThePark, AWheelNotchIsAVisibleStepOfTheShippedRigAndThePinchKeepsItsStep) {
    testing_support::SavedGame(dataDir()).GuideDone(true);
    BootToBoard();
    CameraController* controller = CameraController::Ins();
    ASSERT_TRUE(controller && controller->Camera());
    Frames(120);
    ASSERT_FALSE(controller->cameraLocked);
    ASSERT_TRUE(controller->useMouse);
    EXPECT_FLOAT_EQ(controller->scaleFactor, 1.0f) << "the pinch's step per pixel stays as it was";
    // 70 lies far enough from both 50 and 80 that a step of up to 10 degrees isn't cut by a bound.
    controller->Camera()->SetFieldOfView(70);
    controller->fieldChange = 70;
    // One notch over open ground: an axis of a tenth.
    Input::InjectMouseMove({440, 1300});
    Input::InjectMouseWheel({0, 1});
    Frames(1);
    // With the axis at 0.1 and the pinch factor at 1, the wheel has a factor of its own; the range
    // below allows 20 to 100 for it. Raising scaleFactor instead would speed up the pinch too.
    const float step = 0.1f * controller->scaleFactor * controller->wheelFactor;
    EXPECT_GE(step, 2.0f) << "a notch moves the zoom by a few degrees";
    EXPECT_LE(step, 10.0f) << "and stays well inside the zoom's 30 degrees";
    EXPECT_FLOAT_EQ(controller->fieldChange, 70.0f - step);
    EXPECT_NEAR(controller->Camera()->fieldOfView(), 70.0f - step * 0.2f, 1e-3);
}

TEST_F(CameraInThePark, AFingerDragsTheParkBesideTheBoardButNotOnItsButtons) {
    testing_support::SavedGame(dataDir()).GuideDone(true);
    BootToBoard();
    CameraController* controller = CameraController::Ins();
    ASSERT_TRUE(controller && controller->Camera());
    engine::Transform* camera = controller->Camera()->transform();
    Frames(120);  // any start-up move is over
    ASSERT_FALSE(controller->cameraLocked);

    const Vector3 before = camera->position();
    // Open ground above the unlock button.
    Input::InjectTouch(0, TouchPhase::Began, {440, 1300});
    Frames(1);
    Input::InjectTouch(0, TouchPhase::Moved, {540, 1300});
    Frames(1);
    Input::InjectTouch(0, TouchPhase::Ended, {540, 1300});
    Frames(1);
    // The finger went right, so the camera goes left.
    EXPECT_LT(camera->position().x, before.x);
    EXPECT_FLOAT_EQ(camera->position().y, before.y);

    // A press that starts on a button of the board does not move the park.
    engine::GameObject* button = engine::UIScript::FindNode("MainBoard/Tab/SimpleLandItem");
    ASSERT_NE(button, nullptr);
    const Vector3 at = button->transform()->position();
    // Read again after the first drag, which has already moved the camera.
    const Vector3 still = camera->position();
    Input::InjectTouch(0, TouchPhase::Began, {at.x, at.y});
    Frames(1);
    // The same 100 units to the right that moved the park above, so the place where the press
    // began is the difference.
    Input::InjectTouch(0, TouchPhase::Moved, {at.x + 100, at.y});
    Frames(1);
    Input::InjectTouch(0, TouchPhase::Ended, {at.x + 100, at.y});
    Frames(1);
    EXPECT_EQ(camera->position(), still);
}

}  // namespace

namespace {

class FocusMarker : public CameraRig {
protected:
    void SetUp() override {
        CameraRig::SetUp();
        menu = engine::GameObject::Create<engine::RectTransform>("ModMenu");
        menu->AddComponent<engine::Canvas>();
        menu->AddComponent<UI::ModMenu>();
        // Set after the base SetUp, which resets the hooks and would wipe it. The two heights
        // differ so that a marker still using the first animal's height would show.
        CameraHooks::ModelHeight = [](GameObject* a) { return a->name() == "Tall" ? 40.0f : 10.0f; };
    }
    GameObject* menu = nullptr;
};

TEST_F(FocusMarker, OneMarkerUnderTheDialogStackFollowsTheAnimalAboveItsModel) {
    GameObject* first = MakeAnimal("Short", {0, 0, 10});
    GameObject* second = MakeAnimal("Tall", {20, 0, 30});
    FocusAnimal::Show(first);
    FocusAnimal* marker = FocusAnimal::Ins();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->transform()->parent(), menu->transform());
    ASSERT_TRUE(marker->_tween);
    Frame();
    // The model's height is added to the projected point in interface units, so the gap doesn't
    // shrink with distance.
    EXPECT_EQ(marker->transform()->position(), CameraController::ToUIPosition(first) + Vector3(0, 10, 0));
    first->transform()->SetPosition({5, 0, 15});
    Frame();
    EXPECT_EQ(marker->transform()->position(), CameraController::ToUIPosition(first) + Vector3(0, 10, 0));

    // Another animal takes the same marker, which pops in again.
    Frames(60);
    // Sixty frames let the pop-in finish at 1; only then does a factor below 1 show that it has
    // started again.
    EXPECT_FLOAT_EQ(marker->_tween->tweenFactor(), 1.0f);
    FocusAnimal::Show(second);
    EXPECT_EQ(FocusAnimal::Ins(), marker);
    EXPECT_LT(marker->_tween->tweenFactor(), 1.0f);
    Frame();
    EXPECT_EQ(marker->transform()->position(), CameraController::ToUIPosition(second) + Vector3(0, 40, 0));

    FocusAnimal::Hide();
    // The marker is gone only after a frame, for the instance and for the menu's list of children.
    Frame();
    EXPECT_EQ(FocusAnimal::Ins(), nullptr);
    EXPECT_EQ(menu->transform()->childCount(), 0u);
    FocusAnimal::Hide();  // nothing to hide
}

}  // namespace

namespace {

// The park's animals take taps through the camera.
class CameraTapsInThePark : public testing_support::GameTest {
protected:
    void TearDown() override {
        // The test's hook refers to a local vector. If an assertion ends the test early, the line
        // that restores the hook is skipped, so it is cleared here before the game is torn down.
        CameraHooks::InteractWithPlayer = nullptr;
        testing_support::GameTest::TearDown();
    }
};

TEST_F(CameraTapsInThePark, ATapOnAnAnimalReachesItThroughItsCollider) {
    testing_support::SavedGame(dataDir()).GuideDone().LandAnimals(0, 1001, 2).Commit();
    // The festival off, so its world buttons never stand over the animal.
    BootToBoard([] { UI::ModNewYear::Ins()->isOpenNewYear = false; });
    Frames(30);
    ASSERT_TRUE(engine::UIScript::FindNode("Animal_1"));
    // The game's own reaction is kept and called from the recorder, so the tap still takes its
    // full course.
    const auto react = CameraHooks::InteractWithPlayer;
    ASSERT_TRUE(react) << "the animals connect their tap reaction";
    std::vector<std::string> tapped;
    CameraHooks::InteractWithPlayer = [&tapped, react](GameObject* animal, bool isGetLove) {
        tapped.push_back(animal->name() + (isGetLove ? "+" : "-"));
        react(animal, isGetLove);
    };
    const engine::TapResult tap = engine::UIScript::Tap("Animal_1");
    ASSERT_TRUE(tap.clicked) << tap.ToString();
    // The tap is injected input; the camera picks it up and calls the hook by the end of this
    // frame.
    Frames(1);
    // The minus stands for isGetLove being false: a tap through the camera doesn't ask for love.
    EXPECT_EQ(tapped, std::vector<std::string>{"Animal_1-"});
    CameraHooks::InteractWithPlayer = react;
}

}  // namespace
