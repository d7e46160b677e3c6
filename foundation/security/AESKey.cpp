#include "foundation/security/AESKey.h"

namespace Plume::Security {
namespace {

// Stored data can only be read with the texts it was written with: change them only with the saves.
const engine::Setting<std::string> kKey{"security.aes.key", "qMDDkQlgYqqzMgNcCBLsULg8NykLDwfn",
                                        "AES key text of the saved state (16, 24 or 32 bytes)",
                                        engine::SettingFlags::Secret};
const engine::Setting<std::string> kIV{"security.aes.iv", "6hF5QWcMISeI978R",
                                       "AES IV text of the saved state (16 bytes)", engine::SettingFlags::Secret};

}  // namespace

const engine::Setting<std::string>& AESKey::KeySetting() { return kKey; }
const engine::Setting<std::string>& AESKey::IVSetting() { return kIV; }

}  // namespace Plume::Security
