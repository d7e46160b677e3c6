#pragma once
// A park camera alone: the world camera looking down on the ground from the south with its
// controller, an animal with a collider on the "Animal" layer that the camera's hooks know, and
// helpers that press, drag and pinch with fingers or the mouse in pointer (canvas) units.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Camera.h"
#include "world/camera/CameraController.h"
#include "world/camera/CameraHooks.h"

namespace camera_test {

using engine::GameObject;
using engine::Input;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

class CameraRig : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;
    static constexpr Vector3 kStart{0.0f, 60.0f, -50.0f};

    void SetUp() override {
        engine::Application::Reset();
        Input::Reset();
        CameraHooks::Reset();
        engine::Canvas::SetScreenSize(engine::Screen::deviceSize());
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag(engine::Camera::kMainCameraTag);
        go->transform()->SetPosition(kStart);
        go->transform()->SetLocalEulerAngles({45.0f, 0.0f, 0.0f});
        camera = go->AddComponent<engine::Camera>();
        controller = go->AddComponent<CameraController>();
        CameraHooks::FindAnimal = [this](GameObject* hit) -> GameObject* {
            for (GameObject* a : animals)
                if (a == hit) return a;
            return nullptr;
        };
        CameraHooks::InteractWithPlayer = [this](GameObject* a, bool isGetLove) {
            taps.push_back(a->name() + (isGetLove ? "+" : "-"));
        };
        Frame();
    }
    void TearDown() override {
        CameraHooks::Reset();
        Input::Reset();
        engine::Application::Reset();
    }

    static void Frame() { engine::Application::Frame(kFrame); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Frames until `seconds` of game time have passed since `from`.
    static void RunUntil(double from, double seconds) {
        while (engine::Time::time() - from < seconds - 1e-9) Frame();
    }

    // An animal the hooks know, with a sphere collider, on the "Animal" layer unless told.
    GameObject* MakeAnimal(const char* name, const Vector3& at, const char* layer = CameraController::kAnimalLayer) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->SetLayer(engine::LayerMask::NameToLayer(layer));
        go->AddComponent<engine::SphereCollider>()->radius = 3.0f;
        animals.push_back(go);
        return go;
    }
    // Where the pointer must be to point at a world point.
    static Vector2 PointerAt(const Vector3& world) {
        const Vector3 ui = CameraController::ToUIPosition(world);
        return {ui.x, ui.y};
    }

    static void Touch(int finger, TouchPhase phase, Vector2 at) { Input::InjectTouch(finger, phase, at); }
    // A finger that goes down, moves by `by` in `steps` frames and stays down.
    static void Drag(Vector2 from, Vector2 by, int steps = 1) {
        Touch(0, TouchPhase::Began, from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            Touch(0, TouchPhase::Moved, from + by * (static_cast<float>(i) / static_cast<float>(steps)));
            Frame();
        }
    }
    static void Lift(int finger, Vector2 at) {
        Touch(finger, TouchPhase::Ended, at);
        Frame();
    }
    // Finger 0 goes down, then finger 1 (so the pinch takes their places afresh), then both spread
    // apart by `spread` units in one frame; both stay down.
    static void Pinch(float spread) {
        Touch(0, TouchPhase::Began, {400, 900});
        Frame();
        Touch(1, TouchPhase::Began, {680, 900});
        Frame();
        Touch(0, TouchPhase::Moved, {400 - spread / 2, 900});
        Touch(1, TouchPhase::Moved, {680 + spread / 2, 900});
        Frame();
    }
    static void Click(Vector2 at) {
        Input::InjectMouseButton(0, true, at);
        Frame();
        Input::InjectMouseButton(0, false, at);
        Frame();
    }

    Vector3 CameraPos() const { return camera->transform()->position(); }

    engine::Camera* camera = nullptr;
    CameraController* controller = nullptr;
    std::vector<GameObject*> animals;
    std::vector<std::string> taps;
};

}  // namespace camera_test
