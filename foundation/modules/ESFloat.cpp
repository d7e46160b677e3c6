/*
 * Keeps one named float in the encrypted preference store.
 */
#include "foundation/modules/ESFloat.h"

namespace UI::GameScript::Util::Core {

ESFloat::ESFloat(std::string_view name, float defaultValue, bool autoSave) : ESData(name, autoSave) {
    Initialize(defaultValue);
}

void ESFloat::Save() { Plume::Security::PlayerPrefsAES::SetFloat(Name(), Value()); }

// The 0 is separate from the constructor's default, which Initialize applies for a missing key.
float ESFloat::Load() { return Plume::Security::PlayerPrefsAES::GetFloat(Name(), 0.0f); }

}  // namespace UI::GameScript::Util::Core
