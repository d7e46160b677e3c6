/*
 * Hands a click to the GrassAction on the parent object, then plays the sound whether or not the
 * tap caught anything; a missing parent, tile or player just skips its part.
 */
#include "minigames/insects/GrassClick.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "foundation/ui/AudioManager.h"
#include "minigames/insects/GrassAction.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(GrassClick, "GrassClick");

void GrassClick::OnPointerClick(engine::PointerEventData&) {
    if (engine::Transform* parent = transform()->parent())
        if (GrassAction* tile = parent->gameObject()->GetComponent<GrassAction>()) tile->Tap();
    if (AudioManager* audio = AudioManager::Ins())
        if (AudioPlayer* player = audio->sfxPlayer.get()) player->Play(kSound);
}

}  // namespace UI
