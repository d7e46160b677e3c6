/*
 * Sends each click on its object to the audio manager's effects player, whose volume decides
 * whether it is heard.
 */
#include "foundation/ui/AutoAudioBtn.h"

#include "engine/resources/ComponentRegistry.h"
#include "foundation/ui/AudioManager.h"

namespace UI {

void AutoAudioBtn::OnPointerClick(engine::PointerEventData&) { AudioManager::Required().sfxPlayer->Play(kClickClip); }

}  // namespace UI

ENGINE_REGISTER_COMPONENT(UI::AutoAudioBtn, "AutoAudioBtn");
