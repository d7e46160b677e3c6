/*
 * Keeps one named 64-bit integer in the encrypted preference store.
 */
#include "foundation/modules/ESLong.h"

namespace UI::GameScript::Util::Core {

ESLong::ESLong(std::string_view name, int64_t defaultValue, bool autoSave) : ESData(name, autoSave) {
    // Assigns an existing entry directly, so loading it triggers no Save.
    Initialize(defaultValue);
}

void ESLong::Save() { Plume::Security::PlayerPrefsAES::SetLong(Name(), Value()); }

int64_t ESLong::Load() { return Plume::Security::PlayerPrefsAES::GetLong(Name(), 0); }

}  // namespace UI::GameScript::Util::Core
