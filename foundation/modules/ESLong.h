#pragma once
#include <cstdint>
#include <string_view>

#include "foundation/modules/ESData.h"

namespace UI::GameScript::Util::Core {

// A named saved 64-bit integer: an entry that is not one reads as 0.
class ESLong final : public UI::Scripts::Util::Core::ESData<int64_t> {
public:
    ESLong(std::string_view name, int64_t defaultValue, bool autoSave);

    void Save() override;
    int64_t Load() override;
};

}  // namespace UI::GameScript::Util::Core
