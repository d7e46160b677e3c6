/*
 * Fills one shared map from JSON tables and answers key lookups from it. Load finds a table
 * through LResources and passes its text to LoadText, which parses it fully before touching the
 * map; Localized then looks up, formats and restores line breaks. Tables add up over successive
 * loads, so without UnLoad before loading another language, keys absent from the new tables keep
 * their old texts.
 */
#include "foundation/localization/LocalizedDict.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/services/Log.h"
#include "json/JsonReader.h"
#include "foundation/localization/LResources.h"
#include "foundation/localization/LocalizedUtil.h"

namespace Plume::Localization {

using engine::Log;
namespace Json = Plume::Data::Json;

LocalizedDict& LocalizedDict::Ins() {
    static LocalizedDict instance;
    return instance;
}

void LocalizedDict::Load(std::string_view dictionaryPath) {
    auto asset = LResources::Load<engine::TextAsset>(dictionaryPath);
    if (!asset) {
        Log::Error("没有找到当前语言对应的资源" + std::string(dictionaryPath));
        return;
    }
    LoadText(dictionaryPath, asset->text());
}

void LocalizedDict::LoadText(std::string_view path, std::string_view json) {
    // Read with the pull reader, so members come in file order, repeated keys included.
    std::vector<std::pair<std::string, std::string>> members;
    const std::string table = "text table " + std::string(path);
    try {
        Json::JsonReader reader(json);
        if (!reader.Read() || reader.Token() != Json::JsonToken::ObjectStart) {
            throw TextTableError(table + " is not a JSON object");
        }
        while (true) {
            if (!reader.Read()) throw TextTableError(table + " ends inside its object");
            if (reader.Token() == Json::JsonToken::ObjectEnd) break;
            std::string key(reader.StringValue());
            // A number, null, array or nested object as a value rejects the whole table.
            if (!reader.Read() || reader.Token() != Json::JsonToken::String) {
                throw TextTableError(table + ": the text of \"" + key + "\" is not a string");
            }
            members.emplace_back(std::move(key), std::string(reader.StringValue()));
        }
    } catch (const Json::JsonException& e) {
        // Turns reader errors into the one type callers have to catch; the TextTableErrors thrown
        // above are not JsonExceptions and pass through unchanged.
        throw TextTableError(table + " is not readable: " + e.what());
    }
    // The map changes only from here on, after parsing has succeeded, so a broken table is not
    // half loaded.
    auto& dict = Ins().Dict;
    for (auto& [key, text] : members) {
        auto it = dict.find(key);
        // Repeats within one table land here too: {"a":"1","a":"2"} logs once and leaves "2".
        if (it != dict.end()) {
            Log::Error("发现重复的key" + key + ",将替换该key对应的值");
            it->second = std::move(text);
        } else {
            dict.emplace(std::move(key), std::move(text));
        }
    }
}

void LocalizedDict::UnLoad() { Ins().Dict.clear(); }

std::string LocalizedDict::Localized(std::string_view key, std::span<const FormatArg> args) {
    auto& dict = Ins().Dict;
    // Hash and std::equal_to<> are transparent, so the view is looked up without building a
    // std::string.
    auto it = dict.find(key);
    std::string result;
    if (it != dict.end()) {
        if (args.empty()) {
            result = it->second;
        } else {
            try {
                result = StringFormat::Format(it->second, args);
            } catch (const FormatException& e) {
                // A table text that does not fit the code's arguments must not stop play.
                Log::Error("the text of " + std::string(key) + " does not fit its arguments and is shown unformatted: " + e.what());
                result = it->second;
            }
        }
    }
    // An empty text is treated like a missing key, also when formatting made it empty, so the
    // player sees the key instead of a blank.
    if (result.empty()) {
        Log::Error("没有找到相应的本地化字符串:" + std::string(key));
        return std::string(key);
    }
    // Done after formatting, so "$$$" inside an argument becomes a line break as well.
    return LocalizedUtil::RecoverNewLine(result);
}

}  // namespace Plume::Localization
