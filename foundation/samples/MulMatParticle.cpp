#include "foundation/samples/MulMatParticle.h"

#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"

ENGINE_REGISTER_COMPONENT(MulMatParticle, "MulMatParticle");

void MulMatParticle::Apply() {
    if (auto* renderer = GetComponent<engine::ParticleSystemRenderer>()) renderer->SetSharedMaterials(mats);
}

void MulMatParticle::Serialize(engine::Fields& f) {
    f("mats", mats);
    // The renderer may come later on the node: Awake applies them again once the whole template is read.
    if (f.reading()) Apply();
}
