#pragma once
// The key-to-text table of the current language, filled from the text tables at boot and emptied
// before a restart. A text table is one JSON object of key to text; "$$$" in a text stands for a
// line break and "{0}", "{1}" ... for arguments.
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

#include "foundation/localization/StringFormat.h"

namespace Plume::Localization {

// A text table that is not a JSON object of texts.
class TextTableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LocalizedDict {
public:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> Dict;

    static LocalizedDict& Ins();

    // Loads the table at dictionaryPath (through LResources). A missing table logs an error and
    // changes nothing. A key already present takes the new text, with an error log. A table that is
    // not a JSON object of strings throws TextTableError naming the table, and changes nothing.
    static void Load(std::string_view dictionaryPath);
    // The same for a table's text (path names it in messages).
    static void LoadText(std::string_view path, std::string_view json);
    static void UnLoad();

    // The text of key: formatted with args when there is at least one (a text that does not fit its
    // arguments is logged and shown unformatted), with "$$$" as CR LF. A key without a text is
    // logged and returned as it is.
    static std::string Localized(std::string_view key, std::span<const FormatArg> args = {});
};

}  // namespace Plume::Localization
