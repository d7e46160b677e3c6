// The world camera's scripted moves: the area moves (their end, lock and callbacks, replaced and
// stopped moves, the object-list form with and without children), the return to the start pose,
// the zoom-out and field-of-view eases, the close-ups on an animal with the follow and its turns,
// the outing placement pose, and the fishing hand-over.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/data/GlobalData.h"
#include "park/camera_fixture.h"

namespace {

using camera_test::CameraRig;
using engine::GameObject;
using engine::Input;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

// The tests drive a CameraController through its public calls, step the engine by frames and read
// back the camera's position, field of view, lock and callbacks. A move is started, checked at
// once for what it does synchronously, then sampled just before and just after its expected end,
// so that its duration is pinned from both sides. State is shared through the controller, the
// camera's transform and the static CameraHooks, and so the loops over cases put the pose or flags
// back before they start the next move. CameraMoves covers moves without an animal, and
// CameraCloseUps adds one.
class CameraMoves : public CameraRig {
protected:
    // The callback holds a reference to the counter, not a copy, so the counter must outlive the
    // move. Tests assert exact counts, which makes a callback that comes twice fail just like one
    // that is missing.
    std::function<void()> Count(int& n) {
        return [&n] { ++n; };
    }
};

// The end position is the asked point plus cameraFocusOffset, measured from the start pose: (10,
// 0, 20) + (1, 2, 3) gives the (11, 2, 23) checked below. Arrival, unlock and callback are
// separate moments. The camera has arrived at 1.25 s, while the lock and the callback are still
// pending at 1.68 s and settled by 1.76 s.
TEST_F(CameraMoves, APointMoveEndsAtItsFieldOfViewAndUnlocksHalfASecondLater) {
    controller->cameraFocusOffset = {1, 2, 3};
    const struct {
        int fieldOfView;
    } cases[] = {{20}, {30}, {50}};
    for (const auto& c : cases) {
        // Pose and field of view are put back for each row, since the row before left the camera
        // at its own end values.
        camera->transform()->SetPosition(kStart);
        camera->SetFieldOfView(60);
        int done = 0;
        // The time is read before the move starts, so the three checkpoints are measured from the
        // request and not from each other.
        const double start = engine::Time::time();
        controller->MoveToArea(Vector3(10, 0, 20), Count(done), c.fieldOfView);
        EXPECT_TRUE(controller->cameraLocked);
        RunUntil(start, 1.25);
        EXPECT_EQ(CameraPos(), kStart + Vector3(11, 2, 23)) << c.fieldOfView;
        EXPECT_EQ(camera->fieldOfView(), static_cast<float>(c.fieldOfView));
        // fieldChange keeps the end field of view after the move. The object-list form takes no
        // such argument, so a later move can depend on this value.
        EXPECT_EQ(controller->fieldChange, static_cast<float>(c.fieldOfView));
        RunUntil(start, 1.68);
        EXPECT_TRUE(controller->cameraLocked);
        EXPECT_EQ(done, 0);
        RunUntil(start, 1.76);
        EXPECT_FALSE(controller->cameraLocked) << c.fieldOfView;
        EXPECT_EQ(done, 1);
        // More frames pass to show that the finished move does not call back a second time.
        Frames(60);
        EXPECT_EQ(done, 1);
    }
}

// Checks the shape of the motion and not its end. With no scene curve the camera is near 30 of the
// 60 units at half time, and a curve set on the controller replaces that default.
TEST_F(CameraMoves, TheMoveFollowsTheSceneCurveAndWithoutOneEasesInAndOut) {
    int done = 0;
    controller->MoveToArea(Vector3(0, 0, 60), Count(done), 20);
    Frames(36);  // half way
    const float half = CameraPos().z - kStart.z;
    EXPECT_NEAR(half, 30.0f, 2.0f);
    // Four more frames must bring the camera further, which rules out a camera that jumped to the
    // middle and waits there.
    Frames(4);
    EXPECT_GT(CameraPos().z - kStart.z, half);

    // A curve that stays at 0 keeps the camera in place until the move's end.
    controller->cameraCurve = engine::AnimationCurve::Linear(0, 0, 1, 0);
    // The first move is still running here, and starting the next one replaces it. The camera goes
    // back to kStart first so that the distance to the goal is the full 60 units again.
    camera->transform()->SetPosition(kStart);
    controller->MoveToArea(Vector3(0, 0, 60), Count(done), 20);
    // After 60 frames the flat curve still holds the camera exactly at the start. By frame 80 the
    // move has ended and placed it on the goal, so the end position does not come from the curve's
    // last value of 0.
    Frames(60);
    EXPECT_EQ(CameraPos(), kStart);
    Frames(20);
    EXPECT_EQ(CameraPos(), kStart + Vector3(0, 0, 60));
}

// Each point move owes its opener one callback, however the move ends: by running out, by being
// replaced or by StopMoveCamera. Callers hang game steps on it, so a dropped callback would leave
// such a step undone. The lock follows another rule, as the move that runs to its end releases it
// and a stopped one does not.
TEST_F(CameraMoves, AReplacedOrStoppedPointMoveCallsItsCallbackAtOnceAndOnlyTheLastUnlocks) {
    // Two quick purchases: the first animal is placed at once, the second after its own move.
    std::vector<std::string> calls;
    controller->MoveToArea(Vector3(5, 0, 5), [&] { calls.push_back("first"); }, 20);
    Frames(20);
    controller->MoveToArea(Vector3(-5, 0, 5), [&] { calls.push_back("second"); }, 20);
    // No frame has passed since the second call, so the first callback ran inside MoveToArea
    // itself. The second must not be in the list yet.
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    // The clock starts again with the second move. At 1.6 s after it the first move's unlock time
    // has already passed, so a lock that is still held shows that the replaced move no longer
    // releases it.
    const double start = engine::Time::time();
    RunUntil(start, 1.6);
    EXPECT_TRUE(controller->cameraLocked);
    RunUntil(start, 1.8);
    EXPECT_FALSE(controller->cameraLocked);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    // The goal is taken from the start pose and not from where the first move had brought the
    // camera, so an interrupted move leaves no drift.
    EXPECT_EQ(CameraPos(), kStart + Vector3(-5, 0, 5));

    // A stop (the earning-up or naming dialog): the land still rises; the camera stays locked and
    // the shake on the camera ends.
    int rose = 0;
    controller->MoveToArea(Vector3(0, 0, 30), Count(rose), 50);
    // The stop has to come in mid-move, so that the callback is still owed and the position is
    // neither the start nor the goal.
    Frames(10);
    engine::Tweens::ShakePosition(camera->transform(), 4, 1.5f);
    // The position is read before the stop. Comparing with it 150 frames later shows that neither
    // the move nor the shake shifts the camera afterwards.
    const Vector3 stoppedAt = CameraPos();
    controller->StopMoveCamera();
    EXPECT_EQ(rose, 1);
    EXPECT_EQ(engine::Tweens::ActiveCount(camera->transform()), 0);
    // This is longer than a full move with its unlock delay, so a leftover step of the stopped
    // move would show up as a second callback, an unlock or a shift.
    Frames(150);
    EXPECT_EQ(rose, 1);
    EXPECT_TRUE(controller->cameraLocked);
    EXPECT_EQ(CameraPos(), stoppedAt);
    // A second stop has nothing to call, but still ends a shake that began after the move.
    engine::Tweens::ShakePosition(camera->transform(), 4, 1.5f);
    controller->StopMoveCamera();
    EXPECT_EQ(rose, 1);
    EXPECT_EQ(engine::Tweens::ActiveCount(camera->transform()), 0);
}

// The counterpart of the second stop above: with no point move ever started, StopMoveCamera leaves
// the shake running. Whether a stop touches the camera's tweens thus depends on there having been
// a point move, not on one being active.
TEST_F(CameraMoves, BeforeAnyPointMoveAStopLeavesTheCamerasTweens) {
    engine::Tweens::ShakePosition(camera->transform(), 4, 1.5f);
    controller->StopMoveCamera();
    EXPECT_EQ(engine::Tweens::ActiveCount(camera->transform()), 1);
}

// The goal is the mean of all the children's positions, not the mean of each tree's centre. The
// leaves give ((2+4+12)/3, (0+0+3)/3, (4+8+0)/3) = (6, 1, 4), whereas averaging per tree would
// give (7.5, 1.5, 3). The childless object and the null entry add nothing to the sum or to the
// count.
TEST_F(CameraMoves, TheObjectListMoveCentresOnTheChildrenAndRunsBesideAPointMove) {
    std::vector<Vector3> effects;
    CameraHooks::ShowItemGrowEffect = [&](const Vector3& at) { effects.push_back(at); };
    GameObject* a = GameObject::Create("TreeA");
    GameObject* b = GameObject::Create("TreeB");
    GameObject::Create("Leaf", a->transform())->transform()->SetPosition({2, 0, 4});
    GameObject::Create("Leaf", a->transform())->transform()->SetPosition({4, 0, 8});
    GameObject::Create("Leaf", b->transform())->transform()->SetPosition({12, 3, 0});
    GameObject* empty = GameObject::Create("Empty");

    int land = 0, items = 0;
    // The order matters: the point move is started first and the list move second, so both are
    // running and the list move's goal decides the final pose.
    controller->MoveToArea(Vector3(0, 0, 30), Count(land), 50);
    controller->MoveToArea(std::vector<GameObject*>{a, empty, b, nullptr}, Count(items));
    // The point move is not stopped: its callback comes at its own end.
    EXPECT_EQ(land, 0);
    // The grow effect is shown once for the whole list, at the common centre, and before any frame
    // has passed.
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0], Vector3(6, 1, 4));
    Frames(120);
    EXPECT_EQ(land, 1);
    EXPECT_EQ(items, 1);
    // Both moves read the last end field of view, 30; the later one's goal wins.
    EXPECT_EQ(camera->fieldOfView(), 30.0f);
    EXPECT_EQ(CameraPos(), kStart + Vector3(6, 1, 4));
    // Both moves share one lock, and it has to be free once both have ended.
    EXPECT_FALSE(controller->cameraLocked);
}

// With no child there is no centre to go to, so the call reduces to its callback. The callback
// still comes, and it comes a frame later, so a caller may not count on it having run when
// MoveToArea returns.
TEST_F(CameraMoves, AnObjectListMoveWithoutChildrenNeitherLocksNorMovesAndCallsBackNextFrame) {
    GameObject* empty = GameObject::Create("Empty");
    int done = 0;
    bool effect = false;
    CameraHooks::ShowItemGrowEffect = [&](const Vector3&) { effect = true; };
    const struct {
        const char* name;
        std::vector<GameObject*> objects;
    } cases[] = {{"no objects", {}}, {"objects without children", {empty, empty}}, {"gone", {nullptr}}};
    for (const auto& c : cases) {
        done = 0;
        controller->MoveToArea(c.objects, Count(done));
        // The lock is checked before the frame as well, since a lock taken here would have no move
        // to release it.
        EXPECT_FALSE(controller->cameraLocked) << c.name;
        EXPECT_EQ(done, 0) << c.name;
        Frame();
        EXPECT_EQ(done, 1) << c.name;
        EXPECT_EQ(CameraPos(), kStart);
        EXPECT_EQ(camera->fieldOfView(), 60.0f);
    }
    EXPECT_FALSE(effect);
    // Also with handles of objects that are gone.
    engine::Ref<GameObject> gone(GameObject::Create("Gone"));
    // The handle is taken before the object is destroyed and a frame passes before it is used, so
    // the overload for handles meets one whose object no longer exists.
    engine::Object::Destroy(gone.get());
    Frame();
    done = 0;
    controller->MoveToArea(std::vector<engine::Ref<GameObject>>{gone}, Count(done));
    Frame();
    EXPECT_EQ(done, 1);
}

// Position, rotation and field of view all start away from the default, so each has to be eased
// back. The return lasts about 90 frames: the lock is still held after 89 and released by 92. The
// pose is compared with a tolerance of one unit and one degree, not for equality.
TEST_F(CameraMoves, TheReturnToTheStartPoseLocksEasesPastTheZoomMaximumAndUnlocks) {
    camera->transform()->SetPosition({40, 60, 10});
    camera->transform()->SetLocalEulerAngles({10, 70, 0});
    camera->SetFieldOfView(50);
    controller->ResetCameraToDefault();
    EXPECT_TRUE(controller->cameraLocked);
    Frames(89);
    EXPECT_TRUE(controller->cameraLocked);
    Frames(3);
    EXPECT_FALSE(controller->cameraLocked);
    EXPECT_GT(camera->fieldOfView(), 85.0f);
    EXPECT_LT((CameraPos() - kStart).Magnitude(), 1.0f);
    EXPECT_LT(engine::Quaternion::Angle(camera->transform()->localRotation(), engine::Quaternion::Euler(45, 0, 0)), 1.0f);
}

// An inactive camera cannot run a move over time, so a lock taken here would stay. The point move
// still owes its callback and gives it inside the call, while the return has none to give, hence
// the 1 and the 0 in the table.
TEST_F(CameraMoves, AMoveOrReturnAskedOfAnInactiveCameraLeavesItFree) {
    struct Case {
        const char* what;
        std::function<void(CameraController&, int&)> ask;
        int calls;
    } cases[] = {
        {"point move", [this](CameraController& c, int& n) { c.MoveToArea(Vector3{10, 0, 10}, Count(n), 30); }, 1},
        {"return", [](CameraController& c, int&) { c.ResetCameraToDefault(); }, 0},
    };
    for (const Case& c : cases) {
        controller->cameraLocked = false;
        controller->gameObject()->SetActive(false);
        int done = 0;
        c.ask(*controller, done);
        EXPECT_EQ(done, c.calls) << c.what;
        EXPECT_FALSE(controller->cameraLocked) << c.what << ": no move runs that would unlock it";
        // Switching the object back on must not revive the request: 120 frames later there is
        // neither a lock nor a second callback.
        controller->gameObject()->SetActive(true);
        Frames(120);
        EXPECT_FALSE(controller->cameraLocked) << c.what;
        EXPECT_EQ(done, c.calls) << c.what;
    }
}

// Of the four eases only the zoom-out takes the lock, and it releases the lock when it ends. The
// stroke zoom-in also opens the stroke mode, which the drag handling of the follow reads.
TEST_F(CameraMoves, FieldOfViewEasesAndTheZoomOut) {
    const struct {
        const char* name;
        std::function<void(CameraController&)> start;
        float target;
        bool strokeMode;
        bool locks;
    } cases[] = {
        {"stroke in", [](CameraController& c) { c.StrokeZoomInCamera(); }, 45, true, false},
        {"stroke out", [](CameraController& c) { c.StrokeZoomOutCamera(); }, 60, false, false},
        {"run", [](CameraController& c) { c.SetCameraFieldView(70); }, 70, false, false},
        {"zoom-out", [](CameraController& c) { c.OutCamera(); }, 60, false, true},
    };
    for (const auto& c : cases) {
        // The ease starts well away from its target, so that standing still cannot pass: from 60
        // for the target 45, otherwise from 40.
        camera->SetFieldOfView(c.target == 45 ? 60 : 40);
        const float before = camera->fieldOfView();
        c.start(*controller);
        EXPECT_EQ(controller->cameraLocked, c.locks) << c.name;
        EXPECT_EQ(controller->is_stroke_mode_open, c.strokeMode) << c.name;
        Frames(73);
        // The tolerance is 3% of the distance covered, so 0.45 for the ease from 60 to 45 and 0.9
        // for the one from 40 to 70.
        EXPECT_NEAR(camera->fieldOfView(), c.target, std::abs(c.target - before) * 0.03f) << c.name;
        EXPECT_FALSE(controller->cameraLocked) << c.name;
        // The extra frames keep the tail of one ease out of the next row.
        Frames(30);
        controller->is_stroke_mode_open = false;
    }
    // The run's ease back goes to the field of view before it.
    camera->SetFieldOfView(55);
    // The 55 set just before is what RecoverCamFieldView has to restore, and it differs from the
    // usual 60, so a fixed default would fail.
    controller->SetCameraFieldView(75);
    Frames(80);
    controller->RecoverCamFieldView();
    Frames(80);
    EXPECT_NEAR(camera->fieldOfView(), 55.0f, 1.0f);
    // A stop ends the zoom-out but not its lock.
    controller->OutCamera();
    Frames(5);
    controller->StopMoveCamera();
    // Exact equality works here because nothing writes the field of view once the ease has been
    // stopped.
    const float held = camera->fieldOfView();
    Frames(100);
    EXPECT_EQ(camera->fieldOfView(), held);
    EXPECT_TRUE(controller->cameraLocked);
}

// Adds an animal to the rig and records the hook calls as text in one list, so a test can check
// which hook ran and in what order. The higher-position flag is global, so it is cleared before
// and after each test to keep one test from leaking into the next.
class CameraCloseUps : public CameraRig {
protected:
    void SetUp() override {
        CameraRig::SetUp();
        CameraHooks::ClearAllLeastPlayPos = [this] { calls.push_back("clear signs"); };
        CameraHooks::GenThreePlayPlaces = [this] { calls.push_back("play places"); };
        CameraHooks::LetAnimalFaceCamera = [this](GameObject* a) { calls.push_back("face " + a->name()); };
        animal = GameObject::Create("Animal_1");
        animal->transform()->SetPosition({10, 0, 20});
        UI::GlobalData::is_cam_in_higher_pos = false;
    }
    void TearDown() override {
        UI::GlobalData::is_cam_in_higher_pos = false;
        CameraRig::TearDown();
    }
    GameObject* animal = nullptr;
    std::vector<std::string> calls;
};

// The three close-ups share one course: approach, callback, follow, and the return through
// StopFollowAnimla. They differ in duration, lock, field of view and hook. The outing view leaves
// the camera unlocked and arrives sooner, after 49 frames instead of 73.
TEST_F(CameraCloseUps, EachCloseUpApproachesItsViewThenFollows) {
    const struct {
        const char* name;
        std::function<void(CameraController&, GameObject*, std::function<void()>)> start;
        Vector3 offset;
        float fieldOfView;
        int frames;  // of the approach
        bool locks, higher;
        const char* call;
    } cases[] = {
        {"near", [](CameraController& c, GameObject* a, std::function<void()> f) { c.SetCameraLookAt(a, std::move(f)); }, {-20, 10, 0}, 60, 73, true, false, "clear signs"},
        {"high", [](CameraController& c, GameObject* a, std::function<void()> f) { c.SetCameraLookAt_Higher(a, std::move(f)); }, {-20, 15, 40}, 100, 73, true, true, nullptr},
        {"outing", [](CameraController& c, GameObject* a, std::function<void()> f) { c.AnimalPlayCameraShow(a, std::move(f)); }, {-20, 15, 20}, 100, 49, false, true, "play places"},
    };
    for (const auto& c : cases) {
        calls.clear();
        controller->cameraLocked = false;
        // The flag is set to the opposite of the expected value, so the check below proves that
        // the close-up wrote it.
        UI::GlobalData::is_cam_in_higher_pos = !c.higher;
        camera->transform()->SetPosition(kStart);
        camera->SetFieldOfView(60);
        int finished = 0;
        c.start(*controller, animal, [&finished] { ++finished; });
        EXPECT_EQ(controller->cameraLocked, c.locks) << c.name;
        EXPECT_EQ(UI::GlobalData::is_cam_in_higher_pos, c.higher) << c.name;
        EXPECT_EQ(calls, c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{}) << c.name;
        // The callback is bracketed: none at two frames before the end of the approach, one at a
        // frame after it. For the near view these are frames 71 and 74.
        Frames(c.frames - 2);
        EXPECT_EQ(finished, 0) << c.name;
        EXPECT_FALSE(controller->is_camera_lock_on_animal);
        Frames(3);
        EXPECT_EQ(finished, 1) << c.name;
        EXPECT_TRUE(controller->is_camera_lock_on_animal) << c.name;
        EXPECT_TRUE(controller->focusOnAnimal.IsRunning()) << c.name;
        // The follow keeps the view on the animal as it walks.
        Frames(200);
        // The offset is measured from the settled camera. After the animal has walked (5, 0, 5)
        // the same offset must hold to within 0.1.
        const Vector3 offset = CameraPos() - animal->transform()->position();
        animal->transform()->SetPosition(animal->transform()->position() + Vector3(5, 0, 5));
        Frames(200);
        EXPECT_LT((CameraPos() - animal->transform()->position() - offset).Magnitude(), 0.1f) << c.name;
        // The camera looks at the animal.
        const Vector3 look = (animal->transform()->position() - CameraPos()).Normalized();
        // A dot product above 0.999 means that the view direction is less than about 2.6 degrees
        // off the animal.
        EXPECT_GT(Vector3::Dot(camera->transform()->forward(), look), 0.999f) << c.name;
        // The tolerance grows with the distance from 60: 0.01 for the near view, which stays at
        // 60, and 4.01 for the views that go to 100.
        EXPECT_NEAR(camera->fieldOfView(), c.fieldOfView, 0.1f * std::abs(c.fieldOfView - 60) + 0.01f) << c.name;
        // The board closes: the follow ends and the camera returns, unlocking at the end.
        controller->StopFollowAnimla();
        EXPECT_FALSE(controller->focusOnAnimal.IsRunning());
        Frames(95);
        EXPECT_FALSE(controller->cameraLocked);
        EXPECT_LT((CameraPos() - kStart).Magnitude(), 2.0f) << c.name;
    }
}

// The drag becomes an axis value of a tenth of its pointer units, and that value is the turn in
// degrees: 50 units give 5 degrees. The limit is exclusive, so 150 units, an axis of 15, already
// turn nothing. The last three rows repeat a drag that would turn, each under a mode that
// suppresses it.
TEST_F(CameraCloseUps, DraggingTurnsAroundTheAnimalOnlyForSmallHorizontalMovesOutsideTheBoardModes) {
    const struct {
        const char* name;
        float dx;  // pointer units a frame: the axis is a tenth
        std::function<void(CameraController&)> mode;
        float turned;  // degrees about the animal after the drag
    } cases[] = {
        {"small", 50, nullptr, 5},
        {"small left", -100, nullptr, -10},
        {"at the limit", 150, nullptr, 0},
        {"large", 300, nullptr, 0},
        {"stroke", 50, [](CameraController& c) { c.is_stroke_mode_open = true; }, 0},
        {"throw ball", 50, [](CameraController& c) { c.is_in_throwBall = true; }, 0},
        {"replacing", 50, [](CameraController&) { CameraHooks::ReplaceAnimalNextOpen = [] { return true; }; }, 0},
    };
    for (const auto& c : cases) {
        // The modes of the row before are cleared first, as each of them would suppress the turn
        // in the rows that follow.
        controller->is_stroke_mode_open = false;
        controller->is_in_throwBall = false;
        CameraHooks::ReplaceAnimalNextOpen = nullptr;
        controller->SetCameraLookAt(animal);
        // The follow has to settle before the drag, so that the difference between before and
        // after holds the turn alone.
        Frames(300);
        // The mode is switched on once the follow is running, which shows that it is read during
        // the drag and not when the close-up starts.
        if (c.mode) c.mode(*controller);
        const Vector3 p = animal->transform()->position();
        const Vector3 before = CameraPos() - p;
        // The press gets a frame of its own, so the next frame's movement is the whole dx.
        Touch(0, TouchPhase::Began, {300, 900});
        Frame();
        Touch(0, TouchPhase::Moved, {300 + c.dx, 900});
        Frame();
        const Vector3 after = CameraPos() - p;
        // The signed angle between both offsets on the ground plane, from their cross and dot
        // products. It is negated below so that a turn from +z towards +x counts as positive: from
        // (0, 1) to (1, 0) in x and z the cross product is -1, which gives +90 degrees.
        const float angle = std::atan2(before.x * after.z - before.z * after.x, before.x * after.x + before.z * after.z);
        EXPECT_NEAR(-angle * 180.0f / 3.14159265f, c.turned, 0.05f) << c.name;
        Lift(0, {300 + c.dx, 900});
        // After the release the follow keeps the new angle.
        Frames(100);
        const Vector3 kept = CameraPos() - p;
        EXPECT_LT((kept - after).Magnitude(), 0.05f) << c.name;
        controller->StopFollowAnimla();
        // The return to the start pose has to finish here, or it would run into the next row's
        // close-up.
        Frames(95);
    }
}

// The follow holds on to an animal it does not own, so it has to notice when that animal is
// destroyed, and it ends within two frames. The lock is not released along with it: two frames
// later it is still held.
TEST_F(CameraCloseUps, TheFollowEndsWhenTheAnimalIsGone) {
    controller->SetCameraLookAt(animal);
    Frames(80);
    ASSERT_TRUE(controller->focusOnAnimal.IsRunning());
    engine::Object::Destroy(animal);
    Frames(2);
    EXPECT_FALSE(controller->focusOnAnimal.IsRunning());
    EXPECT_TRUE(controller->cameraLocked);
}

// From the follow the camera goes to the throw view and then to a fixed pose. The throw view marks
// its mode and turns the animal, not the camera, through the hook. The list already holds the
// entry from the close-up, so the last entry is the one checked.
TEST_F(CameraCloseUps, TheThrowViewTurnsTheAnimalAndThePlacementPoseKeepsTheLock) {
    controller->SetCameraLookAt(animal);
    Frames(80);
    controller->StartFocusOnAnimalFront(animal);
    EXPECT_TRUE(controller->is_in_throwBall);
    EXPECT_EQ(calls.back(), "face Animal_1");

    int finished = 0;
    controller->StartPutCamOnFixedPos([&finished] { ++finished; });
    // The follow ends inside the call. Were it still running, it would write the camera's pose
    // against the ease to the fixed one.
    EXPECT_FALSE(controller->focusOnAnimal.IsRunning());
    EXPECT_FALSE(controller->is_camera_lock_on_animal);
    Frames(75);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(controller->cameraLocked);
    // target_pos is compared in local space. target_qua holds Euler angles despite its name, so it
    // is converted before the comparison with the rotation.
    EXPECT_LT((camera->transform()->localPosition() - controller->target_pos).Magnitude(), 0.5f);
    EXPECT_NEAR(camera->fieldOfView(), 100.0f, 0.5f);
    EXPECT_LT(engine::Quaternion::Angle(camera->transform()->rotation(), engine::Quaternion::Euler(controller->target_qua)),
              0.5f);
    // The callback marks the arrival but frees nothing: 100 frames later the camera is still
    // locked.
    Frames(100);
    EXPECT_TRUE(controller->cameraLocked);
}

// The hand-over copies position and field of view at once, as no frame passes before the checks.
// The pose to return to is saved on the first hand-over only. A move from pond to river must not
// overwrite it, or the return would end at the pond.
TEST_F(CameraMoves, FishingHandsTheCameraOverAndBackToTheFirstSavedPose) {
    auto fishCamera = [](const char* name, Vector3 at, float fov) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        // The turned fishing cameras make the rotation check after the return meaningful, since
        // they differ from the start rotation.
        go->transform()->SetLocalEulerAngles({20, 90, 0});
        auto* c = go->AddComponent<engine::Camera>();
        c->SetFieldOfView(fov);
        return c;
    };
    engine::Camera* pond = fishCamera("Pond", {30, 10, 30}, 35);
    engine::Camera* river = fishCamera("River", {-30, 12, 5}, 40);
    // A field of view other than the usual 60 shows that the saved value is restored and not a
    // default.
    camera->SetFieldOfView(55);
    const engine::Quaternion startRotation = camera->transform()->rotation();

    controller->GotoFishState(pond);
    EXPECT_TRUE(controller->isfishstate);
    EXPECT_EQ(CameraPos(), Vector3(30, 10, 30));
    EXPECT_EQ(camera->fieldOfView(), 35.0f);
    controller->GotoFishState(river);
    EXPECT_EQ(CameraPos(), Vector3(-30, 12, 5));
    controller->ReturnFromFishState();
    EXPECT_FALSE(controller->isfishstate);
    EXPECT_EQ(CameraPos(), kStart);
    EXPECT_EQ(camera->fieldOfView(), 55.0f);
    EXPECT_LT(engine::Quaternion::Angle(camera->transform()->rotation(), startRotation), 0.01f);
    // A return without a hand-over changes nothing.
    camera->transform()->SetPosition({1, 60, 2});
    controller->ReturnFromFishState();
    EXPECT_EQ(CameraPos(), Vector3(1, 60, 2));
    // A hand-over without a fishing camera is refused.
    controller->GotoFishState(nullptr);
    EXPECT_FALSE(controller->isfishstate);
}

}  // namespace
