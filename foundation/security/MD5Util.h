#pragma once
// MD5 digests written as 32 lower-case hex digits, two per byte, in byte order.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Plume::Security {

class MD5Util {
public:
    // Digest of the bytes of a UTF-8 text.
    static std::string GetMD5(std::string_view text);
    static std::string GetMD5(std::span<const std::uint8_t> bytes);
    // Digest of a file's bytes; the file is opened read-only and closed again. Throws
    // std::runtime_error when it cannot be opened or read.
    static std::string GetMD5ForFile(const std::filesystem::path& path);
    // True when both texts are the same (both missing included) or equal ignoring ASCII letter
    // case, as hex digests are compared; false when either one is missing and the other is not.
    static bool EqualIgnoreCase(std::optional<std::string_view> a, std::optional<std::string_view> b);
};

}  // namespace Plume::Security
