/*
 * Stores a line's points behind index checks: a bad index is ignored on writing and yields a
 * default Vector3 on reading.
 */
#include "engine/render/LineRenderer.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(engine::LineRenderer, "LineRenderer");

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index >= 0 && index < positionCount()) positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[static_cast<size_t>(index)] : Vector3();
}

// The points are not among the fields, so they have to be set by code.
void LineRenderer::Serialize(Fields& f) {
    f("useWorldSpace", useWorldSpace);
    f("width", width);
}

}  // namespace engine
