#pragma once
// The one error type of the ciphers and of the encrypted preference store: a text that is not
// Base64, a cipher text of the wrong length, bad padding, a wrong-sized key, or bytes that do not
// decrypt to UTF-8 text. Messages never carry a key, an IV or a stored value.
#include <stdexcept>
#include <string>

namespace Plume::Security {

class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Plume::Security
