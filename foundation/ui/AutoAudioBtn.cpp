#include "foundation/ui/AutoAudioBtn.h"

#include "foundation/ui/AudioManager.h"

namespace UI {

void AutoAudioBtn::OnPointerClick() { AudioManager::Required().sfxPlayer->Play(kClickClip); }

}  // namespace UI
