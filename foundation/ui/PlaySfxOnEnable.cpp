/*
 * Plays a serialized clip path through the audio manager's effects player in OnEnable, so the
 * manager must exist before the object is enabled.
 */
#include "foundation/ui/PlaySfxOnEnable.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "foundation/ui/AudioManager.h"

namespace UI {

void PlaySfxOnEnable::OnEnable() { AudioManager::Required().sfxPlayer->Play(clip); }

void PlaySfxOnEnable::Serialize(engine::Fields& f) { f("clip", clip); }

}  // namespace UI

ENGINE_REGISTER_COMPONENT(UI::PlaySfxOnEnable, "PlaySfxOnEnable");
