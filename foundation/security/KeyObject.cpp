/*
 * Compares the two names exactly, letter case included, and puts the requested name in the error
 * message.
 */
#include "foundation/security/KeyObject.h"

#include "foundation/security/CryptoError.h"

namespace Plume::Security {

void CheckKeyObjectName(std::string_view requested, std::string_view assetName) {
    if (requested != assetName) throw CryptoError("no key object named \"" + std::string(requested) + "\"");
}

}  // namespace Plume::Security
