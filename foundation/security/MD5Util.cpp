/*
 * Feeds texts, byte spans and files into nettle's MD5 and writes the digest as hex. Text goes
 * through the byte overload; a file is read piece by piece into one running context, so a large
 * file is not held in memory. Both ways end in Finish.
 */
#include "foundation/security/MD5Util.h"

#include <nettle/md5.h>

#include <array>
#include <fstream>
#include <stdexcept>

#include "foundation/security/Encoding.h"

namespace Plume::Security {
namespace {

std::string Hex(const std::uint8_t* digest, size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(size * 2, '0');
    for (size_t i = 0; i < size; ++i) {
        // High half first: byte 0xA7 becomes "a7".
        out[2 * i] = kDigits[digest[i] >> 4];
        out[2 * i + 1] = kDigits[digest[i] & 0x0F];
    }
    return out;
}

std::string Finish(md5_ctx& ctx) {
    std::uint8_t digest[MD5_DIGEST_SIZE];
    md5_digest(&ctx, sizeof digest, digest);
    return Hex(digest, sizeof digest);
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string MD5Util::GetMD5(std::string_view text) { return GetMD5(Encoding::Bytes(text)); }

std::string MD5Util::GetMD5(std::span<const std::uint8_t> bytes) {
    md5_ctx ctx;
    md5_init(&ctx);
    md5_update(&ctx, bytes.size(), bytes.data());
    return Finish(ctx);
}

std::string MD5Util::GetMD5ForFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open \"" + path.string() + "\" to compute its MD5");
    md5_ctx ctx;
    md5_init(&ctx);
    std::array<char, 64 * 1024> buffer;
    // The last short read sets the stream's fail state, but gcount still tells its size: 100000
    // bytes arrive as 65536, then 34464, and the loop ends.
    while (in) {
        in.read(buffer.data(), buffer.size());
        auto got = in.gcount();
        if (got > 0) md5_update(&ctx, static_cast<size_t>(got), reinterpret_cast<const std::uint8_t*>(buffer.data()));
    }
    // Only bad() means a read error here, since reaching the end sets the fail state as well.
    if (in.bad()) throw std::runtime_error("cannot read \"" + path.string() + "\" to compute its MD5");
    return Finish(ctx);
}

bool MD5Util::EqualIgnoreCase(std::optional<std::string_view> a, std::optional<std::string_view> b) {
    if (!a || !b) return !a && !b;
    if (a->size() != b->size()) return false;
    for (size_t i = 0; i < a->size(); ++i) {
        if (Lower((*a)[i]) != Lower((*b)[i])) return false;
    }
    return true;
}

}  // namespace Plume::Security
