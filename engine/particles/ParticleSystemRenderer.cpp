/*
 * Registers the renderer as a component and reads or writes its material names as one field.
 */
#include "engine/particles/ParticleSystemRenderer.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ParticleSystemRenderer, "ParticleSystemRenderer");

void ParticleSystemRenderer::Serialize(Fields& f) { f("materials", materials_); }

}  // namespace engine
