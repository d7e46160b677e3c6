/*
 * Runs a heart above an animal from its appearance to its removal. Start sets up the timed routine
 * and the photo-mode listener; Update keeps the heart over the animal and counts its time in view.
 * The routine, Update and OnMouseDown all end in Take, which does the counting and calls TakeLove
 * for the grant and the removal. The shared flag taken_ lets the first of them win.
 */
#include "world/animals/AnimalHeart.h"

#include <any>

#include "activities/achievements/AchievementMod.h"
#include "activities/guide/GuideMod.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/data/DataStorage.h"
#include "game/data/EventManage.h"
#include "game/data/GameData.h"
#include "game/lands/LandHooks.h"
#include "world/animals/AnimalAI.h"
#include "world/camera/CameraController.h"
#include "world/camera/PhotoDialog.h"
#include "world/scene/EffectController.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(AnimalHeart, "AnimalHeart");

namespace {
bool AtLoveStep() {
    return !GameData::IsGuideDone && GuideMod::Ins() && GuideMod::Ins()->CurrentGuide == GuideStep::AnimalLove;
}
}  // namespace

void AnimalHeart::SetAnimal(AnimalAI* animal) { _attachAnimal = engine::Ref<AnimalAI>(animal); }

void AnimalHeart::Start() {
    StartRoutine(GetIt(), "GetIt");
    engine::Ref<AnimalHeart> self(this);
    // The listener holds a Ref, so an event that arrives after the heart is gone does nothing.
    photoListener_ = GameClient::EventListener([self](const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>&) {
        if (self) self->ApplyPhoto();
    });
    EventManage::PhotoModeChange.Register(photoListener_);
    listening_ = true;
    const bool on = DataStorage::Ins() ? DataStorage::Ins()->isAixinOn : true;
    SetVisible(on);
    // Photo mode may already be on when the heart appears, so its state is applied once by hand.
    ApplyPhoto();
}

// Switches the sprites and the collider rather than the object, so the object stays active and the
// timed take can still run.
void AnimalHeart::SetVisible(bool visible) {
    if (auto* sprite = gameObject()->GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(visible);
    if (auto* box = gameObject()->GetComponent<engine::Collider>()) box->SetEnabled(visible);
    if (transform()->childCount() > 0)
        if (auto* sprite = transform()->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>())
            sprite->SetEnabled(visible);
}

void AnimalHeart::ApplyPhoto() {
    _isShow = !PhotoDialog::IsPhoto;
    gameObject()->SetActive(_isShow);
}

engine::Routine AnimalHeart::GetIt() {
    const bool on = DataStorage::Ins() ? DataStorage::Ins()->isAixinOn : true;
    co_await engine::Wait(on ? GameData::DoubleLoveInterval : 1.0f);
    Take(Way::Timed);
}

void AnimalHeart::Update() {
    if (!_isShow || !_attachAnimal || taken_) return;
    AnimalAI* animal = _attachAnimal.get();
    // The heart floats 1.5 model heights above the animal's position: a modelHeight of 2 puts it 3
    // units up.
    transform()->SetPosition(animal->transform()->position() + engine::Vector3(0, 1, 0) * (animal->modelHeight * 1.5f));
    if (CameraController* cam = CameraController::Ins())
        if (engine::Camera* camera = cam->Camera()) transform()->LookAt(camera->transform()->position());
    time += engine::Time::deltaTime();
    if (time > kShownTake) Take(Way::Automatic);
}

void AnimalHeart::OnMouseDown() {
    if (!taken_) Take(Way::Tap);
}

void AnimalHeart::Take(Way way) {
    // A tap in the frame of a timed or automatic take (or the other way round) grants nothing more.
    if (taken_) return;
    // A timed take is called from GetIt itself, so only the other two ways stop that waiting
    // routine.
    if (way != Way::Timed) StopAllRoutines();
    if (!_attachAnimal) {
        // Its animal is gone: nothing is counted or granted.
        TakeLove();
        return;
    }
    LandHooks::DailyTaskProgress("TakeLove");
    if (way != Way::Timed)
        if (AchievementMod* achievements = AchievementMod::Ins()) achievements->AddProgress(AchievementType::TakeLove, -1);
    // Read before TakeLove, whose event may move the tutorial on.
    const bool atStep = AtLoveStep();
    TakeLove();
    if (!atStep) return;
    if (way != Way::Automatic)
        if (CameraController* cam = CameraController::Ins()) cam->OutCamera();
    if (GuideMod* guide = GuideMod::Ins()) guide->HideGuide(GuideStep::AnimalLove, 0.2f);
}

void AnimalHeart::TakeLove() {
    if (taken_) return;
    // Set before the event fires, so a listener that leads back here grants nothing twice.
    taken_ = true;
    if (AnimalAI* animal = _attachAnimal.get()) {
        const BigInteger amount = animal->NextDoubleLove();
        EventManage::AddAixinChu.Trigger(GameClient::EventArgs{std::any(amount)});
        if (EffectController* effects = EffectController::Ins()) effects->ShowAnimalHeartEffect(animal->transform()->position());
    }
    engine::Object::Destroy(gameObject());
}

void AnimalHeart::OnDestroy() {
    // A heart destroyed before Start ran has no listener to remove.
    if (listening_) EventManage::PhotoModeChange.Remove(photoListener_);
    listening_ = false;
}

}  // namespace UI
