#pragma once
// The world camera. Each frame it turns the player's touches (and, with useMouse, the mouse) into a
// pan over the park and a field-of-view zoom, or, in orbit mode (photo mode), into an orbit around a
// pivot; a tap on an animal runs the animal's tap reaction. It runs the scripted moves the boards ask
// for (to an area, back to the start pose, the zoom-outs, the close-ups on an animal and the outing
// placement pose), lends the camera to the fishing screen, and projects world points into the
// overlay for every widget that follows something in the park.
//
// Every scripted move advances once a frame on scaled frame time; its smoothing factors are per frame.
// cameraLocked is one flag with no owner count: the last writer wins.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/world/Camera.h"
#include "foundation/modules/Singleton.h"

class CameraController : public Singleton<CameraController> {
public:
    // The field of view read without a camera.
    static constexpr float kDefaultFieldOfView = 60.0f;
    // Length of the tap ray and the layer it looks for.
    static constexpr float kTapRayLength = 1000.0f;
    static constexpr const char* kAnimalLayer = "Animal";

    // Easing of the area move over 0..1 (without keys: ease in and out).
    engine::AnimationCurve cameraCurve;
    // Target field of view of the zoom input; the area move sets it too.
    float fieldChange = 0;
    // Zoom sensitivity (pinch and wheel).
    float scaleFactor = 1;
    // The wheel's own share on top of it: a notch is a tenth of an axis unit, so at 1 it moves the
    // field of view by a tenth of a degree; the rig sets a visible step without changing the pinch.
    float wheelFactor = 1;
    float maxFieldOfView = 80;
    float minFieldOfView = 50;
    // The two finger positions of the previous pinch frame (pointer units).
    engine::Vector2 oldPosition1, oldPosition2;
    // Pointer position of the previous pan frame (pointer units).
    engine::Vector2 lastSingleTouchPosition;
    // The camera's world position and local rotation when the controller was created.
    engine::Vector3 m_CameraDefaultPos;
    engine::Quaternion m_CameraDefaultEuler;
    // The camera on this object (else the first one below it).
    engine::Ref<engine::Camera> m_Camera;
    // Also read the mouse wheel and mouse drag.
    bool useMouse = false;
    // Pan limits of the camera's world x and z.
    float xMin = -100, xMax = 100;
    float zMin = -100, zMax = 100;
    // Wheel value of the last applied wheel step.
    float lastScrollValue = -1;
    // While true all input is ignored.
    bool cameraLocked = false;
    // Orbit pivot.
    engine::Ref<engine::GameObject> target;
    // Added to every area-move target.
    engine::Vector3 cameraFocusOffset;
    // False: pan mode; true: orbit mode (see CameraMode).
    bool _cameraMode = false;
    // The last input frame with touches had exactly one.
    bool _isSingleFinger = false;
    // In orbit mode the pivot follows a tapped animal.
    bool followAnimal = false;
    // Orbit speeds, pitch limits in degrees, distance from the pivot, and yaw and pitch.
    float xSpeed = 120, ySpeed = 120;
    float yMinLimit = 0, yMaxLimit = 30;
    float distance = 150;
    float x = 0, y = 0;
    // The running area move started through the point form of MoveToArea.
    engine::RoutineHandle moveCoroutine;
    // Field of view at the end of an area move.
    int _unLockDefaultField = 30;
    // The camera's field of view, world position and world rotation saved on entering fishing.
    float fov = 0;
    engine::Vector3 pos;
    engine::Quaternion rot;
    // The fishing screen holds the camera.
    bool isfishstate = false;
    // Close-up state: stroke mode of the board, the follow routine may run and its handle, the last
    // horizontal pointer axis it read, the ball-throw view, the field of view SetCameraFieldView
    // remembered, and the outing-placement pose (local position, Euler angles in degrees).
    bool is_stroke_mode_open = false;
    bool is_camera_lock_on_animal = false;
    engine::RoutineHandle focusOnAnimal;
    float _x_axis = 0;
    bool is_in_throwBall = false;
    float lastFieldView = 0;
    engine::Vector3 target_pos{120, 35, 200};
    engine::Vector3 target_qua{35, -130, 0};

    // The camera component (null before the controller is created or without one).
    engine::Camera* Camera() const { return m_Camera.get(); }
    // The world camera's field of view; the main camera's without a controller, 60 without either.
    static float FieldOfView();

    bool CameraMode() const { return _cameraMode; }
    // Orbit mode on (yaw 1261, pitch 20, field of view 80; the overlay hides) or off (the follow and
    // the focus marker end, the overlay shows and the camera eases back to its start pose).
    void SetCameraMode(bool value);
    void SwitchMode() { SetCameraMode(!_cameraMode); }

    // The overlay point (canvas units, depth in z) where the world camera sees the object, or the
    // world point, through the overlay camera. Without an overlay camera the canvas is taken to fill
    // the screen; without a world camera the point itself.
    static engine::Vector3 ToUIPosition(const engine::Transform* object);
    static engine::Vector3 ToUIPosition(const engine::GameObject* object);
    static engine::Vector3 ToUIPosition(const engine::Vector3& point);

    // Area move to a point (an offset from the start position): stops a running one, locks, moves
    // over 1.2 s to the point ending at the field of view, waits 0.5 s, unlocks and calls onDone. A
    // move that is replaced or stopped calls its onDone at once.
    void MoveToArea(const engine::Vector3& point, std::function<void()> onDone, int defaultFieldView);
    // Area move to the mean place of the objects' children ending at field of view 30, with the
    // item-grow effect there; it runs beside a point move. With no children it neither locks nor
    // moves and calls onDone on the next frame.
    void MoveToArea(const std::vector<engine::GameObject*>& objects, std::function<void()> onDone);
    void MoveToArea(const std::vector<engine::Ref<engine::GameObject>>& objects, std::function<void()> onDone);
    // Stops the zoom-out and the running area move (calling its onDone) and the camera's tweens;
    // the lock stays as it is.
    void StopMoveCamera();
    // Locks and eases back to the start pose and field of view 90 over 1.5 s, then unlocks.
    void ResetCameraToDefault();
    // Locks, eases the field of view toward 60 for 1.2 s, unlocks.
    void OutCamera();
    // Stroke mode on or off, with the field of view easing toward 45 or 60 for 1.2 s.
    void StrokeZoomInCamera();
    void StrokeZoomOutCamera();
    // Remembers the field of view and eases toward endValue; eases back to the remembered one.
    void SetCameraFieldView(float endValue);
    void RecoverCamFieldView();
    // Close-ups on an animal's object (near, high, outing view), then following it until
    // StopFollowAnimla or StartPutCamOnFixedPos; finish runs when the camera arrives.
    void SetCameraLookAt(engine::GameObject* animal, std::function<void()> finish = nullptr);
    void SetCameraLookAt_Higher(engine::GameObject* animal, std::function<void()> finish = nullptr);
    void AnimalPlayCameraShow(engine::GameObject* animal, std::function<void()> finish = nullptr);
    // The ball-throw view: the animal turns to face the camera.
    void StartFocusOnAnimalFront(engine::GameObject* animal);
    // Ends the close-up and eases back to the start pose (which unlocks at its end).
    void StopFollowAnimla();
    // Moves to the fixed outing-placement pose; the lock stays on.
    void StartPutCamOnFixedPos(std::function<void()> finish = nullptr);
    // Hands the camera to the fishing view and back. A second hand-over keeps the pose saved by the
    // first; a return without a hand-over changes nothing.
    void GotoFishState(const engine::Camera* fishCamera);
    void ReturnFromFishState();

    void Awake() override;
    void Update() override;
    void Serialize(engine::Fields& f) override;

private:
    engine::Transform* CameraTransform() const;
    float CurrentFieldOfView() const;
    void SetFieldOfViewNow(float value);
    bool AnyInput() const;
    // True when the tap hit an animal (its reaction ran).
    bool TapTest(engine::Vector2 pointer);
    void TouchPan();
    void Pan(engine::Vector2 pointer);
    void Pinch();
    void Zoom();
    void Wheel();
    // The wheel's zoom this frame: its axis times both factors.
    float WheelAxis() const;
    void Orbit();
    void StartFollow(engine::GameObject* animal);

    using DoneSlot = std::shared_ptr<std::function<void()>>;
    engine::Routine MoveToTarget(engine::Vector3 point, DoneSlot onDone);
    engine::Routine CallNextFrame(std::function<void()> onDone);
    engine::Routine ResetCamera();
    engine::Routine DoOutCamera();
    engine::Routine DoInCamera(float value);
    engine::Routine LookAtAnimal(engine::Ref<engine::GameObject> animal, engine::Vector3 offset, float fieldOfView,
                                 float duration, std::function<void()> finish);
    engine::Routine FocusOnOneAnimal(engine::Ref<engine::GameObject> animal);
    engine::Routine PutCamOnFixedPos(std::function<void()> finish);
    engine::Routine FollowPivot(engine::Ref<engine::GameObject> animal);

    // The onDone of the running point-form move, shared with its routine: whichever ends it first
    // takes the callback out, so it runs once.
    DoneSlot moveDone_;
    bool moveStarted_ = false;
};
