/*
 * Sets visibility once, in Awake, from the language current at that moment. The language must
 * therefore be set before these objects wake; later changes are not followed.
 */
#include "foundation/localization/ShowByLang.h"

#include <algorithm>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "foundation/localization/Localization.h"

namespace Plume::Localization {

ENGINE_REGISTER_COMPONENT(ShowByLang, "ShowByLang");

void ShowByLang::Serialize(engine::Fields& f) {
    f("langs", langs);
    f("show", show);
    f("Targets", Targets);
}

void ShowByLang::Awake() {
    bool match = std::find(langs.begin(), langs.end(), Localization::Language()) != langs.end();
    // With langs holding only zh and the language en, show hides the targets and its absence shows
    // them.
    bool visible = show ? match : !match;
    if (Targets.empty()) {
        gameObject()->SetActive(visible);
        return;
    }
    for (const auto& target : Targets) {
        if (engine::GameObject* object = target.get()) object->SetActive(visible);
    }
}

}  // namespace Plume::Localization
