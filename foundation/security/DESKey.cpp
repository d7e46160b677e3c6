#include "foundation/security/DESKey.h"

namespace Plume::Security {
namespace {

// The shipped client configuration file is encrypted with these texts: change them only together.
const engine::Setting<std::string> kKey{"security.des.key", "66Hyzdvu",
                                        "DES key text of the client configuration and patch index (8 bytes)",
                                        engine::SettingFlags::Secret};
const engine::Setting<std::string> kIV{"security.des.iv", "FCky4RyC",
                                       "DES IV text of the client configuration and patch index (8 bytes)",
                                       engine::SettingFlags::Secret};

}  // namespace

const engine::Setting<std::string>& DESKey::KeySetting() { return kKey; }
const engine::Setting<std::string>& DESKey::IVSetting() { return kIV; }

}  // namespace Plume::Security
