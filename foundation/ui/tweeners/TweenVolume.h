#pragma once
// Fades the volume of the object's audio source; the source plays only while the volume is above 0.01.
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "foundation/ui/tweeners/TweenValue.h"

class TweenVolume : public TweenValue<float> {
public:
    TweenVolume() {
        from = 1;
        to = 1;
    }

    float value() override;
    void SetValue(const float& volume) override;

    static TweenVolume* Begin(engine::GameObject* target, float duration, float volume) {
        return BeginTo<TweenVolume>(target, duration, volume);
    }

    void Awake() override;

private:
    engine::AudioSource* source();
    engine::Ref<engine::AudioSource> mSource;
};
