#pragma once
// Shows or hides objects by language when created: with `show`, they are visible under the
// languages of `langs` only; without it, under every other language. Targets default to its own
// object.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "foundation/localization/LanguageEnum.h"

namespace Plume::Localization {

class ShowByLang : public engine::Behaviour {
public:
    std::vector<LanguageEnum> langs;
    bool show = true;
    std::vector<engine::Ref<engine::GameObject>> Targets;

    void Serialize(engine::Fields& f) override;
    void Awake() override;
};

}  // namespace Plume::Localization
