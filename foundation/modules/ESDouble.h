#pragma once
#include <cstdint>
#include <string_view>

#include "foundation/modules/ESData.h"

namespace UI::GameScript::Util::Core {

// A named saved double: an entry that is not a double reads as 0.
class ESDouble final : public UI::Scripts::Util::Core::ESData<double> {
public:
    ESDouble(std::string_view name, double defaultValue, bool autoSave);

    void Save() override;
    double Load() override;
};

}  // namespace UI::GameScript::Util::Core
