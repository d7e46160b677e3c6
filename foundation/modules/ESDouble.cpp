/*
 * Keeps one named double in the encrypted preference store.
 */
#include "foundation/modules/ESDouble.h"

namespace UI::GameScript::Util::Core {

ESDouble::ESDouble(std::string_view name, double defaultValue, bool autoSave) : ESData(name, autoSave) {
    // Called here because the base constructor cannot yet reach this class's Save and Load.
    Initialize(defaultValue);
}

void ESDouble::Save() { Plume::Security::PlayerPrefsAES::SetDouble(Name(), Value()); }

double ESDouble::Load() { return Plume::Security::PlayerPrefsAES::GetDouble(Name(), 0.0); }

}  // namespace UI::GameScript::Util::Core
