#pragma once
// The language state: the current language, its number culture and its resource folder, and the
// event raised when it is set. Main thread only.
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/localization/LanguageEnum.h"

namespace Plume::Localization {

class Localization {
public:
    using LanguageChange = std::function<void(LanguageEnum old, LanguageEnum newer)>;

    // Listeners of Language changes, called in the order they were added. A listener added or
    // removed while they run takes effect from the next change.
    class LanguageChangedEvent {
    public:
        size_t Add(LanguageChange listener);
        bool Remove(size_t id);
        void Clear() { listeners_.clear(); }
        bool Empty() const { return listeners_.empty(); }
        void Raise(LanguageEnum old, LanguageEnum newer) const;

    private:
        std::vector<std::pair<size_t, LanguageChange>> listeners_;
        size_t lastId_ = 0;
    };
    static LanguageChangedEvent OnLanguageChanged;

    static LanguageEnum Language();
    // Logs "设置语言:" with the language, stores it, makes its culture current (en-US when it has
    // none) and raises OnLanguageChanged, also when the language did not change.
    static void SetLanguage(LanguageEnum language);
    static void Init(LanguageEnum language) { SetLanguage(language); }

    // Language -> culture name ("zh-CN"); unkonwn has none.
    static const std::map<LanguageEnum, std::string>& CultureInfos();
    // Language -> resource folder ("zh/"; "" for unkonwn).
    static const std::map<LanguageEnum, std::string>& LanguagePath();
    // The folder of a language; "" for one that is not defined.
    static std::string PathOf(LanguageEnum language);
    // The folder of the current language.
    static std::string CurrentPath() { return PathOf(Language()); }
    static std::string ConvertAssetPath(std::string_view path) { return CurrentPath() + std::string(path); }

    // The language the device asks for: the language file "language.txt" of the read-only data
    // folder when it can be read and names a language, else the device language. A file that names
    // no language is logged and the device language used.
    static LanguageEnum SystemLang();

    // For tests: unkonwn, en-US and no listeners, as at start.
    static void Reset();
};

}  // namespace Plume::Localization
