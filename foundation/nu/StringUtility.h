#pragma once
// Text helpers. Texts are UTF-8; a "character" is one code point.
#include <string>
#include <string_view>

namespace NuUtil::Util::StringUtil {

class StringUtility {
public:
    // Inserts symbol at the break positions: walking from the second character on, a character of
    // U+4E00..U+9FA5 adds 2 and any other 1; when the sum exceeds lineLength, the symbol goes before
    // that character and the sum restarts at 0 (that character not counted).
    static std::string BreakLongString(std::string_view SubjectString, int lineLength, char32_t symbol);
    // Every occurrence of before replaced by after. Throws std::invalid_argument for an empty before.
    static std::string Replace(std::string_view ori_str, std::string_view before, std::string_view after);

private:
    static bool IsChinese(char32_t c) { return c >= 0x4E00 && c <= 0x9FA5; }
};

}  // namespace NuUtil::Util::StringUtil
