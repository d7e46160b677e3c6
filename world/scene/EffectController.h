#pragma once
// The park's one-shot effects: a birth, a heart taken, map items growing in, a land rising from the
// water. Each call makes a new instance of the effect's resource in the scene root; the effects
// remove themselves when they end, nothing is pooled or kept here.
#include <string>

#include "engine/math/Vector3.h"
#include "foundation/modules/Singleton.h"

class EffectController : public Singleton<EffectController> {
public:
    std::string bornEffectPath = "Effect/AnimalBornEffect";
    std::string heartEffectPath = "Effect/HeartEffect";
    std::string growEffectPath = "Effect/GrowEffect";
    std::string waterPopEffectPath = "Effect/WaterBoiling";

    // At the point, turned -90 degrees about x.
    void ShowAnimalBornEffect(const engine::Vector3& pos);
    // At the point, unturned.
    void ShowAnimalHeartEffect(const engine::Vector3& pos);
    // At the point, turned -90 degrees about x.
    void ShowItemGrowEffect(const engine::Vector3& pos);
    // On the water plane (height 0) below or above the point, turned -90 degrees about x.
    void ShowWaterPopEffect(const engine::Vector3& pos);

    // The camera's item move shows the grow effect through this controller.
    void Awake() override;
    void OnDestroy() override;
    void Serialize(engine::Fields& f) override;

private:
    // The new instance; null (logged) when the resource is missing.
    static engine::GameObject* Create(const std::string& path, const engine::Vector3& pos, bool turned);
};
