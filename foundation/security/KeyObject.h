#pragma once
// A key object: a named pair of key and IV texts. The game ships them in resources/ (AESKey.json,
// DESKey.json); in the program each text is a secret setting whose default is the shipped value,
// so a build can be given other keys without a code change and the texts are never printed.
//
// Object supplies kAssetName, KeySetting() and IVSetting().
#include <string>
#include <string_view>

#include "engine/services/Settings.h"

namespace Plume::Security {

// Throws CryptoError unless requested is the object's own name: no other key object ships.
void CheckKeyObjectName(std::string_view requested, std::string_view assetName);

template <typename Object>
class KeyObject {
public:
    static std::string DefaultKey() { return Object::KeySetting().Get(); }
    static std::string DefaultIV() { return Object::IVSetting().Get(); }
    static std::string Key(std::string_view assetName) {
        CheckKeyObjectName(assetName, Object::kAssetName);
        return DefaultKey();
    }
    static std::string IV(std::string_view assetName) {
        CheckKeyObjectName(assetName, Object::kAssetName);
        return DefaultIV();
    }
};

}  // namespace Plume::Security
