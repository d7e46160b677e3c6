/*
 * Passes text lookups to LocalizedDict and builds its own helpers on two private routines, a
 * replacer and a UTF-8 walker. The two classes call each other: T goes to Localized, which sends
 * its result through RecoverNewLine, so RecoverNewLine must not look up texts itself.
 */
#include "foundation/localization/LocalizedUtil.h"

#include "foundation/localization/LocalizedDict.h"

namespace Plume::Localization {

namespace {

// Resumes behind each match, so inserted text is not searched again: "$$$$" with "$$$" replaced by
// CR LF gives CR LF and one "$". from must not be empty, or pos would stop advancing and the loop
// would not end.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (true) {
        size_t found = text.find(from, pos);
        if (found == std::string_view::npos) break;
        out.append(text.substr(pos, found - pos));
        out.append(to);
        pos = found + from.size();
    }
    out.append(text.substr(pos));
    return out;
}

// Calls visit with each code point of UTF-8 text until it returns true; malformed bytes are skipped.
template <class Visit>
bool AnyCodePoint(std::string_view text, Visit visit) {
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        uint32_t cp = 0;
        size_t len = 0;
        // The lead byte's high bits give the length, its low bits the start of the code point. For
        // E4 B8 AD, cp goes from 0x4 to 0x138 to 0x4E2D.
        if (c < 0x80) cp = c, len = 1;
        else if ((c & 0xE0) == 0xC0) cp = c & 0x1F, len = 2;
        else if ((c & 0xF0) == 0xE0) cp = c & 0x0F, len = 3;
        else if ((c & 0xF8) == 0xF0) cp = c & 0x07, len = 4;
        else {
            ++i;
            continue;
        }
        // Keeps the reads of the following bytes inside the text.
        if (i + len > text.size()) break;
        bool ok = true;
        for (size_t k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            // Steps over the lead byte alone, so the bytes after it get their own chance: in E4
            // "ab" both letters are still visited.
            ++i;
            continue;
        }
        if (visit(cp)) return true;
        i += len;
    }
    return false;
}

bool IsChinese(uint32_t cp) { return cp >= 0x4E00 && cp <= 0x9FA5; }

}  // namespace

std::string LocalizedUtil::T(std::string_view key) { return LocalizedDict::Localized(key); }

std::string LocalizedUtil::T(std::string_view key, std::span<const FormatArg> args) {
    return LocalizedDict::Localized(key, args);
}

std::string LocalizedUtil::RecoverNewLine(std::string_view text) { return ReplaceAll(text, "$$$", "\r\n"); }

std::string LocalizedUtil::ReplaceNewLine(std::string_view text) {
    // The pair has to go first, or "a\r\nb" would become "a$$$$$$b" instead of "a$$$b".
    std::string out = ReplaceAll(text, "\r\n", "$$$");
    out = ReplaceAll(out, "\r", "$$$");
    return ReplaceAll(out, "\n", "$$$");
}

bool LocalizedUtil::ContainChinese(std::string_view text) { return AnyCodePoint(text, IsChinese); }

bool LocalizedUtil::ContainChineseOrEnglish(std::string_view text) {
    return AnyCodePoint(text, [](uint32_t cp) {
        return IsChinese(cp) || (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
    });
}

}  // namespace Plume::Localization
