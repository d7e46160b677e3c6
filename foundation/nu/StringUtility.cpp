/*
 * Breaks long UTF-8 text by display width and replaces substrings. Breaking decodes one code point
 * at a time to measure it but copies the original bytes, so malformed input passes through
 * unchanged; only the break symbol is encoded anew.
 */
#include "foundation/nu/StringUtility.h"

#include <stdexcept>
#include <vector>

namespace NuUtil::Util::StringUtil {

namespace {

// The code point starting at text[i] and its length in bytes; a malformed byte stands for itself.
char32_t Decode(std::string_view text, size_t i, size_t& length) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start one,
    // such as a stray continuation byte.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // A sequence cut off by the end of the text also counts as a single byte, which keeps the
    // reads below in bounds.
    if (n == 0 || i + n > text.size()) {
        length = 1;
        return c;
    }
    char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (size_t k = 1; k < n; ++k) {
        const unsigned char cc = static_cast<unsigned char>(text[i + k]);
        if ((cc & 0xC0) != 0x80) {
            length = 1;
            return c;
        }
        // Each continuation byte adds six bits: E4 B8 80 builds 0x4, 0x138, then 0x4E00.
        cp = (cp << 6) | (cc & 0x3F);
    }
    length = n;
    return cp;
}

void Encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::string StringUtility::BreakLongString(std::string_view SubjectString, int lineLength, char32_t symbol) {
    std::string mark;
    Encode(symbol, mark);
    std::string out;
    out.reserve(SubjectString.size() + SubjectString.size() / 4);
    int sum = 0;
    size_t index = 0;  // in characters
    for (size_t i = 0; i < SubjectString.size(); ++index) {
        size_t length = 1;
        const char32_t c = Decode(SubjectString, i, length);
        // The first character is never counted, so no symbol can open the text.
        if (index >= 1) {
            sum += IsChinese(c) ? 2 : 1;
            // The character that causes a break is not counted on its new line. With lineLength 2
            // and symbol |, "abcdefg" becomes "abc|def|g".
            if (sum > lineLength) {
                out += mark;
                sum = 0;
            }
        }
        out.append(SubjectString.substr(i, length));
        i += length;
    }
    return out;
}

std::string StringUtility::Replace(std::string_view ori_str, std::string_view before, std::string_view after) {
    if (before.empty()) throw std::invalid_argument("[StringUtility] nothing to replace");
    std::string out;
    size_t from = 0;
    // The search resumes after the match in the source text, so inserted text is never searched
    // again and replacing "a" by "aa" ends. Matches do not overlap: "aa" to "b" turns "aaa" into
    // "ba".
    for (size_t at; (at = ori_str.find(before, from)) != std::string_view::npos; from = at + before.size()) {
        out.append(ori_str.substr(from, at - from));
        out.append(after);
    }
    out.append(ori_str.substr(from));
    return out;
}

}  // namespace NuUtil::Util::StringUtil
