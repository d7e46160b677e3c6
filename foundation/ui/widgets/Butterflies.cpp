/*
 * Reads and writes the pair's two images and three numbers as template fields, nothing more.
 */
#include "foundation/ui/widgets/Butterflies.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"

ENGINE_REGISTER_COMPONENT(Butterflies, "Butterflies");

void Butterflies::Serialize(engine::Fields& f) {
    f("bt1", bt1);
    f("bt2", bt2);
    f("r", r);
    f("Alpha", Alpha);
    f("speed", speed);
}
