#pragma once
// The love jar on the main board: it fills by itself (from empty to its fill base in ten minutes)
// and from the hearts the animals drop, glows and shakes when nearly full, and opens the collect
// dialog. The jar's content lives in DataStorage; its capacity and fill rate are taken once, when
// the widget is made, from the park as it is then.
#include <cstdint>

#include "client/core/ClientEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "foundation/ui/tweeners/EventDelegate.h"
#include "game/data/BigInteger.h"

namespace UI {

class AixinChuxu : public engine::Behaviour, public IEventReceiver {
public:
    static constexpr const char* kTempMaxKey = "AixinChuxutempMax";
    static constexpr int64_t kLeast = 5000;      // the smallest fill base and capacity
    static constexpr int64_t kFillSeconds = 600;  // from empty to the fill base
    static constexpr float kGlowAt = 0.99f;
    // The jar opens its dialog from this much love.
    static constexpr int64_t kLeastToOpen = 10;

    // The capacity while this widget lives, and the love added per second.
    BigInteger Max;
    int64_t tempMax = 0;
    int64_t tempadd = 0;
    float value = 0;

    engine::Ref<engine::Image> Aixins;
    engine::Ref<engine::ParticleSystem> ps1;
    engine::Ref<engine::ParticleSystem> ps2;
    // The shake of the full jar: its rotation strength, time and curve (endless).
    engine::Vector3 ro{0, 0, 12};
    float roTime = 0.6f;
    engine::AnimationCurve curve;
    // The "+N" text copied under the widget for each heart that reaches the jar.
    engine::Ref<engine::GameObject> floatingText;

    // The capacity and fill base for these numbers (the rules of the widget's creation).
    static int64_t TempMaxFor(float buff, int32_t people);
    static BigInteger MaxFor(float buff, int32_t people, float limitGain);

    // The jar's button.
    void OnAiXinClick();
    // Adds to the jar (negative empties it) and shows the fill.
    void AddAixinChu(const BigInteger& amount);
    void RefreshFromLimit();
    bool Glowing() const { return glowing_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

private:
    void ShowFill(float v);
    void FloatText(const BigInteger& amount);
    float FillOf(const BigInteger& jar) const;

    double seconds_ = 0;
    bool glowing_ = false;
    engine::Tweener shake_;
    GameClient::EventListener addListener_;
    GameClient::EventListener limitListener_;
};

}  // namespace UI
