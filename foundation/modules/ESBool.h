#pragma once
#include <cstdint>
#include <string_view>

#include "foundation/modules/ESData.h"

namespace UI::GameScript::Util::Core {

// A named saved bool: an entry that is not a bool reads as false.
class ESBool final : public UI::Scripts::Util::Core::ESData<bool> {
public:
    ESBool(std::string_view name, bool defaultValue, bool autoSave);

    void Save() override;
    bool Load() override;
};

}  // namespace UI::GameScript::Util::Core
