#pragma once
// The key object "AESKey": the key text (16, 24 or 32 UTF-8 bytes: AES-128, -192 or -256) and the
// IV text (16 bytes) of the encrypted preference store and of AESUtil's default cipher.
// DefaultKey(), DefaultIV(), Key(assetName) and IV(assetName) come from KeyObject.
#include <string>
#include <string_view>

#include "foundation/security/KeyObject.h"

namespace Plume::Security {

class AESKey : public KeyObject<AESKey> {
public:
    static constexpr std::string_view kAssetName = "AESKey";

    // Secret settings "security.aes.key" and "security.aes.iv"; their defaults are the shipped texts.
    static const engine::Setting<std::string>& KeySetting();
    static const engine::Setting<std::string>& IVSetting();
};

}  // namespace Plume::Security
