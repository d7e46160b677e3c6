/*
 * Keeps one named bool in the encrypted preference store.
 */
#include "foundation/modules/ESBool.h"

namespace UI::GameScript::Util::Core {

ESBool::ESBool(std::string_view name, bool defaultValue, bool autoSave) : ESData(name, autoSave) {
    Initialize(defaultValue);
}

void ESBool::Save() { Plume::Security::PlayerPrefsAES::SetBool(Name(), Value()); }

// Initialize calls this only for an existing key; the constructor's default plays no part.
bool ESBool::Load() { return Plume::Security::PlayerPrefsAES::GetBool(Name(), false); }

}  // namespace UI::GameScript::Util::Core
