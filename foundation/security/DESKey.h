#pragma once
// The key object "DESKey": the DES key text and IV text (8 ASCII characters each) of the client
// configuration file and of the patch index.
// DefaultKey(), DefaultIV(), Key(assetName) and IV(assetName) come from KeyObject.
#include <string>
#include <string_view>

#include "foundation/security/KeyObject.h"

namespace Plume::Security {

class DESKey : public KeyObject<DESKey> {
public:
    static constexpr std::string_view kAssetName = "DESKey";

    // Secret settings "security.des.key" and "security.des.iv"; their defaults are the shipped texts.
    static const engine::Setting<std::string>& KeySetting();
    static const engine::Setting<std::string>& IVSetting();
};

}  // namespace Plume::Security
