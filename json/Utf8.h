#pragma once

// UTF-8 helpers of the JSON reader and writer.

#include <cstddef>
#include <cstdint>
#include <string>

namespace Plume::Data::Json::Utf8 {

// Length (1 to 4) of the well-formed UTF-8 sequence starting at p, or 0 when it is not one
// (overlong forms, encoded surrogates and values above U+10FFFF are not well formed).
inline std::size_t ValidSequenceLength(const char* p, const char* end) {
    const auto* s = reinterpret_cast<const unsigned char*>(p);
    const std::size_t available = static_cast<std::size_t>(end - p);
    if (available == 0) return 0;
    const unsigned char c = s[0];
    if (c < 0x80) return 1;
    auto cont = [&](std::size_t i) { return i < available && (s[i] & 0xC0) == 0x80; };
    if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (available < 2) return 0;
        const unsigned char c1 = s[1];
        if (c == 0xE0 && c1 < 0xA0) return 0;
        if (c == 0xED && c1 >= 0xA0) return 0;
        return cont(1) && cont(2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (available < 2) return 0;
        const unsigned char c1 = s[1];
        if (c == 0xF0 && c1 < 0x90) return 0;
        if (c == 0xF4 && c1 >= 0x90) return 0;
        return cont(1) && cont(2) && cont(3) ? 4 : 0;
    }
    return 0;
}

// Decodes the sequence at p for writing: like ValidSequenceLength, but a three-byte encoded
// surrogate (kept by the reader for a lone \u escape) is accepted too. Returns the length and
// sets codePoint, or 0 when the byte does not start such a sequence.
inline std::size_t Decode(const char* p, const char* end, uint32_t& codePoint) {
    const auto* s = reinterpret_cast<const unsigned char*>(p);
    const std::size_t available = static_cast<std::size_t>(end - p);
    const unsigned char c = s[0];
    if (c == 0xED && available >= 3 && s[1] >= 0xA0 && s[1] <= 0xBF && (s[2] & 0xC0) == 0x80) {
        codePoint = 0xD000u | ((s[1] & 0x3Fu) << 6) | (s[2] & 0x3Fu);
        return 3;
    }
    const std::size_t length = ValidSequenceLength(p, end);
    switch (length) {
        case 1: codePoint = c; break;
        case 2: codePoint = ((c & 0x1Fu) << 6) | (s[1] & 0x3Fu); break;
        case 3: codePoint = ((c & 0x0Fu) << 12) | ((s[1] & 0x3Fu) << 6) | (s[2] & 0x3Fu); break;
        case 4:
            codePoint = ((c & 0x07u) << 18) | ((s[1] & 0x3Fu) << 12) | ((s[2] & 0x3Fu) << 6) | (s[3] & 0x3Fu);
            break;
        default: break;
    }
    return length;
}

// Writes a code point into out (room for 4 bytes) and returns its length; a surrogate value gets
// its three-byte form.
inline std::size_t Encode(uint32_t codePoint, char* out) {
    if (codePoint < 0x80) {
        out[0] = static_cast<char>(codePoint);
        return 1;
    }
    if (codePoint < 0x800) {
        out[0] = static_cast<char>(0xC0 | (codePoint >> 6));
        out[1] = static_cast<char>(0x80 | (codePoint & 0x3F));
        return 2;
    }
    if (codePoint < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (codePoint >> 12));
        out[1] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (codePoint & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (codePoint >> 18));
    out[1] = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (codePoint & 0x3F));
    return 4;
}

// Appends a code point (a surrogate value gets its three-byte form).
inline void Append(std::string& out, uint32_t codePoint) {
    char bytes[4];
    out.append(bytes, Encode(codePoint, bytes));
}

}  // namespace Plume::Data::Json::Utf8
