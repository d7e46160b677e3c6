/*
 * Turns a resource path and a point into a fresh effect instance through Create, where the public
 * calls differ only in path, rotation and, for the water effect, height. Awake also installs a
 * CameraHooks callback through which the grow effect can be asked for, and OnDestroy takes it away
 * again.
 */
#include "world/scene/EffectController.h"

#include "engine/math/Quaternion.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/resources/Resources.h"
#include "engine/services/Log.h"
#include "world/camera/CameraHooks.h"

ENGINE_REGISTER_COMPONENT(EffectController, "EffectController");

engine::GameObject* EffectController::Create(const std::string& path, const engine::Vector3& pos, bool turned) {
    engine::GameObject* effect = engine::Instantiate(engine::Resources::LoadTemplate(path));
    if (!effect) {
        engine::Log::Error("[EffectController] no effect \"" + path + "\"");
        return nullptr;
    }
    effect->transform()->SetPosition(pos);
    effect->transform()->SetRotation(turned ? engine::Quaternion::Euler(-90, 0, 0) : engine::Quaternion::identity);
    return effect;
}

void EffectController::ShowAnimalBornEffect(const engine::Vector3& pos) { Create(bornEffectPath, pos, true); }
void EffectController::ShowAnimalHeartEffect(const engine::Vector3& pos) { Create(heartEffectPath, pos, false); }
void EffectController::ShowItemGrowEffect(const engine::Vector3& pos) { Create(growEffectPath, pos, true); }
void EffectController::ShowWaterPopEffect(const engine::Vector3& pos) {
    Create(waterPopEffectPath, {pos.x, 0.0f, pos.z}, true);
}

void EffectController::Awake() {
    Singleton<EffectController>::Awake();
    // The lambda captures nothing and looks the controller up on each call, so the hook holds no
    // pointer to a destroyed object and does nothing while Ins() is null.
    CameraHooks::ShowItemGrowEffect = [](const engine::Vector3& point) {
        if (EffectController* effects = EffectController::Ins()) effects->ShowItemGrowEffect(point);
    };
}

void EffectController::OnDestroy() {
    Singleton<EffectController>::OnDestroy();
    // Checked after the base class's OnDestroy: if another controller is still registered the hook
    // stays, since it works for whichever instance Ins() answers.
    if (!Ins()) CameraHooks::ShowItemGrowEffect = nullptr;
}

void EffectController::Serialize(engine::Fields& f) {
    f("bornEffectPath", bornEffectPath);
    f("heartEffectPath", heartEffectPath);
    f("growEffectPath", growEffectPath);
    f("waterPopEffectPath", waterPopEffectPath);
}
