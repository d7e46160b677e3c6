/*
 * A registered component whose Awake passes its own object to the engine's keep-across-loads call.
 */
#include "game/boot/DontDestroyThis.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"

namespace Game {

ENGINE_REGISTER_COMPONENT(DontDestroyThis, "DontDestroyThis");

void DontDestroyThis::Awake() { engine::Object::DontDestroyOnLoad(gameObject()); }

}  // namespace Game
