#pragma once
// Looking up the player's texts by key, and the line-break and script helpers of text tables.
//
//     LocalizedUtil::T(LString::UI_LANDITEM_UPGRADECLICK)
//     LocalizedUtil::T("OFFLINEDIALOG_ONUISHOWARGS", minutes, maxMinutes)
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/localization/StringFormat.h"

namespace Plume::Localization {

class LocalizedUtil {
public:
    // The text without formatting: braces in it stay as they are.
    static std::string T(std::string_view key);
    static std::string ToLocalized(std::string_view key) { return T(key); }
    // The text formatted with args (when there is at least one).
    static std::string T(std::string_view key, std::span<const FormatArg> args);
    static std::string T(std::string_view key, std::initializer_list<FormatArg> args) {
        return T(key, std::span<const FormatArg>(args.begin(), args.size()));
    }
    template <class... Rest>
        requires(std::is_constructible_v<FormatArg, const Rest&> && ...)
    static std::string T(std::string_view key, const FormatArg& first, const Rest&... rest) {
        const FormatArg args[] = {first, FormatArg(rest)...};
        return T(key, std::span<const FormatArg>(args));
    }
    static std::string ToLocalized(std::string_view key, std::span<const FormatArg> args) { return T(key, args); }

    // Every "$$$" as CR LF.
    static std::string RecoverNewLine(std::string_view text);
    // Every CR LF, then every other CR, then every other LF as "$$$".
    static std::string ReplaceNewLine(std::string_view text);
    // Whether the text holds a character from U+4E00 to U+9FA5.
    static bool ContainChinese(std::string_view text);
    // That, or a Latin letter a-z or A-Z.
    static bool ContainChineseOrEnglish(std::string_view text);
};

}  // namespace Plume::Localization
