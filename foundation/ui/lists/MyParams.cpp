/*
 * Exposes both list parameters as fields named like their members.
 */
#include "foundation/ui/lists/MyParams.h"

#include "engine/resources/Fields.h"

void MyParams::Serialize(engine::Fields& f) {
    f("ItemPrefab", ItemPrefab);
    f("freezeContentEndEdgeOnCountChange", freezeContentEndEdgeOnCountChange);
}
