/*
 * Keeps one named 32-bit integer in the encrypted preference store.
 */
#include "foundation/modules/ESInt.h"

namespace UI::GameScript::Util::Core {

ESInt::ESInt(std::string_view name, int32_t defaultValue, bool autoSave) : ESData(name, autoSave) {
    // May write at once: a missing key with autoSave on goes through Save.
    Initialize(defaultValue);
}

void ESInt::Save() { Plume::Security::PlayerPrefsAES::SetInt(Name(), Value()); }

int32_t ESInt::Load() { return Plume::Security::PlayerPrefsAES::GetInt(Name(), 0); }

}  // namespace UI::GameScript::Util::Core
