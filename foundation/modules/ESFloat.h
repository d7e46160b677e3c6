#pragma once
#include <cstdint>
#include <string_view>

#include "foundation/modules/ESData.h"

namespace UI::GameScript::Util::Core {

// A named saved float: an entry that is not a float reads as 0.
class ESFloat final : public UI::Scripts::Util::Core::ESData<float> {
public:
    ESFloat(std::string_view name, float defaultValue, bool autoSave);

    void Save() override;
    float Load() override;
};

}  // namespace UI::GameScript::Util::Core
