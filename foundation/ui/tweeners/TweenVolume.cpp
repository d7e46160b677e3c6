/*
 * Fades the audio source on the same object; a missing source makes Awake log an error and disable
 * the tweener.
 */
#include "foundation/ui/tweeners/TweenVolume.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/services/Log.h"

engine::AudioSource* TweenVolume::source() {
    if (!mSource) mSource = GetComponent<engine::AudioSource>();
    return mSource.get();
}

void TweenVolume::Awake() {
    if (!source()) {
        engine::Log::Error("TweenVolume needs an AudioSource to work with");
        SetEnabled(false);
    }
}

float TweenVolume::value() {
    engine::AudioSource* s = source();
    return s ? s->volume() : 0.0f;
}

void TweenVolume::SetValue(const float& volume) {
    engine::AudioSource* s = source();
    if (!s) return;
    s->SetVolume(volume);
    // A volume of 0.01 or less disables the source, and a later louder value enables it again.
    s->SetEnabled(volume > 0.01f);
}

ENGINE_REGISTER_COMPONENT(TweenVolume, "TweenVolume");
