/*
 * Keeps a single marker over one animal at a time. Show builds it on first use and later only
 * hands it a new animal, which restarts the pop-in; Hide destroys it, so a later Show has to build
 * it again. Between those calls Update places it each frame from the camera's projection. Building
 * needs the dialog stack, so without one Show logs an error and returns.
 */
#include "world/camera/FocusAnimal.h"

#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/services/Log.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ui/ModMenu.h"
#include "foundation/ui/tweeners/TweenScale.h"
#include "world/camera/CameraController.h"
#include "world/camera/CameraHooks.h"

ENGINE_REGISTER_COMPONENT(FocusAnimal, "FocusAnimal");

void FocusAnimal::Show(engine::GameObject* animal) {
    if (!Ins()) {
        UI::ModMenu* menu = UI::ModMenu::Ins();
        if (!menu) {
            engine::Log::Error("FocusAnimal: no dialog stack to put the marker under");
            return;
        }
        engine::GameObject* marker = nullptr;
        if (auto focus = engine::Resources::LoadTemplate(kTemplate)) {
            marker = engine::Instantiate(focus, menu->transform());
        } else {
            engine::Log::Error(std::string("FocusAnimal: no template \"") + kTemplate + "\"; the marker is bare");
            marker = engine::GameObject::Create<engine::RectTransform>(kTemplate, menu->transform());
        }
        if (!marker) return;
        // The template may lack the behaviour and the bare fallback has none, so it is added here;
        // Ins() is then asked again because SetAnimal needs the registered instance.
        if (!marker->GetComponent<FocusAnimal>()) marker->AddComponent<FocusAnimal>();
        if (!Ins()) return;
    }
    Ins()->SetAnimal(animal);
}

void FocusAnimal::Hide() {
    if (FocusAnimal* focus = Ins()) engine::Object::Destroy(focus->gameObject());
}

void FocusAnimal::SetAnimal(engine::GameObject* animal) {
    _attachAnimal = animal;
    if (TweenScale* tween = _tween.get()) {
        tween->ResetToBeginning();
        tween->PlayForward();
    }
}

void FocusAnimal::Awake() {
    Singleton<FocusAnimal>::Awake();
    _tween = GetComponentInChildren<TweenScale>(true);
}

void FocusAnimal::Update() {
    engine::GameObject* animal = _attachAnimal.get();
    // With no animal to follow, the marker stays where it last stood.
    if (!animal) return;
    const float height = CameraHooks::ModelHeight ? CameraHooks::ModelHeight(animal) : 0.0f;
    transform()->SetPosition(CameraController::ToUIPosition(animal) + engine::Vector3(0, height, 0));
}
