/*
 * Moves the world camera in two ways: Update turns player input into panning, zooming and
 * orbiting, while timed routines carry out area moves, close-ups, zooms and returns. cameraLocked
 * and isfishstate keep Update away while something else has the camera. Pinch and wheel steer
 * fieldChange, a goal that the real field of view approaches in steps. A close-up has two stages:
 * LookAtAnimal eases towards the animal, then FocusOnOneAnimal follows it while
 * is_camera_lock_on_animal holds, and StopFollowAnimla leads back through ResetCamera.
 */
#include "world/camera/CameraController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "engine/tween/Tweens.h"
#include "foundation/ui/tweeners/UITweener.h"
#include "foundation/ui/widgets/UICamera.h"
#include "game/data/GlobalData.h"
#include "game/data/Utils.h"
#include "world/camera/CameraHooks.h"
#include "world/camera/FocusAnimal.h"
#include "world/scene/UIHUD.h"

ENGINE_REGISTER_COMPONENT(CameraController, "CameraController");

using engine::Input;
using engine::Mathf;
using engine::Quaternion;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

namespace {

// Routines started under a key can be stopped by it, so a new zoom-out or pivot follow first ends
// the one already running.
constexpr const char* kOutKey = "out";
constexpr const char* kPivotKey = "pivot";
constexpr float kMoveSeconds = 1.2f;
constexpr float kSettleSeconds = 0.5f;
constexpr float kResetSeconds = 1.5f;
constexpr float kResetFieldOfView = 90.0f;
constexpr float kOutFieldOfView = 60.0f;
constexpr float kEaseSeconds = 1.2f;
// The share of the remaining way covered per frame, not per second. At 60 frames a second, 1.2 s
// is about 73 steps and leaves 0.95^73, some 2% of the way, so these eases come close to their
// goal without landing on it.
constexpr float kSmooth = 0.05f;
constexpr float kZoomSmooth = 0.2f;
// Three full turns plus 181 degrees, so it gives the same view as a yaw of 181.
constexpr float kOrbitYaw = 1261.0f;
constexpr float kOrbitPitch = 20.0f;
constexpr float kOrbitFieldOfView = 80.0f;
constexpr float kPlacementFieldOfView = 100.0f;
constexpr float kFollowTurnLimit = 15.0f;

bool Ended(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

// A pointer point (pointer units) as a screen point of the cameras (render pixels) at a depth.
Vector3 ToScreen(Vector2 pointer, float depth) {
    const Vector2 screen = engine::Camera::PointerToScreen(pointer);
    return {screen.x, screen.y, depth};
}

// Takes off one turn at most before clamping. With limits of -20 and 80, 370 becomes 10, but 730
// becomes 370 and ends at 80. Orbit clamps after each change, which keeps the pitch within reach
// of that single correction.
float ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return Mathf::Clamp(angle, min, max);
}

// The primary pointer: touch 0, else the left mouse button.
bool PointerDownThisFrame(Vector2& at) {
    // A touch 0 in any other phase falls through to the mouse test. The position is written only
    // when the result is true.
    if (Input::touchCount() > 0) {
        const Touch touch = Input::GetTouch(0);
        if (touch.phase == TouchPhase::Began) {
            at = touch.position;
            return true;
        }
    }
    if (Input::GetMouseButtonDown(0)) {
        at = Input::mousePosition();
        return true;
    }
    return false;
}

// A touch that ends in this frame no longer counts as held. FocusOnOneAnimal tests for held first
// and would otherwise miss the release.
bool PointerHeld() {
    if (Input::touchCount() > 0 && !Ended(Input::GetTouch(0).phase)) return true;
    return Input::GetMouseButton(0);
}

bool PointerReleasedThisFrame() {
    if (Input::touchCount() > 0 && Ended(Input::GetTouch(0).phase)) return true;
    return Input::GetMouseButtonUp(0);
}

void Call(const std::function<void()>& fn) {
    if (fn) fn();
}

}  // namespace

// --- Fields, creation -------------------------------------------------------------------------

void CameraController::Serialize(engine::Fields& f) {
    f("cameraCurve", cameraCurve);
    f("fieldChange", fieldChange);
    f("scaleFactor", scaleFactor);
    f("wheelFactor", wheelFactor);
    f("maxFieldOfView", maxFieldOfView);
    f("minFieldOfView", minFieldOfView);
    f("useMouse", useMouse);
    f("xMin", xMin);
    f("xMax", xMax);
    f("zMin", zMin);
    f("zMax", zMax);
    f("lastScrollValue", lastScrollValue);
    f("cameraLocked", cameraLocked);
    f("target", target);
    f("cameraFocusOffset", cameraFocusOffset);
    f("followAnimal", followAnimal);
    f("xSpeed", xSpeed);
    f("ySpeed", ySpeed);
    f("yMinLimit", yMinLimit);
    f("yMaxLimit", yMaxLimit);
    f("distance", distance);
    f("x", x);
    f("y", y);
    f("_unLockDefaultField", _unLockDefaultField);
    f("target_pos", target_pos);
    f("target_qua", target_qua);
}

void CameraController::Awake() {
    Singleton<CameraController>::Awake();
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (!camera) camera = GetComponentInChildren<engine::Camera>(true);
    m_Camera = camera;
    if (!camera) {
        engine::Log::Error("CameraController: no camera on its object");
        return;
    }
    // The home pose mixes spaces: a world position and a local rotation. ResetCamera writes them
    // back through SetPosition and SetLocalRotation, so a change of space here has to be made
    // there too.
    m_CameraDefaultPos = camera->transform()->position();
    m_CameraDefaultEuler = camera->transform()->localRotation();
}

engine::Transform* CameraController::CameraTransform() const {
    engine::Camera* camera = m_Camera.get();
    return camera ? camera->transform() : nullptr;
}

float CameraController::CurrentFieldOfView() const {
    engine::Camera* camera = m_Camera.get();
    return camera ? camera->fieldOfView() : kDefaultFieldOfView;
}

void CameraController::SetFieldOfViewNow(float value) {
    if (engine::Camera* camera = m_Camera.get()) camera->SetFieldOfView(value);
}

// Prefers the controller's own camera, then the main one, then the default angle, so a caller gets
// a usable value even before Awake has found a camera.
float CameraController::FieldOfView() {
    if (CameraController* controller = Ins(); controller && controller->m_Camera) return controller->CurrentFieldOfView();
    const engine::Camera* camera = engine::Camera::main();
    return camera ? camera->fieldOfView() : kDefaultFieldOfView;
}

// --- Projection ---------------------------------------------------------------------------------

Vector3 CameraController::ToUIPosition(const engine::Transform* object) {
    return object ? ToUIPosition(object->position()) : Vector3{};
}

Vector3 CameraController::ToUIPosition(const engine::GameObject* object) {
    return object ? ToUIPosition(object->transform()->position()) : Vector3{};
}

// Goes from world to screen with the world camera, then from screen to interface space with the
// interface camera, keeping the depth measured by the first. Without any world camera the point
// comes back unchanged.
Vector3 CameraController::ToUIPosition(const Vector3& point) {
    const engine::Camera* world = engine::Camera::main();
    if (!world && Ins()) world = Ins()->m_Camera.get();
    if (!world) return point;
    const Vector3 screen = world->WorldToScreenPoint(point);
    if (UICamera* overlay = UICamera::Ins()) {
        if (const engine::Camera* ui = overlay->_uiCamera.get()) return ui->ScreenToWorldPoint(screen);
    }
    // The canvas fills the screen.
    const Vector2 ui = engine::Camera::ScreenToPointer({screen.x, screen.y});
    return {ui.x, ui.y, screen.z};
}

// --- Per-frame input ----------------------------------------------------------------------------

void CameraController::Update() {
    if (isfishstate || cameraLocked || !AnyInput() || UI::Utils::IfTouchUI()) return;

    Vector2 down;
    if (PointerDownThisFrame(down)) {
        // A tap that hits an animal ends the frame here, so the same press does not also pan or
        // orbit. The stored point becomes the start of a drag that may follow, which then does not
        // jump from an older position.
        if (TapTest(down)) {
            lastSingleTouchPosition = down;
            return;
        }
    }
    if (_cameraMode) {
        Orbit();
    } else {
        TouchPan();
    }
    Pinch();
    if (!useMouse) return;
    Wheel();
    if (_cameraMode) {
        Orbit();
        return;
    }
    // The start point must be renewed on the press, or the first Pan would measure from where the
    // previous drag ended.
    if (Input::GetMouseButtonDown(0)) lastSingleTouchPosition = Input::mousePosition();
    if (Input::GetMouseButton(0)) Pan(Input::mousePosition());
}

bool CameraController::AnyInput() const {
    // In pan mode without a finger, a left button or a wheel step no step below does anything, so the
    // frame skips the interface's hit test. The orbit glides every frame.
    if (_cameraMode) return true;
    if (Input::touchCount() > 0 || Input::GetMouseButton(0) || Input::GetMouseButtonDown(0)) return true;
    // The same test and threshold as in Wheel, but without storing the value: storing it here
    // would leave Wheel no change to see.
    return useMouse && std::abs(lastScrollValue - WheelAxis()) > 0.01f;
}

// True means the tap was used up by an animal, even when nothing more happens with it. In orbit
// mode the tap also makes the pivot follow that animal.
bool CameraController::TapTest(Vector2 pointer) {
    engine::Camera* camera = m_Camera.get();
    if (!camera) return false;
    engine::RaycastHit hit;
    const Vector3 screen = ToScreen(pointer, 0.0f);
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(screen), kTapRayLength, engine::LayerMask::GetMask({kAnimalLayer}),
                                  hit)) {
        return false;
    }
    engine::Transform* hitTransform = hit.transform();
    engine::GameObject* animal =
        hitTransform && CameraHooks::FindAnimal ? CameraHooks::FindAnimal(hitTransform->gameObject()) : nullptr;
    if (!animal) return false;
    // The interaction hook may destroy the animal, so a Ref is taken before the call and checked
    // after it; the raw pointer alone could not tell.
    engine::Ref<engine::GameObject> keep(animal);
    if (CameraHooks::InteractWithPlayer) CameraHooks::InteractWithPlayer(animal, false);
    if (!_cameraMode || !keep) return true;
    // Set before StartFollow, because the loop in FollowPivot runs only while this flag is true.
    followAnimal = true;
    FocusAnimal::Show(animal);
    StartFollow(animal);
    return true;
}

void CameraController::TouchPan() {
    if (Input::touchCount() != 1) return;
    // Tells Pinch that its two stored finger positions are out of date and must be taken afresh.
    _isSingleFinger = true;
    const Touch touch = Input::GetTouch(0);
    if (touch.phase == TouchPhase::Began) lastSingleTouchPosition = touch.position;
    if (touch.phase == TouchPhase::Moved) Pan(touch.position);
}

// Moves the camera over the ground by the world distance between the last pointer position and
// this one, times the camera's height: at height 20 the same drag goes twice as far as at 10. The
// height itself is kept, and x and z stay within the scene's limits.
void CameraController::Pan(Vector2 pointer) {
    engine::Camera* camera = m_Camera.get();
    if (!camera) return;
    const Vector3 a = camera->ScreenToWorldPoint(ToScreen(lastSingleTouchPosition, -1.0f));
    const Vector3 b = camera->ScreenToWorldPoint(ToScreen(pointer, -1.0f));
    const Vector3 d = b - a;
    // A narrower view pans with a larger factor: 90 degrees gives 0.56, raised to 1; 30 gives
    // 1.67; 20 gives the ceiling of 2.5. A drag with any vertical part doubles this, to 5 at most.
    float s = Mathf::Clamp(50.0f / camera->fieldOfView(), 1.0f, 2.5f);
    if (d.y != 0.0f) s *= 2.0f;
    engine::Transform* t = camera->transform();
    const Vector3 from = t->position();
    Vector3 n = from + Vector3(d.x * s, 0.0f, d.z * s) * from.y;
    n.x = Mathf::Clamp(n.x, xMin, xMax);
    n.z = Mathf::Clamp(n.z, zMin, zMax);
    n.y = from.y;
    // Moved on even when the limits held the camera back, so each step measures only the newest
    // part of the drag.
    lastSingleTouchPosition = pointer;
    t->SetPosition(n);
}

void CameraController::Pinch() {
    if (Input::touchCount() < 2) return;
    const Touch t0 = Input::GetTouch(0);
    const Touch t1 = Input::GetTouch(1);
    // On the first frame of a pinch, old and new finger distances are made equal, so the second
    // finger landing causes no jump in zoom.
    if (_isSingleFinger) {
        oldPosition1 = t0.position;
        oldPosition2 = t1.position;
    }
    if (t0.phase == TouchPhase::Moved || t1.phase == TouchPhase::Moved) Zoom();
    // Keeps the position of a finger that stays down, so that panning with one finger after the
    // pinch goes on from there. If finger 0 lifts, finger 1 takes over.
    lastSingleTouchPosition = Ended(t0.phase) ? t1.position : t0.position;
    _isSingleFinger = false;
}

void CameraController::Zoom() {
    const Vector2 p0 = Input::GetTouch(0).position;
    const Vector2 p1 = Input::GetTouch(1).position;
    const float now = (p0 - p1).Magnitude();
    const float before = (oldPosition1 - oldPosition2).Magnitude();
    // Spreading the fingers lowers the goal and so zooms in. With scaleFactor 10 and a frame of
    // 0.02 s, 50 units of spread take 10 degrees off. The field of view then covers a fifth of the
    // gap: at 60 with a goal of 50 it moves to 58.
    fieldChange = Mathf::Clamp(fieldChange - (now - before) * scaleFactor * engine::Time::deltaTime(), minFieldOfView,
                               maxFieldOfView);
    const float f = CurrentFieldOfView();
    SetFieldOfViewNow(f + (fieldChange - f) * kZoomSmooth);
    oldPosition1 = p0;
    oldPosition2 = p1;
}

float CameraController::WheelAxis() const {
    return Input::GetAxis("Mouse ScrollWheel") * scaleFactor * wheelFactor;
}

void CameraController::Wheel() {
    const float a = WheelAxis();
    // Reacts to a change of the axis, not to its value, so the wheel falling back to zero also
    // counts. From 60 degrees, a step of 5 sets the goal to 55 and moves to 59; the return to zero
    // leaves the goal alone and moves on to 58.2.
    if (std::abs(lastScrollValue - a) <= 0.01f) return;
    lastScrollValue = a;
    fieldChange = Mathf::Clamp(fieldChange - a, minFieldOfView, maxFieldOfView);
    SetFieldOfViewNow(Mathf::Lerp(CurrentFieldOfView(), fieldChange, kZoomSmooth));
}

// Keeps the camera at a fixed distance behind the pivot, seen along yaw x and pitch y. One moving
// finger changes the angles, but the glide at the end runs on each call, so the camera also
// catches up with a pivot that moves by itself. Without a pivot nothing happens.
void CameraController::Orbit() {
    engine::GameObject* pivot = target.get();
    engine::Transform* t = CameraTransform();
    if (!pivot || !t) return;
    if (Input::touchCount() == 1) {
        if (Input::GetTouch(0).phase == TouchPhase::Moved) {
            x += Input::GetAxis("Mouse X") * xSpeed * 0.02f;
            y -= Input::GetAxis("Mouse Y") * ySpeed * 0.02f;
            // Only the pitch is limited; the yaw may grow without bound, since whole turns do not
            // change the rotation.
            y = ClampAngle(y, yMinLimit, yMaxLimit);
        }
        _isSingleFinger = true;
    }
    const Quaternion r = Quaternion::Euler(y, x, 0.0f);
    const Vector3 goal = pivot->transform()->position() + r * Vector3(0.0f, 0.0f, -distance);
    t->SetRotation(Quaternion::Lerp(t->rotation(), r, kSmooth));
    t->SetPosition(Vector3::Lerp(t->position(), goal, kSmooth));
}

// --- Orbit mode and the pivot follow ------------------------------------------------------------

void CameraController::SetCameraMode(bool value) {
    _cameraMode = value;
    if (UIHUD* hud = UIHUD::Ins()) hud->gameObject()->SetActive(!value);
    if (value) {
        x = kOrbitYaw;
        y = kOrbitPitch;
        SetFieldOfViewNow(kOrbitFieldOfView);
        return;
    }
    followAnimal = false;
    FocusAnimal::Hide();
    ResetCameraToDefault();
}

void CameraController::StartFollow(engine::GameObject* animal) {
    // Two follows at once would pull the pivot between two animals, so the earlier one goes first.
    StopRoutine(kPivotKey);
    if (gameObject()->activeInHierarchy()) StartRoutine(FollowPivot(animal), kPivotKey);
}

engine::Routine CameraController::FollowPivot(engine::Ref<engine::GameObject> animal) {
    while (followAnimal) {
        engine::GameObject* a = animal.get();
        // The Ref turns null once the animal is destroyed, and the pivot then stays at its last
        // place.
        if (!a) break;
        if (engine::GameObject* pivot = target.get()) pivot->transform()->SetPosition(a->transform()->position());
        co_await engine::NextFrame();
    }
}

// --- Area moves ---------------------------------------------------------------------------------

void CameraController::MoveToArea(const Vector3& point, std::function<void()> onDone, int defaultFieldView) {
    // Must come first: it runs the callback of the move it interrupts, and that callback should
    // finish before this move sets its lock and field of view.
    StopMoveCamera();
    cameraLocked = true;
    _unLockDefaultField = defaultFieldView;
    if (!gameObject()->activeInHierarchy()) {
        engine::Log::Error("CameraController: area move asked while the camera is inactive");
        // No move runs that would free the camera again.
        cameraLocked = false;
        Call(onDone);
        return;
    }
    // The routine and StopMoveCamera share this slot. Whichever comes first swaps the callback out
    // and leaves the slot empty, so it runs once whether the move ends or is cut short.
    moveDone_ = std::make_shared<std::function<void()>>(std::move(onDone));
    moveCoroutine = StartRoutine(MoveToTarget(point, moveDone_));
    moveStarted_ = true;
}

void CameraController::MoveToArea(const std::vector<engine::GameObject*>& objects, std::function<void()> onDone) {
    Vector3 sum;
    int children = 0;
    for (engine::GameObject* object : objects) {
        if (!object) continue;
        engine::Transform* t = object->transform();
        for (size_t i = 0; i < t->childCount(); ++i) {
            // The centre is the mean of all children, not of the objects: an object with three
            // children weighs three times as much as one with a single child.
            sum = sum + t->GetChild(i)->position();
            ++children;
        }
    }
    if (!gameObject()->activeInHierarchy()) {
        engine::Log::Error("CameraController: area move asked while the camera is inactive");
        Call(onDone);
        return;
    }
    if (children == 0) {
        // No centre: no lock and no move; the caller goes on next frame as after a move.
        StartRoutine(CallNextFrame(std::move(onDone)));
        return;
    }
    cameraLocked = true;
    const Vector3 centre = sum / static_cast<float>(children);
    if (CameraHooks::ShowItemGrowEffect) CameraHooks::ShowItemGrowEffect(centre);
    _unLockDefaultField = 30;
    StartRoutine(MoveToTarget(centre, std::make_shared<std::function<void()>>(std::move(onDone))));
}

void CameraController::MoveToArea(const std::vector<engine::Ref<engine::GameObject>>& objects,
                                  std::function<void()> onDone) {
    std::vector<engine::GameObject*> live;
    live.reserve(objects.size());
    // A destroyed object becomes a null entry here, which the overload below skips.
    for (const auto& object : objects) live.push_back(object.get());
    MoveToArea(live, std::move(onDone));
}

engine::Routine CameraController::CallNextFrame(std::function<void()> onDone) {
    co_await engine::NextFrame();
    Call(onDone);
}

engine::Routine CameraController::MoveToTarget(Vector3 point, DoneSlot onDone) {
    // The point is added to the home position rather than replacing it, so the height and angle of
    // the home view are kept. With home at (0, 50, -40), no offset and a point of (10, 0, 5), the
    // goal is (10, 50, -35).
    const Vector3 goal = m_CameraDefaultPos + point + cameraFocusOffset;
    engine::Transform* t = CameraTransform();
    const Vector3 p0 = t ? t->position() : Vector3{};
    const float f0 = CurrentFieldOfView();
    float elapsed = 0.0f;
    while (elapsed <= kMoveSeconds) {
        const float k = elapsed / kMoveSeconds;
        // An empty scene curve falls back to a smooth start and stop: a quarter of the time gives
        // about 0.16 of the way, half gives 0.5. The unclamped blends below let a scene curve
        // overshoot the goal.
        const float e = cameraCurve.length() > 0 ? cameraCurve.Evaluate(k) : k * k * (3.0f - 2.0f * k);
        if (engine::Transform* now = CameraTransform()) now->SetPosition(Vector3::LerpUnclamped(p0, goal, e));
        SetFieldOfViewNow(Mathf::LerpUnclamped(f0, static_cast<float>(_unLockDefaultField), e));
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    // The last frame of the loop usually falls short of the full time, so the exact goal is set
    // here.
    if (engine::Transform* now = CameraTransform()) now->SetPosition(goal);
    SetFieldOfViewNow(static_cast<float>(_unLockDefaultField));
    // Without this, the next pinch or wheel step would pull the view back towards the goal from
    // before the move.
    fieldChange = static_cast<float>(_unLockDefaultField);
    co_await engine::Wait(kSettleSeconds);
    // Freed before the callback runs, so that a callback which locks the camera for a new move is
    // not undone.
    cameraLocked = false;
    std::function<void()> done = std::exchange(*onDone, nullptr);
    Call(done);
}

void CameraController::StopMoveCamera() {
    StopRoutine(kOutKey);
    // The handle stays once a point move has started: every later stop also ends the camera's tweens.
    if (!moveStarted_) return;
    StopRoutine(moveCoroutine);
    if (engine::Transform* t = CameraTransform()) engine::Tweens::Kill(t);
    if (transform() != CameraTransform()) engine::Tweens::Kill(transform());
    // The stopped move's caller still goes on (the animal is placed, the land rises).
    if (moveDone_) {
        // The slot is emptied before the call, so a callback that starts another move cannot be
        // run a second time from there.
        std::function<void()> done = std::exchange(*moveDone_, nullptr);
        Call(done);
    }
}

// --- Return, zoom-out, field-of-view eases --------------------------------------------------------

void CameraController::ResetCameraToDefault() {
    cameraLocked = true;
    if (gameObject()->activeInHierarchy()) StartRoutine(ResetCamera());
    else cameraLocked = false;  // no return runs that would free the camera again
}

// Eases from wherever the camera is, so it can take over after an orbit or a close-up. Both of
// those rely on its end to free the lock.
engine::Routine CameraController::ResetCamera() {
    float elapsed = 0.0f;
    while (elapsed <= kResetSeconds) {
        if (engine::Transform* t = CameraTransform()) {
            t->SetPosition(Vector3::Lerp(t->position(), m_CameraDefaultPos, kSmooth));
            t->SetLocalRotation(Quaternion::Lerp(t->localRotation(), m_CameraDefaultEuler, kSmooth));
        }
        SetFieldOfViewNow(Mathf::Lerp(CurrentFieldOfView(), kResetFieldOfView, kSmooth));
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    cameraLocked = false;
}

void CameraController::OutCamera() {
    if (!gameObject()->activeInHierarchy()) return;
    cameraLocked = true;
    // Restarting under the same key keeps one zoom-out alive, so an earlier one cannot free the
    // lock while this one still runs.
    StopRoutine(kOutKey);
    StartRoutine(DoOutCamera(), kOutKey);
}

engine::Routine CameraController::DoOutCamera() {
    co_await DoInCamera(kOutFieldOfView);
    cameraLocked = false;
}

// Changes only the field of view and leaves the lock to its callers. From 90 to 60 at 60 frames a
// second it stops near 60.7.
engine::Routine CameraController::DoInCamera(float value) {
    float elapsed = 0.0f;
    while (elapsed <= kEaseSeconds) {
        SetFieldOfViewNow(Mathf::Lerp(CurrentFieldOfView(), value, kSmooth));
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
}

void CameraController::StrokeZoomInCamera() {
    // While this flag is set, FocusOnOneAnimal does not turn the camera on a drag. It changes even
    // when the inactive camera cannot run the zoom.
    is_stroke_mode_open = true;
    if (gameObject()->activeInHierarchy()) StartRoutine(DoInCamera(45.0f));
}

void CameraController::StrokeZoomOutCamera() {
    is_stroke_mode_open = false;
    if (gameObject()->activeInHierarchy()) StartRoutine(DoInCamera(60.0f));
}

void CameraController::SetCameraFieldView(float endValue) {
    // There is one saved value, so RecoverCamFieldView goes back to the view before the latest
    // call, not before the first of several.
    lastFieldView = CurrentFieldOfView();
    if (gameObject()->activeInHierarchy()) StartRoutine(DoInCamera(endValue));
}

void CameraController::RecoverCamFieldView() {
    if (gameObject()->activeInHierarchy()) StartRoutine(DoInCamera(lastFieldView));
}

// --- Close-ups ----------------------------------------------------------------------------------

void CameraController::SetCameraLookAt(engine::GameObject* animal, std::function<void()> finish) {
    cameraLocked = true;
    UI::GlobalData::is_cam_in_higher_pos = false;
    is_in_throwBall = false;
    if (animal && gameObject()->activeInHierarchy()) {
        StartRoutine(LookAtAnimal(animal, {-20, 10, 0}, 60.0f, 1.2f, std::move(finish)));
    }
    // Runs as soon as the close-up has been started, without waiting for its end, and also when
    // there is no animal.
    Call(CameraHooks::ClearAllLeastPlayPos);
}

void CameraController::SetCameraLookAt_Higher(engine::GameObject* animal, std::function<void()> finish) {
    is_in_throwBall = false;
    cameraLocked = true;
    UI::GlobalData::is_cam_in_higher_pos = true;
    if (animal && gameObject()->activeInHierarchy()) {
        StartRoutine(LookAtAnimal(animal, {-20, 15, 40}, 100.0f, 1.2f, std::move(finish)));
    }
}

// Unlike the two calls above, this leaves cameraLocked and is_in_throwBall as they are, and its
// ease is shorter.
void CameraController::AnimalPlayCameraShow(engine::GameObject* animal, std::function<void()> finish) {
    UI::GlobalData::is_cam_in_higher_pos = true;
    if (animal && gameObject()->activeInHierarchy()) {
        StartRoutine(LookAtAnimal(animal, {-20, 15, 20}, 100.0f, 0.8f, std::move(finish)));
    }
    Call(CameraHooks::GenThreePlayPlaces);
}

engine::Routine CameraController::LookAtAnimal(engine::Ref<engine::GameObject> animal, Vector3 offset, float fieldOfView,
                                               float duration, std::function<void()> finish) {
    // The animal's place is read once, so an animal that walks during the ease is caught up with
    // only by the follow afterwards.
    const Vector3 a = animal ? animal->transform()->position() : Vector3{};
    const Vector3 goal = a + offset;
    float elapsed = 0.0f;
    while (elapsed <= duration) {
        // Cleared on each frame so that a follow left from an earlier close-up leaves its loop and
        // does not fight this ease.
        is_camera_lock_on_animal = false;
        if (engine::Transform* t = CameraTransform()) {
            const Vector3 look = a - t->position();
            // A camera standing on the animal has no direction to look in, so the rotation is left
            // alone.
            if (look.SqrMagnitude() > 1e-8f) {
                t->SetRotation(Quaternion::Slerp(t->rotation(), Quaternion::LookRotation(look), kSmooth));
            }
            t->SetPosition(Vector3::Lerp(t->position(), goal, kSmooth));
        }
        SetFieldOfViewNow(Mathf::Lerp(CurrentFieldOfView(), fieldOfView, kSmooth));
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    Call(finish);
    is_camera_lock_on_animal = true;
    // The flag has just been raised again, which would keep an older follow alive, so that one is
    // stopped before the new one starts.
    StopRoutine(focusOnAnimal);
    focusOnAnimal = StartRoutine(FocusOnOneAnimal(animal));
}

engine::Routine CameraController::FocusOnOneAnimal(engine::Ref<engine::GameObject> animal) {
    engine::Transform* t = CameraTransform();
    engine::GameObject* start = animal.get();
    if (!t || !start) co_return;
    bool turning = false;
    // The follow keeps the offset the camera really has now, not the one LookAtAnimal aimed for,
    // so the small rest of that ease causes no jerk.
    Vector3 o = t->position() - start->transform()->position();
    Quaternion q = Quaternion::LookRotation(start->transform()->position() - t->position());
    while (is_camera_lock_on_animal) {
        engine::GameObject* a = animal.get();
        t = CameraTransform();
        if (!a || !t) break;
        const Vector3 p = a->transform()->position();
        if (PointerHeld()) {
            turning = true;
        } else if (PointerReleasedThisFrame()) {
            // The pose the player turned to becomes the new one to keep; with the old offset the
            // camera would swing back after the release.
            turning = false;
            const Vector3 look = p - t->position();
            if (look.SqrMagnitude() > 1e-8f) q = Quaternion::LookRotation(look);
            o = t->position() - p;
        }
        const bool playMode = UI::GlobalData::Ins() && UI::GlobalData::Ins()->IsInPlayMode();
        if (turning && !is_stroke_mode_open && !playMode && !is_in_throwBall) {
            _x_axis = Input::GetAxis("Mouse X");
            const bool replacing = CameraHooks::ReplaceAnimalNextOpen && CameraHooks::ReplaceAnimalNextOpen();
            // A frame with a larger step is dropped, not cut down: 10 turns the camera by 10
            // degrees, 20 by none. This keeps a sudden jump of the pointer from spinning the view.
            if (_x_axis > -kFollowTurnLimit && _x_axis < kFollowTurnLimit && _x_axis != 0.0f && !replacing) {
                // A turn about the vertical axis through the animal.
                const Quaternion turn = Quaternion::AngleAxis(_x_axis, Vector3::up);
                // Turning position and rotation by the same amount keeps distance, height and the
                // animal's place in the picture.
                t->SetPosition(p + turn * (t->position() - p));
                t->SetRotation(turn * t->rotation());
            }
        } else {
            t->SetRotation(Quaternion::Slerp(t->rotation(), q, kSmooth));
            t->SetPosition(Vector3::Lerp(t->position(), p + o, kSmooth));
        }
        co_await engine::NextFrame();
    }
}

void CameraController::StartFocusOnAnimalFront(engine::GameObject* animal) {
    // A drag now belongs to the throw, so the follow stops turning with it and only keeps its
    // pose.
    is_in_throwBall = true;
    if (animal && CameraHooks::LetAnimalFaceCamera) CameraHooks::LetAnimalFaceCamera(animal);
}

void CameraController::StopFollowAnimla() {
    // Clearing the flag also stops a follow that the handle no longer points to. The return then
    // frees the lock at its end.
    is_camera_lock_on_animal = false;
    StopRoutine(focusOnAnimal);
    if (gameObject()->activeInHierarchy()) StartRoutine(ResetCamera());
}

void CameraController::StartPutCamOnFixedPos(std::function<void()> finish) {
    StopRoutine(focusOnAnimal);
    if (gameObject()->activeInHierarchy()) StartRoutine(PutCamOnFixedPos(std::move(finish)));
}

engine::Routine CameraController::PutCamOnFixedPos(std::function<void()> finish) {
    float elapsed = 0.0f;
    is_camera_lock_on_animal = false;
    cameraLocked = true;
    const Quaternion r = Quaternion::Euler(target_qua);
    while (elapsed <= kMoveSeconds) {
        // The blend starts from the current pose each frame while k grows, so the pull gets
        // stronger: at 0.6 s one frame closes half of what is left. The camera thus arrives well
        // before the full 1.2 s.
        const float k = elapsed / kMoveSeconds;
        SetFieldOfViewNow(Mathf::Lerp(CurrentFieldOfView(), kPlacementFieldOfView, k));
        if (engine::Transform* t = CameraTransform()) {
            t->SetRotation(Quaternion::Lerp(t->rotation(), r, k));
            t->SetLocalPosition(Vector3::Lerp(t->localPosition(), target_pos, k));
        }
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    // The lock is still set when the callback runs; a later return through ResetCamera frees it.
    Call(finish);
}

// --- Fishing ------------------------------------------------------------------------------------

void CameraController::GotoFishState(const engine::Camera* fishCamera) {
    engine::Transform* t = CameraTransform();
    if (!fishCamera || !t) {
        engine::Log::Error("CameraController: fishing asked without a fishing camera or a world camera");
        return;
    }
    // One save slot: the pose from before the first hand-over is the one to return to.
    if (!isfishstate) {
        pos = t->position();
        rot = t->rotation();
        fov = CurrentFieldOfView();
    }
    isfishstate = true;
    t->SetPosition(fishCamera->transform()->position());
    t->SetRotation(fishCamera->transform()->rotation());
    SetFieldOfViewNow(fishCamera->fieldOfView());
}

void CameraController::ReturnFromFishState() {
    // Without a hand-over there is no saved pose, and applying the slot would throw the camera to
    // a stale place.
    if (!isfishstate) return;
    isfishstate = false;
    if (engine::Transform* t = CameraTransform()) {
        t->SetPosition(pos);
        t->SetRotation(rot);
    }
    SetFieldOfViewNow(fov);
}
