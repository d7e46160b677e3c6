#pragma once
#include <cstdint>
#include <string_view>

#include "foundation/modules/ESData.h"

namespace UI::GameScript::Util::Core {

// A named saved 32-bit integer: an entry that is not one reads as 0.
class ESInt final : public UI::Scripts::Util::Core::ESData<int32_t> {
public:
    ESInt(std::string_view name, int32_t defaultValue, bool autoSave);

    void Save() override;
    int32_t Load() override;
};

}  // namespace UI::GameScript::Util::Core
