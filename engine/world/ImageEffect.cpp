/*
 * Registers the two components under the names "Skybox" and "ImageEffect".
 */
#include "engine/world/ImageEffect.h"

#include "engine/resources/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(engine::Skybox, "Skybox");
ENGINE_REGISTER_COMPONENT(engine::ImageEffect, "ImageEffect");

}  // namespace engine
